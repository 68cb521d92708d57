#include "ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <memory>

#include "ui/MessageIcons.h"

namespace {

// The window a dialog or message comes from: the active one, else the only
// window on screen (a message at start may come before any window is active).
QWidget* AskingWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* shown = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible() || widget->windowType() == Qt::Popup ||
        widget->windowType() == Qt::ToolTip || widget->windowType() == Qt::SplashScreen)
      continue;
    if (shown != nullptr) return nullptr;  // more than one: none is the obvious one
    shown = widget;
  }
  return shown;
}

}  // namespace

// The window manager may leave no window active when a dialog or message
// closes, and then the menus' access keys and shortcuts do nothing until the
// user clicks.
void GiveActivationBack(QWidget* window) {
  if (window == nullptr || !window->isVisible() || window->isMinimized()) return;
  window->activateWindow();
}

int ShowModal(AppState& app, QDialog& dialog, AfterDialog after) {
  const QPointer<QWidget> opener =
      dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : AskingWindow();
  const int result = app.Modal != nullptr ? app.Modal->Run(dialog) : dialog.exec();
  if (after == AfterDialog::ActivateOpener) GiveActivationBack(opener.data());
  return result;
}

namespace {

QMessageBox::Icon BoxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;
  QMessageBox::StandardButton escapeButton;  // NoButton: Esc gives no answer
};

// The first button is the default; Esc gives the answer that does nothing.
// A Yes/No question has no such answer: No is an answer like Yes.
ButtonSet BoxButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OKCancel:
      return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::YesNo:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::NoButton};
    case MsgButtons::YesNoCancel:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
              QMessageBox::Cancel};
    case MsgButtons::RetryCancel:
      return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, QMessageBox::Cancel};
    case MsgButtons::OK: break;
  }
  return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

MsgResult Answer(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    default: return MsgResult::Cancel;
  }
}

QScreen* ScreenOf(const QWidget* window) {
  QScreen* screen = window != nullptr ? window->screen() : nullptr;
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : 0.0;
  return dpi > 0.0 ? dpi : 96.0;
}

QColor Rgb(quint32 value) { return QColor::fromRgb(value & 0xFFFFFFu); }

// A message box that, for a question without an answer that does nothing,
// lets neither Esc nor the close box answer it (QMessageBox would take No).
class ProgramMessageBox : public QMessageBox {
 public:
  ProgramMessageBox(QWidget* parent, bool answerRequired)
      : QMessageBox(parent), answerRequired_(answerRequired) {
    if (answerRequired_) {
      setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                     ~Qt::WindowCloseButtonHint);
    }
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (answerRequired_ && event->matches(QKeySequence::Cancel)) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (answerRequired_ && clickedButton() == nullptr) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

 private:
  bool answerRequired_;
};

// Where no icon theme has the style's message pictures, its 32-pixel ones
// would be blown up to the box's picture size: drawn for the screen instead.
void SharpenIcon(QMessageBox& box, MsgIcon icon) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  if (label == nullptr || label->pixmap().isNull()) return;
  const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  const qreal ratio = box.devicePixelRatioF();
  if (label->pixmap().width() >= qRound(size * ratio)) return;
  label->setPixmap(MessageIconPicture(icon, size, ratio));
}

// Room beside the title for what the window manager draws there: the window
// icon and the minimise, maximise and close buttons, with their margins.
constexpr int kTitleBarDecorations = 170;

}  // namespace

int TitleBarWidth(const QString& title) {
  // Window managers draw titles bold and often a little larger than the text.
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarDecorations;
}

QMessageBox* NewMessageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                           const QString& title, QWidget* parent) {
  const ButtonSet set = BoxButtons(buttons);
  auto* box = new ProgramMessageBox(parent, set.escapeButton == QMessageBox::NoButton);
  box->setObjectName(QStringLiteral("MessageBox"));
  box->setWindowTitle(title);
  box->setIcon(BoxIcon(icon));
  SharpenIcon(*box, icon);
  // Card texts and file names go into messages: never read them as markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(prompt);
  box->setStandardButtons(set.buttons);
  box->setDefaultButton(set.defaultButton);
  if (set.escapeButton != QMessageBox::NoButton) box->setEscapeButton(set.escapeButton);
  // The box sizes itself to its text and buttons only; a short message would
  // leave the window manager too little room for the title ("Zerr...rror").
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(
        new QSpacerItem(TitleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

MsgResult MessageBoxPrompter::Ask(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                  const QString& title) {
  const QPointer<QWidget> asker = AskingWindow();
  std::unique_ptr<QMessageBox> box(NewMessageBox(prompt, buttons, icon, title, asker));
  // A message is read with the normal pointer, whatever command is running.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  box->exec();
  QApplication::restoreOverrideCursor();
  const MsgResult answer = MessageBoxAnswer(*box, buttons);
  box.reset();
  GiveActivationBack(asker.data());
  return answer;
}

MsgResult MessageBoxAnswer(const QMessageBox& box, MsgButtons buttons) {
  QAbstractButton* clicked = box.clickedButton();
  if (clicked != nullptr) return Answer(box.standardButton(clicked));
  const QMessageBox::StandardButton escape = BoxButtons(buttons).escapeButton;
  return Answer(escape != QMessageBox::NoButton ? escape : QMessageBox::No);
}

int ExecModalRunner::Run(QDialog& dialog) { return dialog.exec(); }

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void ShowBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void RestoreNormalCursor() {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

void PlaceOnScreen(QWidget& window, int divisor) {
  if (divisor == 0) return;
  // A window never sized yet would be placed by a default size.
  if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  const QScreen* screen = ScreenOf(&window);
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window.isVisible() ? window.frameGeometry().size() : window.size();
  window.move(area.x() + (area.width() - size.width()) / divisor,
              area.y() + (area.height() - size.height()) / divisor);
}

int TwipsToPixels(int twips) { return qRound(twips * LogicalDpi() / 1440.0); }
int PixelsToTwips(int pixels) { return qRound(pixels * 1440.0 / LogicalDpi()); }

void ReadSystemColours(AppState& app, const QPalette& palette) {
  app.ColorWindow = palette.color(QPalette::Base).rgb() & 0xFFFFFFu;
  app.ColorWindowText = palette.color(QPalette::Text).rgb() & 0xFFFFFFu;
  app.ColorHighlight = palette.color(QPalette::Highlight).rgb() & 0xFFFFFFu;
  app.ColorHighlightText = palette.color(QPalette::HighlightedText).rgb() & 0xFFFFFFu;
}

QPalette SelectedRowPalette(const AppState& app, QPalette base) {
  // The disabled group keeps its greyed colours.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    base.setColor(group, QPalette::Base, Rgb(app.ColorWindow));
    base.setColor(group, QPalette::Text, Rgb(app.ColorWindowText));
    base.setColor(group, QPalette::Highlight, Rgb(app.ColorHighlight));
    base.setColor(group, QPalette::HighlightedText, Rgb(app.ColorHighlightText));
  }
  return base;
}

void ShowHelp(AppState& app, int context) {
  if (app.Hooks.ShowHelp) app.Hooks.ShowHelp(context);
}

#include "ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <memory>

#include "settings/TopicSettings.h"

int ShowModal(AppState& app, QDialog& dialog) {
  if (app.Modal != nullptr) return app.Modal->Run(dialog);
  return dialog.exec();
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
  QMessageBox::StandardButton escapeButton;
};

// The first button is the default; Esc gives the answer that does nothing.
ButtonSet BoxButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OKCancel:
      return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::YesNo:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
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

}  // namespace

QMessageBox* NewMessageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                           const QString& title, QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("MessageBox"));
  box->setWindowTitle(title);
  box->setIcon(BoxIcon(icon));
  // Card texts and file names go into messages: never read them as markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(prompt);
  const ButtonSet set = BoxButtons(buttons);
  box->setStandardButtons(set.buttons);
  box->setDefaultButton(set.defaultButton);
  box->setEscapeButton(set.escapeButton);
  return box;
}

MsgResult MessageBoxPrompter::Ask(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                  const QString& title) {
  std::unique_ptr<QMessageBox> box(
      NewMessageBox(prompt, buttons, icon, title, QApplication::activeWindow()));
  // A message is read with the normal pointer, whatever command is running.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  box->exec();
  QApplication::restoreOverrideCursor();
  return MessageBoxAnswer(*box, buttons);
}

MsgResult MessageBoxAnswer(const QMessageBox& box, MsgButtons buttons) {
  QAbstractButton* clicked = box.clickedButton();
  return Answer(clicked != nullptr ? box.standardButton(clicked)
                                   : BoxButtons(buttons).escapeButton);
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

QFont CardFont(const QString& name, float points) {
  QFont font = QApplication::font();
  const qreal standard = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
  if (points <= 0) points = kDefaultFontSize;
  if (!name.isEmpty() && QFontDatabase::hasFamily(name)) {
    font.setFamilies({name});
    font.setPointSizeF(points);
  } else {
    // Sizes were chosen for the default font of 8.25 points: scaled so that
    // it becomes the system's own reading size, and the others in proportion.
    font.setPointSizeF(points * std::max<qreal>(1.0, standard / kDefaultFontSize));
  }
  return font;
}

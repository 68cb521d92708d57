/*
 * Sets up and observes the windows that the window benchmarks time. StudyBenchApp fills a
 * temporary directory with a stack and its pictures, opens the main window over it and counts as
 * valid only once that window has painted with all its cards. PaintWatch, used there and by
 * PressTimerOK, filters the events of the whole application for the first paint of a named window.
 * CopyOf flattens a window into a list of parts, from which FloorWindow builds a comparable one of
 * plain Qt widgets.
 */
#include "StudyBenchSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "core/StackRecord.h"
#include "core/StackTable.h"
#include "shell/ProgramStart.h"
#include "shell/frmMain.h"

namespace {

const QString kStackName = QStringLiteral("bench.zrc");

// The example picture of each kind that a card's picture name asks for.
QString ExamplePicture(const QString& name) {
  // ZERROW_EXAMPLES has to be defined as a string literal, since it is joined with "/" at compile
  // time.
  const QString examples = QStringLiteral(ZERROW_EXAMPLES "/");
  if (name.endsWith(QStringLiteral(".bmp"))) return examples + QStringLiteral("sun.bmp");
  if (name.endsWith(QStringLiteral(".jpg"))) return examples + QStringLiteral("house.jpg");
  return examples + QStringLiteral("cat.gif");
}

// A file that cannot be opened and an empty one both give an empty array, which the caller below
// treats as failure.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteStackWithPictures(const BenchApp& b) {
  if (!b.WriteFile(kStackName, MakeStackFile(kStudyCards))) return false;
  QHash<QString, QByteArray> examples;
  for (int card = 1; card <= kStudyCards; ++card) {
    for (Side side : kSides) {
      const QString name = PictureName(card, side);
      // Each example is read from disk once and then written under many names. The reference is
      // used up before the next lookup, which may move the hash's entries.
      QByteArray& bytes = examples[ExamplePicture(name)];
      if (bytes.isEmpty()) bytes = ReadAll(ExamplePicture(name));
      if (bytes.isEmpty() || !b.WriteFile(name, bytes)) return false;
    }
  }
  return true;
}

}  // namespace

// Shows the dialog itself instead of running exec(), so that the wait for the paint stays outside
// the time `pressed` measures. click() runs the button's handlers before it returns, so result()
// already holds their outcome.
int PressTimerOK::Run(QDialog& dialog) {
  ++shown;
  PaintWatch watch;
  watch.Expect(dialog.objectName());
  dialog.show();
  watch.Wait();
  auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOK"));
  pressed.start();
  if (ok) ok->click();
  return dialog.result();
}

StudyBenchApp::StudyBenchApp() {
  // Leaving here keeps `main` null and `valid` false, so callers must check Valid() before they
  // use the window.
  if (!b.Valid() || !WriteStackWithPictures(b)) return;
  b.app.Modal = &timer;
  main = OpenMainWindow(b.app, b.Path(kStackName));
  PaintWatch watch;
  watch.Expect(main->objectName());
  main->show();
  valid = watch.Wait() && CurrentRecord(b.app).CardCount == kStudyCards;
}

// Defined here, where frmMain is a complete type, as the unique_ptr needs to delete it; the header
// only declares the class.
StudyBenchApp::~StudyBenchApp() = default;

// A filter on the application object sees the events of every widget, so the QApplication must
// exist before a PaintWatch does.
PaintWatch::PaintWatch() { qApp->installEventFilter(this); }

PaintWatch::~PaintWatch() { qApp->removeEventFilter(this); }

void PaintWatch::Expect(const QString& windowName) {
  name_ = windowName;
  painted_ = false;
}

// Call Expect, then show the window, then this: a paint that came during the show is remembered
// and returns at once.
bool PaintWatch::Wait() {
  if (painted_) return true;
  QEventLoop loop;
  loop_ = &loop;
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();  // left once the paint that was seen is done
  loop_ = nullptr;
  return painted_;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
  // The type is checked before the cast because the filter also receives events of objects that
  // are not widgets. window() leads from a child to its top-level window, so a child's paint
  // counts too.
  if (event->type() == QEvent::Paint && !painted_ && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window()->objectName() == name_) {
    painted_ = true;
    if (loop_) loop_->quit();
  }
  return false;
}

int WidgetCount(const QWidget& window) {
  return static_cast<int>(window.findChildren<QWidget*>().size());
}

int ShownWidgetCount(const QWidget& window) {
  int shown = 0;
  for (const QWidget* child : window.findChildren<QWidget*>())
    if (child->isVisibleTo(&window)) ++shown;
  return shown;
}

namespace {

// Derived classes are tested before their bases: the first three are QAbstractButtons, and
// QPlainTextEdit and QLabel are QFrames. With QFrame first, a label would be copied as an empty
// frame.
WindowCopy::Kind KindOf(const QWidget& widget) {
  using Kind = WindowCopy::Kind;
  if (qobject_cast<const QPushButton*>(&widget)) return Kind::PushButton;
  if (qobject_cast<const QRadioButton*>(&widget)) return Kind::RadioButton;
  if (qobject_cast<const QCheckBox*>(&widget)) return Kind::CheckBox;
  if (qobject_cast<const QAbstractButton*>(&widget)) return Kind::ToolButton;
  if (qobject_cast<const QPlainTextEdit*>(&widget)) return Kind::TextBox;
  if (qobject_cast<const QLabel*>(&widget)) return Kind::Label;
  if (qobject_cast<const QFrame*>(&widget)) return Kind::Frame;
  return Kind::Widget;
}

// Adds each widget before its children, so a part's `parent` index is always smaller than its own:
// a panel in the central area is part 0 with parent -1, and a label inside it part 1 with parent
// 0.
void CopyChildren(const QWidget& parent, int index, const QWidget& window, WindowCopy& copy) {
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;  // menus and dialogs
    const WindowCopy::Kind kind = KindOf(*child);
    // A widget inside a hidden panel is recorded as hidden as well, whatever its own setting. The
    // geometry is relative to the parent.
    WindowCopy::Part part{index, kind, child->geometry(), child->isVisibleTo(&window), {}, {}};
    if (auto* button = qobject_cast<QAbstractButton*>(child)) part.text = button->text();
    if (auto* label = qobject_cast<QLabel*>(child)) {
      part.text = label->text();
      part.picture = label->pixmap();
    }
    copy.parts.push_back(part);
    // A text box makes its own scroll bars and viewport, as the copy's will.
    if (kind != WindowCopy::Kind::TextBox)
      CopyChildren(*child, int(copy.parts.size()) - 1, window, copy);
  }
}

QWidget* MakePart(const WindowCopy::Part& part, QWidget* parent) {
  using Kind = WindowCopy::Kind;
  switch (part.kind) {
    case Kind::PushButton: return new QPushButton(part.text, parent);
    case Kind::RadioButton: return new QRadioButton(part.text, parent);
    case Kind::CheckBox: return new QCheckBox(part.text, parent);
    case Kind::ToolButton: {
      auto* button = new QToolButton(parent);
      button->setText(part.text);
      return button;
    }
    case Kind::TextBox: return new QPlainTextEdit(parent);
    case Kind::Label: {
      auto* label = new QLabel(part.text, parent);
      // A pixmap replaces a label's text, so it is set only where the original had one.
      if (!part.picture.isNull()) label->setPixmap(part.picture);
      return label;
    }
    case Kind::Frame: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
      return frame;
    }
    case Kind::Widget: break;
  }
  return new QWidget(parent);
}

}  // namespace

WindowCopy CopyOf(const QMainWindow& window) {
  WindowCopy copy;
  copy.size = window.size();
  // A window without a central widget gives a copy with no parts.
  if (window.centralWidget()) CopyChildren(*window.centralWidget(), -1, window, copy);
  // The bar's items, whoever owns their menus (a window's menus are often its
  // own children, not the bar's).
  for (const QAction* item : window.menuBar()->actions())
    if (item->isVisible())
      copy.menuItems.push_back({item->text(), item->menu() != nullptr, item->isEnabled()});
  return copy;
}

std::unique_ptr<QMainWindow> FloorWindow(const WindowCopy& copy) {
  auto window = std::make_unique<QMainWindow>();
  window->setObjectName(QStringLiteral("floorWindow"));
  for (const WindowCopy::MenuItem& item : copy.menuItems) {
    // The menus are made without entries; only the bar's own items are reproduced.
    QAction* action = item.menu ? window->menuBar()->addMenu(item.caption)->menuAction()
                                : window->menuBar()->addAction(item.caption);
    action->setEnabled(item.enabled);
  }
  auto* area = new QWidget;
  window->setCentralWidget(area);
  std::vector<QWidget*> made;
  made.reserve(copy.parts.size());
  for (const WindowCopy::Part& part : copy.parts) {
    // Relies on parents coming before their children in `parts`, so that `made` already holds the
    // widget asked for. Each widget is owned by its parent and goes with the window.
    QWidget* widget = MakePart(part, part.parent < 0 ? area : made[size_t(part.parent)]);
    // With no layout to move it, the widget keeps exactly the place and size that were copied.
    widget->setGeometry(part.geometry);
    widget->setVisible(part.shown);
    made.push_back(widget);
  }
  window->resize(copy.size);
  // Returned unshown, so that the caller can time the showing.
  return window;
}

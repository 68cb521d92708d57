#pragma once
// What the window benchmarks share: a stack of 300 cards with a picture file
// for every side, the main window over it, a timer dialog that is answered
// OK, and a watch for a window's first paint.

#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "BenchSupport.h"

class QEventLoop;
class QMainWindow;
class QWidget;
class frmMain;

inline constexpr int kStudyCards = 300;

// Answers the timer settings dialog with OK, as a learner does: the dialog is
// shown and painted first; `pressed` starts just before the click.
class PressTimerOK : public ModalRunner {
 public:
  int Run(QDialog& dialog) override;
  QElapsedTimer pressed;
  int shown = 0;
};

// The main window over a 300-card stack whose every side names a picture
// that exists (the example pictures, one per kind).
struct StudyBenchApp {
  StudyBenchApp();
  ~StudyBenchApp();
  bool Valid() const { return valid; }

  BenchApp b;
  PressTimerOK timer;
  std::unique_ptr<frmMain> main;
  bool valid = false;
};

// Watches every paint of the program; a window counts as painted once a
// widget of it, or the window itself, received a paint event.
class PaintWatch : public QObject {
 public:
  PaintWatch();
  ~PaintWatch() override;
  // Starts watching the window named `windowName` afresh.
  void Expect(const QString& windowName);
  // Runs the event loop until the window painted; false after five seconds.
  bool Wait();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString name_;
  bool painted_ = false;
  QEventLoop* loop_ = nullptr;
};

// Child widgets of `window`, and how many of them are shown with it.
int WidgetCount(const QWidget& window);
int ShownWidgetCount(const QWidget& window);

// A window as its floor copies it: each of its widgets as the plain Qt widget
// it is made from (a 3-D panel as a QFrame, a ribbon button as a QToolButton,
// a card label as a QLabel...), with its text or picture, its place and size
// and whether it is shown; and the items of its menu bar, menus and commands,
// with their captions and whether they are enabled.
struct WindowCopy {
  enum class Kind { Widget, Frame, Label, PushButton, RadioButton, CheckBox, ToolButton, TextBox };
  struct Part {
    int parent;  // index of the part it sits in, -1 for the window's central area
    Kind kind;
    QRect geometry;
    bool shown;
    QString text;
    QPixmap picture;
  };
  struct MenuItem {
    QString caption;
    bool menu;  // a menu, else a command of the bar itself
    bool enabled;
  };
  std::vector<Part> parts;
  std::vector<MenuItem> menuItems;
  QSize size;
};
WindowCopy CopyOf(const QMainWindow& window);

// The floor window: the copy built of plain Qt widgets, without layouts,
// named "floorWindow".
std::unique_ptr<QMainWindow> FloorWindow(const WindowCopy& copy);

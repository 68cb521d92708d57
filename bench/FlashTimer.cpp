/*
 * Opens a Flasher window, clicks through the draws and measures how long after the flash time each
 * word disappears. ClearWatch times each draw: Start resets it after the click, the flash timer's
 * signal sets `fired`, and the first paint of the empty label after that sets `painted` and ends
 * Wait. FloorTimer collects the lateness of a plain timer in its own thread meanwhile, and both
 * sets of samples, in seconds, end in one floor table.
 */
#include "FlashTimer.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <map>
#include <ostream>
#include <string>

#include "BenchFloors.h"
#include "StudyBenchSupport.h"
#include "core/StudySlots.h"
#include "study/StudyWidgets.h"
#include "study/StudyWindow.h"

namespace {

constexpr int kFlashMs = 250;

// A precise timer of the flash time, started again each time it fires, in a
// thread of its own; each sample is how late it fired.
class FloorTimer : public QThread {
 public:
  // The flag is looked at only when the timer fires, so this blocks for up to about one flash
  // time. `lateness` belongs to the thread until this returns; read it only afterwards.
  void Stop() {
    stop_ = true;
    wait();
  }
  Measured lateness;

 protected:
  void run() override {
    // Created inside run() so that the timer belongs to this thread and is driven by the exec()
    // below, not by the main event loop.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.setInterval(kFlashMs);
    QElapsedTimer clock;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      // Seconds past the due time: a firing after 250.8 ms is stored as 0.0008.
      lateness.samples.push_back(double(clock.nsecsElapsed()) / 1e9 - kFlashMs / 1e3);
      if (stop_) {
        quit();
        return;
      }
      // The clock restarts with the timer, so each sample covers one interval and lateness does
      // not add up over the run.
      clock.start();
      timer.start();
    });
    clock.start();
    timer.start();
    exec();
  }

 private:
  std::atomic<bool> stop_{false};
};

// Notes when the label, once its word was taken, is painted empty; and when
// the flash timer fired.
class ClearWatch : public QObject {
 public:
  ClearWatch(CardLabel* label, QTimer* timer) : label_(label) {
    label->installEventFilter(this);
    connect(timer, &QTimer::timeout, this, [this] { fired = clock.nsecsElapsed(); });
  }
  // The draw has just ended: the timer runs from here.
  void Start() {
    // -1 stands for "not yet", as elapsed times are never negative.
    fired = painted = -1;
    clock.start();
  }
  // Runs the event loop until the empty label was painted; false after 2 s.
  bool Wait() {
    QEventLoop loop;
    loop_ = &loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    // If the paint has already come, nothing would quit the loop before the two-second limit, so
    // it is not entered.
    if (painted < 0) loop.exec();
    loop_ = nullptr;
    return painted >= 0;
  }
  QElapsedTimer clock;
  qint64 fired = -1;
  qint64 painted = -1;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Paints before the timer fired, or with the word still in the caption, do not count. The time
    // is taken as the event arrives, before the label handles it.
    if (event->type() == QEvent::Paint && fired >= 0 && painted < 0 &&
        label_->caption().isEmpty()) {
      painted = clock.nsecsElapsed();
      if (loop_) loop_->quit();
    }
    return false;
  }

 private:
  CardLabel* label_;
  QEventLoop* loop_ = nullptr;
};

}  // namespace

bool MeasureFlashTimer(int draws, std::ostream& out) {
  StudyBenchApp s;
  if (!s.Valid()) {
    out << "flash timer: the stack or the main window did not load\n";
    return false;
  }
  AppState& app = s.b.app;
  app.StudyMode = StudyKind::Flasher;
  app.FlashTime = kFlashMs;
  app.HideWord = app.HidePicture = app.MuteSound = false;
  const qint16 slot = FindFreeStudySlot(app);
  StudyWindowHandle* handle = CreateStudyWindow(app);
  app.StudyWindows[static_cast<size_t>(slot)] = handle;
  auto* window = dynamic_cast<QWidget*>(handle);
  PaintWatch shown;
  // Named before the window is shown, so that a paint during the show itself is not missed.
  shown.Expect(QStringLiteral("frmStepper"));
  handle->ShowStudyWindow(slot, nullptr);
  auto* next = window->findChild<QPushButton*>(QStringLiteral("cmdNext"));
  auto* label = window->findChild<CardLabel*>(QStringLiteral("lblTop"));
  auto* timer = window->findChild<QTimer*>(QStringLiteral("tmrTimer"));
  if (!shown.Wait() || !next || !label || !timer) {
    out << "flash timer: the Flasher window did not open\n";
    return false;
  }

  // Started only once the window is known to work: the early returns above leave no thread
  // running.
  FloorTimer floor;
  floor.start();
  ClearWatch watch(label, timer);
  std::map<std::string, Measured> measured;
  // References into a std::map stay valid when entries are added, so both can be held while the
  // floor's entry goes in later.
  Measured& gone = measured["flash word gone (late by)"];
  Measured& fired = measured["flash timer fired (late by)"];
  bool ok = true;
  for (int draw = 0; draw < draws && ok; ++draw) {
    next->click();  // draws a card; its word shows and the timer starts
    watch.Start();
    if (label->caption().isEmpty()) {
      out << "flash timer: draw " << draw + 1 << " showed no word\n";
      ok = false;
    } else if (!watch.Wait()) {
      out << "flash timer: the word of draw " << draw + 1 << " did not go\n";
      ok = false;
    } else {
      gone.samples.push_back(double(watch.painted) / 1e9 - kFlashMs / 1e3);
      fired.samples.push_back(double(watch.fired) / 1e9 - kFlashMs / 1e3);
    }
    next->click();  // the answer; the timer stops
    // Handles the events left over from the answer before the next draw is timed.
    QCoreApplication::processEvents();
  }
  floor.Stop();
  measured["bare precise QTimer (late by)"] = floor.lateness;
  out << "\nFlash timer over " << gone.samples.size() << " draws, flash time " << kFlashMs
      << " ms (floor: " << floor.lateness.samples.size() << " firings in a thread)\n";
  // The limit is 250 * 0.04 = 10 ms. The first two rows judge the same samples, at the 95th
  // percentile and at the median.
  const std::vector<FloorCheck> checks = {
      {"flash word gone (late by)", "bare precise QTimer (late by)", kFlashMs * 0.04,
       Beside::AtMost, 95},
      {"flash word gone (late by)", "bare precise QTimer (late by)", kFlashMs * 0.04,
       Beside::AtMost, 50},
      {"flash timer fired (late by)", "bare precise QTimer (late by)", kFlashMs * 0.04,
       Beside::AtMost, 95},
  };
  PrintFloorTable(out, checks, measured);
  return ok;
}

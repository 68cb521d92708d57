// The study window as a learner meets it. From the OK of the timer settings
// dialog to the first paint of the window over a 300-card stack with
// pictures, the first time (the window is made) and again (its slot's window
// is shown anew), each beside a window of as many plain Qt widgets shown and
// painted the same way. Then how late the flash timer takes the asked word
// away (FlashTimer.cpp).
//
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstring>
#include <iostream>

#include "BenchFloors.h"
#include "BenchRunner.h"
#include "FlashTimer.h"
#include "StudyBenchSupport.h"
#include "core/StudySlots.h"
#include "shell/frmMain.h"

namespace {

constexpr int kFlasher = 0;  // mnuRunItem index

QWidget* StudyWindow(AppState& app) {
  return app.StudyWindows.size() > 1 ? dynamic_cast<QWidget*>(app.StudyWindows[1]) : nullptr;
}

// The window a Run command opened shows the stack, no card drawn yet.
bool ShowsTheStack(QWidget* window) {
  auto* count = window ? window->findChild<QLabel*>(QStringLiteral("lblCardCount")) : nullptr;
  return count && count->text() == QStringLiteral("0/%1").arg(kStudyCards) &&
         window->windowTitle().startsWith(QStringLiteral("Flasher - "));
}

// What the floor window copies, taken from the study window once it is up.
WindowCopy g_copy;
int g_widgets = 0;
int g_shown = 0;

void Remember(QWidget* window) {
  g_copy = CopyOf(*static_cast<QMainWindow*>(window));
  g_widgets = WidgetCount(*window);
  g_shown = ShownWidgetCount(*window);
}

void BM_StudyWindow(benchmark::State& state, bool firstOpen) {
  StudyBenchApp s;
  if (!Require(state, s.Valid(), "the stack or the main window did not load")) return;
  PaintWatch watch;
  if (!firstOpen) {  // the window of the slot exists before the first timed round
    watch.Expect(QStringLiteral("frmStepper"));
    s.main->mnuRunItem_Click(kFlasher);
    if (!Require(state, watch.Wait(), "the study window did not open")) return;
    s.b.app.StudyWindows[1]->CloseStudyWindow();
  }
  for (auto _ : state) {
    watch.Expect(QStringLiteral("frmStepper"));
    s.main->mnuRunItem_Click(kFlasher);
    if (!watch.Wait() || !ShowsTheStack(StudyWindow(s.b.app))) {
      state.SkipWithError("the study window did not show the stack");
      break;
    }
    state.SetIterationTime(double(s.timer.pressed.nsecsElapsed()) / 1e9);
    Remember(StudyWindow(s.b.app));
    s.b.app.StudyWindows[1]->CloseStudyWindow();
    if (firstOpen) DeleteStudyWindows(s.b.app);
    QCoreApplication::processEvents();
  }
  state.counters["widgets"] = g_widgets;
  state.counters["shown"] = g_shown;
}

void BM_StudyWindow_FirstOpen(benchmark::State& state) { BM_StudyWindow(state, true); }
void BM_StudyWindow_Reopen(benchmark::State& state) { BM_StudyWindow(state, false); }

// The floor: the study window copied in plain Qt widgets, made (or shown
// again) and painted. The study window is copied first, if not yet.
void BM_PlainWindowFloor(benchmark::State& state, bool firstOpen) {
  if (g_copy.parts.empty()) {
    StudyBenchApp s;
    PaintWatch watch;
    watch.Expect(QStringLiteral("frmStepper"));
    if (s.Valid()) s.main->mnuRunItem_Click(kFlasher);
    if (!Require(state, s.Valid() && watch.Wait(), "no study window to copy")) return;
    Remember(StudyWindow(s.b.app));
  }
  PaintWatch watch;
  std::unique_ptr<QMainWindow> kept;
  if (!firstOpen) {
    kept = FloorWindow(g_copy);
    watch.Expect(QStringLiteral("floorWindow"));
    kept->show();
    watch.Wait();
    kept->hide();
  }
  QElapsedTimer clock;
  for (auto _ : state) {
    watch.Expect(QStringLiteral("floorWindow"));
    clock.start();
    if (firstOpen) kept = FloorWindow(g_copy);
    kept->show();
    kept->raise();
    kept->activateWindow();
    if (!watch.Wait()) {
      state.SkipWithError("the floor window did not paint");
      break;
    }
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    kept->hide();
    if (firstOpen) kept.reset();
    QCoreApplication::processEvents();
  }
  if (kept || firstOpen) {
    const std::unique_ptr<QMainWindow> sample = FloorWindow(g_copy);
    state.counters["widgets"] = WidgetCount(*sample);
    state.counters["shown"] = ShownWidgetCount(*sample);
  }
}

void BM_StudyWindow_FirstOpen_Floor(benchmark::State& state) { BM_PlainWindowFloor(state, true); }
void BM_StudyWindow_Reopen_Floor(benchmark::State& state) { BM_PlainWindowFloor(state, false); }

}  // namespace

BENCHMARK(BM_StudyWindow_FirstOpen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StudyWindow_Reopen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StudyWindow_FirstOpen_Floor)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StudyWindow_Reopen_Floor)->Unit(benchmark::kMillisecond)->UseManualTime();
const bool kTargets =
    FloorTarget("BM_StudyWindow_FirstOpen", 2) && FloorTarget("BM_StudyWindow_Reopen", 2);

// The offscreen platform says so each time a window is raised or sized; the
// figures are what matters here.
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << '\n';
}

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietPlatform);
  QApplication application(argc, argv);
  // --flash_draws=N (200; 0 leaves the flash timer out) is ours, the rest
  // goes to Google Benchmark.
  int draws = 200;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--flash_draws=", 14) == 0)
      draws = std::atoi(argv[i] + 14);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  int status = RunBenchmarks(argc, argv);
  if (draws > 0 && !MeasureFlashTimer(draws, std::cout)) status = 1;
  return status;
}

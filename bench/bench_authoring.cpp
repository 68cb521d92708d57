// The create and edit windows, each beside its floor: opening the edit window
// over 300 cards, scrolling its list a page at a time, saving the edited
// stack, and opening the create window. The floors are plain Qt windows
// holding as many widgets of the same kinds, shown and painted the same way,
// and for the save a file of the same bytes written safely.

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "BenchFloors.h"
#include "BenchSupport.h"
#include "authoring/CardList.h"
#include "authoring/frmCreate.h"
#include "authoring/frmEdit.h"
#include "authoring/frmFind.h"
#include "core/StackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "platform/AtomicFile.h"
#include "settings/StackLoading.h"
#include "ui/Window.h"

namespace {

// The offscreen platform says for every fixed-size window shown that it
// cannot pass size hints on; the windows are the same for it.
QtMessageHandler previousHandler = nullptr;

void QuietSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  if (previousHandler != nullptr)
    previousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  previousHandler = qInstallMessageHandler(QuietSizeHints);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_authoring";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// The generated 300-card stack loaded and current, as the edit window finds it.
bool LoadThreeHundred(BenchApp& b) {
  if (!b.WriteFile(QStringLiteral("cards.zrc"), MakeStackFile(kMaxCards))) return false;
  InitStackTable(b.app);
  QString dir = b.Dir();
  if (LoadStackIntoTable(b.app, dir, QStringLiteral("cards.zrc")) != 0) return false;
  return CurrentRecord(b.app).CardCount == kMaxCards;
}

void ShowAndPaint(QWidget& window) {
  window.show();
  QApplication::processEvents();
  window.repaint();
}

// A plain menu bar of `menus` with a few items each, and Help.
QMenuBar* PlainMenuBar(QDialog& window, std::initializer_list<const char*> menus) {
  auto* menuBar = new QMenuBar(&window);
  for (const char* menu : menus) {
    QMenu* m = menuBar->addMenu(QString::fromLatin1(menu));
    for (int i = 0; i < 4; ++i) m->addAction(QStringLiteral("Item"));
  }
  menuBar->addAction(QStringLiteral("&Help"));
  return menuBar;
}

// The Front and Back panels, plain: a multi-line box, and a labelled sound and picture box.
QHBoxLayout* PlainCardPanels() {
  auto* panels = new QHBoxLayout;
  for (size_t n = 0; n < kSides.size(); ++n) {
    auto* panel = new QVBoxLayout;
    panel->addWidget(new QPlainTextEdit);
    for (const char* label : {"Sound:", "Picture:"}) {
      auto* row = new QHBoxLayout;
      row->addWidget(new QLabel(QString::fromLatin1(label)));
      row->addWidget(new QLineEdit);
      panel->addLayout(row);
    }
    panels->addLayout(panel);
  }
  return panels;
}

QHBoxLayout* PlainButtons(std::initializer_list<const char*> captions) {
  auto* buttons = new QHBoxLayout;
  for (const char* caption : captions)
    buttons->addWidget(new QPushButton(QString::fromLatin1(caption)));
  return buttons;
}

// As many plain widgets as the edit window has, in the same kinds, laid out alike.
std::unique_ptr<QDialog> PlainEditWindow() {
  auto window = std::make_unique<QDialog>();
  auto* layout = new QVBoxLayout(window.get());
  layout->setMenuBar(PlainMenuBar(*window, {"&Front Keys", "&Back Keys", "&Edit", "Cha&nge"}));
  auto* list = new QHBoxLayout;
  for (Side column : kSides) {
    auto* rows = new QVBoxLayout;
    for (int row = 0; row < authoring::kListRows; ++row)
      rows->addWidget(new QLabel(CardText(row + 1, column, 16)));
    list->addLayout(rows);
  }
  list->addWidget(new QScrollBar(Qt::Vertical));
  list->addWidget(new QLabel(QStringLiteral("0/300")));
  layout->addLayout(list);
  layout->addLayout(PlainButtons({"&Edit", "&Add Cards", "&Delete Card", "&Save/End", "&Cancel"}));
  layout->addLayout(PlainCardPanels());
  return window;
}

// The create window's widgets, plain.
std::unique_ptr<QDialog> PlainCreateWindow() {
  auto window = std::make_unique<QDialog>();
  auto* layout = new QVBoxLayout(window.get());
  layout->setMenuBar(PlainMenuBar(*window, {"&Front Keys", "&Back Keys", "&Edit"}));
  layout->addLayout(PlainCardPanels());
  QHBoxLayout* buttons = PlainButtons({"Continue", "Cancel Entry", "Save/End", "Cancel All"});
  buttons->insertWidget(0, new QLabel(QStringLiteral("Card Count: 0")));
  layout->addLayout(buttons);
  return window;
}

void BM_EditWindow_Open(benchmark::State& state) {
  EnsureApplication();
  BenchApp b;
  if (!Require(state, b.Valid() && LoadThreeHundred(b), "the stack did not load")) return;
  std::unique_ptr<frmFind> finder;
  {
    frmEdit edit(b.app, finder);
    ShowAndPaint(edit);
    if (!Require(state,
                 edit.List().Caption(0, Side::Front) == CurrentRecord(b.app).Text[1][Side::Front],
                 "the list does not show card 1"))
      return;
    edit.hide();
  }
  for (auto _ : state) {
    frmEdit edit(b.app, finder);
    ShowAndPaint(edit);
    edit.hide();
  }
  RestoreNormalCursor();
}

void BM_EditWindow_Open_Floor(benchmark::State& state) {
  EnsureApplication();
  for (auto _ : state) {
    std::unique_ptr<QDialog> window = PlainEditWindow();
    ShowAndPaint(*window);
    window->hide();
  }
}

// Each page scrolled is timed on its own: a scroll must repaint within one
// frame (16 ms) at the 95th percentile, so that figure is shown beside the
// median of the table.
class PageTimes {
 public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() {
    samples_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count());
  }
  void Report(benchmark::State& state) {
    Measured measured;
    for (double ms : samples_) measured.samples.push_back(ms);
    if (measured.samples.empty()) return;
    state.counters["p95_ms"] = measured.Percentile(95);
    state.counters["frames_over_16ms"] = static_cast<double>(
        std::count_if(samples_.begin(), samples_.end(), [](double ms) { return ms > kFrameMs; }));
  }

 private:
  static constexpr double kFrameMs = 16;
  std::chrono::steady_clock::time_point start_;
  std::vector<double> samples_;
};

// One page down (back to the top at the end) with a card chosen: rows,
// strike-through, the chosen card's six boxes and the count, painted.
void BM_EditWindow_ScrollPage(benchmark::State& state) {
  EnsureApplication();
  BenchApp b;
  if (!Require(state, b.Valid() && LoadThreeHundred(b), "the stack did not load")) return;
  std::unique_ptr<frmFind> finder;
  frmEdit edit(b.app, finder);
  ShowAndPaint(edit);
  edit.lblCol_Click(2);
  auto* bar = edit.findChild<QScrollBar*>(QStringLiteral("vsbBar"));
  if (!Require(state, bar != nullptr && bar->maximum() == kMaxCards - 4, "no scroll bar")) return;
  bar->setValue(11);
  if (!Require(state, edit.List().SelectedCard() == 13, "the chosen card did not follow")) return;
  PageTimes times;
  for (auto _ : state) {
    times.Start();
    const int next = bar->value() + authoring::kScrollLargeStep;
    bar->setValue(next > bar->maximum() ? 1 : next);
    edit.repaint();
    times.Stop();
  }
  times.Report(state);
  edit.hide();
  RestoreNormalCursor();
}

void BM_EditWindow_ScrollPage_Floor(benchmark::State& state) {
  EnsureApplication();
  BenchApp b;
  if (!Require(state, b.Valid() && LoadThreeHundred(b), "the stack did not load")) return;
  const StackRecord& stack = CurrentRecord(b.app);
  std::unique_ptr<QDialog> window = PlainEditWindow();
  ShowAndPaint(*window);
  const QList<QLabel*> labels = window->findChildren<QLabel*>();
  const QList<QPlainTextEdit*> texts = window->findChildren<QPlainTextEdit*>();
  const QList<QLineEdit*> names = window->findChildren<QLineEdit*>();
  int top = 1;
  PageTimes times;
  for (auto _ : state) {
    times.Start();
    top = top + authoring::kScrollLargeStep > kMaxCards - 4 ? 1 : top + authoring::kScrollLargeStep;
    for (int row = 0; row < authoring::kListRows; ++row)
      for (Side side : kSides)
        labels[SideIndex(side) * authoring::kListRows + row]->setText(stack.Text[top + row][side]);
    for (Side side : kSides) {
      texts[SideIndex(side)]->setPlainText(stack.Text[top + 2][side]);
      names[2 * SideIndex(side)]->setText(stack.Sound[top + 2][side]);
      names[2 * SideIndex(side) + 1]->setText(stack.Picture[top + 2][side]);
    }
    window->repaint();
    times.Stop();
  }
  times.Report(state);
  window->hide();
}

// The edit window's save of `loaded` with every tenth card marked: the header
// written by the stack file dialog's writer, then the unmarked cards,
// committed over the old file, and the stack closed up.
qint16 SaveEdited(BenchApp& b, const StackRecord& loaded) {
  CurrentRecord(b.app) = loaded;
  authoring::CardList list(b.app);
  for (int card = 10; card <= kMaxCards; card += 10) {
    list.SelectCard(card);
    list.ToggleMark();
  }
  const StackRecord& stack = CurrentRecord(b.app);
  qint16 error = -1;
  std::unique_ptr<StackFileWriter> writer = StartStackFile(
      stack, StackTopicLine(b.app, stack), b.Path(QStringLiteral("cards.zrc")), error);
  if (error != 0) return error;
  if (writer == nullptr) return -1;
  return list.SaveTo(*writer);
}

bool SavedStackReadsBack(BenchApp& b) {
  InitStackTable(b.app);
  QString dir = b.Dir();
  return LoadStackIntoTable(b.app, dir, QStringLiteral("cards.zrc")) == 0 &&
         CurrentRecord(b.app).CardCount == kMaxCards - kMaxCards / 10;
}

void BM_EditWindow_Save(benchmark::State& state) {
  EnsureApplication();
  BenchApp b;
  if (!Require(state, b.Valid() && LoadThreeHundred(b), "the stack did not load")) return;
  const StackRecord loaded = CurrentRecord(b.app);
  if (!Require(state, SaveEdited(b, loaded) == 0 && CurrentRecord(b.app).CardCount == 270,
               "the save failed"))
    return;
  for (auto _ : state) {
    if (SaveEdited(b, loaded) != 0) {
      state.SkipWithError("the save failed");
      return;
    }
  }
  Require(state, SavedStackReadsBack(b), "the saved stack is wrong");
}

// The same bytes written to a file beside the old one, synced and renamed over it.
void BM_EditWindow_Save_Floor(benchmark::State& state) {
  EnsureApplication();
  BenchApp b;
  if (!Require(state, b.Valid() && LoadThreeHundred(b), "the stack did not load")) return;
  const StackRecord loaded = CurrentRecord(b.app);
  QFile saved(b.Path(QStringLiteral("cards.zrc")));
  if (!Require(state, SaveEdited(b, loaded) == 0 && saved.open(QIODevice::ReadOnly),
               "the save failed"))
    return;
  const QByteArray bytes = saved.readAll();
  saved.close();
  for (auto _ : state) {
    AtomicFile file(b.Path(QStringLiteral("cards.zrc")));
    if (file.Open() != 0 || file.Write(bytes) != 0 || file.Commit() != 0) {
      state.SkipWithError("the write failed");
      return;
    }
  }
  Require(state, SavedStackReadsBack(b), "the written stack is wrong");
}

void BM_CreateWindow_Open(benchmark::State& state) {
  EnsureApplication();
  BenchApp b;
  if (!Require(state, b.Valid() && LoadThreeHundred(b), "the stack did not load")) return;
  for (auto _ : state) {
    frmCreate create(b.app, false);
    ShowAndPaint(create);
    create.cmdCancAll_Click();  // the new stack goes again
  }
  Require(state, b.app.LastStack == 0, "a new stack was left in the table");
  RestoreNormalCursor();
}

void BM_CreateWindow_Open_Floor(benchmark::State& state) {
  EnsureApplication();
  for (auto _ : state) {
    std::unique_ptr<QDialog> window = PlainCreateWindow();
    ShowAndPaint(*window);
    window->hide();
  }
}

// The windows open within twice their floors; a page scrolls within twice
// its floor (a few milliseconds, far inside a 16 ms frame); the save stays
// within the stack writer's own target.
const bool kTargets =
    FloorTarget("BM_EditWindow_Open", 2) && FloorTarget("BM_CreateWindow_Open", 2) &&
    FloorTarget("BM_EditWindow_ScrollPage", 2) && FloorTarget("BM_EditWindow_Save", 4);

}  // namespace

BENCHMARK(BM_EditWindow_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWindow_Open_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWindow_ScrollPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWindow_ScrollPage_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWindow_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWindow_Save_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateWindow_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateWindow_Open_Floor)->Unit(benchmark::kMillisecond);

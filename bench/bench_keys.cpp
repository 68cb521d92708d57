// The key windows, each beside its floor: opening the key assignment dialog
// over a Topic of 30 assignments, turning a page of the character chart, and
// saving a list of 30 assignments into the settings file.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <array>

#include "BenchSupport.h"
#include "keys/frmAddKey.h"
#include "keys/frmMoreKeys.h"
#include "keys/rules/AssignmentRules.h"
#include "keys/rules/CharacterChartRules.h"
#include "platform/Codepage.h"
#include "settings/TopicSettings.h"
#include "settings/Topics.h"

namespace {

// Windows need an application; the benchmarks run without a display.
void EnsureApplication() {
  // Qt allows one application object per process, so later benchmarks reuse the first.
  if (QApplication::instance() != nullptr) return;
  // The platform is chosen while the application is constructed, so this must come first. A value
  // already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication holds on to argc and argv for its whole life, so they are static and outlive this
  // call.
  static int argc = 1;
  static char name[] = "bench_keys";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// "General" and the Topic "Spanish", current, with 30 assignments.
bool SpanishWithThirtyKeys(benchmark::State& state, BenchApp& b) {
  EnsureApplication();
  if (!Require(state, b.Valid(), "no temporary directory")) return false;
  EnsureSettingsFile(b.app);
  b.profile.WriteString(QStringLiteral("TOPICS"), QStringLiteral("1"), QStringLiteral("Spanish"));
  // The order matters: the Topic's name is in the file before the menu is loaded, and its KEYS
  // before the Topic is chosen, since it is that choice which fills KeyList.
  LoadTopicMenu(b.app);
  b.profile.WriteString(QStringLiteral("Spanish"), QStringLiteral("KEYS"), ThirtyKeyAssignments());
  mnuTopicName_Click(b.app, 1);
  return Require(state, b.app.KeyCount == 30, "the Topic's 30 assignments did not load");
}

void BM_OpenKeyAssignments(benchmark::State& state) {
  BenchApp b;
  if (!SpanishWithThirtyKeys(state, b)) return;
  {
    frmAddKey dialog(b.app);
    // The labels count from 0 and KeyList from 1, so label 6, in the seventh row, must show entry
    // 7.
    const auto* last = dialog.findChild<QLabel*>(QStringLiteral("lblCol2(6)"));
    if (!Require(state,
                 dialog.Editor().List().Count() == 30 && last != nullptr &&
                     last->text() == WorkRowText(b.app.KeyList[7]),
                 "the dialog does not show the Topic's assignments"))
      return;
  }
  for (auto _ : state) {
    // The dialog lives for one iteration, so its destruction is timed together with its
    // construction.
    frmAddKey dialog(b.app);
    benchmark::DoNotOptimize(dialog.sizeHint());
  }
}

// The floor: a dialog with the same 255 candidates, 30 combinations and the
// 14 labels of seven rows, laid out once.
void BM_OpenKeyAssignments_Floor(benchmark::State& state) {
  BenchApp b;
  if (!SpanishWithThirtyKeys(state, b)) return;
  // Both lists are made once, outside the loop, so the floor times only the widgets.
  const std::vector<int> codes = CandidateCodes();
  const QStringList combinations = CombinationChoices();
  for (auto _ : state) {
    QDialog dialog;
    auto* row = new QHBoxLayout(&dialog);
    auto* columns = new QVBoxLayout;
    // Starts at 1, the first assignment in KeyList; seven rows of two labels make the 14.
    for (int r = 1; r <= 7; ++r) {
      const KeyAssignment& entry = b.app.KeyList[static_cast<size_t>(r)];
      auto* line = new QHBoxLayout;
      line->addWidget(new QLabel(QString(entry.Character)));
      line->addWidget(new QLabel(WorkRowText(entry)));
      columns->addLayout(line);
    }
    // Adding the layouts and widgets to the dialog's own layout makes the dialog their owner, so
    // each iteration frees all it made.
    row->addLayout(columns);
    auto* list = new QListWidget;
    for (int code : codes) list->addItem(QString(codepage::CodeChar(code)));
    row->addWidget(list);
    auto* box = new QComboBox;
    box->addItems(combinations);
    row->addWidget(box);
    // Forces the layout to be worked out although the dialog is never shown.
    dialog.adjustSize();
    benchmark::DoNotOptimize(dialog.sizeHint());
  }
}

void BM_ChartPage(benchmark::State& state) {
  BenchApp b;
  EnsureApplication();
  frmMoreKeys chart(b.app);
  chart.Form_Activate(Side::Front);
  auto* bar = chart.findChild<QScrollBar*>(QStringLiteral("hsbBar"));
  const auto* cell = chart.findChild<QLabel*>(QStringLiteral("lblKey(9)"));
  if (!Require(state, bar != nullptr && cell != nullptr, "the chart has no page bar")) return;
  // With 32 cells to a page, page 7 begins at code 224, and cell 9 is 224 + 9 = 233, U+00E9. This
  // also proves that moving the bar refills the cells.
  bar->setValue(7);
  if (!Require(state, cell->text() == QStringLiteral("\u00e9"), "page 7 does not show \u00e9"))
    return;
  int page = 0;
  for (auto _ : state) {
    // A scroll bar signals only a changed value, so each iteration has to ask for another page.
    // The check left the bar at 7, so the first step to 0 is a real turn as well.
    bar->setValue(page);
    page = (page + 1) % kChartPages;
  }
}

// The floor: 32 labels given the characters of a page in one font.
void BM_ChartPage_Floor(benchmark::State& state) {
  EnsureApplication();
  QWidget grid;
  std::array<QLabel*, kChartCells> labels{};
  // The grid owns the labels and deletes them when it goes out of scope.
  for (QLabel*& label : labels) label = new QLabel(&grid);
  const QFont font = QApplication::font();
  int page = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChartCells; ++i) {
      labels[static_cast<size_t>(i)]->setFont(font);
      labels[static_cast<size_t>(i)]->setText(ChartCellText(page, i));
    }
    page = (page + 1) % kChartPages;
  }
}

void BM_SaveKeys(benchmark::State& state) {
  BenchApp b;
  if (!SpanishWithThirtyKeys(state, b)) return;
  // Copied before saving, so that the list read back at the end is compared with one the loading
  // cannot change.
  const KeyAssignmentList list = b.app.KeyList;
  if (!Require(state, SaveTopicKeys(b.app, QStringLiteral("Spanish"), list, 30) == 0,
               "the list was not written"))
    return;
  // The results are not looked at here; the reload after the loop shows whether the last save
  // reached the file.
  for (auto _ : state) SaveTopicKeys(b.app, QStringLiteral("Spanish"), list, 30);
  LoadTopicSettings(b.app, QStringLiteral("Spanish"));
  Require(state, b.app.KeyCount == 30 && b.app.KeyList == list, "the list did not read back");
}

// The floor: the one write the save comes to, of the same value.
void BM_SaveKeys_Floor(benchmark::State& state) {
  BenchApp b;
  if (!SpanishWithThirtyKeys(state, b)) return;
  // Padded with spaces to kKeysLength, so that the floor writes a value as long as the save's.
  const QString keys = ThirtyKeyAssignments().leftJustified(kKeysLength, QLatin1Char(' '));
  for (auto _ : state)
    b.profile.WriteString(QStringLiteral("Spanish"), QStringLiteral("KEYS"), keys);
}

}  // namespace

// Without UseRealTime the number of iterations is settled by CPU time.
BENCHMARK(BM_OpenKeyAssignments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenKeyAssignments_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartPage_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveKeys_Floor)->Unit(benchmark::kMicrosecond);

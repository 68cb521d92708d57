// The study window's rules: wrapping a card text, checking a typed answer and
// picking the Chooser's four choices.

#include <QStringList>
#include <algorithm>

#include "BenchSupport.h"
#include "platform/Codepage.h"
#include "study/ChooserRules.h"
#include "study/SpellerRules.h"
#include "study/WrapText.h"

namespace {

// Words and blanks only, as a long front text is typed.
QString Sentence(int length) {
  QString text = CardText(3, Side::Front, length);
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return text;
}

void BM_WrapText(benchmark::State& state) {
  const QString text = Sentence(static_cast<int>(state.range(0)));
  const QStringList lines = WrapText(text).split(QStringLiteral("\r\n"));
  const bool fits = std::all_of(lines.begin(), lines.end(),
                                [](const QString& line) { return line.size() <= kWrapWidth; });
  if (!Require(state, fits && lines.join(QString()) == text, "the text did not wrap")) return;
  for (auto _ : state) benchmark::DoNotOptimize(WrapText(text));
}

// The worst case that passes: the whole text compared, case and trailing
// blanks different.
void BM_CheckAnswer(benchmark::State& state) {
  const QString answer = CardText(5, Side::Back, static_cast<int>(state.range(0)));
  const QString typed = codepage::ToUpper(answer) + QStringLiteral("   ");
  const QString wrong = typed.chopped(4) + QStringLiteral("#");
  if (!Require(state, CheckAnswer(typed, answer) && !CheckAnswer(wrong, answer),
               "the answers were judged wrongly"))
    return;
  for (auto _ : state) benchmark::DoNotOptimize(CheckAnswer(typed, answer));
}

bool SoundChoices(const ChoiceList& choices, qint16 current, int count) {
  const int wanted = std::min(count, 4);
  int filled = 0;
  bool hasCurrent = false;
  for (int i = 0; i < 4; ++i) {
    if (choices[i] == 0) continue;
    ++filled;
    hasCurrent = hasCurrent || choices[i] == current;
    for (int j = 0; j < i; ++j)
      if (choices[j] == choices[i]) return false;
  }
  return filled == wanted && hasCurrent && choices[4] == 0;
}

void BM_PickChoices(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::mt19937 rng(2024);
  qint16 current = 1;
  if (!Require(state, SoundChoices(PickChoices(current, count, rng), current, count),
               "the choices are wrong"))
    return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PickChoices(current, count, rng));
    current = static_cast<qint16>(current % count + 1);
  }
}

}  // namespace

// 256 characters is the longest card text; the longer ones show how it scales.
BENCHMARK(BM_WrapText)->Arg(64)->Arg(256)->Arg(4096)->Arg(32768);
BENCHMARK(BM_CheckAnswer)->Arg(16)->Arg(256);
BENCHMARK(BM_PickChoices)->ArgName("cards")->Arg(4)->Arg(300);

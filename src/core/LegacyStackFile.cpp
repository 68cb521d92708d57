#include "core/LegacyStackFile.h"

#include <algorithm>

#include "core/StackFile.h"
#include "core/StackTable.h"
#include "core/TextSearch.h"

namespace {

const QString kHeader = QStringLiteral("[Trevanix]");

bool IsHeader(const QString& line) { return line.contains(kHeader, Qt::CaseInsensitive); }

// "Q1=", "a12=" ... anywhere in the line, any case. `side` is an upper-case
// ASCII letter; no other character is it or a digit or "=" in another case,
// so each "=" is looked at with what stands before it.
bool HasCardKey(QStringView line, char side, int number) {
  char16_t digits[12];
  qsizetype count = 0;
  for (int rest = number; count == 0 || rest > 0; rest /= 10) digits[count++] = u'0' + rest % 10;
  std::reverse(digits, digits + count);
  const QStringView key(digits, count);
  for (qsizetype e = FindChar(line, u'='); e >= 0; e = FindChar(line, u'=', e + 1)) {
    const qsizetype letter = e - count - 1;
    if (letter >= 0 && line.sliced(letter + 1, count) == key &&
        (line.at(letter) == QLatin1Char(side) || line.at(letter) == QLatin1Char(side + 32)))
      return true;
  }
  return false;
}

// The card text of a line whose sound reference is already out: after the
// first "=", after the first "%" if there is one, else without its leading
// "<xxx>" tags.
QString ReduceCardLine(const QString& line) {
  const QStringView rest = QStringView(line).sliced(FindChar(line, u'=') + 1);
  qsizetype start = 0;
  const qsizetype percent = FindChar(rest, u'%');
  if (percent >= 0) {
    start = percent + 1;
  } else {
    while (rest.size() - start >= 5 && rest.at(start) == QLatin1Char('<') &&
           rest.at(start + 4) == QLatin1Char('>'))
      start = FindChar(rest, u'>', start) + 1;
  }
  return DecodeCardTextCut(rest.sliced(start));
}

void ReadCardSide(StackRecord& record, int card, int side, QString& line,
                  const QString& directory) {
  static const QStringList kSound{QStringLiteral(".wav")};
  const size_t c = static_cast<size_t>(card);
  const size_t s = static_cast<size_t>(side);
  record.Sound[c][s] = ExtractMediaReference(line, directory, kSound, QLatin1Char('>'));
  record.Text[c][s] = ReduceCardLine(line);
}

}  // namespace

void ReadLegacyStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                         int readMode) {
  error = 0;
  if (!directory.endsWith(QLatin1Char('/'))) directory.append(QLatin1Char('/'));
  StackLineReader reader(directory + fileName, error);
  if (error != 0) return;

  app.StackTopicName = QString();
  QString line;
  if (!reader.ReadLine(line, error)) return;
  bool headerFound = IsHeader(line);
  app.StackDescription =
      FixedLength(headerFound ? QStringLiteral("Trevanix Card Set") : line, kDescriptionLength);
  if (readMode != kReadWholeStack) return;

  const qint16 previous = app.CurrentStack;
  AddStackEntry(app);
  const qint16 entry = app.CurrentStack;
  StackRecord& record = app.Stacks[static_cast<size_t>(entry)];
  record.Directory = directory;
  while (!headerFound && reader.ReadLine(line, error)) headerFound = IsHeader(line);
  // Running out of lines while looking for the header is no failure yet;
  // the card loop below then fails on its first read.
  error = 0;

  // q and a are the next card expected on each side. A side that is full
  // waits for the other, so the 300th card keeps its second side.
  int q = 1;
  int a = 1;
  do {
    if (!reader.ReadLine(line, error)) break;
    if (q <= kMaxCards && HasCardKey(line, 'Q', q)) {
      ReadCardSide(record, q, 0, line, directory);
      ++q;
    } else if (a <= kMaxCards && HasCardKey(line, 'A', a)) {
      ReadCardSide(record, a, 1, line, directory);
      ++a;
    }
  } while (!reader.AtEnd() && (q <= kMaxCards || a <= kMaxCards));
  record.CardCount = static_cast<qint16>(qMin(q, a) - 1);

  if (q != a)
    MsgBox(app, QStringLiteral("Problem loading cards after ") + QString::number(record.CardCount),
           MsgButtons::OK, MsgIcon::Exclamation, kErrorTitle);
  if (error != 0) {
    RemoveStackEntry(app, entry);
    app.CurrentStack = previous;
    return;
  }
  const qint16 topic = app.Hooks.ResolveTopic ? app.Hooks.ResolveTopic(QString()) : 0;
  app.Stacks[static_cast<size_t>(entry)].Topic = topic;
}

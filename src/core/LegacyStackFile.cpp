#include "core/LegacyStackFile.h"

#include <algorithm>
#include <cstring>

#include "core/StackLineReader.h"
#include "core/TextSearch.h"

namespace {

const QString kHeader = QStringLiteral("[Trevanix]");

bool IsHeader(const QString& line) { return line.contains(kHeader, Qt::CaseInsensitive); }

// "Q1=", "a12=" ... anywhere in the line, any case. `side` is an upper-case
// ASCII letter; no other character is it or a digit or "=" in another case,
// so each "=" is looked at with what stands before it. A byte of the code
// page is ASCII exactly when its character is, and in the same place, so
// the key is looked for in the line's bytes, before they are decoded.
bool HasCardKey(QByteArrayView line, char side, int number) {
  char digits[12];
  qsizetype count = 0;
  for (int rest = number; count == 0 || rest > 0; rest /= 10)
    digits[count++] = char('0' + rest % 10);
  std::reverse(digits, digits + count);
  const char* const d = line.data();
  const qsizetype n = line.size();
  for (qsizetype e = 0; e < n; ++e) {
    const void* const equals = std::memchr(d + e, '=', size_t(n - e));
    if (!equals) break;
    e = static_cast<const char*>(equals) - d;
    const qsizetype letter = e - count - 1;
    if (letter < 0 || (d[letter] != side && d[letter] != side + 32)) continue;
    qsizetype same = 0;  // a few digits, compared here rather than by a call
    while (same < count && d[letter + 1 + same] == digits[same]) ++same;
    if (same == count) return true;
  }
  return false;
}

// Where the card text starts in a line whose sound reference is already
// out: after the first "=", after the first "%" if there is one, else after
// its leading "<xxx>" tags.
qsizetype CardTextStart(QStringView line) {
  const qsizetype equals = FindChar(line, u'=') + 1;
  const QStringView rest = line.sliced(equals);
  qsizetype start = 0;
  const qsizetype percent = FindChar(rest, u'%');
  if (percent >= 0) {
    start = percent + 1;
  } else {
    while (rest.size() - start >= 5 && rest.at(start) == QLatin1Char('<') &&
           rest.at(start + 4) == QLatin1Char('>'))
      start = FindChar(rest, u'>', start) + 1;
  }
  return equals + start;
}

void ReadCardSide(StackRecord& record, int card, Side s, DecodedLine& line,
                  const QString& directory) {
  const size_t c = static_cast<size_t>(card);
  ReadLegacyCardLine(line, directory, CardTextStart, record.Text[c][s], record.Sound[c][s]);
}

}  // namespace

StackFileContents ReadLegacyStackFile(const QString& directory, const QString& fileName,
                                      int readMode) {
  StackFileContents found;
  qint16& error = found.error;
  const QString dir = WithTrailingSeparator(directory);
  StackLineReader reader(dir + fileName, error);
  if (error != 0) return found;

  QString line;
  if (!reader.ReadLine(line, error)) return found;
  bool headerFound = IsHeader(line);
  found.description =
      FixedLength(headerFound ? QStringLiteral("Trevanix Card Set") : line, kDescriptionLength);
  if (readMode != kReadWholeStack) return found;

  StackRecord& record = found.record;
  record.Directory = dir;
  record.Description = found.description;
  record.FileName = fileName;
  while (!headerFound && reader.ReadLine(line, error)) headerFound = IsHeader(line);
  // Running out of lines while looking for the header is no failure yet;
  // the card loop below then fails on its first read.
  error = 0;

  // q and a are the next card expected on each side. A side that is full
  // waits for the other, so the 300th card keeps its second side.
  int q = 1;
  int a = 1;
  QByteArrayView bytes;
  DecodedLine card;
  do {
    if (!reader.ReadLineBytes(bytes, error)) break;
    const bool front = q <= kMaxCards && HasCardKey(bytes, 'Q', q);
    if (front || (a <= kMaxCards && HasCardKey(bytes, 'A', a))) {
      card.Decode(bytes);
      ReadCardSide(record, front ? q++ : a++, front ? Side::Front : Side::Back, card, dir);
    }
  } while (!reader.AtEnd() && (q <= kMaxCards || a <= kMaxCards));
  record.CardCount = static_cast<qint16>(qMin(q, a) - 1);
  found.unevenSides = q != a;
  return found;
}

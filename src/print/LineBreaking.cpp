#include "print/LineBreaking.h"

#include <QTextBoundaryFinder>
#include <vector>

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c.category() == QChar::Separator_Space; }

// Where a character of `text` ends, in order: the places it may be cut.
std::vector<qsizetype> CharacterEnds(const QString& text) {
  std::vector<qsizetype> ends;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
    ends.push_back(at);
  return ends;
}

// The length of the longest start of `text`, cut after a whole character,
// that fits: at least one character.
qsizetype LongestFit(const QString& text, double room, const TextMeasure& width) {
  const std::vector<qsizetype> ends = CharacterEnds(text);
  if (ends.empty()) return text.size();
  // Widths grow with the length: the last end that fits, by halves.
  size_t low = 0;
  size_t high = ends.size();
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (width(text.left(ends[mid])) <= room)
      low = mid + 1;
    else
      high = mid;
  }
  return low == 0 ? ends[0] : ends[low - 1];
}

qsizetype SkipBlanks(const QString& text, qsizetype from) {
  while (from < text.size() && IsBlank(text.at(from))) ++from;
  return from;
}

}  // namespace

QStringList BreakToWidth(const QString& text, double room, const TextMeasure& width) {
  QStringList lines;
  QString rest = text;
  while (!rest.isEmpty() && width(rest) > room) {
    const qsizetype fit = LongestFit(rest, room, width);
    // The last blank the line may end at: the text before it fits.
    qsizetype blank = -1;
    for (qsizetype at = std::min(fit, rest.size() - 1); at > 0; --at) {
      if (IsBlank(rest.at(at)) && !IsBlank(rest.at(at - 1))) {
        blank = at;
        break;
      }
    }
    if (blank > 0) {
      lines << rest.left(blank);
      rest = rest.mid(SkipBlanks(rest, blank));
    } else {
      lines << rest.left(fit);
      rest = rest.mid(fit);
    }
  }
  if (!rest.isEmpty() || lines.isEmpty()) lines << rest;
  return lines;
}

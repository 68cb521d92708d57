#include "study/WrapText.h"

#include <QTextBoundaryFinder>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Where the first `count` characters of `text` end (UTF-16 index); the
// text's length when it has no more.
qsizetype AfterCharacters(const QString& text, int count) {
  qsizetype at = 0;
  for (; at < text.size() && count > 0; --count)
    at += text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()
              ? 2
              : 1;
  return at;
}

// The last end of a whole letter (with its marks) within the first `end`
// units of `text`; `end` itself where the first letter is longer.
qsizetype LastLetterEnd(const QString& text, qsizetype end) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(end);
  if (finder.isAtBoundary()) return end;
  const qsizetype before = finder.toPreviousBoundary();
  return before > 0 ? before : end;
}

// The last place within the first `end` units of `text`, not at its start,
// where Unicode lets a line break; -1 where there is none. A break the text
// already holds is no such place: it counts as ordinary characters.
qsizetype LastBreakOpportunity(const QString& text, qsizetype end) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  qsizetype last = -1;
  for (qsizetype at = finder.toNextBoundary(); at > 0 && at <= end; at = finder.toNextBoundary()) {
    const QChar before = text.at(at - 1);
    if (before != QLatin1Char('\r') && before != QLatin1Char('\n')) last = at;
  }
  return last;
}

}  // namespace

QString WrapText(const QString& text) {
  QString out;
  QString rest = text;
  for (;;) {
    const qsizetype end = AfterCharacters(rest, kWrapWidth);
    if (end >= rest.size()) return out + rest;
    const qsizetype space = rest.left(end).lastIndexOf(QLatin1Char(' '));
    if (space >= 0) {
      out += rest.left(space + 1) + kLineBreak;
      rest = rest.mid(space + 1);
      continue;
    }
    const qsizetype opportunity = LastBreakOpportunity(rest, end);
    if (opportunity > 0) {
      out += rest.left(opportunity) + kLineBreak;
      rest = rest.mid(opportunity);
      continue;
    }
    // No room to break: the remainder stays whole. A mark is never parted
    // from its letter.
    const qsizetype cut = LastLetterEnd(rest, end);
    return out + rest.left(cut) + kLineBreak + rest.mid(cut);
  }
}

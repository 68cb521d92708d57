#include "study/WrapText.h"

#include <QTextBoundaryFinder>

#include "core/UnicodeText.h"
#include "platform/Codepage.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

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
    const qsizetype end = codepage::CodePointPrefix(rest, kWrapWidth);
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
    const qsizetype cut = LetterStart(rest, end);
    return out + rest.left(cut) + kLineBreak + rest.mid(cut);
  }
}

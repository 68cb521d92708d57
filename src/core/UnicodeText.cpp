#include "core/UnicodeText.h"

#include <QTextBoundaryFinder>

#include "platform/Codepage.h"

// The stack files' reader and writer count the same way, in the code page's
// helpers: one count for both.
qsizetype TextLength(QStringView text) { return codepage::CodePointCount(text); }

qsizetype LetterStart(const QString& text, qsizetype at) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(at);
  if (finder.isAtBoundary()) return at;
  const qsizetype before = finder.toPreviousBoundary();
  return before > 0 ? before : at;
}

bool HasLoneSurrogate(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) return true;
  }
  return false;
}

QString ComparableText(const QString& text, bool ignoreCase) {
  // Folding maps one character to one (ß stays ß, the Turkish İ and ı stay
  // themselves), so the composed form stays composed.
  const QString composed = text.normalized(QString::NormalizationForm_C);
  return ignoreCase ? composed.toCaseFolded() : composed;
}

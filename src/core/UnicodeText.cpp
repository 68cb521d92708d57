#include "core/UnicodeText.h"

qsizetype TextLength(QStringView text) {
  qsizetype length = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++length) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
  }
  return length;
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

#include "core/UnicodeText.h"

qsizetype TextLength(QStringView text) {
  qsizetype length = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++length) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
  }
  return length;
}

QStringView LeftOfLength(QStringView text, qsizetype count) {
  qsizetype i = 0;
  for (qsizetype taken = 0; i < text.size() && taken < count; ++i, ++taken) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
  }
  return text.left(i);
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
  const QString composed = text.normalized(QString::NormalizationForm_C);
  if (!ignoreCase) return composed;
  // Folding may leave a letter and a mark apart ("İ" folds to "i" and a
  // combining dot): composed again.
  return composed.toCaseFolded().normalized(QString::NormalizationForm_C);
}

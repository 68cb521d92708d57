/*
 * Fits text to fixed-width fields by padding with blanks or cutting, and strips the blanks again
 * where the bare text is wanted.
 */
#include "core/StackRecord.h"

#include "platform/Codepage.h"

QString FixedLength(const QString& text, int length) {
  // Counted in code points: with length 64, a text of 60 gets four blanks and one of 70 is cut.
  const qsizetype count = codepage::CodePointCount(text);
  if (count >= length) return text.left(codepage::CodePointPrefix(text, length));
  return text + QString(length - count, QLatin1Char(' '));
}

QString TrimRight(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
  // Text of blanks alone comes out empty.
  return text.left(end);
}

QString TrimBlanks(const QString& text) {
  qsizetype begin = 0;
  while (begin < text.size() && text.at(begin) == QLatin1Char(' ')) ++begin;
  return TrimRight(text.mid(begin));
}

void StackRecord::SetName(const QString& name) { Name = FixedLength(name, kNameLength); }

QString StackRecord::TrimmedName() const { return TrimRight(Name); }

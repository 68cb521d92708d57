#include "study/SpellerRules.h"

#include "core/StackRecord.h"
#include "platform/Codepage.h"

QString TypedAnswerText(const QString& rawBoxText) {
  QString text;
  text.reserve(rawBoxText.size());
  for (const QChar c : rawBoxText) {
    // A text box holds its line breaks as paragraph or line separators or LF.
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n')) {
      text += QStringLiteral("\r\n");
    } else {
      text += c;
    }
  }
  return text;
}

bool CheckAnswer(const QString& typed, const QString& answer) {
  return codepage::ToUpper(TrimRight(typed)) == codepage::ToUpper(TrimRight(answer));
}

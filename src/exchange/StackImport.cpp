#include "exchange/StackImport.h"

#include "core/StackFile.h"
#include "core/StackTable.h"
#include "exchange/Conversion.h"
#include "exchange/MediaCopy.h"
#include "exchange/StackCards.h"

namespace {

// Lines of a message box before the rest is only counted.
constexpr qsizetype kShownLines = 12;

}  // namespace

bool IsConvertedOnOpen(const QString& fileName) {
  const ExchangeFormat format = FormatOfPath(fileName);
  return format == ExchangeFormat::TabText || format == ExchangeFormat::CommaText ||
         format == ExchangeFormat::Kvtml;
}

StackImport ImportAsNewStack(AppState& app, const QString& directory, const QString& fileName) {
  StackImport result;
  ConvertOptions options;
  options.in = directory + fileName;
  ExchangeReport report;
  CardSet cards = ReadCards(options, FormatOfPath(fileName), report);
  if (report.Failed()) {
    result.error = report.error;
    return result;
  }
  if (cards.cards.isEmpty()) {
    result.error = QStringLiteral("no cards in the file");
    return result;
  }
  // The stack goes to the current Topic; its description is the file's own
  // or else the file's name.
  cards.topic.clear();
  if (cards.description.isEmpty()) cards.description = fileName;
  const CardSet fitted = FitToStack(cards, report);
  result.leftOut = report.losses;
  const qsizetype count = qMin<qsizetype>(fitted.cards.size(), kMaxCards);
  if (fitted.cards.size() > kMaxCards)
    result.leftOut.append(QStringLiteral("cards %1 to %2: a stack holds %3 cards")
                              .arg(kMaxCards + 1)
                              .arg(fitted.cards.size())
                              .arg(kMaxCards));

  AddStackEntry(app);
  StackRecord& stack = CurrentRecord(app);
  stack.Topic = app.CurrentTopic >= 0 ? app.CurrentTopic : 0;
  stack.SetName(StackNameFromFile(fileName));
  stack.Directory = directory;
  // A file in a folder below the input's is used where it is (a save copies
  // it beside the stack); a reference that leads elsewhere keeps its name only.
  const auto where = [&directory](const QString& kept, const QString& given) {
    if (kept.isEmpty()) return kept;
    const QString inside = PathInside(directory, given);
    return inside.isEmpty() ? directory + kept : inside;
  };
  for (qsizetype c = 0; c < count; ++c)
    for (Side s : kSides) {
      const ExchangeSide& side = fitted.cards.at(c).sides[s];
      const ExchangeSide& given = cards.cards.at(c).sides[s];
      const auto card = static_cast<size_t>(c + 1);
      stack.Text[card][s] = side.text;
      stack.Sound[card][s] = where(side.sound, given.sound);
      stack.Picture[card][s] = where(side.picture, given.picture);
    }
  stack.CardCount = static_cast<qint16>(count);
  stack.Description = FixedLength(fitted.description, kDescriptionLength);
  return result;
}

QString LeftOutMessage(const QString& fileName, const QStringList& leftOut) {
  if (leftOut.isEmpty()) return {};
  QString message = fileName + QStringLiteral(" was converted into a new stack, without:\n");
  for (qsizetype i = 0; i < qMin(leftOut.size(), kShownLines); ++i)
    message += leftOut.at(i) + u'\n';
  if (leftOut.size() > kShownLines)
    message += QStringLiteral("and %1 more\n").arg(leftOut.size() - kShownLines);
  message += QStringLiteral("Save the stack from the edit window.");
  return message;
}

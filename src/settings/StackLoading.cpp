#include "settings/StackLoading.h"

#include "core/StackFile.h"
#include "core/StackTable.h"
#include "settings/Topics.h"

qint16 LoadStackIntoTable(AppState& app, QString& directory, const QString& fileName) {
  directory = WithTrailingSeparator(directory);
  StackFileContents found = LoadStackFile(directory, fileName, kReadWholeStack);
  if (found.unevenSides)
    MsgBox(app,
           QStringLiteral("Problem loading cards after ") + QString::number(found.record.CardCount),
           MsgButtons::OK, MsgIcon::Exclamation, kErrorTitle);
  if (found.error != 0) return found.error;
  // The stack loads all the same; the user is told once.
  if (found.record.InvalidSequences > 0)
    MsgBox(app, fileName + QStringLiteral(" holds bytes that are not UTF-8: they show as \uFFFD."),
           MsgButtons::OK, MsgIcon::Exclamation);
  const qint16 entry = AddStackEntry(app, std::move(found.record));
  // The Topic question may open dialogs; look the entry up again afterwards.
  const qint16 topic = ResolveTopic(app, found.topicName);
  StackRecord& stack = app.Stacks[static_cast<size_t>(entry)];
  stack.Topic = topic;
  stack.SetName(StackNameFromFile(fileName));
  return 0;
}

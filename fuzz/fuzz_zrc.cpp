// Bytes as a card stack file, through the header reader, the whole-stack
// reader and a save and reload of what was read.
#include <cstdint>

#include "FuzzSupport.h"
#include "core/StackFile.h"
#include "core/StackTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(QStringLiteral("input.zrc"), data, size);
  const QString dir = ScratchDir() + QLatin1Char('/');

  const StackFileContents header = LoadStackFile(dir, QStringLiteral("input.zrc"), 0);
  FUZZ_CHECK(header.error == 0 || header.error == 62);
  FUZZ_CHECK(header.error != 0 || header.description.size() == kDescriptionLength);
  FUZZ_CHECK(header.record.CardCount == 0);

  StackFileContents found = LoadStackFile(dir, QStringLiteral("input.zrc"), kReadWholeStack);
  if (found.error != 0) {
    FUZZ_CHECK(found.error == 62);
    return 0;
  }
  FUZZ_CHECK(found.topicName == header.topicName && found.description == header.description);
  // What the caller does with it: a new entry of the table.
  AppState app;
  AddStackEntry(app, std::move(found.record));
  CheckTable(app);
  FUZZ_CHECK(app.LastStack == 0);
  const StackRecord& record = CurrentRecord(app);
  FUZZ_CHECK(record.CardCount >= 1);
  for (int card = 1; card <= record.CardCount; ++card) {
    for (int side = 0; side < 2; ++side) {
      const size_t c = static_cast<size_t>(card), s = static_cast<size_t>(side);
      // References name files in the stack's own directory only.
      for (const QString& path : {record.Sound[c][s], record.Picture[c][s]})
        FUZZ_CHECK(path.isEmpty() || (path.startsWith(dir) && !path.mid(dir.size()).contains('/')));
      FUZZ_CHECK(!EncodeCardLine(record.Text[c][s], record.Sound[c][s], record.Picture[c][s])
                      .contains(QLatin1Char('\n')));
    }
  }

  // What was read saves and reads back as the same number of cards.
  FUZZ_CHECK(SaveStack(record, found.topicName, dir + QStringLiteral("output.zrc")) == 0);
  const StackFileContents again = LoadStackFile(dir, QStringLiteral("output.zrc"), kReadWholeStack);
  FUZZ_CHECK(again.error == 0);
  FUZZ_CHECK(again.record.CardCount == record.CardCount);
  QFile::remove(dir + QStringLiteral("output.zrc"));
  return 0;
}

// Bytes as a legacy stack file, header only and whole.
#include <cstdint>

#include "FuzzSupport.h"
#include "core/StackFile.h"
#include "core/StackTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(QStringLiteral("input.zrs"), data, size);
  const QString dir = ScratchDir() + QLatin1Char('/');

  const StackFileContents header = LoadStackFile(dir, QStringLiteral("input.zrs"), 0);
  FUZZ_CHECK(header.error == 0 || header.error == 62);
  FUZZ_CHECK(header.topicName.isEmpty() && header.record.CardCount == 0);

  StackFileContents found = LoadStackFile(dir, QStringLiteral("input.zrs"), kReadWholeStack);
  if (found.error != 0) {
    FUZZ_CHECK(found.error == 62);
    return 0;
  }
  AppState app;
  AddStackEntry(app, std::move(found.record));
  CheckTable(app);
  const StackRecord& record = CurrentRecord(app);
  FUZZ_CHECK(app.LastStack == 0);  // a header with no whole card gives an empty stack
  for (int card = 1; card <= record.CardCount; ++card)
    for (size_t side = 0; side < 2; ++side) {
      const QString& sound = record.Sound[static_cast<size_t>(card)][side];
      FUZZ_CHECK(sound.isEmpty() ||
                 (sound.startsWith(dir) && !sound.mid(dir.size()).contains('/')));
      FUZZ_CHECK(record.Picture[static_cast<size_t>(card)][side].isEmpty());
    }
  return 0;
}

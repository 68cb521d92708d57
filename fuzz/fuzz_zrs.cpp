// Bytes as a legacy stack file, header only and whole.
#include <cstdint>

#include "FuzzSupport.h"
#include "core/StackFile.h"
#include "core/StackTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AppState app;
  WriteInput(QStringLiteral("input.zrs"), data, size);

  QString dir = ScratchDir();
  qint16 error = -1;
  // Flag 0 asks for the header alone, so even a readable file must add no stack; 62 is the one
  // failure code accepted.
  LoadStackFile(app, dir, QStringLiteral("input.zrs"), error, 0);
  FUZZ_CHECK(error == 0 || error == 62);
  FUZZ_CHECK(app.LastStack == -1 && app.StackTopicName.isEmpty());

  // The second read reuses the same AppState, so a LastStack of 0 below also shows that the header
  // pass left no record behind.
  LoadStackFile(app, dir, QStringLiteral("input.zrs"), error, kReadWholeStack);
  CheckTable(app);
  if (error != 0) {
    FUZZ_CHECK(error == 62 && app.LastStack == -1);
    return 0;
  }
  const StackRecord& record = CurrentRecord(app);
  FUZZ_CHECK(app.LastStack == 0);  // a header with no whole card gives an empty stack
  for (int card = 1; card <= record.CardCount; ++card)
    for (size_t side = 0; side < 2; ++side) {
      // Whatever follows the dir prefix may hold no slash, not even a leading one, so a sound
      // cannot point into a subdirectory.
      const QString& sound = record.Sound[static_cast<size_t>(card)][side];
      FUZZ_CHECK(sound.isEmpty() ||
                 (sound.startsWith(dir) && !sound.mid(dir.size()).contains('/')));
      FUZZ_CHECK(record.Picture[static_cast<size_t>(card)][side].isEmpty());
    }
  return 0;
}

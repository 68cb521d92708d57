// Bytes as a card stack file, through the header reader, the whole-stack
// reader and a save and reload of what was read.
#include <cstdint>

#include "FuzzSupport.h"
#include "core/StackFile.h"
#include "core/StackTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AppState app;
  app.FileDialogMode = FileDialogRole::SaveNew;
  WriteInput(QStringLiteral("input.zrc"), data, size);

  QString dir = ScratchDir();
  qint16 error = -1;
  LoadStackFile(app, dir, QStringLiteral("input.zrc"), error, 0);
  FUZZ_CHECK(error == 0 || error == 62);
  FUZZ_CHECK(app.LastStack == -1);

  LoadStackFile(app, dir, QStringLiteral("input.zrc"), error, kReadWholeStack);
  CheckTable(app);
  if (error != 0) {
    FUZZ_CHECK(error == 62);
    FUZZ_CHECK(app.LastStack == -1);
    return 0;
  }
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
  const qint16 cards = record.CardCount;
  SaveStack(app, dir, QStringLiteral("output.zrc"), error);
  FUZZ_CHECK(error == 0 || error == 255);
  if (error == 255) return 0;  // no prompter: an existing file is not overwritten
  LoadStackFile(app, dir, QStringLiteral("output.zrc"), error, kReadWholeStack);
  FUZZ_CHECK(error == 0);
  CheckTable(app);
  FUZZ_CHECK(app.LastStack == 1 && CurrentRecord(app).CardCount == cards);
  QFile::remove(dir + QStringLiteral("output.zrc"));
  return 0;
}

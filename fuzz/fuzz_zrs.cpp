// Bytes as a legacy stack file, header only and whole; and each line through
// the fast and the plain legacy card-line reader, which must agree.
#include <QByteArray>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "platform/Codepage.h"

namespace {

// The text starts after the first "=", after the first "%" if there is one,
// else after leading "<xxx>" tags: written plainly.
qsizetype TextStart(QStringView line) {
  qsizetype start = line.indexOf(QLatin1Char('=')) + 1;
  const qsizetype percent = line.indexOf(QLatin1Char('%'), start);
  if (percent >= 0) return percent + 1;
  while (line.size() - start >= 5 && line.at(start) == QLatin1Char('<') &&
         line.at(start + 4) == QLatin1Char('>'))
    start = line.indexOf(QLatin1Char('>'), start) + 1;
  return start;
}

// A start that may lie anywhere, also past the line's end.
qsizetype AnyStart(QStringView line) { return line.size() % 7 - 2; }

void CompareLines(QByteArrayView bytes) {
  const QString dir = ScratchDir() + QLatin1Char('/');
  qsizetype from = 0;
  for (int lines = 0; from < bytes.size() && lines < 400; ++lines) {
    qsizetype end = bytes.indexOf('\n', from);
    if (end < 0) end = bytes.size();
    QByteArrayView line = bytes.sliced(from, end - from);
    if (line.endsWith('\r')) line.chop(1);
    for (qsizetype (*start)(QStringView) : {TextStart, AnyStart}) {
      DecodedLine decoded(line);
      QString text, sound, plainText, plainSound;
      ReadLegacyCardLine(decoded, dir, start, text, sound);
      plain::ReadLegacyCardLine(codepage::Decode(line), dir, start, plainText, plainSound);
      FUZZ_CHECK(text == plainText);
      FUZZ_CHECK(sound == plainSound);
    }
    from = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CompareLines(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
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
    for (Side side : kSides) {
      const QString& sound = record.Sound[static_cast<size_t>(card)][side];
      FUZZ_CHECK(sound.isEmpty() ||
                 (sound.startsWith(dir) && !sound.mid(dir.size()).contains('/')));
      FUZZ_CHECK(record.Picture[static_cast<size_t>(card)][side].isEmpty());
    }
  return 0;
}

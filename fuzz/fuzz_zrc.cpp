// Bytes as a card stack file, as they are and after the UTF-8 byte-order
// mark: each line through the fast and the plain card-line reader, which must
// agree; the file through the header reader, the whole-stack reader, and
// saves and reloads of what was read, which must settle after one save.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "platform/Codepage.h"

namespace {

void CompareReaders(QByteArrayView bytes, bool utf8) {
  const QString dir = ScratchDir() + QLatin1Char('/');
  QString text, sound, picture;
  const qsizetype invalid = ReadCardLine(bytes, utf8, dir, text, sound, picture);
  qsizetype invalidPlain = 0;
  QString line = utf8 ? codepage::DecodeUtf8(bytes, invalidPlain) : codepage::Decode(bytes);
  QString plainText, plainSound, plainPicture;
  plain::ReadCardLine(line, dir, plainText, plainSound, plainPicture);
  FUZZ_CHECK(invalid == invalidPlain);
  FUZZ_CHECK(text == plainText);
  FUZZ_CHECK(sound == plainSound);
  FUZZ_CHECK(picture == plainPicture);
  FUZZ_CHECK(codepage::CodePointCount(text) <= kMaxTextLength);
}

// Every line of the input, as the stack reader splits them.
void CompareLines(QByteArrayView bytes, bool utf8) {
  qsizetype from = 0;
  for (int lines = 0; from < bytes.size() && lines < 400; ++lines) {
    qsizetype end = bytes.indexOf('\n', from);
    if (end < 0) end = bytes.size();
    QByteArrayView line = bytes.sliced(from, end - from);
    if (line.endsWith('\r')) line.chop(1);
    CompareReaders(line, utf8);
    from = end + 1;
  }
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SameCards(const StackRecord& a, const StackRecord& b) {
  if (a.CardCount != b.CardCount || a.ReadAsUtf8 != b.ReadAsUtf8) return false;
  for (size_t card = 1; card <= static_cast<size_t>(a.CardCount); ++card)
    for (Side side : kSides)
      if (a.Text[card][side] != b.Text[card][side] || a.Sound[card][side] != b.Sound[card][side] ||
          a.Picture[card][side] != b.Picture[card][side])
        return false;
  return true;
}

// Saves `stack` as `name` and reads it back.
StackFileContents SaveAndReload(const StackRecord& stack, const QString& topicLine,
                                const QString& name, QByteArray& bytes) {
  const QString dir = ScratchDir() + QLatin1Char('/');
  FUZZ_CHECK(SaveStack(stack, topicLine, dir + name) == 0);
  StackFileContents again = LoadStackFile(dir, name, kReadWholeStack);
  FUZZ_CHECK(again.error == 0);
  FUZZ_CHECK(again.record.CardCount == stack.CardCount);
  FUZZ_CHECK(again.record.InvalidSequences == 0);  // the writer writes well-formed UTF-8
  bytes = FileBytes(dir + name);
  QFile::remove(dir + name);
  return again;
}

void RunStack(const QByteArray& input) {
  WriteInput(QStringLiteral("input.zrc"), reinterpret_cast<const uint8_t*>(input.constData()),
             static_cast<size_t>(input.size()));
  const QString dir = ScratchDir() + QLatin1Char('/');

  const StackFileContents header = LoadStackFile(dir, QStringLiteral("input.zrc"), 0);
  FUZZ_CHECK(header.error == 0 || header.error == 62);
  FUZZ_CHECK(header.error != 0 ||
             codepage::CodePointCount(header.description) == kDescriptionLength);
  FUZZ_CHECK(header.record.CardCount == 0);

  StackFileContents found = LoadStackFile(dir, QStringLiteral("input.zrc"), kReadWholeStack);
  if (found.error != 0) {
    FUZZ_CHECK(found.error == 62);
    return;
  }
  FUZZ_CHECK(found.topicName == header.topicName && found.description == header.description);
  FUZZ_CHECK(found.record.ReadAsUtf8 == input.startsWith(codepage::kUtf8Mark));
  // What the caller does with it: a new entry of the table.
  AppState app;
  AddStackEntry(app, std::move(found.record));
  CheckTable(app);
  FUZZ_CHECK(app.LastStack == 0);
  const StackRecord& record = CurrentRecord(app);
  FUZZ_CHECK(record.CardCount >= 1);
  for (int card = 1; card <= record.CardCount; ++card) {
    for (Side side : kSides) {
      const size_t c = static_cast<size_t>(card);
      // References name files in the stack's own directory only.
      for (const QString& path : {record.Sound[c][side], record.Picture[c][side]})
        FUZZ_CHECK(path.isEmpty() || (path.startsWith(dir) && !path.mid(dir.size()).contains('/')));
      const QString line =
          EncodeCardLine(record.Text[c][side], record.Sound[c][side], record.Picture[c][side]);
      FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
    }
  }

  // What was read saves and reads back as the same number of cards; from the
  // first save on, reading and saving again change nothing.
  QByteArray first, second, third;
  const StackFileContents once = SaveAndReload(record, found.topicName, "first.zrc", first);
  const StackFileContents twice = SaveAndReload(once.record, once.topicName, "second.zrc", second);
  const StackFileContents thrice = SaveAndReload(twice.record, twice.topicName, "third.zrc", third);
  FUZZ_CHECK(second == third);
  FUZZ_CHECK(SameCards(twice.record, thrice.record));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const bool utf8 : {false, true}) CompareLines(input, utf8);
  RunStack(input);
  if (!input.startsWith(codepage::kUtf8Mark)) RunStack(codepage::kUtf8Mark + input);
  return 0;
}

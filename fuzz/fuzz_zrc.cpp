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
    for (size_t side = 0; side < 2; ++side)
      if (a.Text[card][side] != b.Text[card][side] || a.Sound[card][side] != b.Sound[card][side] ||
          a.Picture[card][side] != b.Picture[card][side])
        return false;
  return true;
}

// Saves the current stack as `name` and reads it back as a new entry.
QByteArray SaveAndReload(AppState& app, const QString& name) {
  QString dir = ScratchDir();
  qint16 error = -1;
  QFile::remove(dir + QLatin1Char('/') + name);
  SaveStack(app, dir, name, error);
  FUZZ_CHECK(error == 0);
  const qint16 before = app.LastStack;
  LoadStackFile(app, dir, name, error, kReadWholeStack);
  FUZZ_CHECK(error == 0);
  CheckTable(app);
  FUZZ_CHECK(app.LastStack == before + 1);
  FUZZ_CHECK(CurrentRecord(app).InvalidSequences == 0);  // the writer writes well-formed UTF-8
  return FileBytes(dir + QLatin1Char('/') + name);
}

void RunStack(const QByteArray& input) {
  AppState app;
  app.FileDialogMode = FileDialogRole::SaveNew;
  WriteInput(QStringLiteral("input.zrc"), reinterpret_cast<const uint8_t*>(input.constData()),
             static_cast<size_t>(input.size()));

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
    return;
  }
  FUZZ_CHECK(app.LastStack == 0);
  const StackRecord& record = CurrentRecord(app);
  FUZZ_CHECK(record.CardCount >= 1);
  FUZZ_CHECK(record.ReadAsUtf8 == input.startsWith(codepage::kUtf8Mark));
  for (int card = 1; card <= record.CardCount; ++card) {
    for (int side = 0; side < 2; ++side) {
      const size_t c = static_cast<size_t>(card), s = static_cast<size_t>(side);
      // References name files in the stack's own directory only.
      for (const QString& path : {record.Sound[c][s], record.Picture[c][s]})
        FUZZ_CHECK(path.isEmpty() || (path.startsWith(dir) && !path.mid(dir.size()).contains('/')));
      const QString line =
          EncodeCardLine(record.Text[c][s], record.Sound[c][s], record.Picture[c][s]);
      FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
    }
  }

  // What was read saves and reads back as the same number of cards; from the
  // first save on, reading and saving again change nothing.
  const qint16 cards = record.CardCount;
  SaveAndReload(app, QStringLiteral("first.zrc"));
  FUZZ_CHECK(CurrentRecord(app).CardCount == cards);
  const QByteArray second = SaveAndReload(app, QStringLiteral("second.zrc"));
  const QByteArray third = SaveAndReload(app, QStringLiteral("third.zrc"));
  FUZZ_CHECK(second == third);
  FUZZ_CHECK(SameCards(app.Stacks[2], app.Stacks[3]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const bool utf8 : {false, true}) CompareLines(input, utf8);
  RunStack(input);
  if (!input.startsWith(codepage::kUtf8Mark)) RunStack(codepage::kUtf8Mark + input);
  return 0;
}

// Reading card stack files: the whole stack and the header only.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "CoreTestSupport.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "platform/Codepage.h"
#include "support/TestApp.h"
#include "support/Unprivileged.h"

namespace {

const QString kHeader = QStringLiteral("General");
const QString kDescription = QStringLiteral("A description");

QByteArray StackBytes(const QStringList& cardLines) {
  return CrLf(QStringList{kHeader, kDescription} + cardLines);
}

// Reads `bytes` as the stack file `name` of the test's directory.
StackFileContents Read(TestApp& t, const QByteArray& bytes, const QString& name = "s.zrc",
                       int mode = kReadWholeStack) {
  return ReadBytes(t, bytes, name, mode);
}

TEST(ReadStack, ThreeCardExample) {
  TestApp t;
  t.CopyFixture("animals.zrc");
  // The directory may come without its separator.
  const StackFileContents found = LoadStackFile(t.dir.path(), "animals.zrc", kReadWholeStack);
  ASSERT_EQ(found.error, 0);

  const QString d = t.Dir();
  const StackRecord& r = found.record;
  EXPECT_EQ(r.CardCount, 3);
  EXPECT_EQ(r.Directory, d);
  EXPECT_EQ(r.Topic, 0) << "the caller resolves the Topic";
  EXPECT_EQ(found.topicName, "General");
  EXPECT_EQ(found.description, QStringLiteral("Animal sounds").leftJustified(64));
  EXPECT_EQ(r.Description, QStringLiteral("Animal sounds").leftJustified(64));
  EXPECT_TRUE(r.Name.isEmpty()) << "the caller names the entry";
  EXPECT_FALSE(found.unevenSides);
  EXPECT_EQ(t.app.LastStack, -1) << "reading touches no table";

  struct SideCase {
    int card;
    Side side;
    QString text, sound, picture;
  };
  const SideCase sides[] = {
      {1, Side::Front, "dog", d + "dog.wav", d + "dog.bmp"},
      {1, Side::Back, "le chien\r\n(masculine)", d + "chien.wav", ""},
      {2, Side::Front, "cat", "", d + "cat.jpg"},
      // The blanks the writer put after the text are no part of it.
      {2, Side::Back, "le chat", "", ""},
      {3, Side::Front, "2^3", "", ""},
      {3, Side::Back, "eight", "", ""},
  };
  for (const SideCase& s : sides) {
    SCOPED_TRACE(testing::Message() << "card " << s.card << " side " << SideName(s.side));
    const size_t c = static_cast<size_t>(s.card);
    EXPECT_EQ(r.Text[c][s.side], s.text);
    EXPECT_EQ(r.Sound[c][s.side], s.sound);
    EXPECT_EQ(r.Picture[c][s.side], s.picture);
  }
}

TEST(ReadStack, CardLines) {
  struct Case {
    const char* what;
    QString front, text, sound, picture;
  };
  const Case cases[] = {
      // As the writer writes a text without sound and picture: the text it was.
      {"reference-like text, as written", "see x.WAV now  ", "see x.WAV now", "", ""},
      {"reference-like start, as written", "snd.wav rest  ", "snd.wav rest", "", ""},
      // Lines of another making have their references looked for anywhere.
      {"reference inside the text", "see x.WAV now", "see  now", "x.WAV", ""},
      {"reference at the start", "snd.wav rest", " rest", "snd.wav", ""},
      {"both, picture first", "a b.GIF c.wav", "a", "c.wav", "b.GIF"},
      {"picture types in list order", "p.gif q.jpg r.bmp", "p.gif q.jpg", "", "r.bmp"},
      {"%% is a caret", "100%%  ", "100^", "", ""},
      {"three carets", "a^^^b  ", "a^\r\nb", "", ""},
      {"only carets", "^", "\r\n", "", ""},
      {"NUL byte", QString(QChar(0)) + "x  ", QString(QChar(0)) + "x", "", ""},
      {"code page text", "\u20ac \u00e9t\u00e9  ", "\u20ac \u00e9t\u00e9", "", ""},
      {"the user's blanks stay", " a  b   ", " a  b ", "", ""},
      {"empty line", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    const QByteArray bytes =
        CrLf({kHeader, kDescription}) + codepage::Encode(c.front) + "\r\nback  \r\n";
    const StackFileContents found = Read(t, bytes);
    ASSERT_EQ(found.error, 0);
    const StackRecord& r = found.record;
    EXPECT_EQ(r.Text[1][Side::Front], c.text);
    EXPECT_EQ(r.Sound[1][Side::Front], c.sound.isEmpty() ? QString() : t.Dir() + c.sound);
    EXPECT_EQ(r.Picture[1][Side::Front], c.picture.isEmpty() ? QString() : t.Dir() + c.picture);
    EXPECT_EQ(r.Text[1][Side::Back], "back");
  }
}

TEST(ReadStack, LineEnds) {
  const QByteArray files[] = {
      "General\r\nd\r\nf  \r\nb  \r\n",  // CR LF
      "General\nd\nf  \nb  \n",          // bare LF
      "General\r\nd\nf  \r\nb  ",        // mixed, last line without an end
  };
  for (const QByteArray& bytes : files) {
    TestApp t;
    const StackFileContents found = Read(t, bytes);
    ASSERT_EQ(found.error, 0) << bytes.toStdString();
    EXPECT_EQ(found.record.CardCount, 1);
    EXPECT_EQ(found.record.Text[1][Side::Back], "b");
    EXPECT_EQ(found.topicName, "General");
  }
}

TEST(ReadStack, LongTextIsCutTo256) {
  TestApp t;
  const QString longText = QString(300, QLatin1Char('a')) + "^^";
  const StackFileContents found =
      Read(t, StackBytes({longText + "  ", QString(10'000'000, QLatin1Char('b')), "f2  ", "b2  "}));
  ASSERT_EQ(found.error, 0);
  const StackRecord& r = found.record;
  EXPECT_EQ(r.Text[1][Side::Front], QString(256, QLatin1Char('a')));
  EXPECT_EQ(r.Text[1][Side::Back], QString(256, QLatin1Char('b')));
  // The line after a very long one is read whole.
  EXPECT_EQ(r.CardCount, 2);
  EXPECT_EQ(r.Text[2][Side::Front], "f2");
}

// The reader takes the file in pieces of 64 KiB. Around a piece's end, a line
// end (CR LF or a bare LF) may fall on either side, or between its CR and its
// LF; the line before it ends in a sound name of two of the codes where the
// code page differs from Latin-1, so its last bytes are seen decoded.
TEST(ReadStack, LinesAcrossTheReadersPieces) {
  constexpr qsizetype kPiece = qsizetype(64) << 10;
  const QByteArray header = "General\r\nd\r\n";
  const QByteArray sound = "\x80\x9f.wav";
  for (const char* end : {"\r\n", "\n"}) {
    for (qsizetype shift = -3; shift <= 2; ++shift) {
      SCOPED_TRACE(testing::Message()
                   << (end[0] == '\r' ? "CR LF" : "LF") << ", LF at piece end " << shift);
      const qsizetype lineFeedAt = kPiece + shift;
      const QByteArray tail = QByteArray(" ") + sound + end;
      const qsizetype fill = lineFeedAt + 1 - header.size() - tail.size();
      const QByteArray bytes =
          header + QByteArray(fill, 'x') + tail + "back  " + end + "f2  " + end + "b2  " + end;
      ASSERT_EQ(bytes.indexOf('\n', header.size()), lineFeedAt);
      TestApp t;
      const StackFileContents found = Read(t, bytes);
      ASSERT_EQ(found.error, 0);
      const StackRecord& r = found.record;
      EXPECT_EQ(r.CardCount, 2);
      EXPECT_EQ(r.Sound[1][Side::Front], t.Dir() + QChar(0x20AC) + QChar(0x0178) + ".wav");
      EXPECT_EQ(r.Text[1][Side::Front], QString(256, QLatin1Char('x')));
      EXPECT_EQ(r.Text[1][Side::Back], "back");
      EXPECT_EQ(r.Text[2][Side::Front], "f2");
      EXPECT_EQ(r.Text[2][Side::Back], "b2");
    }
  }
}

// Every code of the code page in a card text, the 32 where it differs from
// Latin-1 among them, in and out of a stack file unchanged.
TEST(ReadStack, EveryCodeOfTheCodePageLoadsAndSavesBack) {
  QByteArray text = "ab";  // the codes do not start on an even place
  for (int code = 0x20; code < 0x100; ++code)
    if (code != '^' && code != '%') text.append(char(code));
  const QByteArray bytes = "General\r\n" + QByteArray(64, ' ') + "\r\n" + text + "  \r\nb  \r\n";
  TestApp t;
  StackFileContents found = Read(t, bytes);
  ASSERT_EQ(found.error, 0);
  const QString read = found.record.Text[1][Side::Front];
  ASSERT_EQ(read.size(), text.size());
  for (qsizetype i = 0; i < text.size(); ++i)
    EXPECT_EQ(read.at(i), codepage::CodeChar(static_cast<unsigned char>(text.at(i)))) << i;
  EXPECT_EQ(read.at(text.indexOf('\x80')).unicode(), 0x20AC);
  EXPECT_EQ(read.at(text.indexOf('\x9f')).unicode(), 0x0178);

  // Saved again, the file is the same.
  ASSERT_EQ(SaveStack(found.record, "General", t.Path("again.zrc")), 0);
  EXPECT_EQ(TestApp::ReadBytes(t.Path("again.zrc")), bytes);
}

// A big file of the wrong kind, here 64 MiB without a single line end, is
// read a piece at a time: in a child process with little memory to spare the
// load fails with its code instead of running out of memory.
TEST(ReadStack, HugeFileIsReadInBoundedMemory) {
  TestApp t;
  QFile big(t.Path("big.zrc"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(qint64(64) << 20));  // sparse: no disk space used
  big.close();
  QFile statm(QStringLiteral("/proc/self/statm"));
  ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
  const rlim_t used = statm.readAll().split(' ').first().toULongLong() * getpagesize();
  ASSERT_GT(used, 0u);

  RunInChild([&] {
    const rlim_t budget = used + (rlim_t(16) << 20);
    const rlimit limit{budget, budget};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    try {
      const StackFileContents found = LoadStackFile(t.Dir(), "big.zrc", kReadWholeStack);
      EXPECT_EQ(found.error, 62);
      EXPECT_LT(found.topicName.size(), 1 << 21);
    } catch (const std::bad_alloc&) {
      ADD_FAILURE() << "out of memory";
    }
  });
}

TEST(ReadStack, At300CardsTheRestIsIgnored) {
  for (int cards : {300, 301}) {
    TestApp t;
    QStringList lines;
    for (int card = 1; card <= cards; ++card)
      lines << QStringLiteral("f%1  ").arg(card) << QStringLiteral("b%1  ").arg(card);
    const StackFileContents found = Read(t, StackBytes(lines));
    ASSERT_EQ(found.error, 0) << cards;
    const StackRecord& r = found.record;
    EXPECT_EQ(r.CardCount, 300);
    EXPECT_EQ(r.Text[300][Side::Back], "b300");
  }
}

TEST(ReadStack, IncompleteFileFails) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString topic;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"topic line only", "Spanish\r\n", "Spanish"},
      {"header only", CrLf({"Spanish", "d"}), "Spanish"},
      {"last card without its back", CrLf({"Spanish", "d", "f", "b", "f2"}), "Spanish"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    const StackFileContents found = Read(t, c.bytes);
    EXPECT_EQ(found.error, 62);
    EXPECT_EQ(found.topicName, c.topic) << "the header as far as it was found";
  }
}

TEST(ReadStack, HeaderOnlyMode) {
  TestApp t;
  StackFileContents found = Read(t, CrLf({"Spanish  ", "Verbs", "f  ", "b  "}), "h.zrc", 0);
  EXPECT_EQ(found.error, 0);
  EXPECT_EQ(found.topicName, "Spanish  ");
  EXPECT_EQ(found.description, QStringLiteral("Verbs").leftJustified(64));
  EXPECT_EQ(found.record.CardCount, 0) << "no card is read";
  found = Read(t, CrLf({"T", QString(100, QLatin1Char('d'))}), "h.zrc", 0);
  EXPECT_EQ(found.error, 0);
  EXPECT_EQ(found.description, QString(64, QLatin1Char('d')));
  EXPECT_EQ(Read(t, "Only\r\n", "h.zrc", 0).error, 62);
}

TEST(ReadStack, NamesWithZrsGoToTheLegacyReader) {
  // The same bytes read as a legacy file: no Topic line, the first line is the description.
  const QByteArray bytes = CrLf({"[Trevanix]", "desc", "Q1=front", "A1=back"});
  for (const QString name : {"my.stack.ZRS.zrc", "old.zrs", "x.ZrS"}) {
    TestApp t;
    const StackFileContents found = Read(t, bytes, name);
    ASSERT_EQ(found.error, 0) << name.toStdString();
    EXPECT_EQ(found.topicName, "");
    EXPECT_EQ(found.record.Text[1][Side::Back], "back");
    EXPECT_EQ(found.record.Directory, t.Dir());
  }
  TestApp t;
  const StackFileContents found = Read(t, bytes, "plain.zrc");
  EXPECT_EQ(found.error, 0);
  EXPECT_EQ(found.topicName, "[Trevanix]");
  EXPECT_EQ(found.record.Directory, t.Dir());
}

TEST(ReadStack, FileErrorsComeBackAsCodes) {
  TestApp t;
  QDir(t.dir.path()).mkdir("adir");
  t.WriteFile("plainfile", "x");
  struct Case {
    const char* what;
    QString dir, file;
    qint16 code;
  };
  const Case cases[] = {
      {"missing file", t.Dir(), "missing.zrc", 53},
      {"missing legacy file", t.Dir(), "missing.zrs", 53},
      {"a directory", t.Dir(), "adir", 75},
      {"name too long", t.Dir(), QString(256, QLatin1Char('n')) + ".zrc", 64},
      {"directory missing", t.Dir() + "nodir/", "x.zrc", 76},
      {"parent is a file", t.Dir() + "plainfile/", "x.zrc", 76},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadStackFile(c.dir, c.file, kReadWholeStack).error, c.code) << c.what;
    EXPECT_EQ(LoadStackFile(c.dir, c.file, 0).error, c.code) << c.what << " (header)";
  }
}

TEST(ReadStack, PipeIsRefusedWithoutWaiting) {
  TestApp t;
  ASSERT_EQ(mkfifo(t.Path("pipe.zrc").toLocal8Bit().constData(), 0600), 0);
  EXPECT_EQ(LoadStackFile(t.Dir(), "pipe.zrc", kReadWholeStack).error, 75);
}

TEST(ReadStack, UnreadableFile) {
  TestApp t;
  const QString path = t.WriteFile("locked.zrc", StackBytes({"f  ", "b  "}));
  RunUnprivileged(t, [&] {
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0), 0);
    EXPECT_EQ(LoadStackFile(t.Dir(), "locked.zrc", kReadWholeStack).error, 70);
  });
}

}  // namespace

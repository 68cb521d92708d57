// The converter program as a user runs it: limits, loss reports and their
// exit status, existing files, media, and hostile input.

#include <sys/stat.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ExchangeTestSupport.h"
#include "exchange/StackCards.h"

namespace {

// The file is closed when this returns, so a converter started next sees all the bytes. A failed
// assertion leaves only this helper, not the calling test.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Numbers the fronts from 1, so Cards(301) ends with "front 301". The last row has its line end
// too, so a test can append one more row.
QByteArray Cards(int count, int backLength = 4) {
  QByteArray tsv;
  for (int c = 1; c <= count; ++c)
    tsv += "front " + QByteArray::number(c) + '\t' + QByteArray(backLength, 'b') + '\n';
  return tsv;
}

// Bare names sorted by name; folders, pipes and hidden files are not listed.
QStringList FilesIn(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

TEST(Converter, MoreThan300CardsAreSplitIntoNumberedStacksAndSaid) {
  QTemporaryDir dir;
  WriteBytes(dir.filePath("verbs.tsv"), Cards(301));
  const ConvertRun run = RunConverter({"verbs.tsv", "verbs.zrc"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  // Splitting loses nothing, so the run succeeds without --accept-loss and the message only
  // informs.
  EXPECT_TRUE(
      run.err.contains("301 cards, more than a stack holds: written as verbs-1.zrc "
                       "(300 cards), verbs-2.zrc (1 card)"))
      << run.err.toStdString();
  ExchangeReport first, second;
  const CardSet a = ReadStackCards(dir.filePath("verbs-1.zrc"), first);
  const CardSet b = ReadStackCards(dir.filePath("verbs-2.zrc"), second);
  ASSERT_EQ(a.cards.size(), 300);
  ASSERT_EQ(b.cards.size(), 1);
  // Index 299 is the last place in the first stack: card 300 still belongs there and card 301
  // opens the second, with none dropped or repeated at the seam.
  EXPECT_EQ(a.cards.at(299).sides[Side::Front].text, "front 300");
  EXPECT_EQ(b.cards.at(0).sides[Side::Front].text, "front 301");
  // With no --topic or --description given, the topic is General and the description is the
  // input's file name.
  EXPECT_EQ(a.topic, "General");
  EXPECT_EQ(b.description, "verbs.tsv");
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("verbs.zrc")));
}

TEST(Converter, ALongTextIsReportedAndNothingWrittenUnlessLossIsAccepted) {
  QTemporaryDir dir;
  WriteBytes(dir.filePath("long.tsv"), Cards(16) + "seventeen\t" + QByteArray(312, 'x') + '\n');
  const ConvertRun refused = RunConverter({"long.tsv", "long.zrc"}, dir.path());
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(
      refused.err.contains("zerrow-convert: card 17: back text 312 characters, the stack "
                           "holds 256\n"))
      << refused.err.toStdString();
  // The input alone is left: the 16 cards that would fit are not written either.
  EXPECT_EQ(FilesIn(dir), QStringList{"long.tsv"});

  // Accepting the loss changes the exit status from 2 to 0 but does not silence the report.
  const ConvertRun accepted = RunConverter({"--accept-loss", "long.tsv", "long.zrc"}, dir.path());
  EXPECT_EQ(accepted.status, 0) << accepted.err.toStdString();
  EXPECT_TRUE(accepted.err.contains("card 17: back text 312 characters"));
  ExchangeReport report;
  const CardSet held = ReadStackCards(dir.filePath("long.zrc"), report);
  ASSERT_EQ(held.cards.size(), 17);
  EXPECT_EQ(held.cards.at(16).sides[Side::Back].text, QString(256, 'x'));
}

TEST(Converter, AnExistingOutputIsReplacedOnlyWithForce) {
  QTemporaryDir dir;
  WriteBytes(dir.filePath("in.csv"), "dog,chien\r\n");
  WriteBytes(dir.filePath("out.kvtml"), "mine");
  const ConvertRun kept = RunConverter({"in.csv", "out.kvtml"}, dir.path());
  EXPECT_EQ(kept.status, 1);
  EXPECT_TRUE(kept.err.contains("out.kvtml: the file exists; --force replaces it"));
  EXPECT_EQ(FileBytes(dir.filePath("out.kvtml")), "mine");

  // Not even --force puts a file in the place of a folder or a pipe.
  QDir(dir.path()).mkdir("folder.zrc");
  // Nobody reads this pipe. A converter that opened it for writing would block until RunConverter
  // gives up, and the status would be -1 instead of 1.
  ASSERT_EQ(mkfifo(dir.filePath("pipe.tsv").toLocal8Bit().constData(), 0600), 0);
  for (const char* target : {"folder.zrc", "pipe.tsv"}) {
    const ConvertRun refused = RunConverter({"--force", "in.csv", target}, dir.path());
    EXPECT_EQ(refused.status, 1) << target;
    EXPECT_TRUE(refused.err.contains(QString(target) + ": not a regular file")) << target;
  }
  EXPECT_TRUE(QFileInfo(dir.filePath("folder.zrc")).isDir());
  // isFile() is true only of a regular file, so this fails if the pipe was replaced by converted
  // text.
  EXPECT_FALSE(QFileInfo(dir.filePath("pipe.tsv")).isFile());

  const ConvertRun replaced = RunConverter({"--force", "in.csv", "out.kvtml"}, dir.path());
  EXPECT_EQ(replaced.status, 0) << replaced.err.toStdString();
  ExchangeReport report;
  const CardSet set = KvtmlFromBytes(FileBytes(dir.filePath("out.kvtml")), report);
  ExpectCards(set, {{ExchangeSide{"dog", {}, {}}, ExchangeSide{"chien", {}, {}}}});
}

TEST(Converter, OptionsNameFormatsTopicDescriptionAndSeparator) {
  QTemporaryDir dir;
  // Neither .data nor .out tells a format, hence --from and --to. The quotes keep the separator
  // inside "two; 2" from splitting the field.
  WriteBytes(dir.filePath("words.data"), "uno;one\r\ndos;\"two; 2\"\r\n");
  const ConvertRun run =
      RunConverter({"--from", "csv", "--separator", ";", "--to", "zrc", "--topic", "Spanish",
                    "--description", "Numbers", "words.data", "words.out"},
                   dir.path());
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  // The description is padded with blanks to 64 characters, here 7 + 57, and each card text is
  // followed by two blanks before its CR LF.
  EXPECT_EQ(
      FileBytes(dir.filePath("words.out")),
      "Spanish\r\nNumbers" + QByteArray(57, ' ') + "\r\nuno  \r\none  \r\ndos  \r\ntwo; 2  \r\n");

  // The same input without --from: the format is not guessed from the contents.
  const ConvertRun unknown = RunConverter({"words.data", "x.zrc"}, dir.path());
  EXPECT_EQ(unknown.status, 1);
  EXPECT_TRUE(unknown.err.contains("words.data: unknown format; name it with --from"));
}

TEST(Converter, StackToTextAndBackGivesTheSameBytes) {
  QTemporaryDir dir;
  QFile::copy(FixturePath("animals.zrc"), dir.filePath("animals.zrc"));
  for (const char* format : {"tsv", "kvtml"}) {
    SCOPED_TRACE(format);
    const QString middle = QStringLiteral("animals.") + format;
    EXPECT_EQ(RunConverter({"--force", "animals.zrc", middle}, dir.path()).status, 0);
    // --force is needed from the second format on, when again.zrc is there from the first. The
    // description is given by hand because a text file would otherwise lend its own name; the
    // bytes could not match then.
    const ConvertRun back = RunConverter(
        {"--force", "--description", "Animal sounds", middle, "again.zrc"}, dir.path());
    EXPECT_EQ(back.status, 0) << back.err.toStdString();
    EXPECT_EQ(FileBytes(dir.filePath("again.zrc")), FileBytes(FixturePath("animals.zrc")));
  }
}

TEST(Converter, MediaTheStackHoldsAreCopiedNeverOverADifferentFile) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("media/sounds");
  QDir(dir.path()).mkpath("out");
  // Two different files named dog.wav, in media/sounds and in media. Both would land on
  // out/dog.wav, so only one of them can be copied.
  WriteBytes(dir.filePath("media/sounds/dog.wav"), "RIFF dog");
  WriteBytes(dir.filePath("media/cat.gif"), "GIF89a cat");
  WriteBytes(dir.filePath("media/bird.mp3"), "ID3 bird");
  WriteBytes(dir.filePath("media/dog.wav"), "RIFF another dog");
  WriteBytes(dir.filePath("out/cat.gif"), "GIF89a another cat");
  // The #html:true line makes the img and sound tags count as media; without it they would stay
  // plain text. Card 1 is the one whose file can be copied, and cards 2 to 5 each fail for a
  // different reason.
  WriteBytes(dir.filePath("cards.tsv"),
             "#html:true\ndog[sound:sounds/dog.wav]\tchien\n<img src=\"cat.gif\">cat\tchat\n"
             "bird [sound:bird.mp3]\toiseau\nfox [sound:../../etc/fox.wav]\trenard\n"
             "dog[sound:dog.wav]\tchien\n");
  const QStringList arguments{"--media", "media", "cards.tsv", "out/cards.zrc"};
  const ConvertRun refused = RunConverter(arguments, dir.path());
  EXPECT_EQ(refused.status, 2);
  const QString err = refused.err;
  EXPECT_TRUE(err.contains("card 2: front cat.gif not copied: ")) << err.toStdString();
  EXPECT_TRUE(err.contains("card 3: front sound bird.mp3: the stack holds .wav sounds only"));
  EXPECT_TRUE(err.contains("card 4: front ../../etc/fox.wav not copied: outside the media folder"));
  EXPECT_TRUE(
      err.contains("card 5: front dog.wav not copied: another card's file of that name "
                   "goes there"));
  // Card 1's sound had nothing against it, yet a refused run copies no media at all.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/dog.wav")));

  const ConvertRun accepted = RunConverter(QStringList{"--accept-loss"} + arguments, dir.path());
  EXPECT_EQ(accepted.status, 0) << accepted.err.toStdString();
  // The first card to claim a name keeps it: this is card 1's file, not the one card 5 asked for.
  EXPECT_EQ(FileBytes(dir.filePath("out/dog.wav")), "RIFF dog");
  EXPECT_EQ(FileBytes(dir.filePath("out/cat.gif")), "GIF89a another cat");
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/bird.mp3")));
  ExchangeReport report;
  const CardSet held = ReadStackCards(dir.filePath("out/cards.zrc"), report);
  ASSERT_EQ(held.cards.size(), 5);
  // The stack holds the bare file name, without the sounds/ folder it was copied from.
  EXPECT_EQ(held.cards.at(0).sides[Side::Front].sound, "dog.wav");
  // Card 2 keeps its picture's name although the file was not copied, while card 3 below loses its
  // .mp3 sound altogether.
  EXPECT_EQ(held.cards.at(1).sides[Side::Front].picture, "cat.gif");
  EXPECT_EQ(held.cards.at(2).sides[Side::Front].sound, "");
}

// The file's extension picks the reader, and error is the start of the message after the program's
// name. The bytes are a QByteArray so that they can hold NULs.
struct HostileCase {
  const char* name;
  const char* file;
  QByteArray bytes;
  const char* error;
};

TEST(Converter, HostileInputGetsOneMessageAndNothingWritten) {
  QTemporaryDir dir;
  const QByteArray bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY a \"aaaaaaaaaa\">\n"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
      "]>\n<kvtml version=\"2.0\"><entries><entry><translation id=\"0\"><text>&c;&c;&c;</text>"
      "</translation></entry></entries></kvtml>\n";
  // The stack with NULs needs its length of 18, since a QByteArray made from a plain literal stops
  // at the first NUL.
  const HostileCase cases[] = {
      {"an XML bomb", "bomb.kvtml", bomb, "bomb.kvtml: line 6, column"},
      {"an external entity", "xxe.kvtml",
       "<!DOCTYPE kvtml [<!ENTITY x SYSTEM \"/etc/passwd\">]><kvtml>&x;</kvtml>",
       "xxe.kvtml: line 1, column"},
      {"NUL bytes", "nul.csv", QByteArray(4096, '\0'), "nul.csv: line 1: a NUL byte"},
      {"a binary stack", "nul.zrc", QByteArray("General\r\nd\r\n\0\0\0\r\nx\r\n", 18),
       "nul.zrc: line 3: a NUL byte"},
      {"an empty file", "empty.tsv", "", "empty.tsv: no cards in the file"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir.filePath(c.file), c.bytes);
    const ConvertRun run = RunConverter({c.file, "out.zrc"}, dir.path());
    EXPECT_EQ(run.status, 1);
    // The part after the last line end is skipped as empty, so one message counts as one line. The
    // assertion also guards at(0) below.
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("zerrow-convert: ") + c.error))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.zrc")));
  }
}

TEST(Converter, AGigabyteLineIsRefusedWhileItStreamsIn) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("huge.tsv");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  // 1 GB of one line, made as it is read; nothing of it on disk.
  // The shell opens the pipe in the child: opening it here would wait for
  // a reader that has not started yet.
  QProcess generator;
  // The path is passed as $0, so the shell needs no quoting for it. tr turns the zeros into
  // letters, because a NUL byte would be refused for a different reason than the length.
  generator.start("sh", {"-c", "head -c 1073741824 /dev/zero | tr '\\000' a > \"$0\"", fifo});
  QElapsedTimer timer;
  timer.start();
  // A reader that gathered the whole line first would risk the 20 second limit; a run cut off
  // there has status -1.
  const ConvertRun run = RunConverter({"huge.tsv", "out.zrc"}, dir.path(), 20000);
  EXPECT_LT(timer.elapsed(), 20000);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.startsWith("zerrow-convert: huge.tsv: line 1: a row longer than"))
      << run.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.zrc")));
  // The converter stops with most of the gigabyte unread, so the generator has to be ended here.
  // Waiting for it keeps the QProcess from being destroyed while running.
  generator.kill();
  generator.waitForFinished();
}

TEST(Converter, LegacyStacksAreReadOnly) {
  QTemporaryDir dir;
  QFile::copy(FixturePath("verbs.zrs"), dir.filePath("verbs.zrs"));
  const ConvertRun run = RunConverter({"verbs.zrs", "verbs.tsv"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(FileBytes(dir.filePath("verbs.tsv")).startsWith("#separator:tab\r\n"));
  // The target exists and no --force is given, but the message asked for is the one about the
  // format.
  const ConvertRun back = RunConverter({"verbs.tsv", "verbs.zrs"}, dir.path());
  EXPECT_EQ(back.status, 1);
  EXPECT_TRUE(back.err.contains("legacy stacks are read only"));
}

}  // namespace

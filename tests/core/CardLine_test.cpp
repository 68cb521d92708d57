// The card side line: encoding, decoding and taking references out of it.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

#include <QDir>
#include <random>

#include "core/StackFile.h"
#include "platform/Codepage.h"

namespace {

const QString kDir = QStringLiteral("/stacks/");

// The decoding as it is defined: three replacements over the whole text, in turn.
QString DecodeByDefinition(const QString& text) { return plain::DecodeCardText(text); }

// Texts of carets, percent signs and a few other characters, in every mix.
QString RandomCodedText(std::mt19937& rng, int length) {
  static const char16_t kAlphabet[] = {u'^', u'^', u'%', u'%', u'a', u'b', 0x00E9, u' '};
  QString text;
  for (int i = 0; i < length; ++i) text.append(QChar(kAlphabet[rng() % std::size(kAlphabet)]));
  return text;
}

TEST(CardLine, Encode) {
  struct Case {
    QString text, sound, picture, line;
  };
  const Case cases[] = {
      {"dog", "/a/dog.wav", "/a/dog.bmp", "dog dog.wav dog.bmp"},
      {"le chien\r\n(masculine)", "/a/chien.wav", "", "le chien^(masculine) chien.wav "},
      {"cat", "", "/a/cat.jpg", "cat  cat.jpg"},
      {"2^3", "", "", "2^^3  "},
      {"^^", "", "", "^^^^  "},
      // "^^" would read back as a caret: a blank keeps the two breaks apart.
      {"a\r\n\r\nb", "", "", "a^ ^b  "},
      {"x\r\n^", "", "", "x^ ^^  "},
      {"^\r\n", "", "", "^^^  "},
      // A bare line feed must not split the card line in the file.
      {"a\nb", "", "", "a^b  "},
      {"", "", "", "  "},
      {"x", "bare.wav", "dir/sub/p.gif", "x bare.wav p.gif"},
      // Nor does a carriage return alone, nor a line end in a name.
      {"a\rb", "", "", "a^b  "},
      {"a\r", "", "", "a^  "},
      {"\r\r", "", "", "^ ^  "},
      {"x", "/a/dog\nbark.wav", "/p/c\r\nat.gif", "x dog bark.wav c  at.gif"},
      {"x", "/a/\rs.wav", "p.bmp\r", "x  s.wav p.bmp "},
  };
  for (const Case& c : cases) {
    const QString text = c.text;
    EXPECT_EQ(EncodeCardLine(c.text, c.sound, c.picture), c.line) << c.text.toStdString();
    EXPECT_EQ(c.text, text);
  }
}

// Whatever reaches the writer, its card line stays one line in the file.
TEST(CardLine, EncodedLineNeverHoldsALineEnd) {
  std::mt19937 rng(21);
  static const char16_t kAlphabet[] = {u'\r', u'\n', u'^', u' ', u'a', u'/', 0x0142};
  const auto random = [&](int length) {
    QString text;
    for (int i = 0; i < length; ++i) text.append(QChar(kAlphabet[rng() % std::size(kAlphabet)]));
    return text;
  };
  for (int round = 0; round < 2000; ++round) {
    const QString line = EncodeCardLine(random(round % 30), random(round % 7), random(round % 5));
    ASSERT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
        << line.toStdString();
  }
}

TEST(CardLine, Decode) {
  struct Case {
    QString line, text;
  };
  const Case cases[] = {
      {"plain", "plain"},     {"2^^3", "2^3"}, {"%%", "^"},   {"^^^", "^\r\n"},
      {"a^b^", "a\r\nb\r\n"}, {"^^^^", "^^"},  {"%%%", "^%"}, {"100%", "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeCardText(c.line), c.text) << c.line.toStdString();
}

// The decoder reads a line once, eight characters at a time; it must give
// what the three replacements give for any mix, at any place in the runs.
TEST(CardLine, DecodeAgreesWithTheThreeReplacements) {
  std::mt19937 rng(15);
  for (int round = 0; round < 3000; ++round) {
    const QString line = RandomCodedText(rng, round % 41);
    ASSERT_EQ(DecodeCardText(line), DecodeByDefinition(line)) << line.toStdString();
  }
}

// Texts without "%" are decoded apart from the rest; at every length up to
// beyond the longest text decoded, so that the carets and the runs between
// them fall everywhere across the 64-character pieces the decoder looks at.
TEST(CardLine, DecodeWithoutPercentAgreesWithTheThreeReplacements) {
  std::mt19937 rng(17);
  static const char16_t kAlphabet[] = {u'^', u'^', u'^', u'a', 0x20AC, u' '};
  for (int length = 0; length <= 700; ++length) {
    for (int round = 0; round < 4; ++round) {
      QString line;
      for (int i = 0; i < length; ++i) line.append(QChar(kAlphabet[rng() % std::size(kAlphabet)]));
      ASSERT_EQ(DecodeCardText(line), DecodeByDefinition(line)) << line.toStdString();
      ASSERT_EQ(DecodeCardTextCut(line), DecodeByDefinition(line).left(256)) << line.toStdString();
    }
  }
}

// A card text keeps its first 256 characters; only the start of a long line
// is decoded for them.
TEST(CardLine, DecodedTextIsCutAfterItsFirst256Characters) {
  std::mt19937 rng(16);
  QStringList lines{QString(600, QLatin1Char('%')), QString(600, QLatin1Char('^')),
                    QString(255, QLatin1Char('a')) + QString(300, QLatin1Char('^')),
                    QString(511, QLatin1Char('%')) + "^^^"};
  for (int round = 0; round < 300; ++round) lines << RandomCodedText(rng, 500 + round);
  for (const QString& line : lines)
    ASSERT_EQ(DecodeCardTextCut(line), DecodeByDefinition(line).left(256)) << line.toStdString();
}

TEST(CardLine, EncodeThenDecode) {
  struct Case {
    QString text, readBack;
  };
  const Case cases[] = {
      {"dog", "dog"},
      {"2^3", "2^3"},
      {"^", "^"},
      {"^^^", "^^^"},
      {"^\r\nx", "^\r\nx"},
      {"caf\u00e9", "caf\u00e9"},
      // An empty line comes back holding one blank, never as a caret.
      {"a\r\n\r\nb", "a\r\n \r\nb"},
      {"x\r\n^y", "x\r\n ^y"},
      {"\r\n\r\n\r\n", "\r\n \r\n \r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeCardText(EncodeCardLine(c.text, "", "").chopped(2)), c.readBack)
        << c.text.toStdString();
}

TEST(CardLine, ExtractMediaReference) {
  struct Case {
    const char* what;
    QString line;
    QStringList extensions;
    QChar separator;
    QString reference, lineAfter;
  };
  const QStringList wav{".wav"};
  const QStringList pictures{".bmp", ".jpg", ".gif"};
  const QChar blank = QLatin1Char(' ');
  const QChar tag = QLatin1Char('>');
  const Case cases[] = {
      {"middle", "dog dog.wav dog.bmp", wav, blank, "dog.wav", "dog  dog.bmp"},
      {"end", "dog  dog.bmp", pictures, blank, "dog.bmp", "dog"},
      {"inside the text, any case", "see x.WAV now", wav, blank, "x.WAV", "see  now"},
      {"start of the line keeps the rest", "snd.wav rest", wav, blank, "snd.wav", " rest"},
      {"line starting with the separator", " a.wav b", wav, blank, "a.wav", "b"},
      {"list order wins over position", "x.gif y.bmp", pictures, blank, "y.bmp", "x.gif"},
      {"extension alone at the start", ".wav", wav, blank, ".wav", ""},
      {"extension alone", "a .wav", wav, blank, ".wav", "a"},
      {"none", "no sound here  ", wav, blank, "", "no sound here  "},
      {"legacy tag", "Q1=<wav>bark.wav", wav, tag, "bark.wav", "Q1=<wav>"},
      {"legacy without tag", "Q1=x.wav", wav, tag, "Q1=x.wav", ""},
      // A name from a file stays inside the stack's directory.
      {"path in the file", "t ../../etc/x.wav", wav, blank, "x.wav", "t"},
      {"absolute path in the file", "t /etc/y.bmp", pictures, blank, "y.bmp", "t"},
      {"dots in the text first", "a.b. c.d x.wav", wav, blank, "x.wav", "a.b. c.d"},
      {"a near miss first", "x.wa y.wa\u00e4 z.WaV", wav, blank, "z.WaV", "x.wa y.wa\u00e4"},
      {"first place of the first kind", "a.GIF b.jpg c.Jpg", pictures, blank, "b.jpg",
       "a.GIF  c.Jpg"},
      {"cut short at the end", "x.wa", wav, blank, "", "x.wa"},
      {"extension without a dot", "n xWAV y", {"wav"}, blank, "xWAV", "n  y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString line = c.line;
    const QString got = ExtractMediaReference(line, kDir, c.extensions, c.separator);
    EXPECT_EQ(got, c.reference.isEmpty() ? QString() : kDir + c.reference);
    EXPECT_EQ(line, c.lineAfter);
  }
}

TEST(CardLine, ExtractOnAnEmptyOrHugeLine) {
  QString empty;
  EXPECT_TRUE(ExtractMediaReference(empty, kDir, {".wav"}, QLatin1Char(' ')).isEmpty());
  QString huge = QString(10'000'000, QLatin1Char('x')) + QStringLiteral(".wav");
  EXPECT_EQ(ExtractMediaReference(huge, kDir, {".wav"}, QLatin1Char(' ')).size(),
            kDir.size() + 10'000'004);
  EXPECT_TRUE(huge.isEmpty());
}

// A stack file's card line is read from its bytes in one go; it must give
// what the plain reader gives, step by step on the line's string.
void ExpectReadAsDefined(const QByteArray& bytes, bool utf8 = false) {
  qsizetype invalid = 0;
  const QString line = utf8 ? codepage::DecodeUtf8(bytes, invalid) : codepage::Decode(bytes);
  QString text, sound, picture;
  plain::ReadCardLine(line, kDir, text, sound, picture);
  QString gotText, gotSound, gotPicture;
  EXPECT_EQ(ReadCardLine(bytes, utf8, kDir, gotText, gotSound, gotPicture), invalid);
  ASSERT_EQ(gotSound, sound) << bytes.toStdString();
  ASSERT_EQ(gotPicture, picture) << bytes.toStdString();
  ASSERT_EQ(gotText, text) << bytes.toStdString();
}

// Both readers over every card line of the stacks shipped and the fixtures.
TEST(CardLine, FastAndPlainReadersAgreeOnEveryStackFile) {
  QStringList files;
  for (const QString& name : QDir(TestApp::Fixture(QString())).entryList({"*.zrc"}, QDir::Files))
    files << TestApp::Fixture(name);
  const QString scripts = TestApp::Fixture(QStringLiteral("scripts"));
  for (const QString& name : QDir(scripts).entryList({"*.zrc"}, QDir::Files))
    files << scripts + '/' + name;
  for (const QString& name : QDir(TestApp::Example(QString())).entryList({"*.zrc"}, QDir::Files))
    files << TestApp::Example(name);
  ASSERT_GE(files.size(), 12);
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    QByteArray bytes = TestApp::ReadBytes(file);
    const bool utf8 = bytes.startsWith(codepage::kUtf8Mark);
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i)
      ExpectReadAsDefined(lines[i].chopped(lines[i].endsWith('\r')), utf8);
  }
  // The legacy card lines too, their text after the first "=".
  const auto afterEquals = [](QStringView line) -> qsizetype { return line.indexOf(u'=') + 1; };
  const QStringList legacy = QDir(TestApp::Fixture(QString())).entryList({"*.zrs"}, QDir::Files);
  ASSERT_FALSE(legacy.isEmpty());
  for (const QString& name : legacy) {
    SCOPED_TRACE(name.toStdString());
    for (QByteArray line : TestApp::ReadBytes(TestApp::Fixture(name)).split('\n')) {
      if (line.endsWith('\r')) line.chop(1);
      QString text, sound, gotText, gotSound;
      plain::ReadLegacyCardLine(codepage::Decode(line), kDir, afterEquals, text, sound);
      DecodedLine decoded(line);
      ReadLegacyCardLine(decoded, kDir, afterEquals, gotText, gotSound);
      EXPECT_EQ(gotText, text) << line.toStdString();
      EXPECT_EQ(gotSound, sound) << line.toStdString();
    }
  }
}

// The picture is looked for before the sound is taken out, so these are the
// places where the two could get in each other's way.
TEST(CardLine, ReadCardLineWhereSoundAndPictureMeet) {
  struct Case {
    const char* what;
    QByteArray line;
    QString text, sound, picture;
  };
  const Case cases[] = {
      {"picture inside the sound's name", "a x.bmp.wav y.jpg", "a", "x.bmp.wav", "y.jpg"},
      {"only picture inside the sound's name", "a x.gif.wav", "a", "x.gif.wav", ""},
      {"sound starting the line, picture right after", "x.wavp.gif z", " z", "x.wav", "p.gif"},
      // As written from the text " ": that blank is the user's and stays.
      {"blanks before the sound", "  a.wav b.bmp", " ", "a.wav", "b.bmp"},
      {"picture first, then the sound", "t p.jpg s.wav", "t", "s.wav", "p.jpg"},
      {"picture after the sound, in its directory", "t s.wav d/p.bmp", "t", "s.wav", "p.bmp"},
      {"near misses only", "t .wa .bm x.jp", "t .wa .bm x.jp", "", ""},
      // Lines as the writer writes them give back exactly the text written.
      {"no sound, no picture", "le chat  ", "le chat", "", ""},
      {"the user's own blanks", "  two  blanks   ", "  two  blanks ", "", ""},
      {"a reference-like text", "see x.WAV now  ", "see x.WAV now", "", ""},
      {"a reference-like text and a sound", "see x.WAV now s.wav ", "see x.WAV now", "s.wav", ""},
      {"empty text", "  p.gif", "", "", "p.gif"},
      {"names keep to the directory", "t ../s.wav /etc/p.jpg", "t", "s.wav", "p.jpg"},
      // Not as written: the references are looked for anywhere, as before.
      {"one blank only", "dog dog.wav", "dog", "dog.wav", ""},
      {"not a picture's name last", "a  cat.png", "a  cat.png", "", ""},
      {"not a sound's name between", "a x.gif y.bmp", "a x.gif", "", "y.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString text, sound, picture;
    ReadCardLine(c.line, kDir, text, sound, picture);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(sound, c.sound.isEmpty() ? QString() : kDir + c.sound);
    EXPECT_EQ(picture, c.picture.isEmpty() ? QString() : kDir + c.picture);
    ExpectReadAsDefined(c.line);
  }
}

TEST(CardLine, ReadCardLineAgreesWithTakingTheLineApart) {
  std::mt19937 rng(18);
  // The parts of names and of their near misses, blanks, directories, the
  // text's marks and codes where the code page differs from Latin-1.
  static const char* const kPieces[] = {
      ".",    ".",    " ",    " ",      "/",      "w",      "a",      "v",   "W",    "A",
      "V",    "b",    "m",    "p",      "j",      "g",      "i",      "f",   "G",    "^",
      "^",    "%",    "x",    "\x80",   "\x9f",   "\xe9",   "\xff",   ">",   ".wav", ".WAV",
      ".bmp", ".Jpg", ".gif", " s.wav", " p.bmp", " q.jpg", " r.gif", "../", "^^",   "%%"};
  for (int round = 0; round < 20000; ++round) {
    const int pieces = round < 19000 ? round % 60 : 100 + round % 700;
    QByteArray bytes;
    for (int i = 0; i < pieces; ++i) bytes += kPieces[rng() % std::size(kPieces)];
    ExpectReadAsDefined(bytes);
  }
  // The same in UTF-8: characters of one to four bytes, a surrogate pair
  // where the text is cut, and sequences cut short or out of place.
  static const char* const kUtf8Pieces[] = {".",
                                            " ",
                                            " ",
                                            "/",
                                            "^",
                                            "%",
                                            "x",
                                            "\xC5\x82",
                                            "\xE6\x97\xA5",
                                            "\xF0\xA0\xAE\xB7",
                                            "\xC5",
                                            "\xE6\x97",
                                            "\xF0\xA0\xAE",
                                            "\xBF",
                                            "\xED\xA0\x80",
                                            ".wav",
                                            ".GIF",
                                            " s.wav",
                                            " \xC5\x82.bmp",
                                            "\xCC\x81",
                                            "\xD9\x85",
                                            "^^",
                                            "%%"};
  for (int round = 0; round < 6000; ++round) {
    const int pieces = round < 5000 ? round % 60 : 200 + round % 500;
    QByteArray bytes;
    for (int i = 0; i < pieces; ++i) bytes += kUtf8Pieces[rng() % std::size(kUtf8Pieces)];
    ExpectReadAsDefined(bytes, true);
  }
  // Lines of the program's own writing, short and far longer than any text.
  for (int length : {0, 1, 63, 64, 65, 255, 256, 520, 521, 1100, 5000})
    ExpectReadAsDefined(QByteArray(length, 'x').replace(7, 1, "^") + " s1.wav p1.gif");
}

// No code of the code page but an ASCII letter is that letter in another
// case: every code in every place of an extension, and of the dot.
TEST(CardLine, ReadCardLineMatchesExtensionsAsQtIgnoresCase) {
  for (const char* extension : {".wav", ".bmp", ".jpg", ".gif"}) {
    for (int place = 0; place < 4; ++place) {
      for (int code = 1; code < 256; ++code) {
        QByteArray name = QByteArray("n") + extension;
        name[1 + place] = char(code);
        ExpectReadAsDefined("text " + name + " x.wav y.gif");
      }
    }
  }
}

// A side's text and paths are made in one block of memory; each must still
// be a string of its own, ended by a null, that changes or goes alone.
TEST(CardLine, ReadCardLineGivesStringsOfTheirOwn) {
  QString text, sound, picture;
  ReadCardLine("a^^b s.wav p.gif", kDir, text, sound, picture);
  for (const QString* part : {&text, &sound, &picture})
    EXPECT_EQ(part->utf16()[part->size()], u'\0') << part->toStdString();
  text.append(QStringLiteral("cd"));
  sound[0] = QLatin1Char('X');
  EXPECT_EQ(text, "a^bcd");
  EXPECT_EQ(sound, "X" + kDir.mid(1) + "s.wav");
  EXPECT_EQ(picture, kDir + "p.gif");
  text = QString();
  sound = QString();
  picture.append(QStringLiteral(".old"));
  EXPECT_EQ(picture, kDir + "p.gif.old");
}

// A legacy card line is taken apart in its own buffer; it must give what
// taking the sound out of the line's string and decoding the rest gives,
// wherever the text starts.
TEST(CardLine, ReadLegacyCardLineAgreesWithTakingTheLineApart) {
  std::mt19937 rng(19);
  static const char* const kPieces[] = {
      "Q1=",    "=",      "%",   "%%", "<", ">",    "<wav>", "<b01>", ".",
      " ",      "/",      "../", "w",  "a", "v",    ".wav",  ".WAV",  ".wa",
      " s.wav", ">t.wav", "^",   "^^", "x", "\x80", "\x9f",  "\xe9",  "\xff"};
  using Start = qsizetype (*)(QStringView);
  const Start starts[] = {
      [](QStringView) -> qsizetype { return 0; },
      [](QStringView line) -> qsizetype { return line.indexOf(u'=') + 1; },
      [](QStringView line) -> qsizetype { return line.size(); },
  };
  for (int round = 0; round < 20000; ++round) {
    const int pieces = round < 19000 ? round % 60 : 100 + round % 700;
    QByteArray bytes;
    for (int i = 0; i < pieces; ++i) bytes += kPieces[rng() % std::size(kPieces)];
    for (const Start start : starts) {
      QString text, sound;
      plain::ReadLegacyCardLine(codepage::Decode(bytes), kDir, start, text, sound);
      DecodedLine decoded(bytes);
      QString gotText, gotSound;
      ReadLegacyCardLine(decoded, kDir, start, gotText, gotSound);
      ASSERT_EQ(gotSound, sound) << bytes.toStdString();
      ASSERT_EQ(gotText, text) << bytes.toStdString();
      ASSERT_FALSE(gotText.isNull());
    }
  }
}

TEST(StackNames, BareFileName) {
  EXPECT_EQ(BareFileName("/home/u/cards/dog.wav"), "dog.wav");
  EXPECT_EQ(BareFileName("dog.wav"), "dog.wav");
  EXPECT_EQ(BareFileName("/home/u/"), "");
  EXPECT_EQ(BareFileName(""), "");
}

TEST(StackNames, StackNameFromFile) {
  struct Case {
    QString file, name;
  };
  const Case cases[] = {
      {"spanish.zrc", "Spanish"},
      {"my.verbs.zrc", "My"},
      {"noext", "Noext"},
      {".zrc", ""},
      {"\u00e9t\u00e9.zrc", "\u00c9t\u00e9"},
      {"9lives.ZRC", "9lives"},
  };
  for (const Case& c : cases) EXPECT_EQ(StackNameFromFile(c.file), c.name) << c.file.toStdString();
}

}  // namespace

// The single-byte code page of files and the settings file.

#include <gtest/gtest.h>

#include <QSet>
#include <random>

#include "platform/Codepage.h"

namespace {

TEST(Codepage, EveryCodeRoundTrips) {
  QByteArray all;
  for (int code = 0; code < 256; ++code) all.append(static_cast<char>(code));
  const QString text = codepage::Decode(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(codepage::Encode(text), all);
  QSet<QChar> distinct;
  for (int code = 0; code < 256; ++code) {
    const QChar c = text.at(code);
    EXPECT_EQ(codepage::CharCode(c), code);
    EXPECT_EQ(codepage::CodeChar(code), c);
    EXPECT_TRUE(codepage::IsEncodable(c)) << code;
    distinct.insert(c);
  }
  EXPECT_EQ(distinct.size(), 256);
}

// Bytes are decoded sixteen at a time: every length and every place of the
// codes where the code page differs from Latin-1 must give each byte's character.
TEST(Codepage, DecodesEveryLengthAndPlace) {
  std::mt19937 rng(1252);
  for (int length = 0; length < 70; ++length) {
    for (int round = 0; round < 20; ++round) {
      QByteArray bytes(length, '\0');
      for (char& b : bytes) b = char(round % 2 ? 0x80 + rng() % 0x20 : rng() % 0x100);
      const QString text = codepage::Decode(bytes);
      ASSERT_EQ(text.size(), length);
      for (int i = 0; i < length; ++i)
        ASSERT_EQ(text.at(i), codepage::CodeChar(static_cast<unsigned char>(bytes.at(i))))
            << "length " << length << ", place " << i;
      ASSERT_EQ(codepage::Encode(text), bytes);
    }
  }
  // A string decoded into before keeps nothing of its old text.
  QString reused = QStringLiteral("a longer text than the next");
  codepage::DecodeInto("\x80z", reused);
  EXPECT_EQ(reused, QString(QChar(0x20AC)) + QLatin1Char('z'));
}

TEST(Codepage, KnowsTheWindowsCharactersOfTheHighCodes) {
  const struct {
    int code;
    char16_t character;
  } cases[] = {{0x80, 0x20AC}, {0x8A, 0x0160}, {0x92, 0x2019}, {0x9F, 0x0178},
               {0x81, 0x0081}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}};
  for (const auto& c : cases) {
    EXPECT_EQ(codepage::CodeChar(c.code).unicode(), c.character) << c.code;
    EXPECT_EQ(codepage::CharCode(QChar(c.character)), c.code) << c.code;
  }
}

TEST(Codepage, CharactersOutsideAreReported) {
  const char16_t outside[] = {0x0080, 0x0100, 0x0151, 0x4E2D, 0x2016, 0xFFFD};
  for (char16_t u : outside) {
    EXPECT_FALSE(codepage::IsEncodable(QChar(u))) << int(u);
    EXPECT_EQ(codepage::CharCode(QChar(u)), -1) << int(u);
  }
  const QString mixed = QStringLiteral("ab") + QChar(0x4E2D) + QStringLiteral("c");
  EXPECT_FALSE(codepage::IsEncodable(mixed));
  EXPECT_TRUE(codepage::IsEncodable(QString::fromUtf8("caf\u00E9 \u20AC \u2122")));
  EXPECT_EQ(codepage::Encode(mixed), "ab?c");
}

TEST(Codepage, UpperCaseIsOneForOne) {
  const struct {
    char16_t lower;
    char16_t upper;
  } cases[] = {
      {u'a', u'A'},     {u'Z', u'Z'}, {u'1', u'1'}, {0x00FF, 0x0178},  // ÿ -> Ÿ, which is code 0x9F
      {0x00DF, 0x00DF},                                                // ß stays (no "SS")
      {0x00E9, 0x00C9},                                                // é -> É
      {0x0161, 0x0160},                                                // š -> Š
      {0x0153, 0x0152},                                                // œ -> Œ
      {0x00B5, 0x00B5},  // µ stays: its capital is not in the code page
  };
  for (const auto& c : cases)
    EXPECT_EQ(codepage::ToUpper(QChar(c.lower)).unicode(), c.upper) << int(c.lower);
  const QString word = QString::fromUtf8("stra\u00DFe \u00FF");
  const QString upper = codepage::ToUpper(word);
  EXPECT_EQ(upper, QString::fromUtf8("STRA\u00DFE \u0178"));
  EXPECT_EQ(upper.size(), word.size());
}

// UTF-8 of stack files with the mark: each ill-formed sequence, as long as
// it could have started a character, is one U+FFFD.
TEST(Utf8, DecodesAndReplacesIllFormedSequences) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString text;
    int invalid;
  };
  const Case cases[] = {
      {"ascii", "abc", "abc", 0},
      {"two, three and four bytes", "\xC5\x82\xE2\x82\xAC\xF0\xA0\xAE\xB7",
       "\u0142\u20AC\U00020BB7", 0},
      {"long ascii run, then more", QByteArray(40, 'a') + "\xC3\xA9", QString(40, 'a') + "\u00E9",
       0},
      {"lead at the end", "a\xC5", "a\uFFFD", 1},
      {"three bytes cut short", "\xE2\x82x", "\uFFFDx", 1},
      {"four bytes cut short", "\xF0\x9F\x98", "\uFFFD", 1},
      {"continuation alone", "\x80\xBF", "\uFFFD\uFFFD", 2},
      {"overlong", "\xC0\xAF\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", 5},
      {"encoded surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD", 3},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD", 4},
      {"never a lead", "\xF5\xFF", "\uFFFD\uFFFD", 2},
      {"highest", "\xF4\x8F\xBF\xBF", "\U0010FFFF", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qsizetype invalid = 0;
    EXPECT_EQ(codepage::DecodeUtf8(c.bytes, invalid), c.text);
    EXPECT_EQ(invalid, c.invalid);
  }
}

// Long lines go through the decoder's blocks of sixteen and eight bytes:
// every mix of one- to four-byte characters, a lead at each place of a block.
TEST(Utf8, LongLinesDecodeAsQtDecodesThem) {
  std::mt19937 rng(5);
  static const char32_t kChars[] = {'a',   ' ',    '^',    0xE9,    0x142, 0x3B1, 0x5D0,
                                    0x644, 0x20AC, 0x65E5, 0x20BB7, 0x7FF, 0x80,  0xFFFF};
  for (int round = 0; round < 3000; ++round) {
    QString text;
    const int length = round % 97;
    for (int i = 0; i < length; ++i) {
      const char32_t c = kChars[rng() % (round % 3 == 0 ? 6 : std::size(kChars))];
      text += QString::fromUcs4(&c, 1);
    }
    const QByteArray bytes = text.toUtf8();
    qsizetype invalid = 0;
    ASSERT_EQ(codepage::DecodeUtf8(bytes, invalid), text) << bytes.toHex().toStdString();
    ASSERT_EQ(invalid, 0);
  }
}

// An ill-formed piece at every place of a long line, between whole characters.
TEST(Utf8, IllFormedPiecesAnywhereInALongLine) {
  const struct {
    QByteArray piece;
    QString text;
    int invalid;
  } pieces[] = {{"\xC3", "\uFFFD", 1},
                {"\xBF", "\uFFFD", 1},
                {"\xC0\xAF", "\uFFFD\uFFFD", 2},
                {"\xE6\x97", "\uFFFD", 1},
                {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD", 3},
                {"\xC3\xA9\xA9", "\u00E9\uFFFD", 1}};
  const QString filler = QStringLiteral("ab\u00e9c \u0142\u03b1d\u05d0e\u0644f ghij\u00fc");
  for (const auto& p : pieces)
    for (int at = 0; at <= filler.size(); ++at) {
      const QByteArray bytes = filler.left(at).toUtf8() + p.piece + filler.mid(at).toUtf8();
      qsizetype invalid = 0;
      ASSERT_EQ(codepage::DecodeUtf8(bytes, invalid), filler.left(at) + p.text + filler.mid(at))
          << bytes.toHex().toStdString();
      ASSERT_EQ(invalid, p.invalid);
    }
}

TEST(Utf8, EncodesWhatItDecodesAtEveryLength) {
  std::mt19937 rng(3);
  static const char32_t kChars[] = {'a',    ' ',    0xE9,    0x142,  0x20AC,
                                    0x65E5, 0xFFFD, 0x20BB7, 0x1F600};
  for (int length = 0; length < 80; ++length) {
    QString text;
    for (int i = 0; i < length; ++i) {
      const char32_t c = kChars[rng() % std::size(kChars)];
      text += QString::fromUcs4(&c, 1);
    }
    QByteArray bytes("x");
    codepage::AppendUtf8(bytes, text);
    ASSERT_EQ(bytes.mid(1), text.toUtf8());
    qsizetype invalid = 0;
    ASSERT_EQ(codepage::DecodeUtf8(bytes.mid(1), invalid), text);
    ASSERT_EQ(invalid, 0);
  }
  QByteArray lone;
  codepage::AppendUtf8(lone, QString(QChar(0xD800)) + 'a' + QChar(0xDC00));
  EXPECT_EQ(lone,
            "\xEF\xBF\xBD"
            "a"
            "\xEF\xBF\xBD");
}

TEST(Utf8, LengthsCountCodePointsAndCutsKeepPairs) {
  const QString pair = QStringLiteral("\U00020BB7");
  struct Case {
    QString text;
    qsizetype count, cutAt2;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 3, 2},
      {pair + pair, 2, 4},
      {"a" + pair + "b", 3, 3},
      {"e\u0301x", 3, 2},                     // a combining mark counts as a character
      {QString(QChar(0xD800)) + "ab", 3, 2},  // an unpaired surrogate too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codepage::CodePointCount(c.text), c.count) << c.text.toStdString();
    EXPECT_EQ(codepage::CodePointPrefix(c.text, 2), c.cutAt2) << c.text.toStdString();
  }
}

// The writer learns from the encoding itself whether a line fits the code page.
TEST(Utf8, EncodingSaysWhetherTheTextFitsTheCodePage) {
  const struct {
    QString text;
    bool fits;
  } cases[] = {{QStringLiteral("caf\u00e9 \u20ac \u0178 \u0081"), true},
               {QStringLiteral("\u0142"), false},
               {QStringLiteral("a\U00020BB7"), false},
               {QString(), true}};
  for (const auto& c : cases) {
    QByteArray out("x");
    EXPECT_EQ(codepage::AppendEncoded(out, c.text), c.fits) << c.text.toStdString();
    EXPECT_EQ(out.size(), 1 + c.text.size());
  }
}

}  // namespace

// The example stacks shipped in examples/ load with the real reader, and every
// sound and picture they name is there and decodes.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

#include "CoreTestSupport.h"
#include "core/StackFile.h"
#include "core/StackTable.h"
#include "platform/Picture.h"
#include "platform/SoundDecode.h"
#include "support/TestApp.h"

namespace {

QString ExamplesDir() { return QDir(TestApp::Example(QString())).canonicalPath() + '/'; }

struct Example {
  const char* file;
  const char* topic;
  int cards;
  // One card checked in full: its number, back text and back sound.
  int card;
  QString backText;
  const char* backSound;
};

const Example kExamples[] = {
    {"french.zrc", "French", 18, 4, QStringLiteral("la pomme"), "fr-pomme.wav"},
    {"spanish.zrc", "Spanish", 18, 15, QStringLiteral("¿Cómo estás?"), "es-como-estas.wav"},
};

TEST(Examples, LoadWithEveryMediaFileInPlace) {
  const QString dir = ExamplesDir();
  QSet<QString> used;
  for (const Example& e : kExamples) {
    SCOPED_TRACE(e.file);
    const StackFileContents found = LoadStackFile(dir, e.file, kReadWholeStack);
    ASSERT_EQ(found.error, 0);
    EXPECT_EQ(found.topicName, e.topic);
    const StackRecord& r = found.record;
    ASSERT_EQ(r.CardCount, e.cards);
    EXPECT_EQ(TrimRight(r.Text[e.card][Side::Back]), e.backText);
    EXPECT_EQ(r.Sound[e.card][Side::Back], dir + e.backSound);

    int sounds = 0, pictures = 0;
    for (int card = 1; card <= r.CardCount; ++card) {
      for (Side side : kSides) {
        EXPECT_FALSE(TrimRight(r.Text[card][side]).isEmpty()) << card;
        // Either side may be the Speller's answer: one line each, notes in parentheses.
        EXPECT_FALSE(r.Text[card][side].contains(QLatin1Char('\n'))) << card;
        if (const QString& s = r.Sound[card][side]; !s.isEmpty()) {
          ++sounds;
          used << s;
          const std::optional<DecodedSound> sound = ReadSoundFile(s);
          ASSERT_TRUE(sound.has_value()) << s.toStdString();
          EXPECT_EQ(sound->sampleRate, 16000);
          EXPECT_EQ(sound->channels, 1);
          EXPECT_LT(sound->DurationMs(), 2000) << s.toStdString();
        }
        if (const QString& p = r.Picture[card][side]; !p.isEmpty()) {
          ++pictures;
          used << p;
          EXPECT_EQ(LoadPicture(p).size(), QSize(160, 120)) << p.toStdString();
        }
      }
    }
    EXPECT_GE(sounds, 5);
    EXPECT_GE(pictures, 3);
  }
  // Nothing in the folder is left over.
  for (const QString& name : QDir(dir).entryList({"*.wav", "*.bmp", "*.jpg", "*.gif"}, QDir::Files))
    EXPECT_TRUE(used.contains(dir + name)) << name.toStdString() << " is not on any card";
}

}  // namespace

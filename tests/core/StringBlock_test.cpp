// Strings made as parts of one block of memory.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "core/StringBlock.h"

namespace {

// Each part must be the string asked for, ended by a null, and live and
// change on its own: as many parts as counted, fewer, more, or more
// characters than the room asked for. A part or block freed too early or
// never shows under the sanitizers.
TEST(StringBlock, PartsAreStringsOfTheirOwn) {
  struct Case {
    const char* what;
    qsizetype characters;
    int parts;
    QStringList pieces;  // one part each
  };
  const Case cases[] = {
      {"as counted", 15, 3, {"text", "/d/s.wav", ""}},
      {"empty parts", 1, 2, {"", ""}},
      {"fewer than counted", 20, 3, {"only"}},
      {"more than counted", 11, 1, {"a", "bc", "def"}},
      {"beyond the room", 4, 2, {"abcd", "efghij"}},
      {"nothing given out", 8, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<QString> parts;
    {
      StringBlock block(c.characters, c.parts);
      for (const QString& piece : c.pieces) parts.push_back(block.Part({piece}));
    }
    ASSERT_EQ(parts.size(), size_t(c.pieces.size()));
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i], c.pieces[qsizetype(i)]);
      EXPECT_EQ(parts[i].utf16()[parts[i].size()], u'\0');
    }
    // Changed in turn from the first, then dropped from the last but one.
    for (QString& part : parts) part.append(QLatin1Char('!'));
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i], c.pieces[qsizetype(i)] + "!");
    if (parts.size() > 1) parts.erase(parts.end() - 2);
    for (QString& part : parts) part.prepend(QLatin1Char('<'));
  }
}

// A part of pieces is them one after the other, in the block when they fit,
// else apart.
TEST(StringBlock, PartOfSeveralPieces) {
  for (qsizetype room : {13, 12}) {
    StringBlock block(room, 1);
    const QString path = block.Part({u"/stacks/", QStringView(), u"a.wav"});
    EXPECT_EQ(path, "/stacks/a.wav") << room;
    EXPECT_EQ(path.utf16()[path.size()], u'\0') << room;
  }
}

}  // namespace

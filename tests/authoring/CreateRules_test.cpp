// The create window without its widgets: the new stack's table entry, storing
// entries as cards.
#include <gtest/gtest.h>

#include "AuthoringTestSupport.h"
#include "authoring/CreateRules.h"

using authoring::CardEntry;

namespace {

TEST(NewStack, TakesElementZeroWhenNothingIsLoadedAndGoesBackToNone) {
  AppState app;
  InitStackTable(app);
  app.CurrentTopic = 2;
  authoring::BeginNewStack(app);
  EXPECT_EQ(app.LastStack, 0);
  EXPECT_EQ(app.CurrentStack, 0);
  EXPECT_EQ(CurrentRecord(app).TrimmedName(), "");
  EXPECT_EQ(CurrentRecord(app).Topic, 2);
  EXPECT_EQ(CurrentRecord(app).CardCount, 0);

  CurrentRecord(app).CardCount = 1;
  authoring::AbandonNewStack(app);
  EXPECT_EQ(app.LastStack, -1);
  EXPECT_EQ(app.CurrentStack, 0);
  ASSERT_EQ(app.Stacks.size(), 1u);
  EXPECT_EQ(app.Stacks[0].TrimmedName(), "None");
  EXPECT_EQ(app.Stacks[0].CardCount, 0);
}

TEST(NewStack, AbandoningMakesTheLastRemainingStackCurrent) {
  AppState app;
  InitStackTable(app);
  for (const char* name : {"A", "B", "C"}) {
    AddStackEntry(app);
    CurrentRecord(app).SetName(name);
  }
  app.CurrentStack = 0;
  authoring::BeginNewStack(app);
  EXPECT_EQ(app.LastStack, 3);
  EXPECT_EQ(app.CurrentStack, 3);
  authoring::AbandonNewStack(app);
  EXPECT_EQ(app.LastStack, 2);
  EXPECT_EQ(app.CurrentStack, 2) << "the last stack, not the one current before";
  ASSERT_EQ(app.Stacks.size(), 3u);
  EXPECT_EQ(app.Stacks[2].TrimmedName(), "C");
}

TEST(StoreEntry, TextsAreDecodedNamesStoredAsTyped) {
  AppState app;
  StackRecord& stack = MakeNumberedStack(app, 0);
  struct Case {
    QString front, back;
    QString storedFront, storedBack;
  };
  const Case cases[] = {
      {"une maison^a house", "a house", "une maison\r\na house", "a house"},
      {"2^^3", "", "2^3", ""},
      {"", "", "", ""},
      {"pasted\r\nbreak", "x^", "pasted\r\nbreak", "x\r\n"},
  };
  int card = 0;
  for (const Case& c : cases) {
    CardEntry entry;
    entry.text = {c.front, c.back};
    entry.sound = {"C:\\snd\\maison.wav", ""};
    entry.picture = {"", "house"};
    ASSERT_TRUE(authoring::StoreEntry(stack, entry));
    ++card;
    EXPECT_EQ(stack.CardCount, card);
    const auto n = static_cast<size_t>(card);
    EXPECT_EQ(stack.Text[n][0], c.storedFront);
    EXPECT_EQ(stack.Text[n][1], c.storedBack);
    EXPECT_EQ(stack.Sound[n][0], "C:\\snd\\maison.wav");
    EXPECT_EQ(stack.Picture[n][1], "house") << "no extension added";
  }
}

TEST(StoreEntry, TheThreeHundredthCardIsTheLast) {
  AppState app;
  StackRecord& stack = MakeNumberedStack(app, kMaxCards - 1);
  CardEntry entry;
  entry.text = {"last", "one"};
  EXPECT_TRUE(authoring::StoreEntry(stack, entry));
  EXPECT_EQ(stack.CardCount, kMaxCards);
  entry.text = {"too", "many"};
  EXPECT_FALSE(authoring::StoreEntry(stack, entry));
  EXPECT_EQ(stack.CardCount, kMaxCards);
  EXPECT_EQ(stack.Text[kMaxCards][0], "last");
  EXPECT_EQ(authoring::CardLimitMessage(), "Maximum of 300 Cards per Stack");
}

}  // namespace

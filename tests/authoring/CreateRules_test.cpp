// The create window without its widgets: the new stack's table entry, storing
// entries as cards.
#include <gtest/gtest.h>

#include "AuthoringTestSupport.h"
#include "authoring/CreateRules.h"

using authoring::CardEntry;

namespace {

// With nothing loaded the table still holds one placeholder element named "None", and LastStack is
// -1. BeginNewStack reuses that element instead of adding a second, so LastStack goes from -1 to 0
// and the table keeps its size of 1 when the stack is abandoned.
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

  // A count is left in the entry so that the zero checked below has to come from AbandonNewStack
  // resetting the element.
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
  // Stack 0 is made current so that the one current before (0) and the last remaining one (2)
  // differ; otherwise the check on CurrentStack could not tell them apart.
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
  // One caret is a line break and is stored as CR LF, also at the end of a text; two carets are
  // one literal caret, so "2^^3" becomes "2^3". An entry with both texts empty is stored as a card
  // too.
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
    // Cards are numbered from 1, so the count after a store is also the index of the card just
    // stored.
    const auto n = static_cast<size_t>(card);
    EXPECT_EQ(stack.Text[n][Side::Front], c.storedFront);
    EXPECT_EQ(stack.Text[n][Side::Back], c.storedBack);
    EXPECT_EQ(stack.Sound[n][Side::Front], "C:\\snd\\maison.wav");
    EXPECT_EQ(stack.Picture[n][Side::Back], "house") << "no extension added";
  }
}

TEST(StoreEntry, BareNamesAreFilesInTheStacksDirectory) {
  struct Case {
    QString directory, typed, stored;
  };
  // The separator is added only where the directory lacks it. A name with its own directory is
  // kept, and an empty name stays empty rather than turning into the directory itself.
  const Case cases[] = {
      {"/home/ann/cards/", "dog.wav", "/home/ann/cards/dog.wav"},
      {"/home/ann/cards", "dog.wav", "/home/ann/cards/dog.wav"},
      {"/home/ann/cards/", "/sounds/dog.wav", "/sounds/dog.wav"},
      {"/home/ann/cards/", "", ""},
      {"", "dog.wav", "dog.wav"},  // a new stack, not saved yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(authoring::MediaReference(c.directory, c.typed), c.stored);
    AppState app;
    StackRecord& stack = MakeNumberedStack(app, 0);
    stack.Directory = c.directory;
    CardEntry entry;
    entry.sound = {c.typed, ""};
    entry.picture = {"", c.typed};
    ASSERT_TRUE(authoring::StoreEntry(stack, entry));
    EXPECT_EQ(stack.Sound[1][Side::Front], c.stored);
    EXPECT_EQ(stack.Picture[1][Side::Back], c.stored);
  }
  // A new stack's names once its save has given it a directory.
  AppState app;
  // Only cards 1 to CardCount are placed, here 1 and 2, so the name in slot 3 must stay bare.
  StackRecord& stack = MakeNumberedStack(app, 2);
  stack.Picture[1] = {"cat.gif", ""};
  stack.Sound[2] = {"", "/sounds/chat.wav"};
  stack.Picture[3] = {"beyond.gif", ""};  // past the card count
  stack.Directory = "/home/ann/cards/";
  authoring::PlaceMediaInDirectory(stack);
  EXPECT_EQ(stack.Picture[1][Side::Front], "/home/ann/cards/cat.gif");
  EXPECT_EQ(stack.Picture[1][Side::Back], "");
  EXPECT_EQ(stack.Sound[2][Side::Back], "/sounds/chat.wav");
  EXPECT_EQ(stack.Picture[3][Side::Front], "beyond.gif");
}

TEST(StoreEntry, TheThreeHundredthCardIsTheLast) {
  AppState app;
  // Starting at 299 cards, the first store fills slot 300, so the arrays need kMaxCards + 1
  // elements. The refused store must leave both the count and the text in that slot alone.
  StackRecord& stack = MakeNumberedStack(app, kMaxCards - 1);
  CardEntry entry;
  entry.text = {"last", "one"};
  EXPECT_TRUE(authoring::StoreEntry(stack, entry));
  EXPECT_EQ(stack.CardCount, kMaxCards);
  entry.text = {"too", "many"};
  EXPECT_FALSE(authoring::StoreEntry(stack, entry));
  EXPECT_EQ(stack.CardCount, kMaxCards);
  EXPECT_EQ(stack.Text[kMaxCards][Side::Front], "last");
  EXPECT_EQ(authoring::CardLimitMessage(), "Maximum of 300 Cards per Stack");
}

}  // namespace

/*
 * Checks the table of loaded stacks: how it starts, grows, shrinks and picks the current record.
 * The table always holds a record, so an empty one is a placeholder named "None" with LastStack at
 * -1, and LastStack is otherwise the highest used index. InitStackTable has to come first;
 * AddStackEntry then takes over the placeholder or appends, and makes the new entry current.
 * RemoveStackEntry moves later entries down but leaves CurrentStack to its caller, while
 * CurrentRecord brings an index outside the table back to the nearest entry.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

#include "core/StackTable.h"
#include "support/TestApp.h"

namespace {

// Adds a named stack with `cards` cards whose front texts are "<name><card>".
void AddNamedStack(AppState& app, const QString& name, int cards) {
  // The add makes the new entry current, so CurrentRecord has to be asked for after it.
  AddStackEntry(app);
  StackRecord& record = CurrentRecord(app);
  record.SetName(name);
  for (int card = 1; card <= cards; ++card)
    record.Text[static_cast<size_t>(card)][Side::Front] = name + QString::number(card);
  record.CardCount = static_cast<qint16>(cards);
}

QStringList Names(const AppState& app) {
  QStringList names;
  for (const StackRecord& record : app.Stacks) names.append(record.TrimmedName());
  return names;
}

TEST(StackTable, StartsAsPlaceholder) {
  TestApp t;
  // Emptying the table first shows that InitStackTable builds the placeholder itself.
  t.app.Stacks.clear();
  InitStackTable(t.app);
  ASSERT_EQ(t.app.Stacks.size(), 1u);
  EXPECT_EQ(t.app.LastStack, -1);
  EXPECT_EQ(t.app.CurrentStack, 0);
  EXPECT_EQ(t.app.Stacks[0].Name, QStringLiteral("None").leftJustified(kNameLength));
  EXPECT_EQ(t.app.Stacks[0].CardCount, 0);
}

TEST(StackTable, FirstAddReusesThePlaceholder) {
  TestApp t;
  InitStackTable(t.app);
  AddStackEntry(t.app);
  EXPECT_EQ(t.app.Stacks.size(), 1u);
  EXPECT_EQ(t.app.LastStack, 0);
  EXPECT_EQ(t.app.CurrentStack, 0);
  EXPECT_EQ(t.app.Stacks[0].TrimmedName(), "None");
  EXPECT_EQ(t.app.Stacks[0].CardCount, 0);

  AddStackEntry(t.app);
  ASSERT_EQ(t.app.Stacks.size(), 2u);
  EXPECT_EQ(t.app.CurrentStack, 1);
  const StackRecord& fresh = t.app.Stacks[1];
  EXPECT_EQ(fresh.CardCount, 0);
  EXPECT_EQ(fresh.Topic, 0);
  EXPECT_TRUE(fresh.Text[1][Side::Front].isEmpty() && fresh.Sound[1][Side::Back].isEmpty());
}

TEST(StackTable, RemovingShiftsLaterEntriesDown) {
  struct Case {
    const char* what;
    int stacks;
    qint16 remove;
    QStringList namesAfter;
  };
  const Case cases[] = {
      {"middle of three", 3, 1, {"A", "C"}},
      {"first of two", 2, 0, {"B"}},
      {"last of three", 3, 2, {"A", "B"}},
      {"only stack", 1, 0, {"None"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    InitStackTable(t.app);
    const QStringList names{"A", "B", "C"};
    // A gets 1 card, B 2 and C 3, so the card count tells which stack's cards an entry holds after
    // the move.
    for (int i = 0; i < c.stacks; ++i) AddNamedStack(t.app, names[i], i + 1);

    RemoveStackEntry(t.app, c.remove);
    // After removing one of three stacks CurrentStack is still 2, though indexes 0 and 1 are all
    // that is left.
    EXPECT_EQ(t.app.CurrentStack, c.stacks - 1) << "the caller sets CurrentStack";
    EXPECT_EQ(Names(t.app), c.namesAfter);
    // Three stacks leave LastStack at 1, and removing the only one gives -1, the placeholder
    // state.
    EXPECT_EQ(t.app.LastStack, c.stacks - 2);
    // The moved entries took their cards with them.
    for (const StackRecord& record : t.app.Stacks) {
      const QString name = record.TrimmedName();
      if (name == "None") {
        EXPECT_EQ(record.CardCount, 0);
        EXPECT_TRUE(record.Text[1][Side::Front].isEmpty());
        continue;
      }
      // The position in the names list gives back the number of cards the stack was made with: B
      // is at 1 and has 2.
      const int cards = static_cast<int>(names.indexOf(name)) + 1;
      EXPECT_EQ(record.CardCount, cards);
      EXPECT_EQ(record.Text[static_cast<size_t>(cards)][Side::Front],
                name + QString::number(cards));
    }
  }
}

TEST(StackTable, RemoveThenAddStartsFresh) {
  TestApp t;
  InitStackTable(t.app);
  AddNamedStack(t.app, "Spanish", 5);
  // Removing the only stack must clear its record, because the next add reuses that slot and would
  // bring the Spanish cards back.
  RemoveStackEntry(t.app, 0);
  AddStackEntry(t.app);
  EXPECT_EQ(t.app.Stacks[0].TrimmedName(), "None");
  EXPECT_EQ(t.app.Stacks[0].CardCount, 0);
  EXPECT_TRUE(t.app.Stacks[0].Text[1][Side::Front].isEmpty());
}

TEST(StackTable, RemoveWithABadIndexChangesNothing) {
  TestApp t;
  InitStackTable(t.app);
  AddNamedStack(t.app, "A", 1);
  // With one stack the only valid index is 0: these are below it, just past it and far past it.
  for (qint16 index : {qint16(-1), qint16(1), qint16(300)}) {
    RemoveStackEntry(t.app, index);
    EXPECT_EQ(Names(t.app), QStringList{"A"});
    EXPECT_EQ(t.app.LastStack, 0);
  }
  InitStackTable(t.app);
  RemoveStackEntry(t.app, 0);  // the placeholder is not a stack
  EXPECT_EQ(t.app.LastStack, -1);
  EXPECT_EQ(Names(t.app), QStringList{"None"});
}

TEST(StackTable, SameStackTwiceGivesIndependentEntries) {
  TestApp t;
  InitStackTable(t.app);
  AddNamedStack(t.app, "French", 2);
  // The copy is a value, not a reference, so it does not depend on where the table keeps its
  // records when the next add makes it grow.
  const StackRecord copy = t.app.Stacks[0];
  AddStackEntry(t.app);
  t.app.Stacks[1] = copy;
  t.app.Stacks[1].Text[1][Side::Front] = "changed";
  t.app.Stacks[1].Sound[2][Side::Back] = "/x/y.wav";
  EXPECT_EQ(t.app.Stacks[0].Text[1][Side::Front], "French1");
  EXPECT_TRUE(t.app.Stacks[0].Sound[2][Side::Back].isEmpty());
  EXPECT_EQ(t.app.Stacks[0].Name, t.app.Stacks[1].Name);
}

TEST(StackTable, FullStackUsesCardsOneTo300) {
  TestApp t;
  InitStackTable(t.app);
  AddNamedStack(t.app, "Big", kMaxCards);
  const StackRecord& record = CurrentRecord(t.app);
  EXPECT_EQ(record.CardCount, 300);
  EXPECT_EQ(record.Text[300][Side::Front], "Big300");
  EXPECT_TRUE(record.Text[0][Side::Front].isEmpty());
}

TEST(StackTable, CurrentRecordStaysInsideTheTable) {
  TestApp t;
  InitStackTable(t.app);
  AddNamedStack(t.app, "A", 1);
  AddNamedStack(t.app, "B", 1);
  // The valid indexes are 0 and 1, so 7 gives the last entry and -1 the first.
  t.app.CurrentStack = 7;
  EXPECT_EQ(CurrentRecord(t.app).TrimmedName(), "B");
  t.app.CurrentStack = -1;
  EXPECT_EQ(CurrentRecord(t.app).TrimmedName(), "A");
}

}  // namespace

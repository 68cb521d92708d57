// The edit window's card list without its widgets: rows over the stack, the
// scroll range, selection, the commit rules, marks and the save that compacts.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <utility>
#include <vector>

#include "AuthoringTestSupport.h"
#include "authoring/CardList.h"
#include "core/StackFile.h"
#include "core/StackFileWriter.h"
#include "support/TestApp.h"

using authoring::CardEntry;
using authoring::CardList;
using authoring::kListRows;
using authoring::MediaKind;

namespace {

// Reads all the visible rows, so a short stack gives empty strings for the rows below its last
// card.
QStringList FrontColumn(const CardList& list) {
  QStringList column;
  for (int row = 0; row < kListRows; ++row) column << list.Caption(row, Side::Front);
  return column;
}

// Selects `card` the way a user does: scroll so it shows, click its row.
void SelectCard(CardList& list, int top, int card) {
  // The row is worked out from Top() after scrolling, not from `top`, so it stays right when the
  // list clamps the position. A failed ASSERT here leaves this helper but not the test that called
  // it.
  list.ScrollTo(top);
  ASSERT_TRUE(list.RowSelectable(card - list.Top()));
  list.SelectRow(card - list.Top());
  list.ShowSelectedCard();
  ASSERT_EQ(list.SelectedCard(), card);
}

TEST(CardList, OpeningShowsTheFirstCardsAndTheRange) {
  struct Case {
    int cards;
    bool enabled;
    int maximum;
    QStringList front;
  };
  // Five rows are visible, so the last top position is the card count less 4, and at least 1: 6
  // cards give 2 and 52 give 48. The 5 and 6 card cases sit on either side of the point where
  // scrolling becomes possible.
  const Case cases[] = {
      {0, false, 1, {"", "", "", "", ""}},
      {3, false, 1, {"f1", "f2", "f3", "", ""}},
      {5, false, 1, {"f1", "f2", "f3", "f4", "f5"}},
      {6, true, 2, {"f1", "f2", "f3", "f4", "f5"}},
      {52, true, 48, {"f1", "f2", "f3", "f4", "f5"}},
  };
  for (const Case& c : cases) {
    AppState app;
    MakeNumberedStack(app, c.cards);
    CardList list(app);
    EXPECT_EQ(list.ScrollEnabled(), c.enabled) << c.cards;
    EXPECT_EQ(list.Maximum(), c.maximum) << c.cards;
    EXPECT_EQ(list.Top(), 1) << c.cards;
    EXPECT_EQ(FrontColumn(list), c.front) << c.cards;
    EXPECT_FALSE(list.HasSelection());
    EXPECT_EQ(list.CountText(), QStringLiteral("0/%1").arg(c.cards));
    EXPECT_EQ(list.RowSelectable(0), c.cards > 0) << c.cards;
  }
}

TEST(CardList, ScrollingIsClampedToTheRange) {
  AppState app;
  MakeNumberedStack(app, 52);
  CardList list(app);
  EXPECT_TRUE(list.ScrollTo(40));
  // The step is added to the current top, and the sum is expected to be cut back to 48, the last
  // position for 52 cards.
  EXPECT_TRUE(list.ScrollTo(list.Top() + authoring::kScrollLargeStep));
  EXPECT_EQ(list.Top(), 48) << "a page down from 40 stops at the maximum";
  EXPECT_EQ(FrontColumn(list), (QStringList{"f48", "f49", "f50", "f51", "f52"}));
  // The return value tells whether the top moved: 60 is clamped to 48, where the list already
  // stands. The -3 below is clamped to 1, which is a move.
  EXPECT_FALSE(list.ScrollTo(60)) << "already at the end";
  EXPECT_TRUE(list.ScrollTo(-3));
  EXPECT_EQ(list.Top(), 1);
}

TEST(CardList, TheHighlightKeepsItsRowWhileTheCardsMoveUnderIt) {
  struct Case {
    int cards, top, row, scrollTo;
    int shownCard;
    QString count;
  };
  // The card shown afterwards is the new top plus the row: 6 + 2 = 8, 1 + 4 = 5 and 48 + 0 = 48.
  const Case cases[] = {
      {52, 5, 2, 6, 8, "8/52"},  // card 7 selected, one step down
      {6, 2, 4, 1, 5, "5/6"},    // card 6 selected, back to the top
      {52, 1, 0, 48, 48, "48/52"},
  };
  for (const Case& c : cases) {
    AppState app;
    MakeNumberedStack(app, c.cards);
    CardList list(app);
    SelectCard(list, c.top, c.top + c.row);
    ASSERT_TRUE(list.ScrollTo(c.scrollTo));
    EXPECT_EQ(list.SelectedRow(), c.row);
    // Scrolling keeps the row; this call then takes up the card now under it, so it has to come
    // before SelectedCard() is checked.
    const CardEntry shown = list.ShowSelectedCard();
    EXPECT_EQ(list.SelectedCard(), c.shownCard);
    EXPECT_EQ(shown.text[Side::Front], QStringLiteral("f%1").arg(c.shownCard));
    EXPECT_EQ(shown.text[Side::Back], QStringLiteral("b%1").arg(c.shownCard));
    EXPECT_EQ(list.CountText(), c.count);
  }
}

TEST(CardList, RowsWithoutAFrontTextCannotBeSelected) {
  AppState app;
  StackRecord& stack = MakeNumberedStack(app, 8);
  // The back text stays, which shows that the front alone decides whether a row can be selected.
  stack.Text[3] = {"", "only a back"};
  CardList list(app);
  EXPECT_FALSE(list.RowSelectable(2)) << "card 3 has no front text";
  EXPECT_EQ(list.Caption(2, Side::Back), "only a back");

  // A selected row that scrolls onto such a card loses the selection.
  SelectCard(list, 1, 2);
  // Card 2 sits in row 1 with top 1; moving the top to 2 brings card 3 into that row.
  ASSERT_TRUE(list.ScrollTo(2));
  EXPECT_FALSE(list.HasSelection()) << "row 1 now shows card 3";
  // The 1 is the top, 2, less one. By the same sum a freshly opened list, with top 1 and no
  // selection, shows 0.
  EXPECT_EQ(list.CountText(), "1/8");
  // Without a selection the call still returns an entry, with its fields empty, so the boxes can
  // be filled from it either way.
  const CardEntry empty = list.ShowSelectedCard();
  EXPECT_TRUE(empty.text[Side::Front].isEmpty() && empty.sound[Side::Back].isEmpty());
}

TEST(CardList, TextsAreCommittedAsTypedOnlyWhileACardIsSelected) {
  AppState app;
  StackRecord& stack = MakeNumberedStack(app, 6);
  CardList list(app);
  // The result tells whether the stack was changed, so both a missing selection and an unchanged
  // text give false.
  EXPECT_FALSE(list.CommitText(Side::Front, "lost")) << "no card selected";
  EXPECT_EQ(stack.Text[1][Side::Front], "f1");

  // With the top at 2, card 5 is in row 3, the row whose caption is read further down.
  SelectCard(list, 2, 5);
  EXPECT_FALSE(list.CommitText(Side::Front, "f5")) << "unchanged";
  EXPECT_TRUE(list.CommitText(Side::Front, "2^3"));
  EXPECT_TRUE(list.CommitText(Side::Back, "eight\r\nocho"));
  EXPECT_EQ(stack.Text[5][Side::Front], "2^3") << "a caret stays a caret";
  EXPECT_EQ(stack.Text[5][Side::Back], "eight\r\nocho");
  EXPECT_EQ(list.Caption(3, Side::Front), "2^3");
  // The neighbouring card is checked to catch a write that lands one slot off.
  EXPECT_EQ(stack.Text[4][Side::Front], "f4");
}

TEST(CardList, SoundAndPictureNamesShowBareAndAreStoredAsTyped) {
  AppState app;
  StackRecord& stack = MakeNumberedStack(app, 5);
  stack.Sound[5] = {"/home/ann/cards/CAT.WAV", ""};
  stack.Picture[5] = {"", "/home/ann/cards/chat.jpg"};
  CardList list(app);
  // Card 1 is in the top row at this point, so it would be the likely one to be hit if a missing
  // selection were taken for a row.
  list.StoreMediaName(MediaKind::Picture, Side::Front, "/pic/none.bmp");
  EXPECT_TRUE(stack.Picture[1][Side::Front].isEmpty()) << "nothing stored without a selection";

  SelectCard(list, 1, 5);
  const CardEntry shown = list.ShowSelectedCard();
  EXPECT_EQ(shown.sound[Side::Front], "CAT.WAV");
  EXPECT_EQ(shown.picture[Side::Back], "chat.jpg");
  // The boxes report what they now show: the files keep their directory.
  list.StoreMediaName(MediaKind::Sound, Side::Front, "CAT.WAV");
  list.StoreMediaName(MediaKind::Picture, Side::Back, "chat.jpg");
  EXPECT_EQ(stack.Sound[5][Side::Front], "/home/ann/cards/CAT.WAV");
  EXPECT_EQ(stack.Picture[5][Side::Back], "/home/ann/cards/chat.jpg");

  // The boxes report after each key, so half-typed names arrive too. Each must replace the one
  // before, leaving just the last.
  for (const char* typed : {"/", "/p", "/pic/DOG.BMP"})
    list.StoreMediaName(MediaKind::Picture, Side::Front, typed);
  EXPECT_EQ(stack.Picture[5][Side::Front], "/pic/DOG.BMP")
      << "no extension added, no file looked for";
  list.StoreMediaName(MediaKind::Sound, Side::Front, "");
  EXPECT_TRUE(stack.Sound[5][Side::Front].isEmpty());

  // A bare name typed is a file in the stack's directory, as when it is read.
  stack.Directory = "/home/ann/cards/";
  // The directory goes in front of each partial name afresh; were it added to the stored value, it
  // would pile up with every key. It brings its own closing slash.
  for (const char* typed : {"d", "do", "dog.bmp"})
    list.StoreMediaName(MediaKind::Picture, Side::Front, typed);
  EXPECT_EQ(stack.Picture[5][Side::Front], "/home/ann/cards/dog.bmp");
}

TEST(CardList, DeleteCardTogglesTheMarkOfTheSelectedCard) {
  AppState app;
  MakeNumberedStack(app, 12);
  CardList list(app);
  EXPECT_FALSE(list.ToggleMark()) << "no row selected";
  // Card 6 under top 4 is in row 2. IsMarked takes a card number, whereas IsStruck takes a row.
  SelectCard(list, 4, 6);
  ASSERT_TRUE(list.ToggleMark());
  EXPECT_TRUE(list.IsMarked(6));
  EXPECT_TRUE(list.IsStruck(2));
  EXPECT_FALSE(list.IsStruck(1));
  // Under top 2, card 6 moves to row 4 (6 - 2) and row 2 shows the unmarked card 4.
  list.ScrollTo(2);
  EXPECT_TRUE(list.IsStruck(4)) << "the strike follows the card, not the row";
  EXPECT_FALSE(list.IsStruck(2));
  // Row 2 is still the selected one, so the list must go back to top 4 for the second toggle to
  // reach card 6 again.
  list.ScrollTo(4);
  list.ToggleMark();
  EXPECT_FALSE(list.IsMarked(6));
  EXPECT_FALSE(list.IsStruck(2));
}

TEST(CardList, AddedCardsWidenTheRangeAndTheListStartsAgainAtCardOne) {
  struct Case {
    int before, added, top, row;
    bool topChanged, enabled;
    QString count;
  };
  // The top changes just in the last case, which starts at 9. There row 2 held card 11 and holds
  // card 3 once the list is back at the top, hence "3/21".
  const Case cases[] = {
      {3, 2, 1, 1, false, false, "2/5"},
      {5, 3, 1, 1, false, true, "2/8"},
      {20, 1, 9, 2, true, true, "3/21"},
  };
  for (const Case& c : cases) {
    AppState app;
    StackRecord& stack = MakeNumberedStack(app, c.before);
    CardList list(app);
    SelectCard(list, c.top, c.top + c.row);
    // The new cards go straight into the record, behind the list's back; the list catches up when
    // CardsAdded() is called, so texts and count must be in place before that.
    for (int n = c.before + 1; n <= c.before + c.added; ++n)
      stack.Text[static_cast<size_t>(n)] = {QStringLiteral("f%1").arg(n), ""};
    stack.CardCount = static_cast<qint16>(c.before + c.added);
    EXPECT_EQ(list.CardsAdded(), c.topChanged) << c.before;
    EXPECT_EQ(list.Top(), 1);
    EXPECT_EQ(list.ScrollEnabled(), c.enabled) << c.before;
    EXPECT_EQ(list.Maximum(), std::max(1, c.before + c.added - 4));
    EXPECT_EQ(list.SelectedRow(), c.row);
    list.ShowSelectedCard();
    EXPECT_EQ(list.CountText(), c.count);
    EXPECT_EQ(list.Caption(c.row, Side::Front), QStringLiteral("f%1").arg(c.row + 1));
  }
}

TEST(CardList, AHitIsShownInTheBottomRowOrHigherNearTheTop) {
  struct Case {
    int card, top, row;
  };
  // A hit goes to row 4 where it can: card 30 gives top 30 - 4 = 26. Card 3 would need top -1, so
  // the top stays at 1 and the card lands in row 2.
  for (const Case& c : {Case{30, 26, 4}, Case{31, 27, 4}, Case{3, 1, 2}, Case{52, 48, 4}}) {
    AppState app;
    MakeNumberedStack(app, 52);
    CardList list(app);
    list.ShowFound(c.card);
    EXPECT_EQ(list.Top(), c.top) << c.card;
    EXPECT_EQ(list.SelectedRow(), c.row) << c.card;
    list.ShowSelectedCard();
    EXPECT_EQ(list.SelectedCard(), c.card);
  }
}

// An open study window as far as renumbered cards go.
struct RenumberWatch : StudyWindowHandle {
  QString Tag() const override { return {}; }
  qint16 StackIndex() const override { return 0; }
  void ShowStudyWindow(qint16, QObject*) override {}
  void CloseStudyWindow() override {}
  void StackRemoved(qint16) override {}
  void CardsRenumbered(qint16 index, const CardNumbers& numbers) override {
    // The numbers are kept by value, so a test can look at them after the save has returned.
    calls.emplace_back(index, numbers);
  }
  std::vector<std::pair<qint16, CardNumbers>> calls;
};

// Saving through an open writer, as the file dialog leaves it after the header.
class CardListSave : public ::testing::Test {
 protected:
  CardListSave() {
    // Both lists get an entry together, so that the same index in each stands for this window.
    t.app.StudyWindows.push_back(&watch);
    t.app.StudyWindowFree.push_back(false);
  }
  QByteArray Header() const { return "General\r\n" + QByteArray(64, ' ') + "\r\n"; }
  std::unique_ptr<StackFileWriter> OpenWriter(const QString& name) {
    // Starts at a value other than 0, so a constructor that does not set it fails the check below.
    qint16 error = -1;
    auto writer = std::make_unique<StackFileWriter>(t.Path(name), error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(writer->WriteLine("General"), 0);
    EXPECT_EQ(writer->WriteLine(QString(64, QLatin1Char(' '))), 0);
    return writer;
  }
  // A line holds the text, the sound and the picture with a blank between them, so a card without
  // files leaves two blanks before the line end.
  static QByteArray CardLines(std::initializer_list<int> cards) {
    QByteArray bytes;
    for (int n : cards) bytes += QStringLiteral("f%1  \r\nb%1  \r\n").arg(n).toLatin1();
    return bytes;
  }
  TestApp t;
  RenumberWatch watch;
};

TEST_F(CardListSave, MarkedCardsAreLeftOutAndTheStackClosesUp) {
  StackRecord& stack = MakeNumberedStack(t.app, 10);
  // Sounds are given to fronts and pictures to backs alone, so a name written on the wrong side or
  // in the wrong place shows in the bytes.
  for (size_t n = 1; n <= 10; ++n) {
    stack.Sound[n] = {QStringLiteral("s%1.wav").arg(n), ""};
    stack.Picture[n] = {"", QStringLiteral("p%1.bmp").arg(n)};
  }
  CardList list(t.app);
  SelectCard(list, 1, 3);
  list.ToggleMark();
  // Selecting another card leaves the earlier mark in place, so cards 3 and 7 are both marked at
  // the save.
  SelectCard(list, 6, 7);
  list.ToggleMark();

  auto writer = OpenWriter("ten.zrc");
  ASSERT_EQ(list.SaveTo(*writer), 0);
  QByteArray expected = Header();
  for (int n : {1, 2, 4, 5, 6, 8, 9, 10})
    expected += QStringLiteral("f%1 s%1.wav \r\nb%1  p%1.bmp\r\n").arg(n).toLatin1();
  EXPECT_EQ(TestApp::ReadBytes(t.Path("ten.zrc")), expected);

  EXPECT_EQ(stack.CardCount, 8);
  // Old card 4 fills the gap left by 3. Card 10 has two gaps before it and ends up as 8.
  EXPECT_EQ(stack.Text[3], (BySide<QString>{"f4", "b4"}));
  EXPECT_EQ(stack.Sound[3][Side::Front], "s4.wav");
  EXPECT_EQ(stack.Picture[3][Side::Back], "p4.bmp");
  EXPECT_EQ(stack.Text[8], (BySide<QString>{"f10", "b10"}));
  for (size_t n : {size_t(9), size_t(10)}) {
    EXPECT_TRUE(stack.Text[n][Side::Front].isEmpty() && stack.Text[n][Side::Back].isEmpty()) << n;
    // The two slots freed at the end lose their texts, but their sound names are neither cleared
    // nor moved.
    EXPECT_EQ(stack.Sound[n][Side::Front], QStringLiteral("s%1.wav").arg(n)) << "file names stay";
  }
  // Open study windows learn where each card went.
  ASSERT_EQ(watch.calls.size(), 1u);
  EXPECT_EQ(watch.calls[0].first, t.app.CurrentStack);
  const CardNumbers& numbers = watch.calls[0].second;
  // The index is a card's old number and the value its new one, with 0 for a card taken out: 4
  // becomes 3, 8 becomes 6. Entry 0 stands for no card, and entry 11 lies past the stack's end.
  EXPECT_EQ(std::vector<qint16>(numbers.begin(), numbers.begin() + 12),
            (std::vector<qint16>{0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0}));
}

TEST_F(CardListSave, AllMarkedOrTheLastOfAFullStack) {
  struct Case {
    int cards;
    std::vector<int> marked;
    int kept;
    int lastKept;  // the old number of the card that ends the stack
  };
  // A full stack is tried at both ends: marking its last card moves nothing, while marking the
  // first moves all the others down by one, so the old last card still ends the stack.
  const Case cases[] = {
      {4, {1, 2, 3, 4}, 0, 0},
      {kMaxCards, {kMaxCards}, kMaxCards - 1, kMaxCards - 1},
      {kMaxCards, {1}, kMaxCards - 1, kMaxCards},
      {2, {}, 2, 2},
  };
  for (const Case& c : cases) {
    StackRecord& stack = MakeNumberedStack(t.app, c.cards);
    CardList list(t.app);
    for (int card : c.marked) {
      // Starting four above puts the card in the bottom row, which keeps the top within its range
      // even for the last card.
      SelectCard(list, std::max(1, card - 4), card);
      list.ToggleMark();
    }
    auto writer = OpenWriter("c.zrc");
    ASSERT_EQ(list.SaveTo(*writer), 0);
    const QByteArray bytes = TestApp::ReadBytes(t.Path("c.zrc"));
    // Two header lines, then a front and a back line for each card kept.
    EXPECT_EQ(bytes.count("\r\n"), 2 + 2 * c.kept) << c.cards;
    EXPECT_EQ(stack.CardCount, c.kept);
    if (c.kept > 0) {
      const auto last = static_cast<size_t>(c.kept);
      EXPECT_EQ(stack.Text[last][Side::Front], QStringLiteral("f%1").arg(c.lastKept));
      EXPECT_TRUE(bytes.endsWith(CardLines({c.lastKept})));
      // The slot just behind the last kept card must be blank, or a removed card's old neighbour
      // would linger there twice.
      EXPECT_TRUE(stack.Text[last + 1][Side::Front].isEmpty());
    } else {
      EXPECT_EQ(bytes, Header());
      EXPECT_TRUE(stack.Text[1][Side::Front].isEmpty());
    }
  }
  // The fixture's watch is shared by all four cases, so the calls add up; three of them take cards
  // out.
  EXPECT_EQ(watch.calls.size(), 3u) << "not for the save that took nothing out";
}

TEST_F(CardListSave, AFailedCommitChangesNothing) {
  StackRecord& stack = MakeNumberedStack(t.app, 3);
  const QByteArray old = Header() + CardLines({1, 2, 3});
  t.WriteFile("keep.zrc", old);
  CardList list(t.app);
  SelectCard(list, 1, 2);
  list.ToggleMark();
  // The writer is opened while the name is still free, so opening succeeds and the failure comes
  // at the end of SaveTo.
  auto writer = OpenWriter("gone.zrc");
  // The file's name is taken by a directory with something in it: the new
  // file cannot be put in its place.
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("gone.zrc/inside"));
  EXPECT_NE(list.SaveTo(*writer), 0);
  // The stack may close up only after the file is in place; otherwise a failed save would lose
  // card 2 from memory as well.
  EXPECT_EQ(stack.CardCount, 3);
  EXPECT_EQ(stack.Text[2][Side::Front], "f2");
  EXPECT_TRUE(list.IsMarked(2)) << "the marks stay for another try";
  EXPECT_TRUE(watch.calls.empty());
  EXPECT_TRUE(QFileInfo(t.Path("gone.zrc")).isDir());
  EXPECT_EQ(TestApp::ReadBytes(t.Path("keep.zrc")), old);

  // The same save to a writable place then succeeds with the same marks.
  auto again = OpenWriter("keep.zrc");
  // The retry uses a fresh writer but the same list, whose mark on card 2 is what leaves that card
  // out.
  ASSERT_EQ(list.SaveTo(*again), 0);
  EXPECT_EQ(TestApp::ReadBytes(t.Path("keep.zrc")), Header() + CardLines({1, 3}));
  // One call in total, from the successful save; the failed one must not have renumbered an open
  // study window.
  EXPECT_EQ(watch.calls.size(), 1u);
}

}  // namespace

// The font dialog in both roles: what it shows, its boxes and lists, OK,
// Cancel and the closing question, printing to a printer or a PDF file.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QRegularExpression>

#include "FontDialogSupport.h"
#include "PdfText.h"
#include "accessibility/WindowFixtures.h"
#include "platform/Profile.h"
#include "print/FontDialogRules.h"
#include "print/FontLists.h"
#include "ui/ThreeD.h"

namespace {

// The Topics "General" and "French", with French current.
void FrenchCurrent(TestApp& t) {
  t.app.TopicNames = QStringList{"General", "French"};
  // One less than the number of names: General sits at index 0, and index 1 is French.
  t.app.TopicCount = 1;
  t.app.CurrentTopic = 1;
}

// Changes only the current fonts in memory, which the dialog then opens with; the settings file is
// not touched.
void SetFonts(AppState& app, const QString& front, float frontSize, const QString& back,
              float backSize) {
  app.FrontFontName = front;
  app.FrontFontSize = frontSize;
  app.BackFontName = back;
  app.BackFontSize = backSize;
}

// Gives the family the label's font asks for, not the one the system draws with, so a font that is
// not installed can be checked by name too.
QString PreviewFamily(QDialog& d, const QString& label) {
  return Find<QLabel>(d, label)->font().families().value(0);
}
// pointSizeF() is -1 for a font sized in pixels, so these checks also need the preview to be sized
// in points.
double PreviewSize(QDialog& d, const QString& label) {
  return Find<QLabel>(d, label)->font().pointSizeF();
}

// The entries come in list order, so comparing them with a font list checks the order as well.
QStringList Items(QDialog& d, const QString& list) {
  QStringList items;
  auto* combo = Find<QComboBox>(d, list);
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

using FontDialog = FontDialogTest;

TEST_F(FontDialog, FontRoleShowsTheCurrentFontsAndGeneralAsksNothing) {
  // Sizes such as 8.25, 9.75 and 10.5 are exact in a float, which is why the tests can compare
  // them with plain equality.
  SetFonts(t.app, "DejaVu Serif", 12, "MS Sans Serif", 8.25f);
  // Read before the dialog opens, to be compared byte for byte afterwards.
  const QByteArray settings = TestApp::ReadBytes(t.profile->Path());
  Run(PrintRole::ChangeFonts, [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Zerrow 5.50 (General)");
    EXPECT_EQ(Caption(d, "sspAction"), "Change Display Font");
    EXPECT_TRUE(Shown(d, "imgFont"));
    EXPECT_FALSE(Shown(d, "imgPrint"));
    // The margin matters only in print, so the font role shows its value but locks the box.
    EXPECT_FALSE(Enabled(d, "txtMargin"));
    EXPECT_EQ(Text(d, "txtMargin"), "5");
    EXPECT_EQ(Text(d, "txtFSize"), "12");
    EXPECT_EQ(Text(d, "txtBSize"), "8.25");
    EXPECT_EQ(Text(d, "cboFrontFont"), "DejaVu Serif");
    EXPECT_EQ(Text(d, "cboBackFont"), "MS Sans Serif");  // not on this system: shown all the same
    EXPECT_EQ(Items(d, "cboFrontFont"), fonts.screen);   // the screen's fonts only
    EXPECT_EQ(Text(d, "lblPreFront"), kFrontPreviewSentence);
    EXPECT_EQ(Text(d, "lblPreBack"), kBackPreviewSentence);
    EXPECT_EQ(PreviewFamily(d, "lblPreFront"), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(PreviewSize(d, "lblPreFront"), 12);
    // The ampersands mark the Alt keys, so this table pins those too: F, R, B, A, W and H, with no
    // letter used twice. The blank before "Margin" is part of the caption.
    const std::pair<const char*, const char*> captions[] = {{"lblFrontFont", "&Front Font"},
                                                            {"lblFrontSize", "F&ront Size"},
                                                            {"lblBackFont", "&Back Font"},
                                                            {"lblBackSize", "B&ack Size"},
                                                            {"lblMargin", " Margin &Width"},
                                                            {"lblPreviewCaption", "Font Preview"},
                                                            {"cmdOK", "OK"},
                                                            {"cmdCanc", "Cancel"},
                                                            {"mnuHelp", "&Help"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(Caption(d, name), caption) << name;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the normal pointer once loaded";

    Choose(d, "cboFrontFont", "DejaVu Sans Mono");
    EXPECT_EQ(PreviewFamily(d, "lblPreFront"), "DejaVu Sans Mono");
    // The size reaches the preview when the box is left, whereas a font chosen from the list shows
    // at once.
    TypeAndLeave(d, "txtBSize", "10.5");
    EXPECT_DOUBLE_EQ(PreviewSize(d, "lblPreBack"), 10.5);
    Click(d, "cmdOK");
  });
  EXPECT_EQ(t.app.FrontFontName, "DejaVu Sans Mono");
  // Not touched in the dialog, so OK hands back the size it opened with, as it does the back
  // font's name.
  EXPECT_EQ(t.app.FrontFontSize, 12.0f);
  EXPECT_EQ(t.app.BackFontName, "MS Sans Serif");
  EXPECT_EQ(t.app.BackFontSize, 10.5f);
  EXPECT_EQ(TestApp::ReadBytes(t.profile->Path()), settings) << "nothing saved for General";
  // overrideCursor() is null when no cursor is set, so this has to stop the test before the shape
  // is read.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "busy for the opener";
}

TEST_F(FontDialog, ClosingTheFontRoleOfAnotherTopicAsksToSave) {
  struct Case {
    const char* what;
    bool ok;
    MsgResult answer;
    const char* savedFront;  // nullptr: nothing saved
  };
  // OK and Cancel are each crossed with Yes and No, because the question comes after Cancel as
  // well. Yes after Cancel saves the fonts the dialog opened with, not the one chosen in it.
  const Case cases[] = {
      {"Cancel, Yes: the unchanged fonts", false, MsgResult::Yes, "DejaVu Serif"},
      {"Cancel, No", false, MsgResult::No, nullptr},
      {"OK, Yes: the new fonts", true, MsgResult::Yes, "DejaVu Sans"},
      {"OK, No: current, not saved", true, MsgResult::No, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp fresh;
    // Without this, a font saved by one case would still be found by the next, which may expect
    // nothing saved. The swap at the end of the pass must stay: `fresh` goes away there, and t
    // must not keep its settings.
    std::swap(t.app.Settings, fresh.app.Settings);  // a settings file of its own
    FrenchCurrent(t);
    SetFonts(t.app, "DejaVu Serif", 11, "DejaVu Serif", 9.75f);
    t.prompts.Expect(kSaveFontsQuestion, MsgButtons::YesNo, MsgIcon::Question, c.answer);
    Run(PrintRole::ChangeFonts, [&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Zerrow 5.50 (French)");
      Choose(d, "cboFrontFont", "DejaVu Sans");
      Click(d, c.ok ? "cmdOK" : "cmdCanc");
    });
    t.prompts.ExpectAllShown();
    const QString saved = t.app.Settings->GetString("French", "FRONTFONT", QString(), 51);
    EXPECT_EQ(saved, c.savedFront ? QString(c.savedFront) : QString());
    if (c.savedFront) {
      // The sizes are saved along with the font names although only the front font was chosen. A
      // whole number is written without decimals: 11, not 11.0.
      EXPECT_EQ(t.app.Settings->GetString("French", "BACKSIZE", QString(), 9), "9.75");
      EXPECT_EQ(t.app.Settings->GetString("French", "FRONTSIZE", QString(), 9), "11");
    }
    // Only the button decides the current fonts; the answer decides only what is saved. OK
    // followed by No therefore leaves DejaVu Sans current.
    EXPECT_EQ(t.app.FrontFontName, c.ok ? "DejaVu Sans" : "DejaVu Serif");
    std::swap(t.app.Settings, fresh.app.Settings);
  }
}

TEST_F(FontDialog, FontsThatCannotBeSavedAreTold) {
  // An ordinary file stands where the settings path needs a directory, so the profile can be
  // neither created nor written.
  t.WriteFile("plainfile", "x");
  Profile unwritable(t.Path("plainfile/ZRWSETUP.INI"));  // its directory is a file
  t.app.Settings = &unwritable;
  FrenchCurrent(t);
  // Yes leads to the attempt to save, and its failure to the second prompt.
  t.prompts.Expect(kSaveFontsQuestion, MsgButtons::YesNo, MsgIcon::Question, MsgResult::Yes);
  t.prompts.Expect(FontsNotSavedMessage("French", 76), MsgButtons::OK, MsgIcon::Exclamation,
                   MsgResult::OK, kErrorTitle);
  Run(PrintRole::ChangeFonts, [&](QDialog& d) { Click(d, "cmdOK"); });
  // `unwritable` is a local and is destroyed when the test ends, so the app gets the fixture's own
  // profile back before that.
  t.app.Settings = t.profile.get();
}

// The Topic dialog adds a Topic: its name is in the caption, and it saves
// the Topic itself afterwards.
TEST_F(FontDialog, FontRoleWhileATopicIsAddedAsksNothing) {
  FrenchCurrent(t);
  const QByteArray settings = TestApp::ReadBytes(t.profile->Path());
  // The last argument is the name of the Topic being added. It takes the place of French in the
  // caption, and no prompt is queued for the closing question that French would otherwise bring.
  Run(
      PrintRole::ChangeFonts,
      [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Zerrow 5.50 (Italian)");
        Choose(d, "cboBackFont", "DejaVu Sans Mono");
        TypeAndLeave(d, "txtFSize", "14");
        Click(d, "cmdOK");
      },
      {}, QStringLiteral("Italian"));
  EXPECT_EQ(t.app.BackFontName, "DejaVu Sans Mono");
  EXPECT_EQ(t.app.FrontFontSize, 14.0f);
  // OK has changed the current fonts but written nothing.
  EXPECT_EQ(TestApp::ReadBytes(t.profile->Path()), settings);

  // Cancelled, the same: no question, nothing changed.
  Run(
      PrintRole::ChangeFonts,
      [&](QDialog& d) {
        Choose(d, "cboBackFont", "DejaVu Serif");
        QTest::keyClick(&d, Qt::Key_Escape);
      },
      {}, QStringLiteral("Italian"));
  // Still the font from the first round, not the one chosen before Escape.
  EXPECT_EQ(t.app.BackFontName, "DejaVu Sans Mono");
}

TEST_F(FontDialog, SizeBoxesTakeNumbersAndShowTheSizeThePreviewTook) {
  // What is typed, then what the box shows once it is left. A size above 32 becomes 8.25 rather
  // than the value before it; an empty box ends at 1 like a zero, and the minus sign of "-3" is
  // lost.
  const std::pair<const char*, const char*> cases[] = {
      {"40", "8.25"},                // above 32
      {"32", "32"},     {"7", "7"},  // a font of any size takes 7
      {"1a2", "12"},                 // letters are refused
      {"8.5.3", "8.5"},              // the leading number
      {"12.", "12"},    {"0", "1"},  // too small for any font: the preview takes 1 point
      {"", "1"},        {"-3", "3"},
  };
  SetFonts(t.app, "DejaVu Sans", 10, "DejaVu Serif", 10);
  Run(PrintRole::ChangeFonts, [&](QDialog& d) {
    for (const auto& [typed, shown] : cases) {
      TypeAndLeave(d, "txtFSize", typed);
      EXPECT_EQ(Text(d, "txtFSize"), shown) << typed;
      // The box and the preview must agree, so the shown text is turned into a number and held
      // against the label's font.
      EXPECT_DOUBLE_EQ(PreviewSize(d, "lblPreFront"), BoxValue(shown)) << typed;
    }
    // Left at zero on purpose: the box ends at 1, and OK must store that as the back size.
    TypeAndLeave(d, "txtBSize", "0");
    // Enter moves on to OK and checks the box on the way.
    auto* size = Find<QLineEdit>(d, "txtFSize");
    size->setFocus();
    // The old content is selected so that the keys replace it; otherwise 99 would be added to the
    // 3 left by the last case.
    size->selectAll();
    QTest::keyClicks(size, "99");
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible()) << "Enter presses no button";
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(d, "cmdOK"));
    // 99 is above 32, so leaving the box for OK has already put 8.25 there, and OK stores that.
    EXPECT_EQ(Text(d, "txtFSize"), "8.25");
    Click(d, "cmdOK");
  });
  EXPECT_EQ(t.app.FrontFontSize, 8.25f);
  EXPECT_EQ(t.app.BackFontSize, 1.0f);
}

TEST_F(FontDialog, MarginTakesDigitsUpTo40) {
  LoadedStack(t);
  // Anything above 40 falls back to 5. The point in "4.0" is refused as the letter in "1x2" is, so
  // the digits left over read 40 and 12. Zero is a valid margin.
  const std::pair<const char*, const char*> cases[] = {
      {"41", "5"}, {"40", "40"}, {"0", "0"}, {"4.0", "40"}, {"1x2", "12"}, {"400", "5"},
  };
  Run(PrintRole::Print, [&](QDialog& d) {
    EXPECT_TRUE(Enabled(d, "txtMargin"));
    for (const auto& [typed, shown] : cases) {
      TypeAndLeave(d, "txtMargin", typed);
      EXPECT_EQ(Text(d, "txtMargin"), shown) << typed;
    }
    // Enter is refused too: no button is pressed.
    QTest::keyClick(Find<QWidget>(d, "txtMargin"), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    Click(d, "cmdCanc");
  });
}

TEST_F(FontDialog, APrinterFontHasNoPreview) {
  LoadedStack(t);
  SetFonts(t.app, "DejaVu Sans", 10, "DejaVu Serif", 10);
  Run(PrintRole::Print, [&](QDialog& d) {
    // The print role offers the printer's fonts, where the font role offers the screen's.
    EXPECT_EQ(Items(d, "cboFrontFont"), fonts.printer);
    Choose(d, "cboFrontFont", "Printer Gothic");
    EXPECT_EQ(Text(d, "lblPreFront"), kPrinterFontOnly);
    // The note is drawn in a font of its own, not in the chosen one, which the screen lacks.
    EXPECT_EQ(PreviewFamily(d, "lblPreFront"), "MS Sans Serif");
    EXPECT_FALSE(Find<QLabel>(d, "lblPreFront")->font().bold());
    EXPECT_EQ(Text(d, "lblPreBack"), kBackPreviewSentence) << "the other side keeps its own";

    // Below 8 points the preview is not the chosen font: the size is refused.
    t.prompts.Expect(kSizeNotSupported, MsgButtons::OK, MsgIcon::None, MsgResult::OK);
    TypeAndLeave(d, "txtFSize", "7");
    // Checked here so that the prompt is tied to the 7; the 9 typed further down must bring none.
    t.prompts.ExpectAllShown();
    EXPECT_EQ(Text(d, "txtFSize"), "8.25");
    // The refused size leaves the preview asking for the chosen family at 8.25, no longer for the
    // font the note was first shown in.
    EXPECT_EQ(PreviewFamily(d, "lblPreFront"), "Printer Gothic");
    EXPECT_DOUBLE_EQ(PreviewSize(d, "lblPreFront"), 8.25);
    TypeAndLeave(d, "txtFSize", "9");  // 8 and more is taken as it is
    EXPECT_EQ(Text(d, "txtFSize"), "9");

    // A screen font brings the sentence back.
    Choose(d, "cboFrontFont", "DejaVu Serif");
    EXPECT_EQ(Text(d, "lblPreFront"), kFrontPreviewSentence);
    EXPECT_EQ(PreviewFamily(d, "lblPreFront"), "DejaVu Serif");
    Click(d, "cmdCanc");
  });
}

TEST_F(FontDialog, ListsAreChosenFromOnly) {
  SetFonts(t.app, "DejaVu Sans", 10, "DejaVu Serif", 10);
  Run(PrintRole::ChangeFonts, [&](QDialog& d) {
    auto* list = Find<QComboBox>(d, "cboFrontFont");
    list->setFocus();
    // In a plain QComboBox a letter jumps to an entry that starts with it and a blank opens the
    // list. Here the choice must stay as it was.
    for (const char* keys : {"D", "z", " "}) QTest::keyClicks(list, keys);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Text(d, "cboFrontFont"), "DejaVu Sans");
    // Relies on DejaVu Sans Mono coming right after DejaVu Sans in the fixture's screen list.
    QTest::keyClick(list, Qt::Key_Down);  // moving through the list is choosing
    EXPECT_EQ(Text(d, "cboFrontFont"), "DejaVu Sans Mono");
    EXPECT_EQ(PreviewFamily(d, "lblPreFront"), "DejaVu Sans Mono");
    // A click on a preview moves on to OK.
    QTest::mouseClick(Find<QWidget>(d, "lblPreBack"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(d, "cmdOK"));
    Click(d, "cmdCanc");
  });
  EXPECT_EQ(t.app.FrontFontName, "DejaVu Sans") << "Cancel changes nothing";
}

TEST(FontLists, TheDefaultFontIsOfferedOnceWhetherOrNotTheSystemHasIt) {
  // Uses the families really installed, so the checks below state rules that hold for any list
  // instead of naming its entries.
  const FontFamilies fonts = SystemFontFamilies();
  for (const QStringList* list : {&fonts.screen, &fonts.printer}) {
    // The pattern is anchored and ignores case, so another spelling of the same name would count
    // as a second entry, while a longer name does not count.
    EXPECT_EQ(list->filter(QRegularExpression(QStringLiteral("^MS Sans Serif$"),
                                              QRegularExpression::CaseInsensitiveOption))
                  .size(),
              1);
    for (const QString& family : QFontDatabase::families())
      EXPECT_TRUE(list->contains(PlainFamilyName(family))) << family.toStdString();
    for (const QString& family : *list) {
      // Only a bracket at the end of a name is taken off, so this holds as long as no installed
      // family has one elsewhere in its name.
      EXPECT_FALSE(family.contains('[')) << family.toStdString();
      // Each name is looked up in its own list and must find only itself. It is escaped because a
      // family name may contain characters that mean something in a pattern.
      EXPECT_EQ(list->filter(QRegularExpression('^' + QRegularExpression::escape(family) + '$',
                                                QRegularExpression::CaseInsensitiveOption))
                    .size(),
                1)
          << family.toStdString();
    }
  }
}

TEST(FontLists, EachFamilyOnceUnderItsPlainName) {
  // Eight names become five. The three bracketed forms of Nimbus Sans and the one in small letters
  // fall together under the first spelling. A bracket goes only from the end and only if a name is
  // left before it, so "Odd [x] Name" and "[only]" stay whole.
  EXPECT_EQ(
      PlainFamilyNames({"DejaVu Sans", "Nimbus Sans [urw]", "Nimbus Sans [URW ]",
                        "Nimbus Sans [UKWN]", "nimbus sans", "Nimbus Sans Narrow [urw]",
                        "Odd [x] Name", "[only]"}),
      (QStringList{"DejaVu Sans", "Nimbus Sans", "Nimbus Sans Narrow", "Odd [x] Name", "[only]"}));
}

// The note is for a font the printer has and the screen lacks; a name
// neither has is drawn by the screen's substitute, with the sentence.
TEST_F(FontDialog, ThePrinterFontNoteOnlyForAPrinterFont) {
  LoadedStack(t);
  struct Case {
    PrintRole role;
    const char* font;
    bool note;
  };
  // The same unknown name is tried in both roles, to show that being absent from the screen's list
  // is not enough for the note.
  const Case cases[] = {
      {PrintRole::Print, "Printer Gothic", true},
      {PrintRole::Print, "No Such Font", false},
      {PrintRole::ChangeFonts, "No Such Font", false},
      {PrintRole::ChangeFonts, "DejaVu Serif", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    // The stored front font is the unknown name, so the cases that choose it pick what the box
    // already holds.
    SetFonts(t.app, "No Such Font", 10, "DejaVu Serif", 10);
    Run(c.role, [&](QDialog& d) {
      Choose(d, "cboFrontFont", c.font);
      EXPECT_EQ(Text(d, "lblPreFront"), c.note ? kPrinterFontOnly : kFrontPreviewSentence);
      Click(d, "cmdCanc");
    });
  }
}

// A name stored with the foundry the font list used to show is chosen under
// its plain name, and OK keeps that.
TEST_F(FontDialog, AFamilyStoredWithItsFoundryIsShownPlain) {
  // Replaces the fixture's lists, so the test does not depend on which fonts it offers otherwise.
  // Both hold the plain name only.
  fonts = FontFamilies{{"DejaVu Sans", "Nimbus Sans"}, {"DejaVu Sans", "Nimbus Sans"}};
  SetFonts(t.app, "Nimbus Sans [urw]", 10, "DejaVu Sans", 10);
  Run(PrintRole::ChangeFonts, [&](QDialog& d) {
    // The stored name must be matched to the existing entry, not added to the list as one more.
    EXPECT_EQ(Items(d, "cboFrontFont"), fonts.screen);
    EXPECT_EQ(Text(d, "cboFrontFont"), "Nimbus Sans");
    Click(d, "cmdOK");
  });
  // Nothing was chosen in the dialog; OK alone replaces the stored name by the plain one.
  EXPECT_EQ(t.app.FrontFontName, "Nimbus Sans");
}

TEST_F(FontDialog, HelpTopicOfEachRole) {
  LoadedStack(t);
  std::vector<int> contexts;
  // The hook notes the number it is given, so the test can compare the calls afterwards.
  t.app.Hooks.ShowHelp = [&](int context) { contexts.push_back(context); };
  for (PrintRole role : {PrintRole::Print, PrintRole::ChangeFonts})
    Run(role, [&](QDialog& d) {
      Find<QAction>(d, "mnuHelp")->trigger();
      Click(d, "cmdCanc");
    });
  // In the order of the loop: 267 for the print role, then 271 for the font role, with one call
  // from each.
  EXPECT_EQ(contexts, (std::vector<int>{267, 271}));
}

}  // namespace

// The about box and the help viewer: captions, the Overview button, the help
// sections per context number, and one reusable viewer that also works beside
// a modal dialog.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <vector>

#include "shell/HelpViewer.h"
#include "shell/frmAboutBox.h"
#include "support/Controls.h"
#include "support/TestApp.h"
#include "ui/HelpContexts.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// Finds the help windows through the application and not through their owner, because a viewer may
// be a child of a dialog at the time. A closed viewer that still exists is found as well, since
// topLevelWidgets includes hidden windows.
std::vector<HelpViewer*> Viewers() {
  std::vector<HelpViewer*> found;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* viewer = qobject_cast<HelpViewer*>(w)) found.push_back(viewer);
  }
  return found;
}

// The block that carries an anchor, or an invalid block.
QTextBlock AnchorBlock(const QTextDocument& document, const QString& anchor) {
  // Qt keeps an anchor name in the character format of a text fragment, not in the block, so the
  // fragments of each block have to be searched.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(anchor)) return block;
    }
  }
  return {};
}

// Created as a local object in each test. The owner is declared after the TestApp and so is
// destroyed first, taking along a viewer that is its child while the application state still
// exists.
struct HelpFixture {
  HelpFixture() {
    owner.resize(300, 200);
    owner.show();
    // From here on ShowHelp reaches a viewer that belongs to this owner window.
    t.app.Hooks.ShowHelp = HelpViewerOf(&owner);
  }
  // The override cursor belongs to the whole application, so one left behind would carry over into
  // the next test.
  ~HelpFixture() { RestoreNormalCursor(); }
  // Returns null unless exactly one viewer exists, so a null check in a test also catches a second
  // window opened by mistake. Events are processed first, because showing the window and laying
  // out its page depend on them.
  HelpViewer* Open(int context) {
    ShowHelp(t.app, context);
    QApplication::processEvents();
    const std::vector<HelpViewer*> viewers = Viewers();
    return viewers.size() == 1 ? viewers.front() : nullptr;
  }
  TestApp t;
  QWidget owner;
};

TEST(frmAboutBox, CaptionsLogoAndButtons) {
  TestApp t;
  frmAboutBox box(t.app);
  EXPECT_EQ(box.objectName(), QStringLiteral("frmAboutBox"));
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Zerrow 5.50"));
  EXPECT_EQ(Find<SSPanel>(box, "sspTitle")->caption(), QStringLiteral("Zerrow"));
  EXPECT_EQ(Find<SSPanel>(box, "lblVersion")->caption(), QStringLiteral("Version 5.50"));
  EXPECT_EQ(Find<QPushButton>(box, "cmdOverview")->text(), QStringLiteral("&Overview..."));
  auto* ok = Find<QPushButton>(box, "cmdOK");
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  // As the default button, OK is what the Return key presses in the next test.
  EXPECT_TRUE(ok->isDefault());
  const QLabel* logo = Find<QLabel>(box, "imgLogo");
  EXPECT_FALSE(logo->pixmap().isNull());

  // Centred on the screen by its own size.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(box.pos().x(), area.x() + (area.width() - box.width()) / 2);
  EXPECT_EQ(box.pos().y(), area.y() + (area.height() - box.height()) / 2);
}

TEST(frmAboutBox, OverviewOpensHelpAndKeepsFocusOnOK) {
  TestApp t;
  std::vector<int> asked;
  // Records the requested context numbers in place of opening a real viewer.
  t.app.Hooks.ShowHelp = [&asked](int context) { asked.push_back(context); };
  ShowBusyCursor();  // as the main window's command leaves it
  frmAboutBox box(t.app);
  // The function is registered before the box opens, because ShowModal does not return until the
  // box is closed. It runs while the box is on screen and has to close it itself.
  t.modal.Expect(QStringLiteral("frmAboutBox"), [&](QDialog& d) {
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "normal pointer once shown";
    auto* overview = Find<QPushButton>(d, "cmdOverview");
    // The focus is put on the Overview button first, so that finding it on OK afterwards must be
    // the work of the click.
    overview->setFocus();
    QTest::mouseClick(overview, Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<int>{270});
    EXPECT_EQ(d.focusWidget(), Find<QPushButton>(d, "cmdOK"));
    EXPECT_TRUE(d.isVisible()) << "the about box stays open";
    // Return is sent to the dialog and presses its default button, which ends ShowModal with
    // Accepted.
    QTest::keyClick(&d, Qt::Key_Return);
  });
  EXPECT_EQ(ShowModal(t.app, box), QDialog::Accepted);
  // The box showed the normal pointer while it was open; the busy pointer set before the call has
  // to be back when ShowModal returns.
  ASSERT_NE(QApplication::overrideCursor(), nullptr) << "busy pointer for the opener";
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  RestoreNormalCursor();
}

TEST(frmAboutBox, EscapeCloses) {
  TestApp t;
  frmAboutBox box(t.app);
  // Escape takes the reject path of QDialog, so the result differs from that of OK.
  t.modal.Expect(QStringLiteral("frmAboutBox"),
                 [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(ShowModal(t.app, box), QDialog::Rejected);
  RestoreNormalCursor();
}

// Every named help context leads to its own section, scrolled into view.
TEST(HelpViewer, OpensAtTheSectionOfEachContext) {
  struct Case {
    int context;
    const char* heading;
  };
  // Each heading has to match the text of its section exactly, so a heading changed in the help
  // page must be changed here too.
  const Case cases[] = {
      {HelpContext::Contents, "Contents"},
      {HelpContext::MainWindow, "The Main Window"},
      {HelpContext::KeyAssignments, "Key Assignments"},
      {HelpContext::ToolBar, "The Tool Bar"},
      {HelpContext::Find, "Finding Text in a Stack"},
      {HelpContext::Description, "The File Description"},
      {HelpContext::Topics, "Adding, Changing and Deleting Topics"},
      {HelpContext::Speller, "Speller"},
      {HelpContext::Create, "Creating Cards"},
      {HelpContext::StackFiles, "Loading, Saving and Deleting Stack Files"},
      {HelpContext::Edit, "Editing Cards"},
      {HelpContext::Print, "Printing Cards"},
      {HelpContext::Stepper, "Flasher and Stepper"},
      {HelpContext::Timer, "Setting the Flash Timer"},
      {HelpContext::Overview, "Overview"},
      {HelpContext::DisplayFonts, "Changing the Display Fonts"},
      {HelpContext::Chooser, "Chooser"},
      {HelpContext::CharacterChart, "The Character Chart (More Keys)"},
      {HelpContext::KeysMenu, "The Keys Menu Window"},
  };
  // One viewer serves all the cases, so each request starts from wherever the last one left the
  // page, and must scroll up as well as down.
  HelpFixture f;
  for (const Case& c : cases) {
    // Adds the context number to every failure message from this pass of the loop.
    SCOPED_TRACE(c.context);
    HelpViewer* viewer = f.Open(c.context);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), QStringLiteral("HelpViewer"));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Zerrow Help"));
    EXPECT_TRUE(viewer->isVisible());
    QTextBrowser* browser = viewer->Browser();
    // The page marks its sections with anchors made of ctx and the context number, so 270 leads to
    // ctx270.
    const QString anchor = QStringLiteral("ctx%1").arg(c.context);
    EXPECT_EQ(browser->source().fragment(), anchor);
    const QTextBlock heading = AnchorBlock(*browser->document(), anchor);
    ASSERT_TRUE(heading.isValid());
    EXPECT_EQ(heading.text().trimmed(), QString::fromUtf8(c.heading));
    // Level 2 marks the start of a subject; the contents list and the word count below rely on the
    // same level.
    EXPECT_EQ(heading.blockFormat().headingLevel(), 2);
    // The heading is inside the visible part of the page.
    const QRectF place = browser->document()->documentLayout()->blockBoundingRect(heading);
    // The layout gives the place in the whole document. Taking off the scroll position turns it
    // into a place in the window: a heading at 500 with the page scrolled to 480 is 20 pixels from
    // the top.
    const int top = qRound(place.top()) - browser->verticalScrollBar()->value();
    EXPECT_GE(top, 0);
    EXPECT_LT(top, browser->viewport()->height());
    // A section really explains its window: more than a line or two of text.
    int words = 0;
    // Counts the words up to the next heading of level 2, or to the end of the document. Lower
    // headings inside the section are counted as text.
    for (QTextBlock b = heading.next(); b.isValid() && b.blockFormat().headingLevel() != 2;
         b = b.next())
      words += static_cast<int>(b.text().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    EXPECT_GT(words, 60);
  }
}

TEST(HelpViewer, ContextZeroShowsUsingHelpAndUnknownShowsContents) {
  HelpFixture f;
  HelpViewer* viewer = f.Open(0);
  ASSERT_NE(viewer, nullptr);
  // Context 0 opens a separate page, so its title is checked here instead of an anchor.
  EXPECT_EQ(viewer->Browser()->documentTitle(), QStringLiteral("Using Help"));
  EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("Alt+Left")));
  // Numbers below, between and above the known contexts, and a negative one, must all lead to
  // ctx256.
  for (const int unknown : {1, 275, 32767, -1}) {
    viewer = f.Open(unknown);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Browser()->source().fragment(), QStringLiteral("ctx256")) << unknown;
  }
}

TEST(HelpViewer, SecondRequestReusesTheViewerAndRaisesIt) {
  HelpFixture f;
  HelpViewer* first = f.Open(265);
  ASSERT_NE(first, nullptr);
  // Closing hides the viewer without destroying it, so the next request can show the same object
  // again.
  QTest::keyClick(first, Qt::Key_Escape);  // Esc closes the viewer
  EXPECT_FALSE(first->isVisible());
  HelpViewer* second = f.Open(266);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->Browser()->source().fragment(), QStringLiteral("ctx266"));
  EXPECT_EQ(second->parentWidget(), &f.owner);

  // Asked again for the page on show after the reader scrolled away: back to its section.
  QScrollBar* bar = second->Browser()->verticalScrollBar();
  // Moves the section out of sight. The address of the page is already ctx266 and does not change
  // with the next request, so the scroll position is what shows that the viewer reacted.
  bar->setValue(bar->maximum());
  f.Open(266);
  const QTextBlock heading = AnchorBlock(*second->Browser()->document(), QStringLiteral("ctx266"));
  ASSERT_TRUE(heading.isValid());
  const QRectF place = second->Browser()->document()->documentLayout()->blockBoundingRect(heading);
  // The heading has to lie between the upper and the lower edge of the visible page, measured as
  // in the test of the contexts above.
  EXPECT_GE(qRound(place.top()) - bar->value(), 0);
  EXPECT_LT(qRound(place.top()) - bar->value(), second->Browser()->viewport()->height());
}

TEST(HelpViewer, BackForwardAndContentsList) {
  HelpFixture f;
  HelpViewer* viewer = f.Open(265);
  ASSERT_NE(viewer, nullptr);
  // A second page is needed, because Back has nowhere to go after the first request.
  f.Open(268);
  auto* back = viewer->findChild<QAction*>(QStringLiteral("actBack"));
  auto* forward = viewer->findChild<QAction*>(QStringLiteral("actForward"));
  ASSERT_TRUE(back && forward);
  EXPECT_TRUE(back->isEnabled());
  back->trigger();
  // Back and Forward are checked by the address they lead to, and Forward becomes available once
  // Back has been used.
  EXPECT_EQ(viewer->Browser()->source().fragment(), QStringLiteral("ctx265"));
  EXPECT_TRUE(forward->isEnabled());
  forward->trigger();
  EXPECT_EQ(viewer->Browser()->source().fragment(), QStringLiteral("ctx268"));

  auto* contents = viewer->findChild<QListWidget*>(QStringLiteral("lstContents"));
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->item(0)->text(), QStringLiteral("Using Help"));
  // The list follows the page: context 268 was opened by a request, not by a click in the list,
  // and its row is selected all the same.
  EXPECT_EQ(contents->currentItem()->text(), QStringLiteral("Flasher and Stepper"));
  // An exact match, so that a longer entry containing the word is not taken for the subject
  // itself.
  const QList<QListWidgetItem*> chooser =
      contents->findItems(QStringLiteral("Chooser"), Qt::MatchExactly);
  ASSERT_EQ(chooser.size(), 1);
  // Changing the current row is enough to open its section; no click or double click is needed.
  contents->setCurrentItem(chooser.front());
  EXPECT_EQ(viewer->Browser()->source().fragment(), QStringLiteral("ctx272"));
  // Row 0 belongs to the other page, so this also goes from one document to the other.
  contents->setCurrentRow(0);
  EXPECT_EQ(viewer->Browser()->documentTitle(), QStringLiteral("Using Help"));
}

TEST(HelpViewer, FindsAWordOnThePage) {
  HelpFixture f;
  HelpViewer* viewer = f.Open(258);
  ASSERT_NE(viewer, nullptr);
  auto* find = viewer->findChild<QLineEdit*>(QStringLiteral("txtFind"));
  ASSERT_NE(find, nullptr);
  // A phrase of two words, to show that the text is searched for as a whole.
  find->setText(QStringLiteral("already exists"));
  viewer->FindNext();
  // Compared in lower case, so the capitals used on the page do not matter.
  EXPECT_EQ(viewer->Browser()->textCursor().selectedText().toLower(),
            QStringLiteral("already exists"));
  // Text that is on no page: the search must end and name it in the status bar.
  find->setText(QStringLiteral("xyzzy-not-there"));
  viewer->FindNext();
  EXPECT_TRUE(viewer->statusBar()->currentMessage().contains(QStringLiteral("xyzzy-not-there")));
}

TEST(HelpViewer, FindStartsAtTheSectionOnScreen) {
  HelpFixture f;
  HelpViewer* viewer = f.Open(269);  // "Cancel" is on many pages before this one
  ASSERT_NE(viewer, nullptr);
  QTextBrowser* browser = viewer->Browser();
  // The position of this block is the boundary for the checks below: hits in the section come at
  // or after it, those on earlier pages before it.
  const QTextBlock section = AnchorBlock(*browser->document(), QStringLiteral("ctx269"));
  ASSERT_TRUE(section.isValid());
  auto* find = viewer->findChild<QLineEdit*>(QStringLiteral("txtFind"));
  find->setText(QStringLiteral("Cancel"));
  viewer->FindNext();
  // The start of the selection marks the hit and is kept to compare with the next one.
  const int first = browser->textCursor().selectionStart();
  EXPECT_GE(first, section.position());
  // The next search goes on from there, not from the top of the section.
  viewer->FindNext();
  EXPECT_GT(browser->textCursor().selectionStart(), first);
  // Scrolled back to the top by the reader: the search follows the eye.
  browser->verticalScrollBar()->setValue(0);
  viewer->FindNext();
  EXPECT_LT(browser->textCursor().selectionStart(), section.position());
}

TEST(HelpViewer, ContentsNameEverySubjectInTheDocumentsOrder) {
  HelpFixture f;
  HelpViewer* viewer = f.Open(256);
  ASSERT_NE(viewer, nullptr);
  auto* contents = viewer->findChild<QListWidget*>(QStringLiteral("lstContents"));
  ASSERT_NE(contents, nullptr);
  QStringList listed;
  // Starts at row 1, because row 0 is Using Help, which is not a heading of this document.
  for (int row = 1; row < contents->count(); ++row) listed << contents->item(row)->text();
  QStringList headings;
  const QTextDocument& document = *viewer->Browser()->document();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() == 2) headings << block.text().trimmed();
  // Compared first, so that a missing or extra entry shows up as a difference in number before the
  // texts are compared in order.
  ASSERT_EQ(listed.size(), headings.size());
  EXPECT_EQ(listed, headings);
  // The comparison above would also hold if a subject were missing from both the page and the
  // list, so these are asked for by name.
  for (const char* subject : {"Card Stack Files, Sounds and Pictures", "Typing Special Characters",
                              "Speller", "Setting the Flash Timer"})
    EXPECT_TRUE(listed.contains(QString::fromUtf8(subject))) << subject;
  EXPECT_TRUE(listed.contains(QStringLiteral("Creating Cards")));
  for (const char* window :
       {"Key Assignments", "The Keys Menu Window", "The Character Chart (More Keys)"})
    EXPECT_TRUE(listed.contains(QString::fromUtf8(window))) << window;
}

// Every window of this version is there: no page or menu row may send the
// reader away saying that it is not.
TEST(HelpViewer, NoWindowIsDescribedAsMissing) {
  HelpFixture f;
  HelpViewer* viewer = f.Open(256);
  ASSERT_NE(viewer, nullptr);
  const QTextDocument& document = *viewer->Browser()->document();
  QString heading;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // Remembers the subject being read, so that a failure names the section where the text stands.
    if (block.blockFormat().headingLevel() == 2) heading = block.text().trimmed();
    EXPECT_FALSE(block.text().contains(QStringLiteral("not available yet"), Qt::CaseInsensitive))
        << heading.toStdString() << ": " << block.text().toStdString();
  }
}

// Help asked for from a modal dialog must be usable beside it, and must not
// be destroyed with the dialog.
TEST(HelpViewer, LivesUnderAnOpenModalDialogThenReturnsToItsOwner) {
  HelpFixture f;
  // Allocated on the heap because it is deleted in the middle of the test, while its owner lives
  // on.
  auto* dialog = new QDialog(&f.owner);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  QApplication::processEvents();
  // Qt must regard this dialog as the active modal one before help is requested, or the viewer
  // would have no reason to attach to it.
  ASSERT_EQ(QApplication::activeModalWidget(), dialog);
  HelpViewer* viewer = f.Open(265);
  ASSERT_NE(viewer, nullptr);
  // An application-modal dialog blocks input to other windows except its own children, so the
  // viewer has to become a child of the dialog to be usable.
  EXPECT_EQ(viewer->parentWidget(), dialog);

  // Deleting a widget deletes its children too, so the viewer has to be back under its owner
  // before the dialog is gone.
  dialog->hide();
  delete dialog;
  QApplication::processEvents();
  // The count is checked first. It shows that the viewer was neither destroyed nor replaced, so
  // the pointer can be used below.
  ASSERT_EQ(Viewers().size(), 1u);
  EXPECT_EQ(Viewers().front(), viewer);
  EXPECT_EQ(viewer->parentWidget(), &f.owner);
  EXPECT_TRUE(viewer->isVisible());
  // A later request must go on using the same viewer after its move to the dialog and back.
  EXPECT_EQ(f.Open(266), viewer);
}

// The document itself: every link leads somewhere, every picture is there.
TEST(HelpDocument, LinksAndPicturesResolve) {
  HelpFixture f;
  f.Open(256);  // registers the resources
  for (const char* page : {":/help/zerrow.html", ":/help/using.html"}) {
    SCOPED_TRACE(page);
    QFile file(QString::fromLatin1(page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The main page is read in both passes, because a link on either page may point into it by
    // file name.
    QFile main(QStringLiteral(":/help/zerrow.html"));
    ASSERT_TRUE(main.open(QIODevice::ReadOnly));
    const QString mainHtml = QString::fromUtf8(main.readAll());
    // The first group is the file name, which may be absent, and the second is the anchor without
    // its number sign.
    static const QRegularExpression link(QStringLiteral("href=\"(zerrow\\.html)?#([^\"]+)\""));
    for (auto m = link.globalMatch(html); m.hasNext();) {
      const QRegularExpressionMatch hit = m.next();
      // A link without a file name points into its own page: #ctx256 is looked up in the page
      // being read, zerrow.html#ctx256 in the main page.
      const QString& in = hit.captured(1).isEmpty() ? html : mainHtml;
      EXPECT_TRUE(in.contains(QStringLiteral("name=\"%1\"").arg(hit.captured(2))))
          << hit.captured(0).toStdString();
    }
    // Captures the part after qrc with its leading colon, the form in which QFile opens a
    // resource.
    static const QRegularExpression picture(QStringLiteral("src=\"qrc(:/[^\"]+)\""));
    for (auto m = picture.globalMatch(html); m.hasNext();) {
      const QString path = m.next().captured(1);
      EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
  }
}

}  // namespace

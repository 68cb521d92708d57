// Every window of the program, as a screen reader meets it: each control the
// user can work has a name that a screen reader says, and Tab visits the
// controls in reading order; and as the screen shows it, at 200 % too (the
// suite runs these windows again on a screen of that scale). A new window is
// one more line in kWindows.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "ScreenFit.h"
#include "WindowFixtures.h"
#include "authoring/frmCreate.h"
#include "authoring/frmEdit.h"
#include "authoring/frmFind.h"
#include "core/StackTable.h"
#include "core/StudySlots.h"
#include "filedialog/frmDesc.h"
#include "filedialog/frmLoad.h"
#include "keys/frmAddKey.h"
#include "keys/frmKeys.h"
#include "keys/frmMoreKeys.h"
#include "print/frmPrint.h"
#include "settings/Topics.h"
#include "shell/HelpViewer.h"
#include "shell/ProgramStart.h"
#include "shell/frmAboutBox.h"
#include "shell/frmMain.h"
#include "shell/frmStartup.h"
#include "study/StudyWindow.h"
#include "study/frmTime.h"
#include "support/Controls.h"
#include "support/Keys.h"
#include "support/TestApp.h"
#include "topics/frmConfig.h"
#include "ui/CardTextBox.h"
#include "ui/Window.h"

namespace {

using WindowFactory = std::function<std::unique_ptr<QWidget>(TestApp&)>;

struct WindowCase {
  const char* name;
  WindowFactory open;
  // The controls in the order Tab visits them, where the test checks it.
  QStringList tabOrder = {};
};

std::unique_ptr<QWidget> FileDialog(TestApp& t, FileDialogRole role) {
  LoadedStack(t);
  return std::make_unique<frmLoad>(t.app, role);
}

// The load dialog grown to show the Topic and description of a file.
std::unique_ptr<QWidget> FileDialogShowingDescription(TestApp& t) {
  auto dialog = FileDialog(t, FileDialogRole::Load);
  auto& load = static_cast<frmLoad&>(*dialog);
  load.findChild<QLineEdit*>(QStringLiteral("txtActFile"))->setText(QStringLiteral("animals.zrc"));
  load.show();
  load.cmdDesc_Click();
  EXPECT_TRUE(load.IsTall());
  return dialog;
}

// The Topic dialog over two Topics besides General.
std::unique_ptr<QWidget> TopicDialog(TestApp& t, bool adding, bool fromEdit) {
  t.profile->WriteString(QStringLiteral("TOPICS"), QStringLiteral("1"), QStringLiteral("Spanish"));
  t.profile->WriteString(QStringLiteral("TOPICS"), QStringLiteral("2"), QStringLiteral("Art"));
  LoadTopicMenu(t.app);
  const TopicDialogRole role = adding     ? TopicDialogRole::Add
                               : fromEdit ? TopicDialogRole::Change
                                          : TopicDialogRole::Delete;
  return std::make_unique<frmConfig>(t.app, role, nullptr,
                                     adding ? QStringLiteral("Latin") : QString());
}

std::unique_ptr<QWidget> StudyWindow(TestApp& t, StudyKind kind) {
  LoadedStack(t);
  t.app.StudyMode = kind;
  const qint16 slot = FindFreeStudySlot(t.app);
  StudyWindowHandle* window = CreateStudyWindow(t.app);
  t.app.StudyWindows[static_cast<size_t>(slot)] = window;
  window->ShowStudyWindow(slot, nullptr);
  return std::unique_ptr<QWidget>(dynamic_cast<QWidget*>(window));
}

// Eight assignments of both kinds of side, so that every row and the bar are on show.
void SomeKeys(TestApp& t) {
  SetKeys(t.app, {Assign('1', 2, 65, 0xE1), Assign('2', 2, 69, 0xE9), Assign('3', 6, 73, 0xED),
                  Assign('1', 2, 79, 0xF3), Assign('2', 2, 85, 0xFA), Assign('3', 3, 78, 0xF1),
                  Assign('1', 4, 67, 0xE7), Assign('2', 4, 191, 0xBF)});
  t.app.FrontFontName = QStringLiteral("DejaVu Serif");
}

std::unique_ptr<QWidget> KeysWindow(TestApp& t) {
  SomeKeys(t);
  auto window = std::make_unique<frmKeys>(t.app);
  window->Form_Activate(Side::Front);
  return window;
}

std::unique_ptr<QWidget> CharacterChart(TestApp& t) {
  auto window = std::make_unique<frmMoreKeys>(t.app);
  window->Form_Activate(Side::Back);
  return window;
}

std::unique_ptr<QWidget> KeyAssignments(TestApp& t) {
  SomeKeys(t);
  t.app.TopicNames << QStringLiteral("Spanish");
  t.app.TopicCount = 1;
  t.app.CurrentTopic = 1;
  return std::make_unique<frmAddKey>(t.app);
}

const QStringList kCardBoxes = {"txtFront", "txtFrontWave", "txtFrontPicture",
                                "txtBack",  "txtBackWave",  "txtBackPicture"};

std::unique_ptr<QWidget> CreateWindow(TestApp& t, bool append) {
  LoadedStack(t);
  return std::make_unique<frmCreate>(t.app, append);
}

// The edit window owns no find window; the test keeps one for its lifetime.
struct EditWithFinder : frmEdit {
  explicit EditWithFinder(AppState& app) : frmEdit(app, finder) {}
  std::unique_ptr<frmFind> finder;
};

std::unique_ptr<QWidget> EditWindow(TestApp& t, bool chooseCard) {
  LoadedStack(t);
  auto edit = std::make_unique<EditWithFinder>(t.app);
  if (chooseCard) edit->lblCol_Click(0);
  // Closing it asks whether to save; the test leaves without that question.
  t.app.Prompts = nullptr;
  return edit;
}

const WindowCase kWindows[] = {
    {"splash", [](TestApp& t) { return std::make_unique<frmStartup>(t.app); }},
    {"main window",
     [](TestApp& t) -> std::unique_ptr<QWidget> { return OpenMainWindow(t.app, StackFile(t)); },
     {"ssrAction(1)", "ssrAction(2)", "ssrAction(3)", "ssrNew", "ssrEdit", "ssrPrint",
      "ssrAction(0)", "ssrLoad", "cboStacks", "ssrUnLoad"}},
    {"load",
     [](TestApp& t) { return FileDialog(t, FileDialogRole::Load); },
     {"txtActFile", "cmdDesc", "filStack", "drvDrives", "dirDirectory", "cmdOK", "cmdCancel"}},
    {"load showing a description", FileDialogShowingDescription},
    {"delete", [](TestApp& t) { return FileDialog(t, FileDialogRole::Delete); }},
    {"save new", [](TestApp& t) { return FileDialog(t, FileDialogRole::SaveNew); }},
    {"save edited", [](TestApp& t) { return FileDialog(t, FileDialogRole::SaveEdited); }},
    {"description",
     [](TestApp& t) { return std::make_unique<frmDesc>(t.app, true, QString()); },
     {"txtDesc", "cmdOK", "cmdCanc"}},
    {"about",
     [](TestApp& t) { return std::make_unique<frmAboutBox>(t.app); },
     {"cmdOverview", "cmdOK"}},
    {"help",
     [](TestApp&) { return std::make_unique<HelpViewer>(nullptr); },
     {"txtFind", "lstContents", "txtHelp"}},
    {"help finding a word",
     [](TestApp&) {
       auto viewer = std::make_unique<HelpViewer>(nullptr);
       viewer->findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QStringLiteral("card"));
       return viewer;
     }},
    {"message",
     [](TestApp&) {
       return std::unique_ptr<QWidget>(NewMessageBox(QStringLiteral("Save the cards?"),
                                                     MsgButtons::YesNoCancel, MsgIcon::Question,
                                                     kProgramTitle));
     }},
    {"print",
     [](TestApp& t) {
       LoadedStack(t);
       return std::make_unique<frmPrint>(t.app, PrintRole::Print);
     },
     {"cboFrontFont", "txtFSize", "cboBackFont", "txtBSize", "txtMargin", "cmdOK", "cmdCanc"}},
    {"fonts",
     [](TestApp& t) { return std::make_unique<frmPrint>(t.app, PrintRole::ChangeFonts); },
     {"cboFrontFont", "txtFSize", "cboBackFont", "txtBSize", "cmdOK", "cmdCanc"}},
    {"timer",
     [](TestApp& t) { return std::make_unique<frmTime>(t.app); },
     {"oNone", "DisplayWord", "PlaySound", "ShowPicture", "cmdOK", "cmdCanc"}},
    {"create", [](TestApp& t) { return CreateWindow(t, false); },
     kCardBoxes + QStringList{"cmdCont", "cmdCanc", "cmdEnd", "cmdCancAll"}},
    {"add cards", [](TestApp& t) { return CreateWindow(t, true); }},
    {"edit",
     [](TestApp& t) { return EditWindow(t, false); },
     {"sspListBox", "cmdEdit", "cmdAppend", "cmdDel", "cmdEnd", "cmdCancAll"}},
    {"edit with a card chosen", [](TestApp& t) { return EditWindow(t, true); },
     QStringList{"sspListBox"} + kCardBoxes +
         QStringList{"cmdEdit", "cmdAppend", "cmdDel", "cmdEnd", "cmdCancAll"}},
    {"find",
     [](TestApp& t) {
       LoadedStack(t);
       return std::make_unique<frmFind>(t.app);
     },
     {"txtFind", "sscCase", "sscFront", "sscBack", "cmdOK", "cmdCanc"}},
    {"add topic",
     [](TestApp& t) { return TopicDialog(t, true, false); },
     {"txtTopic", "cmdAction", "cmdCancel"}},
    {"change topic",
     [](TestApp& t) { return TopicDialog(t, false, true); },
     {"lstTopic", "cmdCancel"}},  // Change waits for a Topic to be picked
    {"delete topic", [](TestApp& t) { return TopicDialog(t, false, false); }},
    {"stepper", [](TestApp& t) { return StudyWindow(t, StudyKind::Stepper); }},
    {"flasher", [](TestApp& t) { return StudyWindow(t, StudyKind::Flasher); }},
    {"speller", [](TestApp& t) { return StudyWindow(t, StudyKind::Speller); }},
    {"chooser", [](TestApp& t) { return StudyWindow(t, StudyKind::Chooser); }},
    {"key assignments",
     KeyAssignments,
     {"sspKeyAss", "vsbBar", "sscFront", "sscBack", "lstAddKey", "cmdMore", "cmdCancel",
      "cmdDone"}},
    {"keys window", KeysWindow, {"sspKeyAss", "vsbBar", "cmdMore", "cmdCanc"}},
    {"character chart", CharacterChart, {"sspKeyFrame", "hsbBar", "cmdSend", "cmdCancel"}},
};

bool IsInteractive(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab: return true;
    default: return false;
  }
}

// Parts a control is made of (a list's rows, a combo box's popup) are named
// by what they show; the control itself is what needs the name.
bool HasOwnParts(QAccessible::Role role) {
  switch (role) {
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::SpinBox: return true;
    default: return false;
  }
}

// A scroll area's own scroll bars belong to the list or text they scroll.
bool IsScrollAreaPart(const QAccessibleInterface& item) {
  const auto* bar = qobject_cast<const QScrollBar*>(item.object());
  if (bar == nullptr || bar->parentWidget() == nullptr) return false;
  return bar->parentWidget()->objectName().startsWith(QLatin1String("qt_scrollarea_"));
}

QString Describe(const QAccessibleInterface& item) {
  const QObject* object = item.object();
  QString name = object ? object->objectName() : QString();
  if (name.isEmpty() && object) name = QString::fromLatin1(object->metaObject()->className());
  return name + QStringLiteral(" (role %1)").arg(static_cast<int>(item.role()));
}

// What is on show; a control that a window shows later is checked in a case
// that shows it.
void CollectUnnamed(QAccessibleInterface* item, QStringList& unnamed, int depth = 0) {
  if (item == nullptr || depth > 40 || item->state().invisible) return;
  if (IsInteractive(item->role()) && !IsScrollAreaPart(*item) && SpokenName(*item).isEmpty())
    unnamed << Describe(*item);
  if (HasOwnParts(item->role())) return;
  for (int i = 0; i < item->childCount(); ++i) CollectUnnamed(item->child(i), unnamed, depth + 1);
}

// The controls Tab visits, once round the window from `first`.
QString TabOrder(QWidget& window, const QString& first) {
  QStringList order;
  QWidget* start = &window;
  QWidget* w = start->nextInFocusChain();
  for (int guard = 0; w != start && guard < 500; ++guard, w = w->nextInFocusChain()) {
    if (w->window() != &window || !w->isVisible() || !w->isEnabled()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
    if (w->focusProxy() != nullptr) continue;
    order << w->objectName();
  }
  // Tab goes round: start where the expected order starts.
  const qsizetype at = order.indexOf(first);
  if (at > 0) order = order.mid(at) + order.first(at);
  return order.join(QStringLiteral(", "));
}

class EveryWindow : public ::testing::TestWithParam<WindowCase> {
 protected:
  void TearDown() override { RestoreNormalCursor(); }
  TestApp t;
};

TEST_P(EveryWindow, ControlsHaveNamesAndTabFollowsTheReadingOrder) {
  const WindowCase& c = GetParam();
  std::unique_ptr<QWidget> window = c.open(t);
  ASSERT_NE(window, nullptr);
  window->show();
  QApplication::processEvents();

  QStringList unnamed;
  CollectUnnamed(QAccessible::queryAccessibleInterface(window.get()), unnamed);
  EXPECT_TRUE(unnamed.isEmpty()) << "without a name: " << unnamed.join(", ").toStdString();

  if (!c.tabOrder.isEmpty()) {
    EXPECT_EQ(TabOrder(*window, c.tabOrder.first()).toStdString(),
              c.tabOrder.join(QStringLiteral(", ")).toStdString());
  }
  window->hide();
}

// The Topic's assigned characters type only in the boxes of card texts and
// descriptions (and the find box); in a box for a file name or a Topic name
// the combination stays an ordinary key, free for the window's access keys.
TEST_P(EveryWindow, OnlyCardTextBoxesTypeAssignedCharacters) {
  const WindowCase& c = GetParam();
  std::unique_ptr<QWidget> window = c.open(t);
  ASSERT_NE(window, nullptr);
  window->show();
  QApplication::processEvents();
  SetKeys(t.app, {Assign('3', 2, 'E', 0xE9)});  // é = Ctrl+E
  const QStringList cardTexts = {"txtFront", "txtBack", "txtFind", "txtSpell", "txtDesc"};
  const QString e = QStringLiteral("\u00e9");
  for (QWidget* box : window->findChildren<QWidget*>()) {
    auto* line = qobject_cast<CardLineEdit*>(box);
    auto* lines = qobject_cast<CardTextEdit*>(box);
    if ((line == nullptr && lines == nullptr) || !box->isVisible() || !box->isEnabled()) continue;
    SCOPED_TRACE(box->objectName().toStdString());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
    const QString text = line != nullptr ? line->text() : lines->CardText();
    EXPECT_EQ(text.contains(e), cardTexts.contains(box->objectName()));
  }
  window->hide();
}

// On the screen, nothing cut off, every picture as sharp as the screen's
// pixels allow; ZERROW_SCREENSHOTS keeps each window's picture to look at.
void ExpectFitsTheScreen(const WindowCase& c, TestApp& t, const QString& shot, bool onScreen) {
  std::unique_ptr<QWidget> window = c.open(t);
  ASSERT_NE(window, nullptr);
  window->show();
  QApplication::processEvents();
  if (onScreen) {
    EXPECT_EQ(OffTheScreen(*window).toStdString(), "");
  }
  EXPECT_EQ(CutOff(*window).join(QStringLiteral("; ")).toStdString(), "");
  EXPECT_EQ(BlurryPictures(*window).join(QStringLiteral("; ")).toStdString(), "");
  SaveScreenshot(*window, shot);
  window->hide();
}

TEST_P(EveryWindow, FitsTheScreenAndDrawsSharply) {
  ExpectFitsTheScreen(GetParam(), t, QString::fromLatin1(GetParam().name), true);
}

// A desktop set to a large font (half as large again as the usual 10 points),
// as one chooses it on a large screen: on a smaller one only what is inside
// the windows is checked.
TEST_P(EveryWindow, FitsTheScreenWithALargeSystemFont) {
  const QFont usual = QApplication::font();
  QFont large = usual;
  large.setPointSizeF(15);
  QApplication::setFont(large);
  const QSize screen = QGuiApplication::primaryScreen()->availableSize();
  ExpectFitsTheScreen(GetParam(), t,
                      QString::fromLatin1(GetParam().name) + QStringLiteral(" large font"),
                      screen.width() >= 1280 && screen.height() >= 800);
  QApplication::setFont(usual);
}

// Combo boxes, whose own name on Linux is what they show, are called by the
// caption the window shows for them.
TEST(ComboBoxes, AScreenReaderCallsThemByTheirCaption) {
  const struct {
    const char* window;
    const char* control;
    const char* spoken;
  } cases[] = {
      {"main window", "cboStacks", "Cards Loaded List"},
      {"load", "drvDrives", "Drive"},
      {"print", "cboFrontFont", "Front Font"},
      {"fonts", "cboBackFont", "Back Font"},
      {"key assignments", "cboControlKey", "Control Keys:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const auto* windowCase =
        std::find_if(std::begin(kWindows), std::end(kWindows),
                     [&c](const WindowCase& w) { return w.name == std::string(c.window); });
    ASSERT_NE(windowCase, std::end(kWindows));
    TestApp t;
    std::unique_ptr<QWidget> window = windowCase->open(t);
    window->show();
    auto* box = Find<QComboBox>(*window, QString::fromLatin1(c.control));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SpokenName(*box).toStdString(), c.spoken);
    window->hide();
    RestoreNormalCursor();
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

}  // namespace

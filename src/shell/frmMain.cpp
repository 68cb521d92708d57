/*
 * Builds the main window and keeps the stack table in app_, the combo box that lists it under the
 * same indices, and the commands that need a stack in step. The constructor only creates widgets
 * and connections; Form_Load must follow to fill the shared state and the list. Menu items and
 * their ribbon twins end in the same slots, so a command has one implementation. Choosing a stack
 * goes through cboStacks_Click, which records it in app_, switches the Topic when it differs and
 * sets which commands are enabled. Form_Activate repeats that last step on every activation, so
 * the buttons follow changes made elsewhere.
 */
#include "shell/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "authoring/frmFind.h"
#include "core/DefaultFont.h"
#include "core/StackTable.h"
#include "core/StudySlots.h"
#include "settings/Topics.h"
#include "shell/CommandLine.h"
#include "ui/Controls.h"
#include "ui/HelpContexts.h"
#include "ui/HelpKey.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// The entry text that means no stack is loaded. StackIsCurrent compares the list's visible text
// with it exactly, including case, after trimming the right end.
const QString kNone = QStringLiteral("None");
constexpr int kToolPicture = 32;
constexpr int kSmallPicture = 16;

}  // namespace

frmMain::frmMain(AppState& app, QWidget* parent) : QMainWindow(parent), app_(app) {
  setObjectName(QStringLiteral("frmMain"));
  // F1 here shows the page about this window; its Help menu offers the others.
  setProperty(kHelpContextProperty, HelpContext::MainWindow);
  // Both builders must finish before the first Form_Activate, which uses the actions, buttons and
  // list they create without a null check.
  BuildMenus();
  BuildControls();
  // Designed at a fixed size: no maximise, no resizing. The window still
  // follows its contents, so a long Topic or font name is shown whole.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The body runs before the members are destroyed and before QMainWindow deletes its child widgets,
// so the study windows go while this window is still whole.
frmMain::~frmMain() { DeleteStudyWindows(app_); }

void frmMain::BuildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  mnuCreate_ = AddMenuItem(*file, QStringLiteral("mnuCreate"), QStringLiteral("&Create Cards..."));
  mnuDel_ = AddMenuItem(*file, QStringLiteral("mnuDel"), QStringLiteral("&Delete Cards..."));
  file->addSeparator();
  mnuLoad_ = AddMenuItem(*file, QStringLiteral("mnuLoad"), QStringLiteral("&Load Cards..."));
  mnuRemove_ = AddMenuItem(*file, QStringLiteral("mnuRemove"), QStringLiteral("&Remove Cards"));
  file->addSeparator();
  mnuEdit_ = AddMenuItem(*file, QStringLiteral("mnuEdit"), QStringLiteral("&Edit Cards..."));
  mnuPrint_ = AddMenuItem(*file, QStringLiteral("mnuPrint"), QStringLiteral("&Print Cards..."));
  file->addSeparator();
  // Alt+F4 is the window manager's; the caption only names it.
  mnuQuit_ = AddMenuItem(*file, QStringLiteral("mnuQuit"), QStringLiteral("E&xit         Alt+F4"));
  connect(mnuCreate_, &QAction::triggered, this, &frmMain::mnuCreate_Click);
  connect(mnuDel_, &QAction::triggered, this, &frmMain::mnuDel_Click);
  connect(mnuLoad_, &QAction::triggered, this, &frmMain::mnuLoad_Click);
  connect(mnuRemove_, &QAction::triggered, this, &frmMain::mnuRemove_Click);
  connect(mnuEdit_, &QAction::triggered, this, &frmMain::mnuEdit_Click);
  connect(mnuPrint_, &QAction::triggered, this, &frmMain::mnuPrint_Click);
  connect(mnuQuit_, &QAction::triggered, this, &frmMain::mnuQuit_Click);

  QMenu* run = bar->addMenu(QStringLiteral("&Run"));
  run->setObjectName(QStringLiteral("mnuRun"));
  const QString runCaptions[3] = {QStringLiteral("&Flasher..."), QStringLiteral("S&peller..."),
                                  QStringLiteral("&Chooser...")};
  const Qt::Key runKeys[3] = {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
  // Each lambda captures its own copy of i, so F6, F7 and F8 pass 0, 1 and 2. A disabled QAction
  // ignores its shortcut, so the keys do nothing while EnableStackCommands has the items switched
  // off.
  for (int i = 0; i < 3; ++i) {
    mnuRunItem_[i] =
        AddMenuItem(*run, IndexedName(QStringLiteral("mnuRunItem"), i), runCaptions[i]);
    mnuRunItem_[i]->setShortcut(QKeySequence(runKeys[i]));
    connect(mnuRunItem_[i], &QAction::triggered, this, [this, i] { mnuRunItem_Click(i); });
  }

  // Left empty here and kept in a member, because RebuildTopicMenu adds and removes its entries as
  // the Topics change.
  mnuTopics_ = bar->addMenu(QStringLiteral("&Topics"));
  mnuTopics_->setObjectName(QStringLiteral("mnuTopics"));

  QMenu* config = bar->addMenu(QStringLiteral("&Config"));
  config->setObjectName(QStringLiteral("mnuConfig"));
  mnuAddTopic_ =
      AddMenuItem(*config, QStringLiteral("mnuAddTopic"), QStringLiteral("&Add Topic..."));
  mnuDeleteTopic_ =
      AddMenuItem(*config, QStringLiteral("mnuDeleteTopic"), QStringLiteral("&Delete Topic..."));
  mnuChangeTopic_ =
      AddMenuItem(*config, QStringLiteral("mnuChangeTopic"), QStringLiteral("&Change Keys..."));
  mnuChangeFont_ =
      AddMenuItem(*config, QStringLiteral("mnuChangeFont"), QStringLiteral("Change &Font..."));
  connect(mnuAddTopic_, &QAction::triggered, this, &frmMain::mnuAddTopic_Click);
  connect(mnuDeleteTopic_, &QAction::triggered, this, &frmMain::mnuDeleteTopic_Click);
  connect(mnuChangeTopic_, &QAction::triggered, this, &frmMain::mnuChangeTopic_Click);
  connect(mnuChangeFont_, &QAction::triggered, this, &frmMain::mnuChangeFont_Click);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  // The trailing underscore avoids the C++ keyword; this is a local, not a member.
  QAction* using_ =
      AddMenuItem(*help, QStringLiteral("mnuUsing"), QStringLiteral("&Using Help..."));
  QAction* index = AddMenuItem(*help, QStringLiteral("mnuHlp_Index"), QStringLiteral("&Index..."));
  QAction* toolBar =
      AddMenuItem(*help, QStringLiteral("mnuMMHelp"), QStringLiteral("&Tool Bar..."));
  help->addSeparator();
  QAction* about = AddMenuItem(*help, QStringLiteral("mnuAbout"), QStringLiteral("&About..."));
  connect(using_, &QAction::triggered, this, &frmMain::mnuUsing_Click);
  connect(index, &QAction::triggered, this, &frmMain::mnuHlp_Index_Click);
  connect(toolBar, &QAction::triggered, this, &frmMain::mnuMMHelp_Click);
  connect(about, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

// A ribbon button with its picture and, under it, its label.
QWidget* frmMain::BuildToolButton(SSRibbon*& button, const QString& name, const QString& picture,
                                  int labelIndex, const QString& caption) {
  // ssfStatus_ must already exist, as it is the parent. The new ribbon is handed back through the
  // `button` reference, which lets the caller pass the member to be filled.
  auto* column = new QWidget(ssfStatus_);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  button = NewRibbon(column, name, picture, kToolPicture, caption);
  layout->addWidget(button, 0, Qt::AlignHCenter);
  Label1_[labelIndex] =
      NewLabel(column, IndexedName(QStringLiteral("Label1"), labelIndex), caption);
  Label1_[labelIndex]->setAlignment(Qt::AlignHCenter);
  layout->addWidget(Label1_[labelIndex], 0, Qt::AlignHCenter);
  return column;
}

// Acts only when the button goes down. The button stays down while the command runs and is
// released after it returns; a Click reporting the release is ignored by the test on `value`.
void frmMain::ConnectRibbon(SSRibbon* button, void (frmMain::*command)()) {
  connect(button, &SSRibbon::Click, this, [this, button, command](bool value) {
    if (!value) return;
    (this->*command)();
    button->setValue(false);
  });
}

void frmMain::BuildControls() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(6, 6, 6, 6);
  // Created before the rows and inner frames, since their builders use it as the parent widget.
  ssfStatus_ = new SSFrame(QString(), central);
  ssfStatus_->setObjectName(QStringLiteral("ssfStatus"));
  outer->addWidget(ssfStatus_);
  setCentralWidget(central);

  auto* grid = new QGridLayout(ssfStatus_);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(8);
  // The builders called here fill the ribbon and list members, so the connections further down
  // have to come after them.
  grid->addLayout(BuildToolRow(), 0, 0);
  grid->addLayout(BuildTopicRow(), 0, 1);
  grid->addWidget(BuildCardsLoaded(), 1, 0);
  grid->addWidget(BuildFontsFrame(), 1, 1);
  // No stretch: at its fixed size each column gets the room its contents ask for.

  for (int i = 0; i < 4; ++i)
    connect(ssrAction_[i], &SSRibbon::Click, this, [this, i](bool value) {
      if (!value) return;
      // Turns the button's position into the menu's numbering: button 1 (Flasher) gives 0, 2
      // (Speller) gives 1, 3 (Chooser) gives 2, and button 0 (Stepper) gives -1. The argument is
      // why these four do not use ConnectRibbon.
      mnuRunItem_Click(i - 1);
      ssrAction_[i]->setValue(false);
    });
  ConnectRibbon(ssrNew_, &frmMain::mnuCreate_Click);
  ConnectRibbon(ssrEdit_, &frmMain::mnuEdit_Click);
  ConnectRibbon(ssrPrint_, &frmMain::mnuPrint_Click);
  ConnectRibbon(ssrLoad_, &frmMain::mnuLoad_Click);
  ConnectRibbon(ssrUnLoad_, &frmMain::mnuRemove_Click);
  // `activated` comes only from a choice by the user, even of the entry already shown. A selection
  // made in code does not emit it, so SelectListEntry calls the slot itself.
  connect(cboStacks_, &QComboBox::activated, this, [this] { cboStacks_Click(); });
  cboStacks_->setFocus();
}

// The study buttons, then the authoring buttons, as one row.
QHBoxLayout* frmMain::BuildToolRow() {
  // Made without a parent; adding it to the grid in BuildControls hands over ownership. The same
  // holds for the row from BuildTopicRow.
  auto* tools = new QHBoxLayout;
  tools->setSpacing(10);
  // The number after the picture is the slot in Label1_, not the place in the row: Speller uses 2
  // and Chooser 1. This row takes slots 0 to 5, BuildTopicRow 6 and BuildFontsFrame 7 and 8.
  tools->addWidget(BuildToolButton(ssrAction_[1], QStringLiteral("ssrAction(1)"),
                                   QStringLiteral("flasher"), 0, QStringLiteral("Flasher")));
  tools->addWidget(BuildToolButton(ssrAction_[2], QStringLiteral("ssrAction(2)"),
                                   QStringLiteral("speller"), 2, QStringLiteral("Speller")));
  tools->addWidget(BuildToolButton(ssrAction_[3], QStringLiteral("ssrAction(3)"),
                                   QStringLiteral("chooser"), 1, QStringLiteral("Chooser")));
  tools->addSpacing(18);
  tools->addWidget(BuildToolButton(ssrNew_, QStringLiteral("ssrNew"), QStringLiteral("create"), 3,
                                   QStringLiteral("Creater")));
  tools->addWidget(BuildToolButton(ssrEdit_, QStringLiteral("ssrEdit"), QStringLiteral("edit"), 4,
                                   QStringLiteral("Editer")));
  tools->addWidget(BuildToolButton(ssrPrint_, QStringLiteral("ssrPrint"), QStringLiteral("print"),
                                   5, QStringLiteral("Printer")));
  tools->addStretch(1);
  return tools;
}

// Over the font frame: the Topic label and the stepping button.
QHBoxLayout* frmMain::BuildTopicRow() {
  auto* topicRow = new QHBoxLayout;
  Label1_[6] =
      NewLabel(ssfStatus_, IndexedName(QStringLiteral("Label1"), 6), QStringLiteral("Topic"));
  topicRow->addWidget(Label1_[6], 0, Qt::AlignLeft | Qt::AlignBottom);
  topicRow->addStretch(1);
  // Kept in the same array as the study buttons, though it sits apart from them, so the loops that
  // connect and enable those cover it too.
  ssrAction_[0] = NewRibbon(ssfStatus_, QStringLiteral("ssrAction(0)"), QStringLiteral("stepper"),
                            kToolPicture, QStringLiteral("Stepper"));
  topicRow->addWidget(ssrAction_[0], 0, Qt::AlignRight | Qt::AlignTop);
  return topicRow;
}

// The stack list between the Load and Remove buttons.
SSFrame* frmMain::BuildCardsLoaded() {
  ssfCardsLoaded_ = new SSFrame(QStringLiteral("Cards Loaded List"), ssfStatus_);
  ssfCardsLoaded_->setObjectName(QStringLiteral("ssfCardsLoaded"));
  auto* cards = new QHBoxLayout(ssfCardsLoaded_);
  cards->setSpacing(6);
  ssrLoad_ = NewRibbon(ssfCardsLoaded_, QStringLiteral("ssrLoad"), QStringLiteral("load"),
                       kSmallPicture, QStringLiteral("Load Cards"));
  cboStacks_ = new QComboBox(ssfCardsLoaded_);
  cboStacks_->setObjectName(QStringLiteral("cboStacks"));
  cboStacks_->setEditable(false);
  // The width is worked out from the minimum length of 18 characters, not from the longest entry,
  // so a long stack name does not widen the window.
  cboStacks_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cboStacks_->setMinimumContentsLength(18);
  cboStacks_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  NameAs(*cboStacks_, ssfCardsLoaded_->caption());
  ssrUnLoad_ = NewRibbon(ssfCardsLoaded_, QStringLiteral("ssrUnLoad"), QStringLiteral("unload"),
                         kSmallPicture, QStringLiteral("Remove Cards"));
  cards->addWidget(ssrLoad_, 0, Qt::AlignVCenter);
  cards->addWidget(cboStacks_, 1, Qt::AlignVCenter);
  cards->addWidget(ssrUnLoad_, 0, Qt::AlignVCenter);
  return ssfCardsLoaded_;
}

// The current Topic's frame with its two font panels.
SSFrame* frmMain::BuildFontsFrame() {
  ssfFonts_ = new SSFrame(QStringLiteral("General"), ssfStatus_);
  ssfFonts_->setObjectName(QStringLiteral("ssfFonts"));
  auto* fonts = new QGridLayout(ssfFonts_);
  fonts->setHorizontalSpacing(8);
  fonts->setVerticalSpacing(2);
  Label1_[7] =
      NewLabel(ssfFonts_, IndexedName(QStringLiteral("Label1"), 7), QStringLiteral("Front Font"));
  Label1_[8] =
      NewLabel(ssfFonts_, IndexedName(QStringLiteral("Label1"), 8), QStringLiteral("Back Font"));
  sspFrontFont_ = new SSPanel(ssfFonts_, SSPanel::Bevel::Inset);
  sspFrontFont_->setObjectName(QStringLiteral("sspFrontFont"));
  sspBackFont_ = new SSPanel(ssfFonts_, SSPanel::Bevel::Inset);
  sspBackFont_->setObjectName(QStringLiteral("sspBackFont"));
  for (SSPanel* panel : {sspFrontFont_, sspBackFont_}) {
    // Gives each panel room for the default font's name, measured in this window's own font, so a
    // shorter name does not shrink the panel below that.
    panel->setMinimumWidth(fontMetrics().horizontalAdvance(kDefaultFontName) + 28);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  fonts->addWidget(Label1_[7], 0, 0);
  fonts->addWidget(Label1_[8], 0, 1);
  fonts->addWidget(sspFrontFont_, 1, 0);
  fonts->addWidget(sspBackFont_, 1, 1);
  return ssfFonts_;
}

void frmMain::Form_Load(const QString& commandLine) {
  InitStackTable(app_);
  app_.KeyList = {};
  app_.KeyCount = 0;
  // Both vectors start with the single slot 0, which holds no window and is marked as not free.
  app_.StudyWindows.assign(1, nullptr);
  app_.StudyWindowFree.assign(1, false);
  setWindowTitle(kProgramTitle);
  // The whole path: a shortened one would name another directory.
  app_.StackFileName = QDir::currentPath();

  EnsureSettingsFile(app_);
  LoadTopicMenu(app_);
  SelectDefaultTopic(app_);
  // Told over the main window, once it is up.
  QTimer::singleShot(0, this, [this] {
    // Runs from the event loop after Form_Load has returned. With `this` as the context object,
    // the call is dropped if the window is destroyed first.
    WarnIfSettingsUnreadable(app_);
    Form_Activate();
  });

  // Sized first, so that the placement works with the window's real dimensions.
  adjustSize();
  PlaceOnScreen(*this, 8);

  if (!commandLine.isEmpty()) LoadCommandLineStack(app_, commandLine);
  // Comes after the command-line stack, so a Topic that loading has made current is the one shown.
  mnuTopicName_Click(app_, app_.CurrentTopic);

  cboStacks_->clear();
  cboStacks_->addItem(app_.Stacks[app_.CurrentStack].TrimmedName());
  // Qt selects the first item added to an empty combo box, so the index is already 0. Forgetting
  // the last handled selection makes SelectListEntry(0) see a change and run cboStacks_Click.
  listIndex_ = -1;
  SelectListEntry(0);
  ShowFonts();
  Form_Activate();
}

void frmMain::OpenHandedStack(const QString& path) {
  BusyCursor busy;
  // A higher LastStack afterwards is the sign that loading added an entry: going from 2 to 3 means
  // Stacks[3] is new and has to be listed. Otherwise the current stack is taken again from the
  // list's selection.
  const qint16 old = app_.LastStack;
  LoadCommandLineStack(app_, path);
  if (app_.LastStack > old)
    ListNewStack(true);
  else
    KeepCurrentStackInTable();
  Form_Activate();
}

bool frmMain::event(QEvent* event) {
  // Handled before the base class sees the event, which is still passed on so that Qt's own
  // activation work is done.
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QMainWindow::event(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Ends the program: study windows close without questions, nothing is saved.
  closing_ = true;
  // closing_ is set before this call because closing a study window can activate this one, and
  // Form_Activate must then do nothing.
  CloseAllStudyWindows(app_);
  event->accept();
  QCoreApplication::quit();
}

// ---- Topics ---------------------------------------------------------------

void frmMain::RebuildTopicMenu() {
  // Reuses the existing actions, adding or deleting only at the end, so the index captured by each
  // action stays equal to its position. With five actions and three names, the last two are
  // deleted. One action is kept even when there are no names.
  const int count = static_cast<int>(app_.TopicNames.size());
  while (static_cast<int>(mnuTopicName_.size()) > std::max(count, 1)) {
    delete mnuTopicName_.back();
    mnuTopicName_.pop_back();
  }
  for (int i = 0; i < count; ++i) {
    // As i rises by one and each missing action is appended at once, the size can equal i here but
    // never be less.
    if (i == static_cast<int>(mnuTopicName_.size())) {
      QAction* item =
          AddMenuItem(*mnuTopics_, IndexedName(QStringLiteral("mnuTopicName"), i), QString());
      item->setCheckable(true);
      connect(item, &QAction::triggered, this, [this, i] {
        // The busy pointer lasts until the lambda ends. The function called next is a free one,
        // not a member; its effect on this window comes back through ShowTopic.
        BusyCursor busy;
        mnuTopicName_Click(app_, static_cast<qint16>(i));
      });
      mnuTopicName_.push_back(item);
    }
    // The name as it is: an "&" in it is no access key.
    mnuTopicName_[i]->setText(LiteralCaption(app_.TopicNames.at(i)));
    mnuTopicName_[i]->setChecked(i == app_.CheckedTopic);
  }
}

void frmMain::ShowTopic(int index) {
  // A checkable action flips its own tick when clicked, so the ticks are set again from
  // CheckedTopic. Without this, choosing the ticked Topic a second time would leave it unticked.
  for (int i = 0; i < static_cast<int>(mnuTopicName_.size()); ++i)
    mnuTopicName_[i]->setChecked(i == app_.CheckedTopic);
  // Topic 0 does not offer a change of keys; Form_Activate applies the same rule.
  mnuChangeTopic_->setEnabled(index != 0);
  // An index outside the names leaves the frame's caption as it was.
  if (index >= 0 && index < app_.TopicNames.size())
    ssfFonts_->setCaption(app_.TopicNames.at(index));
  ShowFonts();
}

void frmMain::ShowFonts() {
  // Shows what app_ holds at this moment, so a change of font appears only after this is called
  // again.
  sspFrontFont_->setCaption(app_.FrontFontName);
  sspBackFont_->setCaption(app_.BackFontName);
}

// ---- The stack list and the activation rule ------------------------------------

bool frmMain::StackIsCurrent() const { return TrimRight(cboStacks_->currentText()) != kNone; }

void frmMain::cboStacks_Click() {
  // The list position serves directly as the table index, so both must keep the same order. An
  // empty list gives -1, which the next line turns away along with positions beyond the table.
  const int selected = cboStacks_->currentIndex();
  if (selected < 0 || selected >= static_cast<int>(app_.Stacks.size())) return;
  listIndex_ = selected;
  app_.CurrentStack = static_cast<qint16>(selected);
  const qint16 topic = app_.Stacks[selected].Topic;
  // Skipped when the stack's Topic is already current, which avoids loading it again; ListNewStack
  // sets CurrentTopic to -1 to get past this test.
  if (app_.CurrentTopic != topic) mnuTopicName_Click(app_, topic);
  // A stack named "None" leaves the commands disabled while it is current.
  EnableStackCommands();
}

void frmMain::SelectListEntry(int index) {
  // Changing the index in code does not emit `activated`, hence the explicit call. The comparison
  // is with the selection last acted on, so choosing 3 after 0 runs the slot, while choosing 3
  // again does not.
  cboStacks_->setCurrentIndex(index);
  if (index != listIndex_) cboStacks_Click();
}

void frmMain::Form_Activate() {
  // Closing the study windows can bring activations here while the program is ending; they are
  // ignored.
  if (closing_) return;
  RestoreNormalCursor();
  EnableStackCommands();
  mnuChangeTopic_->setEnabled(app_.CurrentTopic != 0);
}

void frmMain::EnableStackCommands() {
  // Decided by the text shown in the list, not by CurrentStack, so the list entry must be up to
  // date before this runs. Create, Delete and Load are left untouched.
  const bool current = StackIsCurrent();
  for (QAction* a :
       {mnuPrint_, mnuEdit_, mnuRemove_, mnuRunItem_[0], mnuRunItem_[1], mnuRunItem_[2]})
    a->setEnabled(current);
  for (SSRibbon* b : {ssrPrint_, ssrEdit_, ssrUnLoad_, ssrAction_[0], ssrAction_[1], ssrAction_[2],
                      ssrAction_[3]})
    b->setEnabled(current);
}

void frmMain::KeepCurrentStackInTable() {
  // The selection is limited to the table: position 4 with three entries becomes 2, and -1 becomes
  // 0. For an empty table `highest` is -1; raising the upper bound to 0 keeps it from falling
  // below the lower one, which std::clamp does not allow.
  const int highest = static_cast<int>(app_.Stacks.size()) - 1;
  app_.CurrentStack =
      static_cast<qint16>(std::clamp(cboStacks_->currentIndex(), 0, std::max(highest, 0)));
}

void frmMain::ListNewStack(bool reloadTopic) {
  // The first stack takes over entry 0 instead of being appended. The selected index does not
  // change, so SelectListEntry could find nothing to do; the slot is called directly.
  if (app_.LastStack < 1) {
    cboStacks_->setItemText(0, app_.Stacks[0].TrimmedName());
    cboStacks_Click();
    return;
  }
  // LastStack must already count the new entry. With three items listed and LastStack at 3, the
  // new item lands at index 3, matching its place in the table.
  cboStacks_->addItem(app_.Stacks[app_.LastStack].TrimmedName());
  // Makes the selection below load the new stack's Topic even when it is
  // the one already shown.
  if (reloadTopic) app_.CurrentTopic = -1;
  SelectListEntry(cboStacks_->count() - 1);
}

void frmMain::ShowStackNames() {
  // Covers only the positions that both the list and the table have, so neither is read past its
  // end when their lengths differ.
  const int count = std::min(cboStacks_->count(), static_cast<int>(app_.Stacks.size()));
  for (int i = 0; i < count; ++i)
    cboStacks_->setItemText(i, app_.Stacks[static_cast<size_t>(i)].TrimmedName());
}

/*
 * Searches the current stack's cards for a text, with a choice of sides and of case. ShowOver
 * clears the last hit and runs the window modally; the show event refreshes font, key menus and
 * title, and OK searches, keeps the card number in foundCard_ and closes. The opener reads that
 * number afterwards. The controls keep their state while the window is hidden, so FindText can be
 * called then for the next hit.
 */
#include "authoring/frmFind.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "authoring/FocusWatch.h"
#include "core/StackTable.h"
#include "settings/TopicSettings.h"
#include "ui/CardFont.h"
#include "ui/CardTextBox.h"
#include "ui/Controls.h"
#include "ui/HelpContexts.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// At 96 pixels to the inch 300 twips are 20 pixels, so in SetFindFont the font's height plus 8
// takes over for fonts taller than 12 pixels.
constexpr int kBoxHeightTwips = 300;
constexpr int kBoxWidthTwips = 4200;

}  // namespace

frmFind::frmFind(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName(QStringLiteral("frmFind"));
  BuildControls();
  // BuildControls has to run first, as it fills keyMenus_. The headings stay disabled until the
  // text box gets the focus.
  EnableKeyHeadings(keyMenus_, false, false);
}

void frmFind::BuildControls() {
  menuBar_ = Named(new QMenuBar(this), QStringLiteral("menuBar"));
  QMenuBar* menuBar = menuBar_;
  menuBar->installEventFilter(this);
  keyMenus_ = CreateKeyMenus(app_, *this, *menuBar);
  connect(AddMenuItem(*menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help")),
          &QAction::triggered, this, &frmFind::mnuHelp_Click);

  SSPanel* sspFind = NewPanel(this, QStringLiteral("sspFind"));
  txtFind_ =
      Named(new CardLineEdit(app_, 0, AssignedKeys::Typed, sspFind), QStringLiteral("txtFind"));
  auto* watch = new FocusWatch(*txtFind_);
  connect(watch, &FocusWatch::GotFocus, this, [this] { ShowKeyHeadings(true); });
  connect(watch, &FocusWatch::LostFocus, this, [this] { ShowKeyHeadings(false); });
  txtFind_->setFont(CardFont(app_, kDefaultFontName, kDefaultFontSize));
  txtFind_->setMinimumWidth(TwipsToPixels(kBoxWidthTwips));
  auto* findLayout = new QHBoxLayout(sspFind);
  findLayout->addWidget(
      NewBuddyLabel(sspFind, QStringLiteral("lblFind"), QStringLiteral("Find &What:"), txtFind_));
  findLayout->addWidget(txtFind_, 1);

  SSPanel* sspCase = NewPanel(this, QStringLiteral("sspCase"));
  sscCase_ =
      Named(new SSCheck(QStringLiteral("  &Case Sensitive"), sspCase), QStringLiteral("sscCase"));
  auto* caseLayout = new QHBoxLayout(sspCase);
  caseLayout->addWidget(sscCase_);

  SSPanel* sspSides = NewPanel(this, QStringLiteral("sspSides"));
  sscFront_ =
      Named(new SSCheck(QStringLiteral("  &Front of Card"), sspSides), QStringLiteral("sscFront"));
  sscBack_ =
      Named(new SSCheck(QStringLiteral("  &Back of Card"), sspSides), QStringLiteral("sscBack"));
  // Ticked before the signals are connected, so sscSide_Click does not run while the window is
  // being built.
  sscFront_->setChecked(true);
  sscBack_->setChecked(true);
  for (SSCheck* side : {sscFront_, sscBack_}) side->setShortcut(QKeySequence());  // see eventFilter
  // Any change of a box, by click, key or a screen reader's toggle, keeps one ticked.
  connect(sscFront_, &QAbstractButton::toggled, this, [this] { sscSide_Click(true); });
  connect(sscBack_, &QAbstractButton::toggled, this, [this] { sscSide_Click(false); });
  auto* sidesLayout = new QVBoxLayout(sspSides);
  sidesLayout->addWidget(sscFront_);
  sidesLayout->addWidget(sscBack_);

  auto* options = new QHBoxLayout;
  options->addWidget(sspCase, 1);
  options->addWidget(sspSides, 1);

  cmdOK_ = NewButton(nullptr, QStringLiteral("cmdOK"), QStringLiteral("OK"), true);
  connect(cmdOK_, &QPushButton::clicked, this, &frmFind::cmdOK_Click);
  cmdCanc_ = NewButton(nullptr, QStringLiteral("cmdCanc"), QStringLiteral("Cancel"));
  connect(cmdCanc_, &QPushButton::clicked, this, &frmFind::cmdCanc_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addWidget(sspFind);
  layout->addLayout(options);
  layout->addWidget(ButtonPanel(this, {cmdOK_, cmdCanc_}));
  // The layout holds the window at its size hint, so the window follows when SetFindFont makes the
  // text box higher or lower.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(txtFind_, sscCase_);
  setTabOrder(sscCase_, sscFront_);
  setTabOrder(sscFront_, sscBack_);
  setTabOrder(sscBack_, cmdOK_);
  setTabOrder(cmdOK_, cmdCanc_);
  lastFontPair_.clear();
}

void frmFind::ShowOver(QWidget& opener) {
  // Stacked over the window that asked, though it outlives that window.
  foundCard_ = 0;
  // Asking for the id creates the native window; before the first showing windowHandle() would
  // otherwise be null and no transient parent could be set.
  winId();
  if (windowHandle() != nullptr && opener.window()->windowHandle() != nullptr)
    windowHandle()->setTransientParent(opener.window()->windowHandle());
  ShowModal(app_, *this);
  // The opener can be destroyed before this window, so the link to it ends with the showing.
  if (windowHandle() != nullptr) windowHandle()->setTransientParent(nullptr);
}

void frmFind::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Size and place are set once, so a later showing does not undo a move by the user.
  if (firstShowing_) {
    firstShowing_ = false;
    adjustSize();
    PlaceOnScreen(*this);
  }
  Prepare();
}

void frmFind::Prepare() {
  SetFindFont();
  const QString fonts = app_.FrontFontName + app_.BackFontName;
  // The menus are rebuilt only when fonts or keys differ from those last loaded; lastKeyCount_
  // starts at -1, which no count of keys equals, so the first showing loads them.
  if (fonts != lastFontPair_ || app_.KeyCount != lastKeyCount_ || app_.KeyList != lastKeyList_) {
    LoadKeyMenus(app_, keyMenus_);
    lastFontPair_ = fonts;
    lastKeyList_ = app_.KeyList;
    lastKeyCount_ = app_.KeyCount;
  }
  txtFind_->selectAll();
  txtFind_->setFocus(Qt::OtherFocusReason);
  setWindowTitle(QStringLiteral("Finder - Using ") + CurrentRecord(app_).TrimmedName());
  // The edit window holds a busy cursor while it calls ShowOver; the user needs the normal one
  // here.
  RestoreNormalCursor();
}

void frmFind::SetFindFont() {
  const authoring::FontChoice chosen =
      authoring::FindBoxFont(app_, sscFront_->isChecked(), sscBack_->isChecked());
  // The name decides: the same font in another size leaves the box as it is.
  if (txtFind_->property("fontName").toString() == chosen.name) return;
  txtFind_->setProperty("fontName", chosen.name);
  QFont font = CardFont(app_, chosen.name, chosen.size);
  font.setItalic(false);
  font.setBold(false);
  txtFind_->setFont(font);
  // A fifth of an inch, or what a larger font needs to be read whole.
  txtFind_->setFixedHeight(
      std::max(TwipsToPixels(kBoxHeightTwips), QFontMetrics(font).height() + 8));
}

authoring::FindRequest frmFind::Request() const {
  return {txtFind_->text(), sscCase_->isChecked(), sscFront_->isChecked(), sscBack_->isChecked()};
}

// After a miss the start card comes back: from 0 that is 0, which tells the edit window there is
// no hit, and from 7 it is 7, so Find Next stays on that card.
qint16 frmFind::FindText(qint16 FoundCard) {
  const qint16 found = authoring::FindNextCard(CurrentRecord(app_), Request(), FoundCard);
  if (found > 0) return found;
  MsgBox(app_, QStringLiteral("Text Not Found"), MsgButtons::OK, MsgIcon::Exclamation);
  return FoundCard;
}

void frmFind::cmdOK_Click() {
  // An empty text leaves the window open. Otherwise it closes even after a miss, so the opener
  // must go by FoundCard(), not by the dialog's result.
  if (txtFind_->text().isEmpty()) return;
  foundCard_ = FindText(foundCard_);
  done(QDialog::Accepted);
}

void frmFind::cmdCanc_Click() { done(QDialog::Rejected); }

// The box just changed is the one ticked again: with Back clear, clearing Front sets Front once
// more. That setChecked emits toggled and re-enters this slot, where the test then fails, so it
// goes no deeper.
void frmFind::sscSide_Click(bool front) {
  // At least one side is always searched.
  if (!sscFront_->isChecked() && !sscBack_->isChecked())
    (front ? sscFront_ : sscBack_)->setChecked(true);
  SetFindFont();
}

void frmFind::mnuHelp_Click() { ShowHelp(app_, HelpContext::Find); }

// The ticks are read when the focus changes, so a side cleared elsewhere has its heading disabled
// once the text box is entered again.
void frmFind::ShowKeyHeadings(bool boxHasFocus) {
  EnableKeyHeadings(keyMenus_, boxHasFocus && sscFront_->isChecked(),
                    boxHasFocus && sscBack_->isChecked());
}

bool frmFind::eventFilter(QObject* watched, QEvent* event) {
  // Alt+F and Alt+B open the key menus while they are enabled (a menu's
  // access key wins over a control's) and tick the side check boxes
  // otherwise. The menu bar alone owns the two keys, so they are never
  // ambiguous.
  if (watched == menuBar_ && event->type() == QEvent::Shortcut) {
    const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
    for (const auto& [menu, box] :
         {std::pair{keyMenus_.front, sscFront_}, std::pair{keyMenus_.back, sscBack_}}) {
      if (key != QKeySequence::mnemonic(menu->title()) || menu->menuAction()->isEnabled()) continue;
      box->setFocus(Qt::ShortcutFocusReason);
      // A simulated click goes through toggled like a real one, so sscSide_Click still keeps one
      // side ticked.
      box->animateClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmFind::keyPressEvent(QKeyEvent* event) {
  // Plain Esc takes the Cancel button's path, leaving foundCard_ at the 0 set by ShowOver.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cmdCanc_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

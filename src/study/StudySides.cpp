// The asked side: the side options, turning the card around, and the
// Speller's key menus, which follow the side being answered.
#include <QMenu>
#include <QPushButton>

#include "platform/Picture.h"
#include "settings/TopicSettings.h"
#include "study/frmStepper.h"

void frmStepper::ShowDirection() {
  EnableSideChoice(false);
  ShowCardCount();
  const bool front = state_.AskSide == Side::Front;
  c_.sspTop->setCaption(front ? QStringLiteral("Front") : QStringLiteral("Back"));
  AnswerPanel()->setCaption(front ? QStringLiteral("Back") : QStringLiteral("Front"));
  (front ? c_.ssoFront : c_.ssoBack)->setChecked(true);
  // The answer box takes the answered side's assignments.
  c_.txtSpell->SetKeySide(front ? Side::Back : Side::Front);
  // Tab enters the pair at the option that is on, as after a click on one;
  // Qt settles that only when an option takes the focus.
  for (SSOption* option : {c_.ssoFront, c_.ssoBack}) {
    const int policy = option->focusPolicy();
    option->setFocusPolicy(static_cast<Qt::FocusPolicy>(
        option->isChecked() ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
  }
  EnableSideChoice(true);
}

void frmStepper::ssoFront_Click() { SideOptionClick(Side::Front); }
void frmStepper::ssoBack_Click() { SideOptionClick(Side::Back); }

void frmStepper::SideOptionClick(Side side) {
  if (!(side == Side::Front ? c_.ssoFront : c_.ssoBack)->isEnabled()) return;
  // Clicking the side already asked sets its fonts but must not turn the card.
  const bool turnCard = session_.AskSideChosen(side);
  ShowDirection();
  SwapSides(side, turnCard);
  c_.cmdNext->setFocus();
}

void frmStepper::EnableSideChoice(bool enable) {
  c_.cmdRedo->setEnabled(enable);
  c_.ssoFront->setEnabled(enable);
  c_.ssoBack->setEnabled(enable);
}

void frmStepper::SwapSides(Side asked, bool turnCard) {
  if (turnCard) {
    const QString top = c_.lblTop->caption();
    c_.lblTop->setCaption(c_.lblBottom->caption());
    c_.lblBottom->setCaption(top);

    // The session has swapped the sides' references already.
    const bool askedSound = c_.ssrSound[0]->isEnabled();
    c_.ssrSound[0]->setEnabled(c_.ssrSound[1]->isEnabled());
    c_.ssrSound[1]->setEnabled(askedSound);

    // A side without a picture empties the box; one whose file is missing
    // leaves the box as it was.
    if (!app_.HidePicture) {
      if (state_.QuestionPicture.isEmpty()) {
        c_.picTop->clearPicture();
      } else if (FileExists(state_.QuestionPicture)) {
        c_.picTop->setPicture(LoadPicture(state_.QuestionPicture));
      }
    }
  }

  const bool frontAsked = asked == Side::Front;
  const QString& askedName = frontAsked ? fonts_.FrontFont : fonts_.BackFont;
  const float askedSize = frontAsked ? fonts_.FrontSize : fonts_.BackSize;
  const QString& answerName = frontAsked ? fonts_.BackFont : fonts_.FrontFont;
  const float answerSize = frontAsked ? fonts_.BackSize : fonts_.FrontSize;
  c_.lblTop->setFont(CardFont(app_, askedName, askedSize + 5));
  c_.lblBottom->setFont(CardFont(app_, answerName, answerSize + 5));
  const QFont answerFont = CardFont(app_, answerName, answerSize);
  c_.txtSpell->setFont(answerFont);
  c_.lblSpellAnswer->setFont(answerFont);
  for (CardLabel* choice : c_.lblChoice) choice->setFont(answerFont);
}

// The Speller's key menus -----------------------------------------------------

// Listed by this window's fonts, which stay those it opened with when the
// current Topic changes.
void frmStepper::BuildKeyMenus() {
  WithOwnFont(Side::Front,
              [this] { WithOwnFont(Side::Back, [this] { LoadKeyMenus(app_, keyMenus_); }); });
}

void frmStepper::KeysChanged() {
  if (open_ && state_.StudyMode == StudyKind::Speller) BuildKeyMenus();
}

void frmStepper::txtSpell_GotFocus() {
  // The answered side's heading: the back while the front is asked.
  const bool frontAsked = c_.ssoFront->isChecked();
  EnableKeyHeadings(keyMenus_, !frontAsked, frontAsked);
}

void frmStepper::txtSpell_LostFocus() { EnableKeyHeadings(keyMenus_, false, false); }

void frmStepper::mnuFKeysHead_Click() { KeyHeadingClick(Side::Front); }
void frmStepper::mnuBKeysHead_Click() { KeyHeadingClick(Side::Back); }

void frmStepper::KeyHeadingClick(Side side) {
  const QString& font = side == Side::Front ? fonts_.FrontFont : fonts_.BackFont;
  if (font == kDefaultFontName || app_.KeyCount < 1) return;
  WithOwnFont(side, [this, side] { KeyMenuHeadingClick(app_, side); });
}

void frmStepper::MoreKeysClick(Side side) {
  WithOwnFont(side, [this, side] { SendSpecialKey(app_, 0, side); });
}

// The Keys window and the chart show the characters in the current Topic's
// font: lend it this window's for the side.
void frmStepper::WithOwnFont(Side side, const std::function<void()>& act) {
  QString& shared = side == Side::Front ? app_.FrontFontName : app_.BackFontName;
  const QString remembered = shared;
  shared = side == Side::Front ? fonts_.FrontFont : fonts_.BackFont;
  act();
  shared = remembered;
}

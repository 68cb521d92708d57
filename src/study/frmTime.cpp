/*
 * Lets the user set the flash time and what a card presents, and writes the choices into the
 * shared AppState. The constructor builds and connects the controls, then Form_Load fills them
 * from AppState. A fixed time is stored as soon as its option is turned on, while a typed time and
 * the three check boxes wait for cmdOK_Click. OK and Cancel both end in done, and the opener
 * learns from TimerDialogOK which it was.
 */
#include "study/frmTime.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "study/FlashTimeRules.h"
#include "ui/Controls.h"
#include "ui/HelpContexts.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

frmTime::frmTime(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName(QStringLiteral("frmTime"));
  // The order matters: Form_Load uses the control pointers set here, and checking an option there
  // already runs the slots connected here.
  BuildControls();
  Form_Load();
}

void frmTime::BuildControls() {
  auto* menuBar = Named(new QMenuBar(this), "menuBar");
  QAction* mnuHelp = AddMenuItem(*menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  connect(mnuHelp, &QAction::triggered, this, &frmTime::mnuHelp_Click);

  // The flash time: five options in one box, so that they exclude each other.
  auto* Picture1 = Named(new QFrame(this), "Picture1");
  Picture1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  auto* Label1 = Named(new QLabel(QStringLiteral("Flash Time"), Picture1), "Label1");
  oNone = Named(new QRadioButton(QStringLiteral(" &None"), Picture1), "oNone");
  o250msecs = Named(new QRadioButton(QStringLiteral(" 0.&25 Seconds"), Picture1), "o250msecs");
  o500msecs = Named(new QRadioButton(QStringLiteral(" 0.&50 Seconds"), Picture1), "o500msecs");
  o1000msecs = Named(new QRadioButton(QStringLiteral(" &1 Second"), Picture1), "o1000msecs");
  oOther = Named(new QRadioButton(QStringLiteral(" &Other ->"), Picture1), "oOther");
  txtOther = Named(new QLineEdit(QStringLiteral("0"), Picture1), "txtOther");
  // Form_Load or oOther_Click enables the box. Choosing a fixed option later does not grey it
  // again, which is why a press in it must be able to choose Other.
  txtOther->setEnabled(false);
  // The option beside it is its label.
  txtOther->setAccessibleName(QStringLiteral("Other"));
  txtOther->setMaximumWidth(txtOther->fontMetrics().horizontalAdvance(QStringLiteral("000.0000")) +
                            12);
  // QLineEdit has no clicked signal, so eventFilter watches for the mouse press instead.
  txtOther->installEventFilter(this);
  auto* Label2 = Named(new QLabel(QStringLiteral("s"), Picture1), "Label2");

  auto* timeGrid = new QGridLayout(Picture1);
  timeGrid->addWidget(Label1, 0, 0, 1, 3);
  timeGrid->addWidget(oNone, 1, 0, 1, 3);
  timeGrid->addWidget(o250msecs, 2, 0, 1, 3);
  timeGrid->addWidget(o500msecs, 3, 0, 1, 3);
  timeGrid->addWidget(o1000msecs, 4, 0, 1, 3);
  timeGrid->addWidget(oOther, 5, 0);
  timeGrid->addWidget(txtOther, 5, 1);
  timeGrid->addWidget(Label2, 5, 2);
  timeGrid->setColumnStretch(2, 1);

  // What a card presents, in a box like the flash time's: side by side the
  // two fill the width of the button panel below them.
  auto* showFrame = Named(new QFrame(this), "showFrame");
  showFrame->setFrameStyle(Picture1->frameStyle());
  DisplayWord = Named(new QCheckBox(QStringLiteral(" &Display Word"), showFrame), "DisplayWord");
  PlaySound = Named(new QCheckBox(QStringLiteral(" &Play Sound"), showFrame), "PlaySound");
  ShowPicture = Named(new QCheckBox(QStringLiteral(" &Show Picture"), showFrame), "ShowPicture");
  auto* showColumn = new QVBoxLayout(showFrame);
  showColumn->addStretch(1);
  showColumn->addWidget(DisplayWord);
  showColumn->addWidget(PlaySound);
  showColumn->addWidget(ShowPicture);
  showColumn->addStretch(1);

  auto* cmdOK = Named(new QPushButton(QStringLiteral("O&K")), "cmdOK");
  auto* cmdCanc = Named(new QPushButton(QStringLiteral("&Cancel")), "cmdCanc");
  cmdOK->setDefault(true);
  SSPanel* sspButtons = ButtonPanel(this, {cmdOK, cmdCanc});

  auto* settingsRow = new QHBoxLayout;
  settingsRow->addWidget(Picture1);
  settingsRow->addWidget(showFrame, 1);
  auto* page = new QVBoxLayout(this);
  page->setMenuBar(menuBar);
  page->addLayout(settingsRow);
  page->addWidget(sspButtons);
  // Ties the dialog to the size its layout asks for, so the user cannot resize it.
  page->setSizeConstraint(QLayout::SetFixedSize);

  // Moving from one option to another sends toggled twice, with false from the old and true from
  // the new. Only the true one may store a time.
  connect(oNone, &QRadioButton::toggled, this, [this](bool on) {
    if (on) FixedOption_Click(0);
  });
  connect(o250msecs, &QRadioButton::toggled, this, [this](bool on) {
    if (on) FixedOption_Click(250);
  });
  connect(o500msecs, &QRadioButton::toggled, this, [this](bool on) {
    if (on) FixedOption_Click(500);
  });
  connect(o1000msecs, &QRadioButton::toggled, this, [this](bool on) {
    if (on) FixedOption_Click(1000);
  });
  connect(oOther, &QRadioButton::toggled, this, [this](bool on) {
    if (on) oOther_Click();
  });
  // A click on Other when it is already chosen changes nothing, so Qt sends no
  // toggled: the click itself must move the focus into the box.
  connect(oOther, &QRadioButton::clicked, this, &frmTime::oOther_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmTime::cmdOK_Click);
  connect(cmdCanc, &QPushButton::clicked, this, &frmTime::cmdCanc_Click);
}

void frmTime::Form_Load() {
  // Only oOther_Click looks at this flag. It keeps the focus on the option button, not in the text
  // box, when the dialog opens with Other chosen.
  Loading = true;
  setWindowTitle(QStringLiteral("Set Timer"));
  PlaceOnScreen(*this);
  timerDialogOK_ = false;
  RestoreNormalCursor();

  // AppState holds the opposite of what the boxes show: HideWord true means Display Word is
  // unchecked.
  DisplayWord->setChecked(!app_.HideWord);
  PlaySound->setChecked(!app_.MuteSound);
  ShowPicture->setChecked(!app_.HidePicture);

  // Other is the fallback for a time without a button of its own: 750 reaches the default branch,
  // which fills and enables the box itself because oOther_Click returns early while loading.
  QRadioButton* selected = oOther;
  switch (app_.FlashTime) {
    case 0: selected = oNone; break;
    case 250: selected = o250msecs; break;
    case 500: selected = o500msecs; break;
    case 1000: selected = o1000msecs; break;
    default:
      txtOther->setText(FlashTimeText(app_.FlashTime));
      txtOther->setEnabled(true);
      break;
  }
  // For a fixed time this runs FixedOption_Click, which only writes back the value just read, such
  // as 250 over 250.
  selected->setChecked(true);
  selected->setFocus();
  Loading = false;
}

void frmTime::FixedOption_Click(int milliseconds) {
  app_.FlashTime = static_cast<qint16>(milliseconds);
}

// The first click on Other gets here twice, through toggled and then clicked; the second run just
// repeats the same steps.
void frmTime::oOther_Click() {
  if (Loading) return;
  txtOther->setEnabled(true);
  txtOther->setFocus();
  txtOther->selectAll();
}

// Checking Other sends toggled, and so oOther_Click does the rest.
void frmTime::txtOther_Click() {
  if (!oOther->isChecked()) oOther->setChecked(true);
}

bool frmTime::eventFilter(QObject* watched, QEvent* event) {
  // A greyed box takes no clicks: it chooses Other only once it is enabled.
  if (watched == txtOther && event->type() == QEvent::MouseButtonPress && txtOther->isEnabled())
    txtOther_Click();
  // The press is passed on, so the box still receives it after Other has been chosen.
  return QDialog::eventFilter(watched, event);
}

void frmTime::cmdOK_Click() {
  // Stays empty when a fixed option is chosen, since FixedOption_Click has stored that time
  // already.
  std::optional<int> other;
  if (oOther->isChecked()) {
    other = ReadFlashTime(txtOther->text());
    // Checked before anything is stored: a refused time leaves the dialog open, the check box
    // settings in AppState as they were and the text selected for retyping.
    if (!other) {
      MsgBox(app_, QStringLiteral("The Flash Time cannot be longer than 32.767 Seconds."),
             MsgButtons::OK, MsgIcon::Exclamation);
      txtOther->setFocus();
      txtOther->selectAll();
      return;
    }
  }
  app_.HideWord = !DisplayWord->isChecked();
  app_.MuteSound = !PlaySound->isChecked();
  app_.HidePicture = !ShowPicture->isChecked();
  // The limit named in the message, 32.767 seconds, is 32767 milliseconds, the largest value a
  // qint16 can hold.
  if (other) app_.FlashTime = static_cast<qint16>(*other);
  // Set nowhere else; Form_Load clears it, so closing in any other way leaves it false.
  timerDialogOK_ = true;
  accept();
}

void frmTime::cmdCanc_Click() { reject(); }

void frmTime::mnuHelp_Click() { ShowHelp(app_, HelpContext::Timer); }

// accept, reject and the Escape key all come through here, so the pointer needs changing in this
// one place.
void frmTime::done(int result) {
  ShowBusyCursor();
  QDialog::done(result);
}

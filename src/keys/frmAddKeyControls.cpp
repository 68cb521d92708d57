// The controls of the key assignment dialog.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "keys/CandidateList.h"
#include "keys/KeyRows.h"
#include "keys/frmAddKey.h"
#include "platform/Codepage.h"
#include "ui/Controls.h"
#include "ui/Window.h"

namespace {

// A twip is 1/1440 inch, so this is 5/6 of an inch, or 80 pixels at 96 dpi.
constexpr int kCandidateListTwips = 1200;

}  // namespace

// Creates the controls, connects them to the handlers and lays them out; the contents come later
// from Form_Load. The two panel builders must have run before the Enter rule and the tab order,
// since they create `cmdMore_`, `lstAddKey_` and `cboControlKey_`.
void frmAddKey::BuildControls() {
  auto* menuBar = Named(new QMenuBar(this), "menuBar");
  QAction* mnuHelp = AddMenuItem(*menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  connect(mnuHelp, &QAction::triggered, this, &frmAddKey::mnuHelp_Click);

  // The same row count as ShowState's loop, so that each row of the editor has a pair of labels.
  rows_ = new AssignmentRows(app_, KeyAssignmentEditor::kRows, this);
  connect(rows_, &AssignmentRows::RowClicked, this, &frmAddKey::lblCol_Click);
  connect(rows_, &AssignmentRows::Scrolled, this, &frmAddKey::vsbBar_Change);
  connect(rows_, &AssignmentRows::BarFocused, this, &frmAddKey::vsbBar_GotFocus);
  connect(rows_, &AssignmentRows::BarEnter, this, &frmAddKey::vsbBar_Enter);
  // The list has one direction only, so the sideways step is dropped.
  connect(rows_, &FocusPanel::Arrow, this, [this](int, int dy) { ArrowKey(dy); });

  SSPanel* sspSides = NewPanel(this, QStringLiteral("sspSides"));
  sscFront_ = Named(new SSCheck(QStringLiteral("Front"), sspSides), "sscFront");
  sscBack_ = Named(new SSCheck(QStringLiteral("Back"), sspSides), "sscBack");
  auto* sides = new QHBoxLayout(sspSides);
  sides->addWidget(sscFront_);
  sides->addWidget(sscBack_);
  // Any change of a box, by click, key or a screen reader's toggle, keeps one ticked.
  connect(sscFront_, &QAbstractButton::toggled, this, &frmAddKey::sscFront_Click);
  connect(sscBack_, &QAbstractButton::toggled, this, &frmAddKey::sscBack_Click);

  cmdAction_ = NewButton(this, QStringLiteral("cmdAction"), kActionNone);
  cmdCancel_ = NewButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
  cmdDone_ = NewButton(this, QStringLiteral("cmdDone"), QStringLiteral("Done"));
  // The longest caption: "DELETE - 0233 = [F] Shift+Ctrl+Alt+Num 0".
  cmdAction_->setMinimumWidth(cmdAction_->fontMetrics().horizontalAdvance(
                                  QStringLiteral("DELETE - 0233 = [F] Shift+Ctrl+Alt+Num 0")) +
                              24);
  connect(cmdAction_, &QPushButton::clicked, this, &frmAddKey::cmdAction_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmAddKey::cmdCancel_Click);
  connect(cmdDone_, &QPushButton::clicked, this, &frmAddKey::cmdDone_Click);
  SSPanel* sspButtons = ButtonPanel(this, {cmdAction_, cmdCancel_, cmdDone_});

  auto* choose = new QVBoxLayout;
  choose->addWidget(sspSides);
  choose->addWidget(BuildAddKeyPanel());
  choose->addWidget(BuildControlKeyPanel());
  choose->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(rows_);
  body->addLayout(choose);
  auto* page = new QVBoxLayout(this);
  page->setMenuBar(menuBar);
  page->addLayout(body);
  page->addWidget(sspButtons);
  // The window keeps to its layout's size hint, so a wider button caption would widen the whole
  // window. The minimum width given to `cmdAction_` above prevents that as the caption changes
  // with the pending action.
  page->setSizeConstraint(QLayout::SetFixedSize);

  // No default button: Enter in the lists or the combination box would
  // otherwise press the first button after them, More..., and open the chart.
  EnterPressesOnlyFocusedButton({cmdMore_, cmdAction_, cmdCancel_, cmdDone_});

  // setTabOrder links two widgets at a time, so each call has to start with the widget the call
  // before ended on. A new control needs a link on both sides.
  setTabOrder(rows_, rows_->Bar());
  setTabOrder(rows_->Bar(), sscFront_);
  setTabOrder(sscFront_, sscBack_);
  setTabOrder(sscBack_, lstAddKey_);
  setTabOrder(lstAddKey_, cmdMore_);
  setTabOrder(cmdMore_, cboControlKey_);
  setTabOrder(cboControlKey_, cmdAction_);
  setTabOrder(cmdAction_, cmdCancel_);
  setTabOrder(cmdCancel_, cmdDone_);
}

// Builds the candidate list with the code display and the More... button beside it, and returns
// the panel for BuildControls to place.
SSPanel* frmAddKey::BuildAddKeyPanel() {
  sspAddKey_ = NewPanel(this, QStringLiteral("sspAddKey"), SSPanel::Bevel::Raised,
                        QStringLiteral("Add Key:"));
  sspAddKey_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  lstAddKey_ = Named(new CandidateList(sspAddKey_), "lstAddKey");
  NameAfterPanel(*lstAddKey_, *sspAddKey_);
  // The text shown may differ from the character itself, so the code is kept as item data.
  // lstAddKey_Click and SelectCandidate go by that number and never read the text back. The list
  // owns the items.
  for (int code : CandidateCodes()) {
    auto* item = new QListWidgetItem(VisibleCharacter(codepage::CodeChar(code)), lstAddKey_);
    item->setData(Qt::UserRole, code);
    item->setTextAlignment(Qt::AlignCenter);
  }
  lstAddKey_->FitRows();
  lstAddKey_->setFixedHeight(TwipsToPixels(kCandidateListTwips));
  // Taken from the font the list has at this point, before Form_Load gives it the candidate font:
  // a line height of 16 pixels makes it 64 wide.
  lstAddKey_->setFixedWidth(lstAddKey_->fontMetrics().height() * 4);
  lstAddKey_->installEventFilter(this);
  // Two signals for one handler: itemSelectionChanged covers the keyboard, itemClicked covers a
  // click on the item that is already selected. One click can therefore call it twice.
  connect(lstAddKey_, &QListWidget::itemSelectionChanged, this, &frmAddKey::lstAddKey_Click);
  connect(lstAddKey_, &QListWidget::itemClicked, this, &frmAddKey::lstAddKey_Click);
  connect(lstAddKey_, &QListWidget::itemDoubleClicked, this, &frmAddKey::lstAddKey_DblClick);

  sspAscCode_ = NewPanel(sspAddKey_, QStringLiteral("sspAscCode"), SSPanel::Bevel::Inset);
  // Room for five digits, so that the panel holds its size while codes come and go.
  sspAscCode_->setMinimumSize(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12,
                              fontMetrics().height() + 10);
  cmdMore_ = NewButton(sspAddKey_, QStringLiteral("cmdMore"), QStringLiteral("More..."));
  connect(cmdMore_, &QPushButton::clicked, this, &frmAddKey::cmdMore_Click);

  auto* code = new QVBoxLayout;
  code->addWidget(sspAscCode_);
  code->addStretch(1);
  code->addWidget(cmdMore_);
  auto* panel = new QHBoxLayout(sspAddKey_);
  // The top margin leaves one text line for the panel's own caption, which sits at the top left:
  // with a 16 pixel line it is 22.
  panel->setContentsMargins(6, fontMetrics().height() + 6, 6, 6);
  panel->addWidget(lstAddKey_);
  panel->addLayout(code);
  return sspAddKey_;
}

// Builds the combination box inside an inset outline and returns the panel around it. ShowState
// enables or disables both panel and box as the editor says.
SSPanel* frmAddKey::BuildControlKeyPanel() {
  sspControlKey_ = NewPanel(this, QStringLiteral("sspControlKey"), SSPanel::Bevel::Raised,
                            QStringLiteral("Control Keys:"));
  sspControlKey_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  SSPanel* outline =
      NewPanel(sspControlKey_, QStringLiteral("sspControlOutline"), SSPanel::Bevel::Inset);
  QPalette window = outline->palette();
  window.setColor(QPalette::Window, QColor::fromRgb(app_.ColorWindow & 0xFFFFFFu));
  outline->setPalette(window);
  // A plain child widget does not paint its Window colour by itself; without this the colour set
  // above would not show.
  outline->setAutoFillBackground(true);

  cboControlKey_ = Named(new QComboBox(outline), "cboControlKey");
  // The combination is chosen from the list or pressed; typed text is not one.
  cboControlKey_->setEditable(true);
  // The line edit exists only once the box is editable, so this has to follow setEditable.
  // Read-only stops typing but still lets ShowState put in a pressed combination that is not among
  // the choices.
  cboControlKey_->lineEdit()->setReadOnly(true);
  cboControlKey_->setInsertPolicy(QComboBox::NoInsert);
  cboControlKey_->addItems(CombinationChoices());
  // The text has 20 characters, so the box is made wide enough for 21.
  cboControlKey_->setMinimumContentsLength(
      static_cast<int>(QStringLiteral("Shift+Ctrl+Alt+Num 0").size()) + 1);
  NameAfterPanel(*cboControlKey_, *sspControlKey_);
  cboControlKey_->installEventFilter(this);
  // The line edit covers the text part of the box and receives the mouse there, so a filter on the
  // box alone would miss a double click on the text.
  cboControlKey_->lineEdit()->installEventFilter(this);
  // `activated` reports the user's choices only; the index ShowState sets does not come back as
  // one.
  connect(cboControlKey_, &QComboBox::activated, this, &frmAddKey::cboControlKey_Click);

  auto* inner = new QHBoxLayout(outline);
  inner->setContentsMargins(3, 3, 3, 3);
  inner->addWidget(cboControlKey_);
  auto* panel = new QHBoxLayout(sspControlKey_);
  panel->setContentsMargins(6, fontMetrics().height() + 6, 6, 6);
  panel->addWidget(outline);
  return sspControlKey_;
}

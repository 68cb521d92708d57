// The edit window's controls, its opening, and the list: rows, scrolling,
// choosing a card, and the boxes that show it.

#include "authoring/frmEdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "authoring/CardListWidgets.h"
#include "authoring/frmFind.h"
#include "core/StackTable.h"
#include "ui/CardFont.h"
#include "ui/Controls.h"
#include "ui/EnterKey.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

using authoring::kListRows;
using authoring::MediaKind;

namespace {

constexpr int kTextLines = 3;
constexpr int kColumnWidthTwips = 3600;  // each column of the list, two and a half inches

// Reads the number as 0xRRGGBB, so 0x0000FF is blue. The top byte is ignored and the colour is
// opaque.
QColor Rgb(quint32 colour) { return QColor::fromRgb(static_cast<QRgb>(colour)); }

}  // namespace

// The finder stays in the caller's hands: a unique_ptr cannot be copied, so this window works on
// the caller's own pointer, which has to outlive it. The controls must exist before Form_Load
// fills them.
frmEdit::frmEdit(AppState& app, std::unique_ptr<frmFind>& finder, QWidget* parent)
    : QDialog(parent), app_(app), finder_(finder), list_(app) {
  setObjectName(QStringLiteral("frmEdit"));
  BuildControls();
  Form_Load();
}

frmEdit::~frmEdit() = default;

void frmEdit::BuildControls() {
  auto* menuBar = Named(new QMenuBar(this), QStringLiteral("menuBar"));
  BuildMenus(*menuBar);

  panels_ = BuildCardPanels(app_, *this, CardSideText::EnterKey::Dropped);
  for (Side side : kSides) {
    const CardSidePanel& p = panels_[side];
    connect(p.text, &CardSideText::GotFocus, this, [this, side] {
      EnableKeyHeadings(keyMenus_, side == Side::Front, side == Side::Back);
    });
    connect(p.text, &CardSideText::LostFocus, this, [this, side] { txtText_LostFocus(side); });
    // What the box shows, not the change's own text: a paste's line break is
    // cleaned by a change inside this one, which reports the raw text after it.
    connect(p.sound, &QLineEdit::textChanged, this,
            [this, side] { StoreMediaName(MediaKind::Sound, side); });
    connect(p.picture, &QLineEdit::textChanged, this,
            [this, side] { StoreMediaName(MediaKind::Picture, side); });
  }

  auto* top = new QHBoxLayout;
  top->addWidget(BuildList(), 1);
  top->addWidget(BuildCardCount(), 0, Qt::AlignTop);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addLayout(top);
  layout->addWidget(BuildButtons());
  layout->addWidget(CardPanelsRow(panels_, *this));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Reading order: the list, the boxes of the chosen card, the buttons.
  setTabOrder(sspListBox_, vsbBar_);
  setTabOrder(vsbBar_, panels_[Side::Front].text);
  QWidget* previous = panels_[Side::Back].picture;
  for (QPushButton* button : {cmdEdit_, cmdAppend_, cmdDel_, cmdEnd_, cmdCancAll_}) {
    setTabOrder(previous, button);
    previous = button;
  }
}

void frmEdit::BuildMenus(QMenuBar& menuBar) {
  keyMenus_ = CreateKeyMenus(app_, *this, menuBar);
  editMenu_ = AddEditMenu(menuBar, *this);
  auto* change = Named(new QMenu(QStringLiteral("Cha&nge"), this), QStringLiteral("mnuChange"));
  menuBar.addMenu(change);
  connect(AddMenuItem(*change, QStringLiteral("mnuTopic"), QStringLiteral("&Topic...")),
          &QAction::triggered, this, &frmEdit::mnuTopic_Click);
  connect(AddMenuItem(*change, QStringLiteral("mnuDesc"), QStringLiteral("&Description...")),
          &QAction::triggered, this, &frmEdit::mnuDesc_Click);
  change->addSeparator();
  connect(AddMenuItem(*change, QStringLiteral("mnuFind"), QStringLiteral("&Find...")),
          &QAction::triggered, this, &frmEdit::mnuFind_Click);
  mnuReFind_ = AddMenuItem(*change, QStringLiteral("mnuReFind"), QStringLiteral("Find &Next"));
  mnuReFind_->setShortcut(QKeySequence(Qt::Key_F3));
  // F3 works wherever the focus is in this window, but not while the action is disabled, as it is
  // after Form_Load.
  mnuReFind_->setShortcutContext(Qt::WindowShortcut);
  addAction(mnuReFind_);  // F3 works while the menu is closed
  connect(mnuReFind_, &QAction::triggered, this, &frmEdit::mnuReFind_Click);
  connect(AddMenuItem(menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help")),
          &QAction::triggered, this, &frmEdit::mnuHelp_Click);
}

QWidget* frmEdit::BuildList() {
  sspListBox_ = Named(new CardListBox(this), QStringLiteral("sspListBox"));
  sspListBox_->setAccessibleName(QStringLiteral("Cards"));
  connect(sspListBox_, &CardListBox::MoveBy, this, &frmEdit::MoveSelection);
  connect(sspListBox_, &CardListBox::ScrollBy, this, &frmEdit::ScrollSelection);
  connect(sspListBox_, &CardListBox::GoToEnd, this, &frmEdit::SelectEnd);
  connect(sspListBox_, &CardListBox::EnterPressed, this, &frmEdit::ListEnter);

  auto* layout = new QHBoxLayout(sspListBox_);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(0);
  for (Side side : kSides) {
    const QString column = side == Side::Front ? QStringLiteral("1") : QStringLiteral("2");
    SSPanel* panel =
        NewPanel(sspListBox_, QStringLiteral("sspCol") + column, SSPanel::Bevel::Inset);
    panel->setAutoFillBackground(true);
    // At least the designed width; when larger card fonts widen the window,
    // both columns share the room, so that the list does not come apart.
    panel->setMinimumWidth(TwipsToPixels(kColumnWidthTwips));
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(1, 1, 1, 1);
    rows->setSpacing(0);
    for (int row = 0; row < kListRows; ++row) {
      auto* label =
          Named(new CardRowLabel(panel), IndexedName(QStringLiteral("lblCol") + column, row));
      connect(label, &CardRowLabel::Clicked, this, [this, row] { lblCol_Click(row); });
      connect(label, &CardRowLabel::DoubleClicked, this,
              [this, row, side] { lblCol_DblClick(row, side); });
      lblCol_[side][row] = label;
      rows->addWidget(label);
    }
    layout->addWidget(panel, 1);
  }
  vsbBar_ = Named(new QScrollBar(Qt::Vertical, sspListBox_), QStringLiteral("vsbBar"));
  vsbBar_->setAccessibleName(QStringLiteral("Scroll the cards"));
  vsbBar_->setFocusPolicy(Qt::StrongFocus);
  vsbBar_->setSingleStep(authoring::kScrollSmallStep);
  vsbBar_->setPageStep(authoring::kScrollLargeStep);
  vsbBar_->installEventFilter(this);
  connect(vsbBar_, &QScrollBar::valueChanged, this, &frmEdit::vsbBar_Change);
  layout->addWidget(vsbBar_);
  return sspListBox_;
}

QWidget* frmEdit::BuildButtons() {
  SSPanel* sspControls = NewPanel(this, QStringLiteral("sspControls"));
  auto* buttons = new QHBoxLayout(sspControls);
  // The button is passed as a reference to the member pointer, so each call below fills in the
  // member as well as building, connecting and placing the button.
  const auto add = [&](QPushButton*& button, const char* name, const char* caption,
                       void (frmEdit::*handler)()) {
    button = NewButton(sspControls, QString::fromLatin1(name), QString::fromLatin1(caption));
    connect(button, &QPushButton::clicked, this, handler);
    buttons->addWidget(button);
  };
  add(cmdEdit_, "cmdEdit", "&Edit", &frmEdit::cmdEdit_Click);
  // Alt+E is the Edit menu's: a menu's access key wins over a button's.
  cmdEdit_->setShortcut(QKeySequence());
  add(cmdAppend_, "cmdAppend", "&Add Cards", &frmEdit::cmdAppend_Click);
  add(cmdDel_, "cmdDel", "&Delete Card", &frmEdit::cmdDel_Click);
  add(cmdEnd_, "cmdEnd", "&Save/End", &frmEdit::cmdEnd_Click);
  add(cmdCancAll_, "cmdCancAll", "&Cancel", &frmEdit::cmdCancAll_Click);
  // No default button: Enter in the list or a name box presses nothing, and
  // on a button it presses that button.
  EnterPressesOnlyFocusedButton({cmdEdit_, cmdAppend_, cmdDel_, cmdEnd_, cmdCancAll_});
  return sspControls;
}

QWidget* frmEdit::BuildCardCount() {
  SSPanel* sspCardCount = NewPanel(this, QStringLiteral("sspCardCount"), SSPanel::Bevel::Inset,
                                   QStringLiteral("Card Count"));
  sspCardCount->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  lblCardCount_ = NewLabel(sspCardCount, QStringLiteral("lblCardCount"));
  lblCardCount_->setAlignment(Qt::AlignCenter);
  lblCardCount_->setMinimumWidth(
      std::max(lblCardCount_->fontMetrics().horizontalAdvance(QStringLiteral("300/300")),
               sspCardCount->fontMetrics().horizontalAdvance(sspCardCount->caption())));
  auto* count = new QVBoxLayout(sspCardCount);
  count->setContentsMargins(8, sspCardCount->fontMetrics().height() + 6, 8, 6);
  count->addWidget(lblCardCount_);
  return sspCardCount;
}

void frmEdit::Form_Load() {
  ApplyFonts();
  for (Side side : kSides) {
    const QString column =
        side == Side::Front ? QStringLiteral("sspCol1") : QStringLiteral("sspCol2");
    auto* panel = findChild<SSPanel*>(column);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, Rgb(app_.ColorWindow));
    panel->setPalette(colours);
  }
  SetTitle();
  finished_ = false;
  EnableKeyHeadings(keyMenus_, false, false);
  mnuReFind_->setEnabled(false);
  ShowScrollBar();
  FillRows();
  LoadKeyMenus(app_, keyMenus_);
  ShowCardCount();
  ShowSelectedCard();
  sspListBox_->setFocus(Qt::OtherFocusReason);
  adjustSize();
  PlaceOnScreen(*this);
  RestoreNormalCursor();
}

void frmEdit::SetTitle() {
  setWindowTitle(QStringLiteral("Edit Cards: ") + CurrentRecord(app_).TrimmedName() +
                 QStringLiteral("  (") + app_.TopicNames.value(app_.CurrentTopic) +
                 QLatin1Char(')'));
}

void frmEdit::ApplyFonts() {
  const QFont front = CardFont(app_, app_.FrontFontName, app_.FrontFontSize);
  const QFont back = CardFont(app_, app_.BackFontName, app_.BackFontSize);
  panels_[Side::Front].text->setFont(front);
  panels_[Side::Back].text->setFont(back);
  FitCardTexts(panels_, kTextLines);
  // Both columns' rows are as tall as the taller font needs, so that a row
  // reads across.
  const int margin = lblCol_[Side::Front][0]->margin();
  const int rowHeight =
      std::max(QFontMetrics(front).height(), QFontMetrics(back).height()) + 2 * margin;
  for (Side side : kSides) {
    for (CardRowLabel* label : lblCol_[side]) {
      QFont font = side == Side::Front ? front : back;
      font.setStrikeOut(label->font().strikeOut());
      label->setFont(font);
      label->setFixedHeight(rowHeight);
    }
    auto* column = static_cast<QWidget*>(lblCol_[side][0]->parent());
    const int frame = static_cast<SSPanel*>(column)->frameWidth() + 1;
    column->setFixedHeight(kListRows * rowHeight + 2 * frame);
  }
  KeepCardWindowOnScreen(*this, panels_);
}

void frmEdit::FillRows() {
  for (int row = 0; row < kListRows; ++row) {
    const bool selected = row == list_.SelectedRow();
    const QColor background = Rgb(selected ? app_.ColorHighlight : app_.ColorWindow);
    const QColor text = Rgb(selected ? app_.ColorHighlightText : app_.ColorWindowText);
    for (Side side : kSides) {
      CardRowLabel* label = lblCol_[side][row];
      label->SetCaption(list_.Caption(row, side));
      label->SetStruck(list_.IsStruck(row));
      label->SetColours(background, text);
    }
  }
  // What a screen reader says of the list: the chosen card.
  if (list_.HasSelection()) {
    const int row = list_.SelectedRow();
    sspListBox_->setAccessibleDescription(
        QStringLiteral("Card %1: %2 / %3")
            .arg(list_.SelectedCard())
            .arg(list_.Caption(row, Side::Front), list_.Caption(row, Side::Back)) +
        (list_.IsStruck(row) ? QStringLiteral(" (to be deleted)") : QString()));
  } else {
    sspListBox_->setAccessibleDescription(QStringLiteral("No card chosen"));
  }
}

void frmEdit::ShowCardCount() {
  lblCardCount_->setText(list_.CountText());
  // A screen reader says the count itself.
  lblCardCount_->setAccessibleName(lblCardCount_->text());
}

void frmEdit::ShowScrollBar() {
  // setRange and setValue can emit valueChanged, which would run vsbBar_Change and commit and
  // scroll in the middle of an update. The blocker lifts when the method returns.
  const QSignalBlocker quiet(vsbBar_);
  // The bar's value is the number of the card in the top row, so it starts at 1, not 0.
  vsbBar_->setRange(1, list_.Maximum());
  vsbBar_->setValue(list_.Top());
  vsbBar_->setEnabled(list_.ScrollEnabled());
}

void frmEdit::ShowSelectedCard() {
  const authoring::CardEntry card = list_.ShowSelectedCard();
  if (list_.HasSelection()) {
    ShowCardCount();
    ShowEntryInPanels(panels_, card);
    for (const CardSidePanel& side : panels_) side.panel->setEnabled(true);
  } else {
    for (const CardSidePanel& side : panels_) {
      side.panel->setEnabled(false);
      side.text->clear();
      side.sound->clear();
      side.picture->clear();
    }
  }
  FillRows();
}

void frmEdit::ShowListChange() {
  // The list may have scrolled to bring the chosen card into view, so the bar follows its top row
  // before the boxes and rows are shown.
  ShowScrollBar();
  ShowSelectedCard();
}

void frmEdit::txtText_LostFocus(Side side) {
  if (list_.CommitText(side, panels_[side].text->CardText())) FillRows();
  EnableKeyHeadings(keyMenus_, false, false);
}

void frmEdit::CommitTexts() {
  bool changed = false;
  for (Side side : kSides)
    changed = list_.CommitText(side, panels_[side].text->CardText()) || changed;
  if (changed) FillRows();
}

bool frmEdit::LeaveCard() {
  CommitTexts();
  return !list_.HasSelection() || MediaNamesFit(app_, panels_);
}

void frmEdit::StoreMediaName(MediaKind kind, Side side) {
  const CardSidePanel& p = panels_[side];
  list_.StoreMediaName(kind, side, (kind == MediaKind::Sound ? p.sound : p.picture)->text());
}

void frmEdit::lblCol_Click(int row) {
  if (!list_.RowSelectable(row) || !LeaveCard()) return;
  list_.SelectRow(row);
  ShowSelectedCard();
}

void frmEdit::lblCol_DblClick(int row, Side side) {
  Q_UNUSED(row);
  if (!panels_[side].panel->isEnabled()) return;
  panels_[side].text->setFocus(Qt::MouseFocusReason);
}

void frmEdit::vsbBar_Change(int value) {
  if (value == list_.Top()) return;
  if (!LeaveCard()) {
    ShowScrollBar();  // back where the card still is
    return;
  }
  list_.ScrollTo(value);
  ShowListChange();
}

void frmEdit::MoveSelection(int step) {
  const int from = list_.HasSelection() ? list_.SelectedCard() : list_.Top() - step;
  const int card = list_.NextSelectableCard(from, step);
  if (card == 0 || !LeaveCard()) return;
  list_.SelectCard(card);
  ShowListChange();
}

void frmEdit::ScrollSelection(int cards) {
  if (!list_.ScrollEnabled()) return;
  // The bar limits the value to its range, so no test is needed: with a maximum of 20, top card 18
  // and 5 cards down, it stops at 20. The change then arrives through vsbBar_Change, and at the
  // end of the range there is none.
  vsbBar_->setValue(list_.Top() + cards);
}

void frmEdit::SelectEnd(bool last) {
  const int count = CurrentRecord(app_).CardCount;
  const int card = last ? list_.NextSelectableCard(count + 1, -1) : list_.NextSelectableCard(0, 1);
  if (card == 0 || !LeaveCard()) return;
  list_.SelectCard(card);
  ShowListChange();
}

void frmEdit::ListEnter() {
  if (!LeaveCard()) return;
  if (list_.HasSelection())
    ShowSelectedCard();
  else
    lblCol_Click(0);
}

bool frmEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == vsbBar_ && event->type() == QEvent::KeyPress) {
    if (IsEnterKey(*static_cast<QKeyEvent*>(event))) {
      ListEnter();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

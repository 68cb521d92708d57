/*
 * Shows the character chart: pages of cells from which one code is picked and handed back.
 * `chart_` holds the page and the selection, while ShowPage and ShowSelection copy them to the
 * cells. ShowKeyWindow keeps the window between showings and calls Form_Activate before each one,
 * so whatever the last showing left behind has to be reset there. Mouse and arrow keys both select
 * through lblKey_Click, and cmdSend_Click stores the code before it closes the window.
 */
#include "keys/frmMoreKeys.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "keys/KeyRows.h"
#include "keys/KeyWindows.h"
#include "keys/rules/KeyRowRules.h"
#include "platform/Codepage.h"
#include "ui/CardFont.h"
#include "ui/ClickLabel.h"
#include "ui/Controls.h"
#include "ui/FocusPanel.h"
#include "ui/HelpContexts.h"
#include "ui/Window.h"

namespace {

// Drops the top byte: 0xFF336699 gives the colour 336699.
QColor Rgb(quint32 value) { return QColor::fromRgb(value & 0xFFFFFFu); }

// `font`, made smaller where needed so that every text fits `room`: a large
// system font grows the cells' fonts but not the cells.
QFont FittedTo(QFont font, const QStringList& texts, QSize room) {
  // Each pass takes off a tenth: 12 points become 10.8, then 9.72. The count ends the loop after
  // 20 passes, at about 12 percent of the first size, even if a text still does not fit.
  for (int guard = 0; guard < 20; ++guard) {
    const QFontMetrics metrics(font);
    bool fits = metrics.ascent() + metrics.descent() <= room.height();
    for (const QString& text : texts)
      fits = fits && metrics.horizontalAdvance(text) <= room.width();
    if (fits) break;
    font.setPointSizeF(font.pointSizeF() * 0.9);
  }
  return font;
}

}  // namespace

frmMoreKeys::frmMoreKeys(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
  // Must match the name ShowCharacterChart passes, by which ShowKeyWindow finds the kept window
  // again.
  setObjectName(QStringLiteral("frmMoreKeys"));
  BuildControls();
  chart_.PageChanged(0);
  // The fonts come before ShowPage, which puts them on the cells.
  SetFontOfCells();
  ShowPage();
}

// Creates the grid of cells, the page bar, the two status panels and the buttons. The cells are
// made once and reused: turning a page only changes their labels' text and fonts.
void frmMoreKeys::BuildControls() {
  auto* menuBar = Named(new QMenuBar(this), "menuBar");
  QAction* mnuHelp = AddMenuItem(*menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  connect(mnuHelp, &QAction::triggered, this, &frmMoreKeys::mnuHelp_Click);

  sspKeyFrame_ = Named(new FocusPanel(this, SSPanel::Bevel::Inset), "sspKeyFrame");
  sspKeyFrame_->setAccessibleName(QStringLiteral("Characters"));
  connect(sspKeyFrame_, &FocusPanel::Arrow, this, &frmMoreKeys::ArrowKey);
  auto* grid = new QGridLayout(sspKeyFrame_);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(0);
  const int cell = TwipsToPixels(kChartCellTwips);
  for (int i = 0; i < kChartCells; ++i) {
    SSPanel* panel = NewPanel(sspKeyFrame_, IndexedName(QStringLiteral("sspKey"), i));
    panel->setFixedSize(cell, cell);
    panel->setAutoFillBackground(true);
    auto* label = Named(new ClickLabel(panel), IndexedName(QStringLiteral("lblKey"), i));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label is placed by hand and not by a layout, so that lblKey_MouseDown can shift it
    // inside its panel. Its size set here is also the room SetFontOfCells measures against.
    label->setGeometry(TwipsToPixels(kChartRestLeftTwips), TwipsToPixels(kChartRestTopTwips), cell,
                       cell - TwipsToPixels(kChartRestTopTwips));
    // The cell number is captured by value, because `i` has moved on by the time a signal arrives.
    connect(label, &ClickLabel::Clicked, this, [this, i] { lblKey_Click(i); });
    connect(label, &ClickLabel::DoubleClicked, this, [this, i] { lblKey_DblClick(i); });
    connect(label, &ClickLabel::Pressed, this, [this, i] { lblKey_MouseDown(i); });
    connect(label, &ClickLabel::Released, this, [this, i] { lblKey_MouseUp(i); });
    grid->addWidget(panel, ChartRow(i), ChartColumn(i));
    sspKey_[static_cast<size_t>(i)] = panel;
    lblKey_[static_cast<size_t>(i)] = label;
  }

  hsbBar_ = Named(new QScrollBar(Qt::Horizontal, this), "hsbBar");
  // The bar's value is the page number itself, counted from 0; hsbBar_Change passes it on
  // unchanged.
  hsbBar_->setRange(0, kChartPages - 1);
  hsbBar_->setSingleStep(1);
  hsbBar_->setPageStep(2);
  // A scroll bar takes no keyboard focus by default, and the tab order below would then pass it
  // by.
  hsbBar_->setFocusPolicy(Qt::StrongFocus);
  hsbBar_->setAccessibleName(QStringLiteral("Page"));
  hsbBar_->installEventFilter(this);
  connect(hsbBar_, &QScrollBar::valueChanged, this, &frmMoreKeys::hsbBar_Change);

  sspRange_ = NewPanel(this, QStringLiteral("sspRange"), SSPanel::Bevel::Inset);
  sspStatus_ = NewPanel(this, QStringLiteral("sspStatus"), SSPanel::Bevel::Inset);
  // Both panels get the width of a long range text, so that paging does not change the window's
  // size.
  const int statusWidth = fontMetrics().horizontalAdvance(QStringLiteral("Codes 224 - 255")) + 16;
  sspRange_->setMinimumWidth(statusWidth);
  sspStatus_->setMinimumWidth(statusWidth);
  auto* statusRow = new QHBoxLayout;
  statusRow->addWidget(sspRange_, 1);
  statusRow->addWidget(sspStatus_, 1);

  cmdSend_ = NewButton(this, QStringLiteral("cmdSend"), QStringLiteral("&Send Key"), true);
  cmdCancel_ = NewButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
  SSPanel* sspControlFrame = ButtonPanel(this, {cmdSend_, cmdCancel_});
  sspControlFrame->setObjectName(QStringLiteral("sspControlFrame"));
  connect(cmdSend_, &QPushButton::clicked, this, &frmMoreKeys::cmdSend_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmMoreKeys::cmdCancel_Click);

  auto* page = new QVBoxLayout(this);
  page->setMenuBar(menuBar);
  page->addWidget(sspKeyFrame_, 0, Qt::AlignHCenter);
  page->addWidget(hsbBar_);
  page->addLayout(statusRow);
  page->addWidget(sspControlFrame);
  // The caption names the font, which can be longer than the grid is wide.
  titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  // Added with no width; Form_Activate sets it once the caption is known.
  page->addSpacerItem(titleRoom_);
  page->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(sspKeyFrame_, hsbBar_);
  setTabOrder(hsbBar_, cmdSend_);
  setTabOrder(cmdSend_, cmdCancel_);
}

void frmMoreKeys::Form_Activate(Side side) {
  chart_.Show(app_, side);
  // Front gives -1 and back -2. A code left from an earlier showing would otherwise be returned
  // after Cancel.
  pendingKeyCode_ = static_cast<qint16>(-SideNumber(side));
  setWindowTitle(chart_.Caption());
  const QMargins margins = layout()->contentsMargins();
  // The spacer lies inside the page's margins, so these are taken off the width the title needs:
  // 300 for the title with margins of 9 leaves 282.
  titleRoom_->changeSize(TitleBarWidth(windowTitle()) - margins.left() - margins.right(), 0,
                         QSizePolicy::Minimum, QSizePolicy::Fixed);
  // A layout does not notice a changed spacer by itself.
  layout()->invalidate();
  // The font belongs to the side that asks, so both cell fonts are worked out again at each
  // showing.
  SetFontOfCells();
  // A double click sends and hides the chart before the button comes up:
  // every cell starts at rest.
  for (int i = 0; i < kChartCells; ++i) lblKey_MouseUp(i);
  {
    // Unblocked, a bar left on another page would call hsbBar_Change here and draw the chart an
    // extra time.
    const QSignalBlocker quiet(hsbBar_);
    hsbBar_->setValue(0);
  }
  ShowPage();
  ShowSelection();
  // The window takes its new size now, before PlaceOnScreen positions it by that size.
  layout()->activate();
  PlaceOnScreen(*this);
  RestoreNormalCursor();
  sspKeyFrame_->setFocus();
}

// A control code's tag has two letters to fit where other cells have one.
void frmMoreKeys::SetFontOfCells() {
  QStringList characters;
  QStringList tags;
  // Measures the cells of all pages, not just the page shown, so that the size of the characters
  // stays the same from page to page.
  for (int page = 0; page < kChartPages; ++page) {
    for (int cell = 0; cell < kChartCells; ++cell) {
      const bool tag = IsShownAsTag(codepage::CodeChar(ChartCode(page, cell)));
      (tag ? tags : characters) << ChartCellText(page, cell);
    }
  }
  // The cells are all made the same size, so the first stands for the rest.
  const QSize room = lblKey_[0]->size();
  cellFont_ = FittedTo(CardFont(app_, chart_.FontName(), kKeyCharacterPoints), characters, room);
  // Tags start at 7.2 points, against 12 for single characters.
  tagFont_ = FittedTo(CardFont(app_, chart_.FontName(), kKeyCharacterPoints * 0.6f), tags, room);
}

void frmMoreKeys::ShowPage() {
  for (int i = 0; i < kChartCells; ++i) {
    ClickLabel* label = lblKey_[static_cast<size_t>(i)];
    const int code = ChartCode(chart_.Page(), i);
    // The choice between the two fonts is made again at each page, since the same cell can hold a
    // tag on one page and a character on another.
    label->setFont(IsShownAsTag(codepage::CodeChar(code)) ? tagFont_ : cellFont_);
    label->setText(ChartCellText(chart_.Page(), i));
    label->setAccessibleName(ChartSpokenName(code));
  }
  sspRange_->setCaption(chart_.RangeText());
}

// The selected cell shows in the selected-row colours.
void frmMoreKeys::ShowSelection() {
  const int selected = chart_.SelectedCell();
  if (marked_ != selected && marked_ >= 0) {
    // An empty palette sets no colours of its own, so the cell takes its parent's again. `marked_`
    // remembers which cell was coloured last, so that only this one has to be restored.
    sspKey_[static_cast<size_t>(marked_)]->setPalette(QPalette());
    lblKey_[static_cast<size_t>(marked_)]->setPalette(QPalette());
  }
  marked_ = selected;
  if (selected >= 0) {
    QPalette mark = sspKey_[static_cast<size_t>(selected)]->palette();
    mark.setColor(QPalette::Window, Rgb(app_.ColorHighlight));
    mark.setColor(QPalette::WindowText, Rgb(app_.ColorHighlightText));
    // Panel and label are both coloured, one for the background and one for the text over it.
    sspKey_[static_cast<size_t>(selected)]->setPalette(mark);
    lblKey_[static_cast<size_t>(selected)]->setPalette(mark);
  }
  cmdSend_->setEnabled(chart_.SendEnabled());
  sspStatus_->setCaption(chart_.StatusText());
  // The grid holds the focus, not the cell, so the selected character is described on the grid for
  // screen readers.
  sspKeyFrame_->setAccessibleDescription(selected >= 0 ? chart_.StatusText() + QLatin1Char(' ') +
                                                             ChartCellText(chart_.Page(), selected)
                                                       : QString());
}

void frmMoreKeys::hsbBar_Change() {
  // The chart turns the page first, because both calls below read it. ShowSelection follows to
  // bring the mark, the Send button and the status text into line.
  chart_.PageChanged(hsbBar_->value());
  ShowPage();
  ShowSelection();
}

void frmMoreKeys::lblKey_Click(int cell) {
  chart_.CellClicked(cell);
  ShowSelection();
}

void frmMoreKeys::lblKey_DblClick(int cell) {
  lblKey_Click(cell);
  // Sends nothing if the chart has no code to send after the click.
  cmdSend_Click();
}

void frmMoreKeys::lblKey_MouseDown(int cell) {
  sspKey_[static_cast<size_t>(cell)]->setBevel(SSPanel::Bevel::Inset);
  // Moving the character along with the sunken edge makes the cell look pressed. lblKey_MouseUp
  // must undo both.
  lblKey_[static_cast<size_t>(cell)]->move(TwipsToPixels(kChartPressedLeftTwips),
                                           TwipsToPixels(kChartPressedTopTwips));
}

void frmMoreKeys::lblKey_MouseUp(int cell) {
  sspKey_[static_cast<size_t>(cell)]->setBevel(SSPanel::Bevel::Raised);
  lblKey_[static_cast<size_t>(cell)]->move(TwipsToPixels(kChartRestLeftTwips),
                                           TwipsToPixels(kChartRestTopTwips));
}

// The arrow keys move the selection over the grid, as clicks would.
void frmMoreKeys::ArrowKey(int dx, int dy) {
  // With nothing selected the step is counted from cell 0, so a first Right selects cell 1.
  const int current = chart_.SelectedCell() >= 0 ? chart_.SelectedCell() : 0;
  // The selection stops at the edges and does not wrap round. Cells are numbered row by row, which
  // is why row times columns plus column gives the cell back.
  const int row = std::clamp(ChartRow(current) + dy, 0, kChartCells / kChartColumns - 1);
  const int column = std::clamp(ChartColumn(current) + dx, 0, kChartColumns - 1);
  lblKey_Click(row * kChartColumns + column);
}

void frmMoreKeys::cmdSend_Click() {
  const int code = chart_.SendCode();
  if (code < 0) return;
  // Stored before accept, since ShowKeyWindow reads it as soon as the modal showing ends.
  pendingKeyCode_ = static_cast<qint16>(code);
  accept();
}

void frmMoreKeys::cmdCancel_Click() { reject(); }

void frmMoreKeys::mnuHelp_Click() { ShowHelp(app_, HelpContext::CharacterChart); }

// A horizontal scroll bar takes Left for the next page and Right for the one
// before: Right goes on to the next page here, Left back.
bool frmMoreKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched == hsbBar_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier &&
        (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
      // The step changes the bar's value, and hsbBar_Change then draws the page. At the first or
      // last page the value stays as it is and nothing is redrawn.
      hsbBar_->triggerAction(key->key() == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                         : QAbstractSlider::SliderSingleStepSub);
      // Used up here, so that the bar does not move a second time by its own key handling.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmMoreKeys::done(int result) {
  // Sending, Cancel and closing the window all pass here. The pointer stays busy until
  // ShowKeyWindow restores it.
  ShowBusyCursor();
  QDialog::done(result);
}

// The chart becomes a child of the window `opener` is in, so the Keys window and the key
// assignment dialog each have their own.
qint16 ShowCharacterChart(AppState& app, Side side, QWidget* opener) {
  return ShowKeyWindow<frmMoreKeys>(app, side, opener, QStringLiteral("frmMoreKeys"));
}

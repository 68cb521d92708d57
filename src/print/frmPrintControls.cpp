// The font dialog's controls: the picture and heading of its role, a font
// list and size box for each side, the preview, the margin box, OK and
// Cancel, and the status line of a long print job.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "print/FontDialogRules.h"
#include "print/frmPrint.h"
#include "ui/Controls.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// The design's measures; a larger font grows them so nothing clips.
constexpr int kFontListWidthTwips = 3600;
constexpr int kPreviewWidthTwips = 6900;
// At 20 twips to the point, 1560 twips are 78 points: two lines of 32-point type take 64, which
// leaves 14 for line spacing and the frame.
constexpr int kPreviewHeightTwips = 1560;  // two lines at 32 points
constexpr int kPictureSize = 32;

// An icon may hand back a pixmap smaller than the 32 by 32 asked for, but not a larger one, so the
// label centres whatever it gets.
QLabel* Picture(QWidget* parent, const QString& name, const QString& picture) {
  QLabel* label = NewLabel(parent, name);
  label->setPixmap(ProgramPicture(picture).pixmap(kPictureSize, kPictureSize));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A panel holding one label that names `buddy` and moves the focus to it.
SSPanel* CaptionPanel(QWidget* parent, const QString& panelName, const QString& labelName,
                      const QString& caption, QWidget* buddy) {
  SSPanel* panel = NewPanel(parent, panelName);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(6, 2, 6, 2);
  // The buddy must exist before its caption is built. It may stand in another panel, since a
  // label's shortcut reaches any control in the same window.
  layout->addWidget(NewBuddyLabel(panel, labelName, caption, buddy));
  return panel;
}

// A panel around one control, as the lists sit in theirs.
SSPanel* Holder(QWidget* parent, const QString& name, QWidget* control) {
  SSPanel* panel = NewPanel(parent, name, SSPanel::Bevel::Inset);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(2, 2, 2, 2);
  // Adding the control to the panel's layout also makes the panel its parent, so a control created
  // without one gets its owner here.
  layout->addWidget(control);
  return panel;
}

QLineEdit* NumberBox(const QString& name, const QString& widest) {
  auto* box = Named(new QLineEdit, name);
  // The width is measured once, with the font the box has at creation; a font set later does not
  // widen it. `widest` is only a sample to measure and does not limit what can be typed.
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(widest) + 16);
  return box;
}

}  // namespace

// The order matters: the sentences are set before BuildPreview reads them, and every control has
// to exist and belong to this window before SetTabOrder links them.
void frmPrint::BuildControls() {
  auto* menuBar = Named(new QMenuBar(this), QStringLiteral("menuBar"));
  QAction* help = AddMenuItem(*menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  connect(help, &QAction::triggered, this, &frmPrint::mnuHelp_Click);

  // No default button: Enter presses the button that has the focus and
  // nothing else (in a size box it moves on to OK).
  cmdOK_ = NewButton(nullptr, QStringLiteral("cmdOK"), QStringLiteral("OK"));
  cmdCanc_ = NewButton(nullptr, QStringLiteral("cmdCanc"), QStringLiteral("Cancel"));
  EnterPressesOnlyFocusedButton({cmdOK_, cmdCanc_});
  connect(cmdOK_, &QPushButton::clicked, this, &frmPrint::cmdOK_Click);
  connect(cmdCanc_, &QPushButton::clicked, this, &frmPrint::cmdCanc_Click);

  front_.sentence = kFrontPreviewSentence;
  back_.sentence = kBackPreviewSentence;
  auto* grid = new QGridLayout;
  grid->addWidget(BuildHeading(), 0, 0, 1, 4);
  BuildSideRow(*grid, 1, front_, QStringLiteral("Front"), QStringLiteral("&Front Font"),
               QStringLiteral("FSize"), QStringLiteral("F&ront Size"));
  BuildSideRow(*grid, 2, back_, QStringLiteral("Back"), QStringLiteral("&Back Font"),
               QStringLiteral("BSize"), QStringLiteral("B&ack Size"));
  // The heading and the preview span all four columns. Width they need beyond the columns' own
  // goes to column 1, the font lists, and not to the captions or size boxes.
  grid->setColumnStretch(1, 1);
  grid->addWidget(BuildPreview(), 3, 0, 1, 4);

  lblStatus_ = NewLabel(this, QStringLiteral("lblStatus"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BuildMargin());
  bottom->addWidget(lblStatus_, 1);
  bottom->addWidget(ButtonPanel(this, {cmdOK_, cmdCanc_}));

  auto* page = new QVBoxLayout(this);
  page->setMenuBar(menuBar);
  // Until now the grid belonged to no widget, and the two size boxes placed directly in it had no
  // parent. Joining the page layout makes them children of this window, which setTabOrder needs.
  page->addLayout(grid);
  page->addLayout(bottom);
  // The window is held at the layout's size hint: it cannot be dragged to another size, and it
  // follows when the hint changes. Anything inside that may grow therefore resizes the whole
  // window.
  page->setSizeConstraint(QLayout::SetFixedSize);
  SetTabOrder();
}

// The picture of the role beside the heading.
SSPanel* frmPrint::BuildHeading() {
  sspActImage_ = NewPanel(this, QStringLiteral("sspActImage"), SSPanel::Bevel::Inset);
  imgPrint_ = Picture(sspActImage_, QStringLiteral("imgPrint"), QStringLiteral("print"));
  imgFont_ = Picture(sspActImage_, QStringLiteral("imgFont"), QStringLiteral("font"));
  // Both pictures are built whatever the role. A box layout gives a hidden widget no room, so
  // hiding one leaves the other alone in the panel.
  auto* images = new QHBoxLayout(sspActImage_);
  images->setContentsMargins(4, 4, 4, 4);
  images->addWidget(imgPrint_);
  images->addWidget(imgFont_);

  sspAction_ = NewPanel(this, QStringLiteral("sspAction"), SSPanel::Bevel::Inset);
  sspAction_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ScaleFont(*sspAction_, 1.25, true);

  auto* heading = NewPanel(this, QStringLiteral("sspHeading"), SSPanel::Bevel::None);
  auto* row = new QHBoxLayout(heading);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(sspActImage_);
  row->addWidget(sspAction_, 1);
  return heading;
}

// "&Front Font" [list]  "F&ront Size" [box] on row `row` of the grid, and
// the same for the back below it, so that the columns line up.
void frmPrint::BuildSideRow(QGridLayout& grid, int row, FontSide& side, const QString& sideName,
                            const QString& fontCaption, const QString& sizeName,
                            const QString& sizeCaption) {
  // Object names are put together from the arguments: "Front" gives cboFrontFont, sspFrontLabel,
  // lblFrontFont, sspFrontSize and lblFrontSize, while "FSize" gives txtFSize. Code that looks
  // controls up by name depends on these patterns.
  side.fontList = Named(new QComboBox, QStringLiteral("cbo%1Font").arg(sideName));
  side.fontList->setEditable(false);
  side.fontList->setMinimumWidth(TwipsToPixels(kFontListWidthTwips));
  // With this policy the size hint does not follow the longest entry, so one long font name cannot
  // widen the window.
  side.fontList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Its label stands in another panel, out of a screen reader's sight.
  NameAs(*side.fontList, fontCaption);
  side.fontList->installEventFilter(this);
  // The drop-down list is a widget of its own and gets its own events while open, so a filter on
  // the box alone would not see them.
  side.fontList->view()->installEventFilter(this);
  // `activated` comes only from the user's choice, even of the entry already current; selecting an
  // entry from code does not run cboFont_Click. The lambda keeps a reference to `side`, so it must
  // be a member such as front_ and never a local.
  connect(side.fontList, &QComboBox::activated, this, [this, &side] { cboFont_Click(side); });
  side.sizeBox = NumberBox(QStringLiteral("txt%1").arg(sizeName), QStringLiteral("00.000"));
  side.sizeBox->installEventFilter(this);
  // textEdited is not sent for setText, so putting the filtered text back does not call this
  // again. Text that passes unchanged is left alone, because setText would move the cursor to the
  // end.
  connect(side.sizeBox, &QLineEdit::textEdited, this, [box = side.sizeBox](const QString& text) {
    const QString kept = SizeBoxFilter(text);
    if (kept != text) box->setText(kept);
  });

  const QString holder = QStringLiteral("sspcboOut%1").arg(row);  // 1 front, 2 back
  grid.addWidget(
      CaptionPanel(this, QStringLiteral("ssp%1Label").arg(sideName),
                   QStringLiteral("lbl%1Font").arg(sideName), fontCaption, side.fontList),
      row, 0);
  grid.addWidget(Holder(this, holder, side.fontList), row, 1);
  grid.addWidget(CaptionPanel(this, QStringLiteral("ssp%1Size").arg(sideName),
                              QStringLiteral("lbl%1Size").arg(sideName), sizeCaption, side.sizeBox),
                 row, 2);
  grid.addWidget(side.sizeBox, row, 3);
}

SSPanel* frmPrint::BuildPreview() {
  SSPanel* sspPreview = NewPanel(this, QStringLiteral("sspPreview"));
  auto* layout = new QVBoxLayout(sspPreview);
  layout->addWidget(
      NewLabel(sspPreview, QStringLiteral("lblPreviewCaption"), QStringLiteral("Font Preview")));
  for (FontSide* side : {&front_, &back_}) {
    side->preview = NewLabel(
        sspPreview, side == &front_ ? QStringLiteral("lblPreFront") : QStringLiteral("lblPreBack"),
        side->sentence);
    side->preview->setWordWrap(true);
    side->preview->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The size is fixed so that trying a large font or a wrapping sentence does not resize the
    // window through its layout; text that does not fit is cut off instead.
    side->preview->setFixedSize(TwipsToPixels(kPreviewWidthTwips),
                                TwipsToPixels(kPreviewHeightTwips));
    side->preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The background role shows only when the label fills its own background, so this goes with
    // the next line.
    side->preview->setAutoFillBackground(true);
    side->preview->setBackgroundRole(QPalette::Base);
    side->preview->installEventFilter(this);
    layout->addWidget(side->preview);
  }
  return sspPreview;
}

SSPanel* frmPrint::BuildMargin() {
  // Built before its panel because the caption needs it as buddy; it has no parent until the
  // layout below takes it.
  txtMargin_ = NumberBox(QStringLiteral("txtMargin"), QStringLiteral("0000"));
  txtMargin_->installEventFilter(this);
  connect(txtMargin_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString kept = MarginBoxFilter(text);
    if (kept != text) txtMargin_->setText(kept);
  });
  SSPanel* sspmargin = NewPanel(this, QStringLiteral("sspmargin"));
  auto* layout = new QHBoxLayout(sspmargin);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(NewBuddyLabel(sspmargin, QStringLiteral("lblMargin"),
                                  QStringLiteral(" Margin &Width"), txtMargin_));
  layout->addWidget(txtMargin_);
  return sspmargin;
}

// Without these calls Tab would follow the order of creation, in which the buttons come before the
// lists. Each call places the second control right after the first, so the chain has to run from
// front to back.
void frmPrint::SetTabOrder() {
  setTabOrder(front_.fontList, front_.sizeBox);
  setTabOrder(front_.sizeBox, back_.fontList);
  setTabOrder(back_.fontList, back_.sizeBox);
  setTabOrder(back_.sizeBox, txtMargin_);
  setTabOrder(txtMargin_, cmdOK_);
  setTabOrder(cmdOK_, cmdCanc_);
}

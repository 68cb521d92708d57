/*
 * Builds the widget tree of the study window and hands it back through the pointers in
 * StudyControls. BuildStudyControls makes a central area with two columns, fills the left one with
 * the card panels and the right one with the sidebar, then adds the timer and the Tab order. The
 * builders store their widgets in the struct as they go, so both columns must be complete before
 * the Tab order reads those pointers. Qt parents own the widgets; the struct only points at them.
 * ShowChoiceText is for later use, when a card's choices are filled in.
 */
#include "study/StudyControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "study/StudyPictures.h"
#include "ui/Controls.h"

namespace {

constexpr int kGap = 6;                // between panels
constexpr int kInner = 6;              // between a panel's bevel and its contents
constexpr int kMarkSize = 32;          // right and wrong marks, mode pictures
constexpr int kSidebarMinWidth = 180;  // the column of counters and buttons

StudyPanel* Panel(QWidget* parent, const QString& name, int leastWidth = 0,
                  SSPanel::Bevel bevel = SSPanel::Bevel::Raised) {
  return Named(new StudyPanel(parent, bevel, leastWidth), name);
}

// A panel whose caption sits at its top, above the controls it holds.
StudyPanel* CaptionPanel(QWidget* parent, const QString& name, const QString& caption,
                         Qt::Alignment alignment, int leastWidth = 0,
                         SSPanel::Bevel bevel = SSPanel::Bevel::Raised) {
  // The caption is measured in the parent's font because the panel does not exist yet. A caption
  // 60 pixels wide needs 60 + 2 * 10 = 80; a leastWidth of 180 would still win.
  const int captionWidth = parent->fontMetrics().horizontalAdvance(caption) + 2 * (kInner + 4);
  StudyPanel* panel = Panel(parent, name, std::max(leastWidth, captionWidth), bevel);
  panel->setCaption(caption);
  // The top alignment is added here, so callers pass only the horizontal part.
  panel->setAlignment(alignment | Qt::AlignTop);
  return panel;
}

// Margins that keep a panel's contents clear of its caption.
void UnderCaption(QLayout* layout, const SSPanel* panel) {
  // Reads the caption, so it must be set before this call. With a font 16 pixels high the top
  // margin is 16 + 6 = 22; without a caption it is the plain 6.
  const int top = panel->caption().isEmpty() ? kInner : panel->fontMetrics().height() + kInner;
  layout->setContentsMargins(kInner, top, kInner, kInner);
  layout->setSpacing(kGap);
}

// For panels without a caption: the same margin on all four sides.
void Inside(QLayout* layout) {
  layout->setContentsMargins(kInner, kInner, kInner, kInner);
  layout->setSpacing(kGap);
}

// A counter in a bigger, bold type.
QLabel* CounterLabel(QWidget* parent, const QString& name, const QString& text) {
  QLabel* label = NewLabel(parent, name, text);
  label->setAlignment(Qt::AlignCenter);
  ScaleFont(*label, 1.4, true);
  return label;
}

// Only the two large card labels, lblTop and lblBottom, ask for keepLines; the Speller's answer
// and the choices leave it off.
CardLabel* NewCardLabel(QWidget* parent, const QString& name, Qt::Alignment alignment,
                        bool keepLines = false) {
  auto* label = Named(new CardLabel(parent, keepLines), name);
  label->setAlignment(alignment);
  return label;
}

// The cards ------------------------------------------------------------------

void BuildTopPanel(QWidget* area, StudyControls& c) {
  // The caption is just a starting value: ShowDirection rewrites it, and the answer panel's,
  // whenever the asked side is shown.
  c.sspTop = CaptionPanel(area, QStringLiteral("sspTop"), QStringLiteral("Front"), Qt::AlignLeft);
  auto* top = new QHBoxLayout(c.sspTop);
  UnderCaption(top, c.sspTop);
  c.picTop = new PictureBox(c.sspTop);
  c.picTop->setObjectName(QStringLiteral("picTop"));
  c.lblTop = NewCardLabel(c.sspTop, QStringLiteral("lblTop"), Qt::AlignCenter, true);
  // The stretch factors split the width 2 to 3: of 500 pixels to share, the picture gets 200 and
  // the text 300, minimum sizes permitting.
  top->addWidget(c.picTop, 2);
  top->addWidget(c.lblTop, 3);
}

// The index only goes into the object name; the caller must store the panel at the same place in
// sspBottom.
SSPanel* AnswerPanel(QWidget* area, int index) {
  return CaptionPanel(area, IndexedName(QStringLiteral("sspBottom"), index), QStringLiteral("Back"),
                      Qt::AlignLeft);
}

void BuildFlashPanel(QWidget* area, StudyControls& c) {
  c.sspBottom[0] = AnswerPanel(area, 0);
  auto* flash = new QVBoxLayout(c.sspBottom[0]);
  UnderCaption(flash, c.sspBottom[0]);
  c.lblBottom = NewCardLabel(c.sspBottom[0], QStringLiteral("lblBottom"), Qt::AlignCenter, true);
  flash->addWidget(c.lblBottom);
}

void BuildSpellPanel(AppState& app, QWidget* area, StudyControls& c) {
  c.sspBottom[2] = AnswerPanel(area, 2);
  auto* spell = new QVBoxLayout(c.sspBottom[2]);
  UnderCaption(spell, c.sspBottom[2]);
  c.txtSpell = Named(new SpellBox(app, c.sspBottom[2]), QStringLiteral("txtSpell"));
  NameAfterPanel(*c.txtSpell, *c.sspBottom[2]);
  c.lblSpellAnswer =
      NewCardLabel(c.sspBottom[2], QStringLiteral("lblSpellAnswer"), Qt::AlignLeft | Qt::AlignTop);
  c.lblSpellAnswer->setMargin(2);
  spell->addWidget(c.txtSpell);
  // The stretch gives spare height to the answer label, not to the typing box.
  spell->addWidget(c.lblSpellAnswer, 1);
}

// Each grid row pairs an option button in its own inset panel with a separate text label, so the
// two can be enabled and disabled independently.
void BuildChoicePanel(QWidget* area, StudyControls& c) {
  c.sspBottom[3] = AnswerPanel(area, 3);
  auto* choose = new QGridLayout(c.sspBottom[3]);
  UnderCaption(choose, c.sspBottom[3]);
  for (int i = 0; i < 4; ++i) {
    c.sspOpt[i] =
        Panel(c.sspBottom[3], IndexedName(QStringLiteral("sspOpt"), i), 0, SSPanel::Bevel::Inset);
    auto* holder = new QHBoxLayout(c.sspOpt[i]);
    holder->setContentsMargins(kInner, 2, kInner, 2);
    // Qt takes the ampersand as the mnemonic mark: i = 0 gives "&1", shown as 1. ShowChoiceText
    // speaks the same number, i + 1.
    c.optChoice[i] = new ChoiceOption(QStringLiteral("&%1").arg(i + 1), c.sspOpt[i]);
    c.optChoice[i]->setObjectName(IndexedName(QStringLiteral("optChoice"), i));
    holder->addWidget(c.optChoice[i]);
    c.lblChoice[i] = NewCardLabel(c.sspBottom[3], IndexedName(QStringLiteral("lblChoice"), i),
                                  Qt::AlignLeft | Qt::AlignVCenter);
    choose->addWidget(c.sspOpt[i], i, 0, Qt::AlignVCenter);
    choose->addWidget(c.lblChoice[i], i, 1);
    // Equal stretch keeps the four rows sharing the height evenly, however long one text is.
    choose->setRowStretch(i, 1);
  }
  choose->setColumnStretch(1, 1);
}

void BuildCardPanels(AppState& app, QWidget* area, QVBoxLayout* column, StudyControls& c) {
  BuildTopPanel(area, c);
  BuildFlashPanel(area, c);
  BuildSpellPanel(app, area, c);
  BuildChoicePanel(area, c);
  // A hidden widget takes no room in a Qt layout, so with one answer panel visible the split is 3
  // to 2: about 300 of 500 pixels for the question.
  column->addWidget(c.sspTop, 3);
  // Index 1 must stay out: sspBottom[1] is null, and a layout cannot take a null widget.
  for (int i : {0, 2, 3}) column->addWidget(c.sspBottom[static_cast<size_t>(i)], 2);
}

// The column beside them -----------------------------------------------------

void BuildPictures(QWidget* area, StudyControls& c) {
  c.sspActImage =
      Panel(area, QStringLiteral("sspActImage"), kSidebarMinWidth, SSPanel::Bevel::Inset);
  auto* pictures = new QHBoxLayout(c.sspActImage);
  Inside(pictures);
  // Both arrays follow the order of imgPicture. The spoken names run on past the modes because the
  // marks, at 4 and 5, take theirs from the same array.
  const char* modes[] = {"stepper", "flasher", "speller", "chooser"};
  const char* spoken[] = {"Stepper", "Flasher", "Speller", "Chooser", "Right", "Wrong"};
  for (int i = 0; i < 4; ++i) {
    c.imgPicture[i] = NewLabel(c.sspActImage, IndexedName(QStringLiteral("imgPicture"), i));
    c.imgPicture[i]->setAccessibleName(QLatin1String(spoken[i]));
    c.imgPicture[i]->setPixmap(
        ProgramPicture(QLatin1String(modes[i])).pixmap(QSize(kMarkSize, kMarkSize)));
    c.imgPicture[i]->setFixedSize(kMarkSize, kMarkSize);
    pictures->addWidget(c.imgPicture[i]);
  }
  pictures->addStretch(1);
  // The two marks share one place, so showing one never moves the others.
  auto* marks = new QWidget(c.sspActImage);
  // This holder has no layout, so it offers no size of its own; without a fixed size the row would
  // give the marks no room.
  marks->setFixedSize(kMarkSize, kMarkSize);
  // Walks indices 4 and 5, which relies on the two mark constants being neighbours, right before
  // wrong.
  for (size_t i = StudyControls::kRightMark; i <= StudyControls::kWrongMark; ++i) {
    c.imgPicture[i] =
        NewLabel(marks, IndexedName(QStringLiteral("imgPicture"), static_cast<int>(i)));
    // A screen reader tells the mark by its meaning, as the eye does by its picture.
    c.imgPicture[i]->setAccessibleName(QLatin1String(spoken[i]));
    c.imgPicture[i]->setPixmap(MarkPicture(i == StudyControls::kRightMark, kMarkSize));
    // Placed by hand at the holder's corner, so the marks overlap and only one should be visible
    // at a time.
    c.imgPicture[i]->setGeometry(0, 0, kMarkSize, kMarkSize);
  }
  pictures->addWidget(marks);
}

void BuildCounters(QWidget* area, StudyControls& c) {
  const Qt::Alignment centre = Qt::AlignHCenter;
  c.sspCardCount = CaptionPanel(area, QStringLiteral("sspCardCount"), QStringLiteral("Card Count"),
                                centre, kSidebarMinWidth);
  auto* count = new QVBoxLayout(c.sspCardCount);
  UnderCaption(count, c.sspCardCount);
  // Starts empty; ShowCardCount fills it with drawn and total, such as "3/20".
  c.lblCardCount = CounterLabel(c.sspCardCount, QStringLiteral("lblCardCount"), QString());
  count->addWidget(c.lblCardCount);

  c.sspRightWrong = Panel(area, QStringLiteral("sspRightWrong"), kSidebarMinWidth);
  auto* rightWrong = new QHBoxLayout(c.sspRightWrong);
  Inside(rightWrong);
  const auto inset = SSPanel::Bevel::Inset;
  c.sspRight = CaptionPanel(c.sspRightWrong, QStringLiteral("sspRight"), QStringLiteral("Right"),
                            centre, 0, inset);
  c.sspWrong = CaptionPanel(c.sspRightWrong, QStringLiteral("sspWrong"), QStringLiteral("Wrong"),
                            centre, 0, inset);
  c.lblRight = CounterLabel(c.sspRight, QStringLiteral("lblRight"), QStringLiteral("0"));
  c.lblWrong = CounterLabel(c.sspWrong, QStringLiteral("lblWrong"), QStringLiteral("0"));
  // The pairs copy the pointers, so both panels and both labels must exist before this loop. Equal
  // stretch makes the two boxes equally wide.
  for (auto [panel, label] :
       {std::pair{c.sspRight, c.lblRight}, std::pair{c.sspWrong, c.lblWrong}}) {
    auto* box = new QVBoxLayout(panel);
    UnderCaption(box, panel);
    box->addWidget(label);
    rightWrong->addWidget(panel, 1);
  }
}

void BuildSideChoice(QWidget* area, StudyControls& c) {
  c.sspFrontBack = Panel(area, QStringLiteral("sspFrontBack"), kSidebarMinWidth);
  auto* sides = new QVBoxLayout(c.sspFrontBack);
  Inside(sides);
  // Replaces the margins Inside has just set, so it must follow that call; the left one becomes 8
  // instead of 6.
  sides->setContentsMargins(kInner + 2, kInner, kInner, kInner);
  // The side named first is the one asked: this option stands for Side::Front.
  c.ssoFront = new SSOption(QStringLiteral("Front -> Back"), c.sspFrontBack);
  c.ssoFront->setObjectName(QStringLiteral("ssoFront"));
  c.ssoBack = new SSOption(QStringLiteral("Back -> Front"), c.sspFrontBack);
  c.ssoBack->setObjectName(QStringLiteral("ssoBack"));
  sides->addWidget(c.ssoFront);
  sides->addWidget(c.ssoBack);
}

void BuildSoundButtons(QWidget* area, StudyControls& c) {
  c.SSPanelSound = Panel(area, QStringLiteral("SSPanelSound"), kSidebarMinWidth);
  auto* sounds = new QHBoxLayout(c.SSPanelSound);
  Inside(sounds);
  const QIcon speaker = SoundPicture(area->palette());
  for (int i = 0; i < 2; ++i) {
    c.ssrSound[i] = new SSRibbon(c.SSPanelSound);
    c.ssrSound[i]->setObjectName(IndexedName(QStringLiteral("ssrSound"), i));
    c.ssrSound[i]->setPicture(speaker);
    // Index 0 is the question's sound and 1 the answer's, whichever side is asked; ssrSound_Click
    // relies on the same order.
    c.ssrSound[i]->setAccessibleName(i == 0 ? QStringLiteral("Question Sound")
                                            : QStringLiteral("Answer Sound"));
    c.ssrSound[i]->setIconSize(QSize(24, 24));
    sounds->addWidget(c.ssrSound[i]);
  }
  sounds->addStretch(1);
}

void BuildButtons(QWidget* area, StudyControls& c) {
  c.sspButtons = Panel(area, QStringLiteral("sspButtons"), kSidebarMinWidth);
  auto* buttons = new QVBoxLayout(c.sspButtons);
  Inside(buttons);
  // Holds the addresses of the struct's pointers, so that the loop can store each new button in
  // its own field.
  const std::pair<QPushButton**, const char*> named[] = {
      {&c.cmdNext, "cmdNext"}, {&c.cmdRedo, "cmdRedo"}, {&c.cmdQuit, "cmdQuit"}};
  // Each button gets at least 4 pixels more than its hinted height: a hint of 24 gives 28.
  for (const auto& [button, name] : named) {
    *button = new QPushButton(c.sspButtons);
    (*button)->setObjectName(QLatin1String(name));
    (*button)->setMinimumHeight((*button)->sizeHint().height() + 4);
    buttons->addWidget(*button);
  }
  c.cmdNext->setText(QStringLiteral("&Next"));
  c.cmdRedo->setText(QStringLiteral("&Redo"));
  c.cmdQuit->setText(QStringLiteral("&Quit"));
}

void BuildSidebar(QWidget* area, QVBoxLayout* column, StudyControls& c) {
  BuildPictures(area, c);
  BuildCounters(area, c);
  BuildSideChoice(area, c);
  BuildSoundButtons(area, c);
  BuildButtons(area, c);
  for (QWidget* panel :
       {static_cast<QWidget*>(c.sspActImage), static_cast<QWidget*>(c.sspCardCount),
        static_cast<QWidget*>(c.sspRightWrong), static_cast<QWidget*>(c.sspFrontBack),
        static_cast<QWidget*>(c.SSPanelSound)}) {
    column->addWidget(panel);
  }
  // The stretch takes the spare height, which pushes the buttons added after it to the bottom of
  // the column.
  column->addStretch(1);
  column->addWidget(c.sspButtons);
}

}  // namespace

void BuildStudyControls(AppState& app, QMainWindow& window, StudyControls& c) {
  auto* area = new QWidget(&window);
  area->setObjectName(QStringLiteral("StudyArea"));
  auto* layout = new QHBoxLayout(area);
  layout->setContentsMargins(kGap + 2, kGap + 2, kGap + 2, kGap + 2);
  layout->setSpacing(kGap + 2);
  // The column layouts have no parent until addLayout below hands them to the outer layout.
  auto* cards = new QVBoxLayout;
  cards->setSpacing(kGap + 2);
  auto* sidebar = new QVBoxLayout;
  sidebar->setSpacing(kGap);
  // Only the cards stretch: widening the window widens them and leaves the sidebar at its own
  // width.
  layout->addLayout(cards, 1);
  layout->addLayout(sidebar);

  BuildCardPanels(app, area, cards, c);
  BuildSidebar(area, sidebar, c);

  // Created without an interval and not started. optChoice_Click later takes an interval above 0
  // to mean that the question was flashed.
  c.tmrTimer = new QTimer(&window);
  c.tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
  // The word must go when the flash time is up: a coarse timer may fire 5%
  // early or late, a quarter of a second's flash up to 12 ms either way.
  c.tmrTimer->setTimerType(Qt::PreciseTimer);

  // Next comes before the choices so that a Chooser draw, which disables Next,
  // hands the focus to the first choice.
  QWidget* order[] = {c.txtSpell,     c.cmdNext,      c.optChoice[0], c.optChoice[1],
                      c.optChoice[2], c.optChoice[3], c.cmdRedo,      c.cmdQuit,
                      c.ssoFront,     c.ssoBack,      c.ssrSound[0],  c.ssrSound[1]};
  // Links each widget to the one before it, so 12 entries take 11 calls. They must run from first
  // to last, since each call builds on the chain so far.
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  window.setCentralWidget(area);
}

void ShowChoiceText(StudyControls& c, int i, const QString& text) {
  const auto at = static_cast<size_t>(i);
  // The index must be 0 to 3; it is not checked here.
  c.lblChoice[at]->setCaption(text);
  // Choice 1 with "cat" is spoken as "2 cat"; an empty text clears the name, so no earlier answer
  // is read out. The number goes in first, so a "%1" within the card's text is not taken for a
  // placeholder.
  c.optChoice[at]->setAccessibleName(text.isEmpty() ? QString()
                                                    : QStringLiteral("%1 %2").arg(i + 1).arg(text));
}

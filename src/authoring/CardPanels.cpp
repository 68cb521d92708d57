/*
 * Builds the front and back boxes of a card, sizes them, moves entries in and out of them, and
 * runs the dialogues about media files. BuildCardPanels comes first and returns plain pointers to
 * widgets owned by their Qt parents, which the later calls use. FitCardTexts sets the minimum
 * widths that KeepCardWindowOnScreen then reduces, so fitting again afterwards undoes the
 * narrowing. CopyMediaBesideSavedStack reads no boxes: it works on the current stack record and
 * the directory stored there.
 */
#include "authoring/CardPanels.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

#include "authoring/FocusWatch.h"
#include "core/CardLine.h"
#include "core/StackRecord.h"
#include "core/StackTable.h"
#include "platform/FileErrors.h"
#include "ui/Controls.h"
#include "ui/EnterKey.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

constexpr int kTextColumns = 30;  // a text box shows about this many average letters a line
// What the desktop's frame adds to a window's width, before it is known.
constexpr int kFrameAllowance = 16;

// Builds one side. The object names are made from the side's name, so the front sound box becomes
// "txtFrontWave" and the back one "txtBackWave".
CardSidePanel BuildSide(AppState& app, QWidget& parent, Side side, CardSideText::EnterKey enter) {
  const QString sideName = side == Side::Front ? QStringLiteral("Front") : QStringLiteral("Back");
  CardSidePanel p;
  p.panel = NewPanel(&parent, QStringLiteral("ssp") + sideName, SSPanel::Bevel::Raised, sideName);
  p.panel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  p.text = Named(new CardSideText(app, enter, p.panel), QStringLiteral("txt") + sideName);
  p.text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  p.text->setTabChangesFocus(true);
  p.text->SetKeySide(side);
  NameAfterPanel(*p.text, *p.panel);
  // File names: the Topic's assignments are for card texts only.
  p.sound = Named(new CardLineEdit(app, 0, AssignedKeys::Ignored, p.panel),
                  QStringLiteral("txt%1Wave").arg(sideName));
  p.picture = Named(new CardLineEdit(app, 0, AssignedKeys::Ignored, p.panel),
                    QStringLiteral("txt%1Picture").arg(sideName));

  auto* layout = new QGridLayout(p.panel);
  // The panel's caption is drawn inside its top edge, so the grid starts below it: a font 16
  // pixels high gives 20 here and a top margin of 24.
  const int captionRoom = p.panel->fontMetrics().height() + 4;
  layout->setContentsMargins(8, captionRoom + 4, 8, 8);
  layout->addWidget(p.text, 0, 0, 1, 2);
  QLabel* soundLabel = NewBuddyLabel(p.panel, QStringLiteral("lbl%1Wave").arg(sideName),
                                     QStringLiteral("Sound:"), p.sound);
  QLabel* pictureLabel = NewBuddyLabel(p.panel, QStringLiteral("lbl%1Picture").arg(sideName),
                                       QStringLiteral("Picture:"), p.picture);
  layout->addWidget(soundLabel, 1, 0);
  layout->addWidget(p.sound, 1, 1);
  layout->addWidget(pictureLabel, 2, 0);
  layout->addWidget(p.picture, 2, 1);
  layout->setColumnStretch(1, 1);
  // A screen reader tells the two sides' boxes apart.
  p.sound->setAccessibleName(sideName + QStringLiteral(" Sound:"));
  p.picture->setAccessibleName(sideName + QStringLiteral(" Picture:"));
  return p;
}

// The line and paragraph separators of a text box's selection as line feeds.
}  // namespace

CardSideText::CardSideText(AppState& app, EnterKey enter, QWidget* parent)
    : CardTextEdit(app, kMaxTextLength, parent), enter_(enter) {
  auto* watch = new FocusWatch(*this);
  connect(watch, &FocusWatch::GotFocus, this, &CardSideText::GotFocus);
  connect(watch, &FocusWatch::LostFocus, this, &CardSideText::LostFocus);
}

void CardSideText::keyPressEvent(QKeyEvent* event) {
  // Handled before the base class sees the key, since the base class would treat it as typing. An
  // ignored event travels up to the window, while an accepted one ends here.
  if (IsEnterKey(*event)) {
    if (enter_ == EnterKey::PressesDefault)
      event->ignore();  // the window's default button takes it
    else
      event->accept();
    return;
  }
  CardTextEdit::keyPressEvent(event);
}

CardPanels BuildCardPanels(AppState& app, QWidget& parent, CardSideText::EnterKey enter) {
  CardPanels panels{BuildSide(app, parent, Side::Front, enter),
                    BuildSide(app, parent, Side::Back, enter)};
  // Each box is chained to the one before it, and the chain carries over from the front picture
  // box to the back text box. The first box has no predecessor, hence the null check.
  QWidget* previous = nullptr;
  for (const CardSidePanel& side : panels) {
    for (QWidget* box : {static_cast<QWidget*>(side.text), static_cast<QWidget*>(side.sound),
                         static_cast<QWidget*>(side.picture)}) {
      if (previous != nullptr) QWidget::setTabOrder(previous, box);
      previous = box;
    }
  }
  return panels;
}

// The height is the text lines plus the frame and document margin on both edges. For example, 5
// lines of 16 pixels with a frame of 1 and a margin of 4 give 80 + 2 + 8 = 90. The width also
// allows for the scroll bar, which is always shown.
void FitCardTexts(const CardPanels& panels, int lines) {
  // Both sides as tall as the larger font needs, so that the panels line up.
  int height = 0;
  for (const CardSidePanel& side : panels) {
    const CardSideText& box = *side.text;
    const int frame = 2 * box.frameWidth() + 2 * static_cast<int>(box.document()->documentMargin());
    height = std::max(height, lines * QFontMetrics(box.font()).lineSpacing() + frame);
  }
  for (const CardSidePanel& side : panels) {
    CardSideText& box = *side.text;
    box.setFixedHeight(height);
    box.setMinimumWidth(kTextColumns * QFontMetrics(box.font()).averageCharWidth() +
                        box.verticalScrollBar()->sizeHint().width() + 2 * box.frameWidth());
  }
}

namespace {

// The window's layout brought up to date with a box's new size: every
// layout between them forgets the sizes it kept, also while the window has
// not been shown yet.
void Relayout(QWidget& window, QWidget& box) {
  // Walks from the box up to the window, since each layout on the way caches its own size hint;
  // one left stale would hide the new size from the window. The window must have a layout, which
  // the caller has checked.
  for (QWidget* w = &box; w != nullptr && w != &window; w = w->parentWidget()) {
    w->updateGeometry();
    if (w->layout() != nullptr) w->layout()->invalidate();
  }
  window.layout()->invalidate();
  window.layout()->activate();
}

}  // namespace

void KeepCardWindowOnScreen(QWidget& window, const CardPanels& panels) {
  QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr || window.layout() == nullptr) return;
  // The hint read below has to reflect the present minimum widths, so cached sizes are dropped
  // first.
  Relayout(window, *panels[Side::Front].text);
  const int frame =
      window.isVisible() ? window.frameGeometry().width() - window.width() : kFrameAllowance;
  const int excess = window.sizeHint().width() + frame - screen->availableGeometry().width();
  if (excess <= 0) return;
  // The excess is split between the two boxes and rounded up, so an odd pixel is not left over: 25
  // too many takes 13 from each. The minimum width stops at 0, so a very narrow screen may still
  // be exceeded.
  const int each = (excess + 1) / 2;
  for (const CardSidePanel& side : panels) {
    side.text->setMinimumWidth(std::max(0, side.text->minimumWidth() - each));
    Relayout(window, *side.text);
  }
}

// The texts come through CardText() and not the widget's plain text, so they are in the card's
// form; the file names are taken exactly as typed.
authoring::CardEntry EntryInPanels(const CardPanels& panels) {
  authoring::CardEntry entry;
  for (Side side : kSides) {
    entry.text[side] = panels[side].text->CardText();
    entry.sound[side] = panels[side].sound->text();
    entry.picture[side] = panels[side].picture->text();
  }
  return entry;
}

void ShowEntryInPanels(const CardPanels& panels, const authoring::CardEntry& entry) {
  for (Side side : kSides) {
    panels[side].text->SetCardText(entry.text[side]);
    panels[side].sound->setText(entry.sound[side]);
    panels[side].picture->setText(entry.picture[side]);
  }
}

// The panels were created under another parent; adding them to this layout makes the row their
// parent. Equal stretch factors share the width evenly between them.
QWidget* CardPanelsRow(const CardPanels& panels, QWidget& parent) {
  auto* row = new QWidget(&parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const CardSidePanel& side : panels) layout->addWidget(side.panel, 1);
  return row;
}

// Checks sound before picture, front before back, and stops at the first refusal, so the user sees
// one message at a time.
bool MediaNamesFit(AppState& app, const CardPanels& panels) {
  using authoring::MediaKind;
  for (const CardSidePanel& side : panels) {
    for (auto [box, kind] :
         {std::pair{side.sound, MediaKind::Sound}, std::pair{side.picture, MediaKind::Picture}}) {
      if (authoring::MediaNameFits(kind, box->text())) continue;
      MsgBox(app, authoring::MediaNameRefusal(kind, box->text()), MsgButtons::OK,
             MsgIcon::Exclamation);
      // The message box had the activation, so the window is activated again before the box is
      // given the focus.
      box->window()->activateWindow();
      box->setFocus(Qt::OtherFocusReason);
      box->selectAll();
      return false;
    }
  }
  return true;
}

void CopyMediaBesideSavedStack(AppState& app) {
  StackRecord& stack = CurrentRecord(app);
  authoring::CopyDialogue dialogue;
  // Any answer other than Yes counts as a refusal to replace the file.
  dialogue.replace = [&app](const authoring::MediaCopy& copy) {
    return MsgBox(app,
                  QStringLiteral("A different file named %1 is already beside the stack.\n"
                                 "Replace it with %2?")
                      .arg(BareFileName(copy.to), copy.from),
                  MsgButtons::YesNo, MsgIcon::Exclamation) == MsgResult::Yes;
  };
  dialogue.failed = [&app](const authoring::MediaCopy& copy, qint16 error) {
    MsgBox(app,
           QStringLiteral("%1 could not be copied beside the stack: %2\nThe card keeps its name.")
               .arg(copy.from, fileerr::StandardText(error)),
           MsgButtons::OK, MsgIcon::Exclamation);
  };
  // The copying runs first and may call both dialogues above on its way; an empty report, with
  // nothing to tell, opens no message box.
  const QString report =
      authoring::CopyReport(authoring::CopyMediaBesideStack(stack, stack.Directory, dialogue));
  if (!report.isEmpty()) MsgBox(app, report, MsgButtons::OK, MsgIcon::Information);
}

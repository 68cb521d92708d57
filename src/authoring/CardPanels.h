#pragma once
// What the create and edit windows share: the Front and Back panels with a
// card text box, a sound box and a picture box each, and the Edit menu that
// cuts, copies and pastes in the box that has the focus.

#include <QString>
#include <array>

#include "authoring/CardEntry.h"
#include "authoring/EditMenu.h"
#include "authoring/MediaFiles.h"
#include "core/AppState.h"
#include "ui/CardTextBox.h"

class QAction;
class QMenu;
class QMenuBar;
class SSPanel;

// A card side's text box. Enter types no line break: in the create window it
// presses the default button, in the edit window it is dropped. The focus
// signals are FocusWatch's: a menu or another window taking the keyboard for
// a while is not leaving the box.
class CardSideText : public CardTextEdit {
  Q_OBJECT
 public:
  enum class EnterKey { PressesDefault, Dropped };
  CardSideText(AppState& app, EnterKey enter, QWidget* parent = nullptr);

 Q_SIGNALS:
  void GotFocus();
  void LostFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  EnterKey enter_;
};

struct CardSidePanel {
  SSPanel* panel = nullptr;  // sspFront "Front" / sspBack "Back"
  CardSideText* text = nullptr;
  CardLineEdit* sound = nullptr;    // txtFrontWave, label "Sound:"
  CardLineEdit* picture = nullptr;  // txtFrontPicture, label "Picture:"
};
using CardPanels = BySide<CardSidePanel>;

// The two panels under `parent`, each box named for its side; the tab order
// runs front text, sound, picture, then the same for the back.
CardPanels BuildCardPanels(AppState& app, QWidget& parent, CardSideText::EnterKey enter);
// Sizes both text boxes for `lines` lines of about thirty letters in their fonts.
void FitCardTexts(const CardPanels& panels, int lines);
// Narrows both text boxes as far as needed for `window` (laid out at a fixed
// size) to fit the width of its screen: large card fonts would push it, and
// its buttons, past the screen's edge.
void KeepCardWindowOnScreen(QWidget& window, const CardPanels& panels);
// What the boxes hold, the texts as the card keeps them.
authoring::CardEntry EntryInPanels(const CardPanels& panels);
// Fills the boxes with `entry`.
void ShowEntryInPanels(const CardPanels& panels, const authoring::CardEntry& entry);
// The panels in reading order, side by side.
QWidget* CardPanelsRow(const CardPanels& panels, QWidget& parent);

// The sound and picture boxes refuse a name a stack file cannot hold: asked
// before the boxes are stored or filled with another card, the first box
// whose name does not fit shows the refusal and gets the keyboard back, its
// text selected for correction. False then: what was asked for does not happen.
bool MediaNamesFit(AppState& app, const CardPanels& panels);

// After the current stack was saved: the sound and picture files its cards
// name in other directories are copied beside it (see CopyMediaBesideStack),
// asking before a different file is replaced and telling of each failure;
// what was copied is told once.
void CopyMediaBesideSavedStack(AppState& app);

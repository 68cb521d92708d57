#pragma once
// The boxes that hold card texts and descriptions: CardLineEdit for one line
// (QLineEdit), CardTextEdit for several (QPlainTextEdit). Both behave alike:
//
// - A combination assigned in the current Topic (app.KeyList) types its
//   character, before any menu access key or shortcut sees the key: with
//   Alt+H assigned, Alt+H types its character and opens no Help menu. The
//   keystroke goes no further. Boxes that hold neither card text nor a
//   description (file names, a Topic name) are built with
//   AssignedKeys::Ignored: there the combinations are ordinary keys, and a
//   button's access key works. A box that holds one side's text
//   (SetKeySide) types only that side's and both sides' assignments; the
//   other side's combinations are ordinary keys there (Ctrl+A selects all).
// - Typing stops at the length limit, assigned characters included
//   (Backspace always works); what would go past it is refused whole: an
//   Enter (CR LF, two characters) one below the limit, or an input method's
//   text of several characters. Lengths count characters as a reader sees
//   them (cardtext::Length). Every character a file can hold is taken; a
//   surrogate without its partner and control characters other than line
//   breaks are refused at the key press. A box for a Topic name
//   (SetCharacters(Characters::CodePage)) takes only the code page's.
//   Characters from the key menus arrive as typed ones.
// - A paste or drop has its accents joined to their letters and what the box
//   cannot take replaced by "?", with a message; its line breaks
//   become CR LF in a multi-line box, and a one-line box takes none (one
//   inside the text becomes a blank). Pasted text is not cut to the limit.
//
// Use:
//   auto* txtFind = Named(new CardLineEdit(app, 0, AssignedKeys::Typed, panel), "txtFind");
//   auto* txtWave = Named(new CardLineEdit(app, 0, AssignedKeys::Ignored, panel), "txtFrontWave");
//   auto* txtFront = Named(new CardTextEdit(app, 256, panel), "txtFront");
//   txtFront->SetCardText(record.Text[card][Side::Front]);   // CR LF line breaks
//   record.Text[card][Side::Front] = txtFront->CardText();
// A window with its own keys (Enter) derives from the box, overrides
// keyPressEvent and passes the other keys on to the box's keyPressEvent;
// assigned combinations never reach it.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/AppState.h"
#include "keys/rules/KeyRules.h"
#include "ui/CardTextRules.h"

class QInputMethodEvent;
class QMimeData;

// Whether the Topic's assigned combinations type their characters in a box.
enum class AssignedKeys { Typed, Ignored };

// What both kinds of box share: the state whose Topic assignments apply, the
// length limit (0: none), whether the assignments type, for which side, and
// which characters the box takes.
struct CardBoxRules {
  AppState& app;
  int maxLength = 0;
  AssignedKeys assignedKeys = AssignedKeys::Typed;
  std::optional<Side> side = std::nullopt;
  cardtext::Characters characters = cardtext::Characters::Any;
};

class CardLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  CardLineEdit(AppState& app, int maxLength, AssignedKeys assignedKeys = AssignedKeys::Typed,
               QWidget* parent = nullptr);
  int CardLength() const { return static_cast<int>(cardtext::Length(text())); }
  void SetKeySide(std::optional<Side> side) { rules_.side = side; }
  std::optional<Side> KeySide() const { return rules_.side; }
  void SetCharacters(cardtext::Characters characters) { rules_.characters = characters; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void Edited();
  CardBoxRules rules_;
};

class CardTextEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  CardTextEdit(AppState& app, int maxLength, QWidget* parent = nullptr);
  // The text with CR LF line breaks, as a card holds it.
  QString CardText() const;
  void SetCardText(const QString& text);
  int CardLength() const { return static_cast<int>(cardtext::Length(CardText())); }
  void SetKeySide(std::optional<Side> side) { rules_.side = side; }
  std::optional<Side> KeySide() const { return rules_.side; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  CardBoxRules rules_;
};

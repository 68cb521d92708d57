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
//   button's access key works.
// - Typing stops at the length limit, assigned characters included
//   (Backspace always works); what would go past it is refused whole: an
//   Enter (CR LF, two characters) one below the limit, or an input method's
//   text of several characters. A character outside the code page is refused
//   at the key press. Characters from the key menus arrive as typed ones.
// - A paste or drop has its accents joined to their letters and whatever the
//   code page still lacks replaced by "?", with a message; its line breaks
//   become CR LF in a multi-line box, and a one-line box takes none (one
//   inside the text becomes a blank). Pasted text is not cut to the limit.
//
// Use:
//   auto* txtFind = Named(new CardLineEdit(app, 0, AssignedKeys::Typed, panel), "txtFind");
//   auto* txtWave = Named(new CardLineEdit(app, 0, AssignedKeys::Ignored, panel), "txtFrontWave");
//   auto* txtFront = Named(new CardTextEdit(app, 256, panel), "txtFront");
//   txtFront->SetCardText(record.Text[card][0]);   // CR LF line breaks
//   record.Text[card][0] = txtFront->CardText();
// A window with its own keys (Enter) derives from the box, overrides
// keyPressEvent and passes the other keys on to the box's keyPressEvent;
// assigned combinations never reach it.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/AppState.h"

class QInputMethodEvent;
class QMimeData;

// Whether the Topic's assigned combinations type their characters in a box.
enum class AssignedKeys { Typed, Ignored };

// What both kinds of box share: the state whose Topic assignments apply, the
// length limit (0: none) and whether the assignments type.
struct CardBoxRules {
  AppState& app;
  int maxLength = 0;
  AssignedKeys assignedKeys = AssignedKeys::Typed;
};

class CardLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  CardLineEdit(AppState& app, int maxLength, AssignedKeys assignedKeys = AssignedKeys::Typed,
               QWidget* parent = nullptr);
  int CardLength() const { return static_cast<int>(text().size()); }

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
  int CardLength() const { return static_cast<int>(CardText().size()); }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  CardBoxRules rules_;
};

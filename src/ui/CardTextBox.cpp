#include "ui/CardTextBox.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "keys/rules/KeyRules.h"
#include "ui/EnterKey.h"
#include "ui/KeyTyping.h"

namespace {

bool IsAssigned(const CardBoxRules& rules, const QKeyEvent& event) {
  if (rules.assignedKeys == AssignedKeys::Ignored) return false;
  return MatchKeyAssignment(rules.app, VirtualKeyCode(event), ShiftState(event), rules.side) != 0;
}

// The key events both boxes take first. A combination that types an assigned
// character claims the key from the shortcuts (ShortcutOverride) and types it
// at the press; the box's own key handling never sees it.
template <class Box>
bool TakeAssignedKey(const CardBoxRules& rules, Box& box, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!IsAssigned(rules, *key)) return false;
  key->accept();
  if (event->type() == QEvent::KeyPress) {
    if (cardtext::HasRoom(box.CardLength(), rules.maxLength))
      InsertAssignedCharacter(rules.app, box, VirtualKeyCode(*key), ShiftState(*key), rules.side);
    else
      QApplication::beep();
  }
  return true;
}

// A key that would type text the box may not take: refused with a beep.
// Backspace, Delete and the editing shortcuts always pass.
bool RefuseTyped(const CardBoxRules& rules, qsizetype length, const QKeyEvent& event,
                 bool lineBreaks) {
  if (event.key() == Qt::Key_Backspace) return false;
  const bool enter = IsEnterKey(event);
  const QString typed = event.text();
  // Whatever is not a control character may be typed: Qt also types format
  // characters (joiners), private-use characters and surrogate pairs.
  const bool printable = !typed.isEmpty() && typed.at(0).category() != QChar::Other_Control;
  if (!printable && !(lineBreaks && enter)) return false;
  const QString added = printable ? typed : QStringLiteral("\r\n");
  if (cardtext::AcceptsTyped(length, added, rules.maxLength, rules.characters)) return false;
  QApplication::beep();
  return true;
}

// Text from an input method is typed text too.
void FilterCommit(const CardBoxRules& rules, qsizetype length, QInputMethodEvent& event) {
  if (event.commitString().isEmpty()) return;
  if (cardtext::AcceptsTyped(length, event.commitString(), rules.maxLength, rules.characters))
    return;
  QApplication::beep();
  event.setCommitString(QString());
}

void TellReplaced(AppState& app) {
  MsgBox(app, cardtext::kReplacedMessage, MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace

// One line ---------------------------------------------------------------------

CardLineEdit::CardLineEdit(AppState& app, int maxLength, AssignedKeys assignedKeys, QWidget* parent)
    : QLineEdit(parent), rules_{app, maxLength, assignedKeys} {
  // Every change the user makes: a typed character is clean already, a paste,
  // a drop or a middle-click insertion is cleaned here.
  connect(this, &QLineEdit::textEdited, this, &CardLineEdit::Edited);
}

bool CardLineEdit::event(QEvent* event) {
  if (TakeAssignedKey(rules_, *this, event)) return true;
  return QLineEdit::event(event);
}

void CardLineEdit::keyPressEvent(QKeyEvent* event) {
  if (RefuseTyped(rules_, CardLength(), *event, false)) return;
  QLineEdit::keyPressEvent(event);
}

void CardLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  FilterCommit(rules_, CardLength(), *event);
  QLineEdit::inputMethodEvent(event);
}

void CardLineEdit::Edited() {
  int cursor = cursorPosition();
  bool replaced = false;
  const QString clean =
      cardtext::FromOutside(text(), cardtext::Lines::One, cursor, replaced, rules_.characters);
  if (clean == text()) return;
  setText(clean);
  setCursorPosition(cursor);
  if (replaced) TellReplaced(rules_.app);
}

// Several lines ----------------------------------------------------------------

CardTextEdit::CardTextEdit(AppState& app, int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), rules_{app, maxLength} {}

QString CardTextEdit::CardText() const { return cardtext::StoredText(document()->toRawText()); }

void CardTextEdit::SetCardText(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(shown);
}

bool CardTextEdit::event(QEvent* event) {
  if (TakeAssignedKey(rules_, *this, event)) return true;
  return QPlainTextEdit::event(event);
}

void CardTextEdit::keyPressEvent(QKeyEvent* event) {
  if (RefuseTyped(rules_, CardLength(), *event, true)) return;
  QPlainTextEdit::keyPressEvent(event);
}

void CardTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  FilterCommit(rules_, CardLength(), *event);
  QPlainTextEdit::inputMethodEvent(event);
}

void CardTextEdit::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return;
  bool replaced = false;
  const QString clean =
      cardtext::FromOutside(source->text(), cardtext::Lines::Multi, replaced, rules_.characters);
  // The document keeps a line break as the start of a new line.
  QString lines = clean;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  insertPlainText(lines);
  if (replaced) TellReplaced(rules_.app);
}

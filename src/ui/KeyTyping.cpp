#include "ui/KeyTyping.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The rich text boxes: insert at the selection start, keeping the selected
// text after the character.
template <class Box>
bool InsertIntoDocument(AppState& app, Box& box, int keyCode, int shift, std::optional<Side> side) {
  const int index = MatchKeyAssignment(app, keyCode, shift, side);
  if (index == 0) return false;
  if (box.isReadOnly()) return true;
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(cursor.selectionStart());
  cursor.insertText(QString(app.KeyList[static_cast<size_t>(index)].Character));
  box.setTextCursor(cursor);
  return true;
}

}  // namespace

int VirtualKeyCode(const QKeyEvent& event) {
  return VirtualKeyCode(event.key(), event.modifiers(), event.nativeVirtualKey());
}

int ShiftState(const QKeyEvent& event) { return ShiftState(event.modifiers()); }

bool InsertAssignedCharacter(AppState& app, QLineEdit& box, int keyCode, int shift,
                             std::optional<Side> side) {
  const int index = MatchKeyAssignment(app, keyCode, shift, side);
  if (index == 0) return false;
  if (box.isReadOnly()) return true;
  const int p = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
  box.setCursorPosition(p);  // the selected text stays, after the character
  // insert() keeps the box's length limit and validator, and its undo history.
  box.insert(QString(app.KeyList[static_cast<size_t>(index)].Character));
  return true;
}

bool InsertAssignedCharacter(AppState& app, QTextEdit& box, int keyCode, int shift,
                             std::optional<Side> side) {
  return InsertIntoDocument(app, box, keyCode, shift, side);
}

bool InsertAssignedCharacter(AppState& app, QPlainTextEdit& box, int keyCode, int shift,
                             std::optional<Side> side) {
  return InsertIntoDocument(app, box, keyCode, shift, side);
}

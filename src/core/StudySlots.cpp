/*
 * Hands out slots for study windows and passes changes in the stack table on to the windows that
 * are open. Closing a window sets its free flag but leaves its pointer in the table, so the flag
 * and the pointer have to be read together. Both arrays are read with one index and must keep the
 * same length.
 */
#include "core/StudySlots.h"

namespace {

// Both tests are needed: a slot just added holds null while already marked taken, and a closed
// window keeps its pointer.
bool IsOpen(const AppState& app, size_t slot) {
  return slot < app.StudyWindows.size() && app.StudyWindows[slot] != nullptr &&
         !app.StudyWindowFree[slot];
}

}  // namespace

qint16 FindFreeStudySlot(AppState& app) {
  for (size_t i = 1; i < app.StudyWindowFree.size(); ++i) {
    if (app.StudyWindowFree[i]) {
      app.StudyWindowFree[i] = false;
      return static_cast<qint16>(i);
    }
  }
  app.StudyWindows.push_back(nullptr);
  app.StudyWindowFree.push_back(false);
  return static_cast<qint16>(app.StudyWindows.size() - 1);
}

void CloseStudyWindowsOf(AppState& app, const QString& text) {
  for (size_t i = 1; i < app.StudyWindows.size(); ++i) {
    if (!IsOpen(app, i)) continue;
    if (!app.StudyWindows[i]->Tag().contains(text, Qt::CaseInsensitive)) continue;
    app.StudyWindows[i]->CloseStudyWindow();
    app.StudyWindowFree[i] = true;
  }
}

void CloseStudyWindowsOfTopic(AppState& app, qint16 topic) {
  for (size_t i = 1; i < app.StudyWindows.size(); ++i) {
    if (!IsOpen(app, i)) continue;
    const qint16 stack = app.StudyWindows[i]->StackIndex();
    // With no stack loaded LastStack is -1, so every window is skipped and the placeholder's Topic
    // is never compared.
    if (stack < 0 || stack > app.LastStack || static_cast<size_t>(stack) >= app.Stacks.size())
      continue;
    if (app.Stacks[static_cast<size_t>(stack)].Topic != topic) continue;
    app.StudyWindows[i]->CloseStudyWindow();
    app.StudyWindowFree[i] = true;
  }
}

void StudyWindowsFollowRemoval(AppState& app, qint16 index) {
  for (size_t i = 1; i < app.StudyWindows.size(); ++i) {
    if (IsOpen(app, i)) app.StudyWindows[i]->StackRemoved(index);
  }
}

void StudyWindowsFollowRenumbering(AppState& app, qint16 index, const CardNumbers& numbers) {
  for (size_t i = 1; i < app.StudyWindows.size(); ++i) {
    if (IsOpen(app, i)) app.StudyWindows[i]->CardsRenumbered(index, numbers);
  }
}

void StudyWindowsFollowKeys(AppState& app) {
  for (size_t i = 1; i < app.StudyWindows.size(); ++i) {
    if (IsOpen(app, i)) app.StudyWindows[i]->KeysChanged();
  }
}

void CloseAllStudyWindows(AppState& app) {
  for (size_t i = 1; i < app.StudyWindows.size(); ++i) {
    if (!IsOpen(app, i)) continue;
    app.StudyWindows[i]->CloseStudyWindow();
    app.StudyWindowFree[i] = true;
  }
}

void DeleteStudyWindows(AppState& app) {
  CloseAllStudyWindows(app);
  // Deleted only after every window closed: closing one may touch the table.
  for (size_t i = 1; i < app.StudyWindows.size(); ++i) {
    // This runs over closed slots too, since they still hold their pointers; deleting null does
    // nothing.
    delete app.StudyWindows[i];
    app.StudyWindows[i] = nullptr;
  }
  app.StudyWindows.assign(1, nullptr);
  app.StudyWindowFree.assign(1, false);
}

#pragma once
// Helpers of the main window tests: stack files and settings files written
// into the test's directory, and a study window that only keeps its state.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/AppState.h"
#include "support/TestApp.h"

// A stack file of `cards` cards in the Topic `topic`.
QString WriteStack(const TestApp& t, const QString& fileName, const QString& topic, int cards);

// A settings file with these Topics (index order) and their front fonts.
void WriteSettings(const TestApp& t, const QStringList& topics, const QStringList& frontFonts = {});

// Behaves towards the main window as a study window does: is shown in its
// slot, takes its stack and tag from the globals and frees its slot when closed.
class FakeStudyWindow : public StudyWindowHandle {
 public:
  explicit FakeStudyWindow(AppState& app) : app_(app) {}
  QString Tag() const override { return tag; }
  qint16 StackIndex() const override { return stackIndex; }
  void ShowStudyWindow(qint16 slot, QObject* opener) override;
  void CloseStudyWindow() override;
  void StackRemoved(qint16 index) override {
    if (stackIndex > index) --stackIndex;
  }
  void CardsRenumbered(qint16, const CardNumbers&) override {}

  qint16 slot = 0;
  qint16 stackIndex = -1;
  qint16 mode = -1;  // the StudyMode it was shown in, as its number
  QString tag;
  bool open = false;
  int shown = 0;

 private:
  AppState& app_;
};

// Makes app.Hooks.CreateStudyWindow hand out fakes; `created` lists them
// (the main window owns and deletes them).
void UseFakeStudyWindows(AppState& app, std::vector<FakeStudyWindow*>& created);

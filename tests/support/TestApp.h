#pragma once
// A fresh AppState for one test: its own temporary directory and settings file,
// a scripted prompter and modal runner, a fixed random seed and no splash wait.

#include <QTemporaryDir>
#include <memory>

#include "core/AppState.h"
#include "platform/Profile.h"
#include "support/ModalScript.h"
#include "support/ScriptedPrompter.h"

struct TestApp {
  TestApp();
  ~TestApp();

  QString Dir() const { return dir.path() + QLatin1Char('/'); }
  QString Path(const QString& name) const { return Dir() + name; }
  // Writes bytes to a file in the temporary directory, returns its path.
  QString WriteFile(const QString& name, const QByteArray& bytes) const;
  static QByteArray ReadBytes(const QString& path);
  // A file of the test tree's fixtures folder.
  static QString Fixture(const QString& name);
  // That file copied into the temporary directory; returns the copy's path.
  QString CopyFixture(const QString& name) const;
  // A file of the program's examples folder.
  static QString Example(const QString& name);

  QTemporaryDir dir;
  std::unique_ptr<Profile> profile;
  ScriptedPrompter prompts;
  ModalScript modal;
  AppState app;
};

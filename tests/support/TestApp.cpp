/*
 * Wires an AppState to the fixture's own settings, prompter and modal runner, and gives tests file
 * helpers for its temporary directory, the fixtures and the examples.
 */
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QFile>

TestApp::TestApp() {
  profile = std::make_unique<Profile>(dir.path() + QStringLiteral("/ZRWSETUP.INI"));
  app.Settings = profile.get();
  // The app holds pointers to sibling members. It is declared last and so destroyed first, before
  // what they point to.
  app.Prompts = &prompts;
  app.Modal = &modal;
  app.Rng.seed(12345);
  app.SplashDelayMs = 0;
  app.StackFileName = dir.path();
}

TestApp::~TestApp() = default;

QString TestApp::WriteFile(const QString& name, const QByteArray& bytes) const {
  const QString path = Path(name);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

QByteArray TestApp::ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TestApp::Fixture(const QString& name) { return QStringLiteral(ZERROW_FIXTURES "/") + name; }

QString TestApp::CopyFixture(const QString& name) const {
  const QString copy = Path(name);
  // QFile::copy does not overwrite, so an earlier copy must go first.
  QFile::remove(copy);
  EXPECT_TRUE(QFile::copy(Fixture(name), copy)) << name.toStdString();
  return copy;
}

QString TestApp::Example(const QString& name) { return QStringLiteral(ZERROW_EXAMPLES "/") + name; }

// Test programs run with a QApplication, offscreen unless told otherwise, and
// with folders of their own where the user's settings, data, cache and
// runtime files would go, so that no test touches the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/ThreeDAccessible.h"

namespace {

void UseOwnFolders(const QTemporaryDir& home) {
  const struct {
    const char* variable;
    const char* folder;
  } kFolders[] = {{"XDG_CONFIG_HOME", "config"},
                  {"XDG_DATA_HOME", "data"},
                  {"XDG_CACHE_HOME", "cache"},
                  {"XDG_STATE_HOME", "state"},
                  {"XDG_RUNTIME_DIR", "runtime"}};
  for (const auto& entry : kFolders) {
    const QString path = home.filePath(QString::fromLatin1(entry.folder));
    QDir().mkpath(path);
    // Qt refuses a runtime folder that others may enter.
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(entry.variable, QFile::encodeName(path));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir home;
  if (!home.isValid()) {
    fprintf(stderr, "no temporary folder for the test's own settings\n");
    return 1;
  }
  UseOwnFolders(home);
  QApplication app(argc, argv);
  // As the program has it: the 3-D buttons as a screen reader works them.
  InstallThreeDAccessibility();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

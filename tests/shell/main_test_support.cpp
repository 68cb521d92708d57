/*
 * Builds the input the main window tests start from and takes the place of the real study window.
 * Stack and settings files are put together as Latin-1 bytes with CRLF line ends and written
 * through TestApp. UseFakeStudyWindows fills the creation hook, so each window requested through
 * it is a FakeStudyWindow, which copies the globals at the moment it is shown.
 */
#include "main_test_support.h"

#include "core/StackRecord.h"

QString WriteStack(const TestApp& t, const QString& fileName, const QString& topic, int cards) {
  QByteArray bytes = topic.toLatin1() + "\r\n";
  bytes += FixedLength(QStringLiteral("A test stack"), kDescriptionLength).toLatin1() + "\r\n";
  for (int i = 1; i <= cards; ++i) {
    bytes += QStringLiteral("front %1  \r\n").arg(i).toLatin1();
    bytes += QStringLiteral("back %1  \r\n").arg(i).toLatin1();
  }
  return t.WriteFile(fileName, bytes);
}

void WriteSettings(const TestApp& t, const QStringList& topics, const QStringList& frontFonts) {
  QByteArray bytes = "[TOPICS]\r\nDEFAULT=0\r\n";
  for (int i = 0; i < topics.size(); ++i)
    bytes += QStringLiteral("%1=%2\r\n").arg(i).arg(topics[i]).toLatin1();
  for (int i = 0; i < topics.size(); ++i) {
    // A Topic past the end of frontFonts gets MS Sans Serif, so an empty list gives every Topic
    // that font.
    const QString font = i < frontFonts.size() ? frontFonts[i] : QStringLiteral("MS Sans Serif");
    bytes += QStringLiteral(
                 "[%1]\r\nFRONTFONT=%2\r\nFRONTSIZE= 10\r\n"
                 "BACKFONT=MS Sans Serif\r\nBACKSIZE= 8.25\r\nKEYS=\r\n")
                 .arg(topics[i], font)
                 .toLatin1();
  }
  t.WriteFile(QStringLiteral("ZRWSETUP.INI"), bytes);
}

void FakeStudyWindow::ShowStudyWindow(qint16 shownIn, QObject*) {
  slot = shownIn;
  // CurrentStack must already be a valid index here, because the tag is built from that stack's
  // name.
  stackIndex = app_.CurrentStack;
  mode = static_cast<qint16>(app_.StudyMode);
  tag = app_.Stacks[stackIndex].Name + app_.TopicNames.value(app_.CurrentTopic);
  open = true;
  ++shown;
}

void FakeStudyWindow::CloseStudyWindow() {
  open = false;
  app_.StudyWindowFree[slot] = true;
}

void UseFakeStudyWindows(AppState& app, std::vector<FakeStudyWindow*>& created) {
  app.Hooks.CreateStudyWindow = [&app, &created]() -> StudyWindowHandle* {
    created.push_back(new FakeStudyWindow(app));
    return created.back();
  };
}

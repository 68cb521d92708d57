#pragma once
// Helpers shared by the stack table and stack file tests.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/AppState.h"
#include "core/StackFile.h"
#include "support/TestApp.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

// Lines joined with CR LF, each one ended.
inline QByteArray CrLf(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
  return bytes;
}

// The shape and contents of the loaded-stack table, to compare before and after.
struct TableSnapshot {
  explicit TableSnapshot(const AppState& app)
      : stacks(app.Stacks), lastStack(app.LastStack), currentStack(app.CurrentStack) {}
  std::vector<StackRecord> stacks;
  qint16 lastStack;
  qint16 currentStack;
};

inline void ExpectSameRecord(const StackRecord& a, const StackRecord& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.Topic, b.Topic);
  EXPECT_EQ(a.CardCount, b.CardCount);
  EXPECT_TRUE(a.Text == b.Text && a.Sound == b.Sound && a.Picture == b.Picture)
      << "cards of " << a.TrimmedName().toStdString() << " differ";
}

inline void ExpectTableUnchanged(const AppState& app, const TableSnapshot& before) {
  EXPECT_EQ(app.LastStack, before.lastStack);
  EXPECT_EQ(app.CurrentStack, before.currentStack);
  ASSERT_EQ(app.Stacks.size(), before.stacks.size());
  for (size_t i = 0; i < app.Stacks.size(); ++i) ExpectSameRecord(app.Stacks[i], before.stacks[i]);
}

// Records every Topic name the readers ask about and answers with `topic`.
struct TopicRecorder {
  TopicRecorder(AppState& app, qint16 topic) {
    app.Hooks.ResolveTopic = [this, topic](const QString& name) {
      names.append(name);
      return topic;
    };
  }
  QStringList names;
};

// Writes `bytes` as the file `name` of the test's directory and loads it the
// way the file dialog does; returns the error code.
inline qint16 LoadBytes(TestApp& t, const QByteArray& bytes, const QString& name, int mode) {
  t.WriteFile(name, bytes);
  QString dir = t.dir.path();
  qint16 error = -1;
  LoadStackFile(t.app, dir, name, error, mode);
  EXPECT_EQ(dir, t.Dir()) << "the directory gets its separator";
  return error;
}

#pragma once
// Helpers shared by the stack table and stack file tests.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// Writes `bytes` as the file `name` of the test's directory and reads it.
inline StackFileContents ReadBytes(TestApp& t, const QByteArray& bytes, const QString& name,
                                   int mode) {
  t.WriteFile(name, bytes);
  return LoadStackFile(t.dir.path(), name, mode);
}

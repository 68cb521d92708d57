#pragma once
// Rows of separated fields, read and written as spreadsheets and note
// exports do: a field that starts with a double quote runs to the next lone
// double quote and may hold separators and line breaks, a doubled quote
// inside it is one quote. The reader streams: a row may not grow past
// kMaxRowBytes, so a file of any size is read in bounded memory.

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

struct DelimitedRow {
  int line = 0;              // where the row starts, from 1
  QList<QByteArray> fields;  // the bytes of each field, quotes taken off
};

class DelimitedReader {
 public:
  static constexpr qsizetype kMaxRowBytes = qsizetype(1) << 20;
  static constexpr qsizetype kMaxHeaderBytes = qsizetype(1) << 16;

  enum class Item { Row, Header, End, Error };

  // A UTF-8 byte-order mark at the start is skipped.
  DelimitedReader(QIODevice& in, char separator);
  void SetSeparator(char separator) { separator_ = separator; }
  // While on, a line that starts with '#' before the first row is a header
  // line, handed whole (without its line end) to the caller.
  void AcceptHeaders(bool on) { headers_ = on; }

  // Blank lines are skipped. After End or Error every call gives the same.
  Item Next(DelimitedRow& row, QByteArray& header);
  // "line 12: ...", for an Error.
  QString Error() const { return error_; }

 private:
  static constexpr int kEnd = -1;
  static constexpr int kFailed = -2;
  int Peek();
  int Get();
  bool Fill();
  Item Fail(int line, const QString& what);
  // Appends the bytes up to the next one that may end the field or the
  // line, as far as the buffer holds them; returns how many.
  qsizetype TakeRun(QByteArray& field);

  QIODevice& in_;
  char separator_;
  bool headers_ = false;
  bool started_ = false;
  QByteArray buffer_;
  qsizetype next_ = 0;
  int line_ = 1;
  bool atEnd_ = false;
  QString error_;
};

// Appends one row and CR LF. A field is quoted when it holds the separator,
// a quote or a line break, and a row of one empty field is written as "",
// so that every row reads back as written; with `quoteHash` a field that
// starts with '#' is quoted too, so that it is never taken for a header.
void AppendDelimitedRow(QByteArray& out, const QList<QByteArray>& fields, char separator,
                        bool quoteHash = false);

/*
 * Reads rows of separated, optionally quoted fields from a device and writes such rows back. Bytes
 * come in by chunks through Fill; Peek and Get hand them out one at a time, and TakeRun moves
 * plain stretches in one go. Next builds a header line or a row from them with a small state
 * machine. The first error is kept, and later calls to Next return it again.
 */
#include "exchange/DelimitedText.h"

namespace {
constexpr qsizetype kChunk = qsizetype(1) << 16;
}

DelimitedReader::DelimitedReader(QIODevice& in, char separator) : in_(in), separator_(separator) {}

// Replaces the whole buffer, so it may be called only when every byte in it has been used.
bool DelimitedReader::Fill() {
  if (atEnd_) return false;
  if (!error_.isEmpty()) return false;
  buffer_.resize(kChunk);
  const qint64 got = in_.read(buffer_.data(), kChunk);
  if (got < 0) {
    error_ =
        QStringLiteral("line %1: the file cannot be read (%2)").arg(line_).arg(in_.errorString());
    buffer_.clear();
    return false;
  }
  buffer_.resize(got);
  next_ = 0;
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  if (!started_) {
    started_ = true;
    if (buffer_.startsWith("\xEF\xBB\xBF")) next_ = 3;
  }
  // A first chunk of just the three mark bytes leaves nothing to hand out, so the next one is read
  // at once.
  return next_ < buffer_.size() || Fill();
}

int DelimitedReader::Peek() {
  if (next_ >= buffer_.size() && !Fill()) return error_.isEmpty() ? kEnd : kFailed;
  return static_cast<unsigned char>(buffer_.at(next_));
}

int DelimitedReader::Get() {
  const int c = Peek();
  if (c < 0) return c;
  ++next_;
  // CR LF counts as one line: the CR is passed over when an LF follows, and the LF counts. A CR
  // alone counts itself.
  if (c == '\n' || (c == '\r' && Peek() != '\n')) ++line_;
  return c;
}

// Takes bytes up to the next one that Next must judge, or to the end of the buffer; it never
// refills, so a run across two chunks goes on after the next Get. Line breaks stop it, which keeps
// line_ right.
qsizetype DelimitedReader::TakeRun(QByteArray& field) {
  const char* const start = buffer_.constData() + next_;
  const char* const end = buffer_.constData() + buffer_.size();
  const char* p = start;
  while (p < end && *p != separator_ && *p != '"' && *p != '\r' && *p != '\n' && *p != '\0') ++p;
  field.append(start, p - start);
  next_ += p - start;
  return p - start;
}

DelimitedReader::Item DelimitedReader::Fail(int line, const QString& what) {
  error_ = QStringLiteral("line %1: %2").arg(line).arg(what);
  atEnd_ = true;
  return Item::Error;
}

DelimitedReader::Item DelimitedReader::Next(DelimitedRow& row, QByteArray& header) {
  row.fields.clear();
  header.clear();
  if (!error_.isEmpty()) return Item::Error;
  int c = Peek();
  // Blank lines are skipped here, along with the line break that a header line leaves unread.
  while (c == '\r' || c == '\n') {
    Get();
    c = Peek();
  }
  if (c == kFailed) return Item::Error;
  if (c == kEnd) return Item::End;
  row.line = line_;
  const QString nul = QStringLiteral("a NUL byte: this is not a text file");

  if (headers_ && c == '#') {
    for (c = Peek(); c >= 0 && c != '\r' && c != '\n'; c = Peek()) {
      if (c == 0) return Fail(line_, nul);
      if (header.size() >= kMaxHeaderBytes)
        return Fail(row.line,
                    QStringLiteral("a header line longer than %1 bytes").arg(kMaxHeaderBytes));
      header.append(char(Get()));
    }
    if (c == kFailed) return Item::Error;
    return Item::Header;
  }
  // The first row ends the headers; from then on a line starting with # is data.
  headers_ = false;

  enum class State { StartField, InField, InQuoted, QuoteInQuoted };
  State state = State::StartField;
  QByteArray field;
  qsizetype total = 0;
  int quoteLine = 0;
  for (;;) {
    c = Get();
    if (c == kFailed) return Item::Error;
    if (c == kEnd) {
      // TakeRun adds to the total after the check in the loop, so a last run that goes over the
      // limit is caught here.
      if (total > kMaxRowBytes)
        return Fail(row.line, QStringLiteral("a row longer than %1 bytes").arg(kMaxRowBytes));
      if (state == State::InQuoted)
        return Fail(quoteLine, QStringLiteral("a quoted field starts here and never ends"));
      row.fields.append(field);
      return Item::Row;
    }
    if (c == 0) return Fail(line_, nul);
    if (++total > kMaxRowBytes)
      return Fail(row.line, QStringLiteral("a row longer than %1 bytes").arg(kMaxRowBytes));
    const bool lineEnd = c == '\r' || c == '\n';
    switch (state) {
      case State::StartField:
        if (c == '"') {
          state = State::InQuoted;
          // Kept for the error message, since a missing closing quote shows only at the end of the
          // file, perhaps many lines on.
          quoteLine = line_;
          break;
        }
        [[fallthrough]];
      case State::InField:
        if (c == separator_) {
          row.fields.append(field);
          field.clear();
          state = State::StartField;
        } else if (lineEnd) {
          if (c == '\r' && Peek() == '\n') Get();
          row.fields.append(field);
          return Item::Row;
        } else {
          // A quote inside an unquoted field is plain text: 5" disk is read as it stands.
          field.append(char(c));
          total += TakeRun(field);
          state = State::InField;
        }
        break;
      case State::InQuoted:
        if (c == '"') {
          state = State::QuoteInQuoted;
        } else {
          // Separators and line breaks are content here; they stop TakeRun, and the next Get
          // brings them to this line.
          field.append(char(c));
          total += TakeRun(field);
        }
        break;
      case State::QuoteInQuoted:
        if (c == '"') {
          field.append('"');
          state = State::InQuoted;
        } else if (c == separator_) {
          row.fields.append(field);
          field.clear();
          state = State::StartField;
        } else if (lineEnd) {
          if (c == '\r' && Peek() == '\n') Get();
          row.fields.append(field);
          return Item::Row;
        } else {
          // Text after the closing quote belongs to the field, as
          // spreadsheets read it.
          field.append(char(c));
          state = State::InField;
        }
        break;
    }
  }
}

void AppendDelimitedRow(QByteArray& out, const QList<QByteArray>& fields, char separator,
                        bool quoteHash) {
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const QByteArray& field = fields.at(i);
    if (i > 0) out.append(separator);
    // A lone empty field would be written as a blank line, which Next skips, so it is written as
    // two quotes. A leading # is quoted on request, so that it does not read as a header.
    bool quote = (fields.size() == 1 && field.isEmpty()) || (quoteHash && field.startsWith('#'));
    for (const char c : field) {
      if (c == separator || c == '"' || c == '\r' || c == '\n') {
        quote = true;
        break;
      }
    }
    if (!quote) {
      out.append(field);
      continue;
    }
    out.append('"');
    for (const char c : field) {
      // Quotes inside are doubled: a "b" becomes "a ""b""", which Next reads back as the same
      // field.
      if (c == '"') out.append('"');
      out.append(c);
    }
    out.append('"');
  }
  out.append("\r\n");
}

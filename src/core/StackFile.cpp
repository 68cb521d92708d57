#include "core/StackFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "core/LegacyStackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "platform/Codepage.h"
#include "platform/FileErrors.h"

namespace {

// Where the next line feed from `from` on is, or -1: the C library's search
// without the layers of QByteArray's, which cost as much on a card line.
qsizetype LineEnd(const QByteArray& buffer, qsizetype from) {
  if (from >= buffer.size()) return -1;
  const char* const begin = buffer.constData();
  const void* const found = std::memchr(begin + from, '\n', size_t(buffer.size() - from));
  return found ? static_cast<const char*>(found) - begin : -1;
}

void EnsureTrailingSeparator(QString& directory) {
  if (!directory.endsWith(QLatin1Char('/'))) directory.append(QLatin1Char('/'));
}

// One card side, from the bytes of its line.
void ReadCardSide(StackRecord& record, int card, int side, QByteArrayView bytes,
                  const QString& directory) {
  const size_t c = static_cast<size_t>(card);
  const size_t s = static_cast<size_t>(side);
  ReadCardLine(bytes, directory, record.Text[c][s], record.Sound[c][s], record.Picture[c][s]);
}

// Line 1 of a saved stack: the current Topic's caption. With no current Topic
// (between a load and its selection) the stack's own Topic is written, so
// the stack does not lose its Topic.
QString TopicLine(AppState& app) {
  const auto valid = [&app](qint16 index) { return index >= 0 && index < app.TopicNames.size(); };
  if (valid(app.CurrentTopic)) return app.TopicNames.at(app.CurrentTopic);
  const qint16 own = CurrentRecord(app).Topic;
  return valid(own) ? app.TopicNames.at(own) : QString();
}

// The header lines hold one line each: a line break pasted into the
// description (or a stray one in a Topic name) becomes a blank, so that the
// file neither fails to load nor reads its cards one line off.
QString OneLine(const QString& text) {
  QString line = text;
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

}  // namespace

StackLineReader::StackLineReader(const QString& path, qint16& error) : file_(path) {
  // Only a regular file: a pipe or a device would block or never end. A
  // readable regular file, the usual case, is told by one look at it; any
  // other path is looked at again for the error that says why.
  const QFileInfo info(path);
  error = 0;
  if (!info.isFile() || !info.isReadable()) {
    error = fileerr::CheckReadableFile(path);
    if (error == 0) error = fileerr::kPathFileAccess;
  }
  if (error == 0) {
    errno = 0;
    if (!file_.open(QIODevice::ReadOnly)) {
      error = fileerr::FromFileDevice(file_, path);
      if (error == 0) error = fileerr::kPathFileAccess;
    }
  }
  error_ = error;
}

bool StackLineReader::ReadLine(QString& line, qint16& error) {
  QByteArrayView bytes;
  if (!ReadLineBytes(bytes, error)) return false;
  codepage::DecodeInto(bytes, line);
  return true;
}

bool StackLineReader::ReadLineBytes(QByteArrayView& bytes, qint16& error) {
  if (AtEnd()) {
    if (error_ == 0) error_ = fileerr::kPastEndOfFile;
    error = error_;
    return false;
  }
  // Most lines lie whole in the piece read last: seen there at once.
  const qsizetype lineEnd = LineEnd(buffer_, next_);
  if (lineEnd >= 0 && lineEnd - next_ <= kMaxLineBytes) {
    bytes = QByteArrayView(buffer_.constData() + next_, lineEnd - next_);
    next_ = lineEnd + 1;
    if (bytes.endsWith('\r')) bytes.chop(1);
    return true;
  }
  // A line across pieces is put together. The file is read in pieces and a
  // line is kept to a length far beyond any the program writes, so a big
  // file of another kind cannot exhaust memory.
  joined_.clear();
  for (bool ended = false; !ended;) {
    if (next_ >= buffer_.size() && !FillBuffer()) break;
    const qsizetype lineEnd = LineEnd(buffer_, next_);
    const qsizetype stop = lineEnd < 0 ? buffer_.size() : lineEnd;
    const qsizetype room = kMaxLineBytes - joined_.size();
    if (room > 0) joined_.append(buffer_.constData() + next_, qMin(stop - next_, room));
    next_ = lineEnd < 0 ? buffer_.size() : lineEnd + 1;
    ended = lineEnd >= 0;
  }
  if (error_ != 0) {
    error = error_;
    return false;
  }
  bytes = joined_;
  if (bytes.endsWith('\r')) bytes.chop(1);
  return true;
}

bool StackLineReader::FillBuffer() {
  if (file_.atEnd()) return false;
  constexpr qsizetype kPiece = qsizetype(64) << 10;
  errno = 0;
  buffer_.resize(kPiece);  // the same storage each time
  const qint64 read = file_.read(buffer_.data(), kPiece);
  buffer_.resize(read > 0 ? read : 0);
  next_ = 0;
  if (file_.error() != QFileDevice::NoError || buffer_.isEmpty()) {
    error_ = fileerr::FromFileDevice(file_, file_.fileName());
    if (error_ == 0) error_ = fileerr::kDeviceIO;
    buffer_.clear();
    return false;
  }
  return true;
}

bool StackLineReader::AtEnd() const {
  return error_ != 0 || (next_ >= buffer_.size() && (!file_.isOpen() || file_.atEnd()));
}

void LoadStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                   int readMode) {
  EnsureTrailingSeparator(directory);
  if (fileName.contains(QStringLiteral(".ZRS"), Qt::CaseInsensitive))
    ReadLegacyStackFile(app, directory, fileName, error, readMode);
  else
    ReadStackFile(app, directory, fileName, error, readMode);
}

void ReadStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                   int readMode) {
  error = 0;
  EnsureTrailingSeparator(directory);
  StackLineReader reader(directory + fileName, error);
  if (error != 0) return;

  QString line;
  if (!reader.ReadLine(line, error)) return;
  app.StackTopicName = line;
  if (!reader.ReadLine(line, error)) return;
  app.StackDescription = FixedLength(line, kDescriptionLength);
  if (readMode != kReadWholeStack) return;

  const qint16 previous = app.CurrentStack;
  AddStackEntry(app);
  const qint16 entry = app.CurrentStack;
  StackRecord& record = app.Stacks[static_cast<size_t>(entry)];
  record.Directory = directory;
  int card = 1;
  QByteArrayView bytes;
  do {
    for (int side = 0; side < 2 && error == 0; ++side)
      if (reader.ReadLineBytes(bytes, error)) ReadCardSide(record, card, side, bytes, directory);
    if (error != 0) break;
    ++card;
  } while (!reader.AtEnd() && card <= kMaxCards);
  record.CardCount = static_cast<qint16>(card - 1);

  if (error != 0) {
    // A failed load leaves the table as it was, the current entry included.
    RemoveStackEntry(app, entry);
    app.CurrentStack = previous;
    return;
  }
  // The Topic question may open dialogs; look the entry up again afterwards.
  const qint16 topic = app.Hooks.ResolveTopic ? app.Hooks.ResolveTopic(app.StackTopicName) : 0;
  app.Stacks[static_cast<size_t>(entry)].Topic = topic;
}

void SaveStack(AppState& app, QString& directory, const QString& fileName, qint16& error) {
  error = 0;
  EnsureTrailingSeparator(directory);
  const QString path = directory + fileName;
  if (QFileInfo(path).isFile()) {
    const MsgResult answer = MsgBox(
        app, QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)"),
        MsgButtons::OKCancel, MsgIcon::Exclamation);
    if (answer != MsgResult::OK) {
      error = fileerr::kCancelled;
      return;
    }
  }

  app.FileNumber.reset();
  auto writer = std::make_unique<StackFileWriter>(path, error);
  if (error != 0) return;
  error = writer->WriteLine(OneLine(TopicLine(app)));
  if (error == 0)
    error = writer->WriteLine(FixedLength(OneLine(app.StackDescription), kDescriptionLength));
  if (error != 0) return;

  if (app.FileDialogMode != FileDialogRole::SaveNew) {
    // The edit window writes the cards and commits.
    app.FileNumber = std::move(writer);
    CurrentRecord(app).Directory = directory;
    return;
  }
  const StackRecord& record = CurrentRecord(app);
  const int count = qBound(0, static_cast<int>(record.CardCount), kMaxCards);
  for (size_t card = 1; card <= static_cast<size_t>(count) && error == 0; ++card)
    for (size_t side = 0; side < 2 && error == 0; ++side)
      error = writer->WriteLine(EncodeCardLine(record.Text[card][side], record.Sound[card][side],
                                               record.Picture[card][side]));
  if (error == 0) error = writer->Commit();
  if (error == 0) CurrentRecord(app).Directory = directory;
}

QString StackNameFromFile(const QString& fileName) {
  const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
  QString name = dot < 0 ? fileName : fileName.left(dot);
  if (!name.isEmpty()) name[0] = codepage::ToUpper(name.at(0));
  return name;
}

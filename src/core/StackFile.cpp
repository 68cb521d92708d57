/*
 * Reads and saves card stacks as plain values, carrying a file error code from step to step so
 * that the first failure ends the work. Loading picks a reader by file name; the current format is
 * two header lines, then a front and a back line for each card. Saving runs the same order:
 * StartStackFile opens a writer and puts in the header lines, SaveStack adds the card lines, and
 * its final Commit replaces the old file.
 */
#include "core/StackFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/AppState.h"
#include "core/LegacyStackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackLineReader.h"
#include "platform/Codepage.h"
#include "platform/FileErrors.h"

namespace {

// One card side, from the bytes of its line.
void ReadCardSide(StackRecord& record, int card, Side s, QByteArrayView bytes,
                  const QString& directory) {
  const size_t c = static_cast<size_t>(card);
  // Adds to the count, which already holds the ill-formed sequences of the two header lines.
  record.InvalidSequences += ReadCardLine(bytes, record.ReadAsUtf8, directory, record.Text[c][s],
                                          record.Sound[c][s], record.Picture[c][s]);
}

// The header lines hold one line each: a line break pasted into the
// description (or a stray one in a Topic name) becomes a blank, so that the
// file neither fails to load nor reads its cards one line off.
QString OneLine(const QString& text) {
  QString line = text;
  // The pair goes first, so that a CR LF becomes one blank; replaced singly it would leave two.
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

// Renaming the finished file over a FIFO or a device would replace it by a
// regular file; such a target is never written.
bool IsSpecialFile(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isFile() && !info.isDir();
}

}  // namespace

QString WithTrailingSeparator(const QString& directory) {
  return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

StackFileContents LoadStackFile(const QString& directory, const QString& fileName, int readMode) {
  if (fileName.contains(QStringLiteral(".ZRS"), Qt::CaseInsensitive))
    return ReadLegacyStackFile(directory, fileName, readMode);
  return ReadStackFile(directory, fileName, readMode);
}

StackFileContents ReadStackFile(const QString& directory, const QString& fileName, int readMode) {
  StackFileContents found;
  qint16& error = found.error;
  const QString dir = WithTrailingSeparator(directory);
  StackLineReader reader(dir + fileName, error, StackLineReader::Coding::MarkMeansUtf8);
  if (error != 0) return found;

  QString line;
  if (!reader.ReadLine(line, error)) return found;
  found.topicName = line;
  if (!reader.ReadLine(line, error)) return found;
  found.description = FixedLength(line, kDescriptionLength);
  if (readMode != kReadWholeStack) return found;

  StackRecord& record = found.record;
  record.Directory = dir;
  record.Description = found.description;
  record.FileName = fileName;
  record.ReadAsUtf8 = reader.IsUtf8();
  record.InvalidSequences = reader.InvalidSequences();
  int card = 1;
  QByteArrayView bytes;
  // The body runs before the end is tested, so a file with header lines alone fails with the
  // past-end error, as does one that stops after a front side.
  do {
    for (Side side : kSides) {
      if (error != 0) break;
      if (reader.ReadLineBytes(bytes, error)) ReadCardSide(record, card, side, bytes, dir);
    }
    if (error != 0) break;
    ++card;
  } while (!reader.AtEnd() && card <= kMaxCards);
  // `card` is one past the last complete pair: three pairs leave it at 4 and give 3.
  record.CardCount = static_cast<qint16>(card - 1);
  return found;
}

QString StackTopicLine(const AppState& app, const StackRecord& stack) {
  // Guards both lookups: an index out of range falls to the next choice, and at last to an empty
  // line.
  const auto valid = [&app](qint16 index) { return index >= 0 && index < app.TopicNames.size(); };
  if (valid(app.CurrentTopic)) return app.TopicNames.at(app.CurrentTopic);
  return valid(stack.Topic) ? app.TopicNames.at(stack.Topic) : QString();
}

std::unique_ptr<StackFileWriter> StartStackFile(const StackRecord& stack, const QString& topicLine,
                                                const QString& path, qint16& error) {
  error = 0;
  if (IsSpecialFile(path)) {
    error = fileerr::kPathFileAccess;
    return nullptr;
  }
  auto writer = std::make_unique<StackFileWriter>(path, error, stack.ReadAsUtf8);
  if (error != 0) return nullptr;
  error = writer->WriteLine(OneLine(topicLine));
  // Line breaks go before the length is fixed: a CR LF shrinks to one blank, so padding first
  // could leave 63 characters instead of 64.
  if (error == 0)
    error = writer->WriteLine(FixedLength(OneLine(stack.Description), kDescriptionLength));
  // Dropping the writer here discards its temporary file.
  if (error != 0) return nullptr;
  return writer;
}

qint16 SaveStack(const StackRecord& stack, const QString& topicLine, const QString& path) {
  qint16 error = 0;
  std::unique_ptr<StackFileWriter> writer = StartStackFile(stack, topicLine, path, error);
  if (error != 0) return error;
  // Keeps the card index inside the arrays whatever CardCount holds.
  const int count = qBound(0, static_cast<int>(stack.CardCount), kMaxCards);
  for (size_t card = 1; card <= static_cast<size_t>(count) && error == 0; ++card)
    for (Side side : kSides) {
      if (error != 0) break;
      error = writer->WriteLine(EncodeCardLine(stack.Text[card][side], stack.Sound[card][side],
                                               stack.Picture[card][side]));
    }
  return error == 0 ? writer->Commit() : error;
}

QString StackNameFromFile(const QString& fileName) {
  // Cuts at the first dot: "verbs.old.zrc" gives "Verbs", and ".zrc" an empty name.
  const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
  QString name = dot < 0 ? fileName : fileName.left(dot);
  if (!name.isEmpty()) name[0] = codepage::ToUpper(name.at(0));
  return name;
}

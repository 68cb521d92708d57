#include "core/StackFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/LegacyStackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "platform/Codepage.h"
#include "platform/FileErrors.h"

namespace {

void EnsureTrailingSeparator(QString& directory) {
  if (!directory.endsWith(QLatin1Char('/'))) directory.append(QLatin1Char('/'));
}

// One card side, from the bytes of its line.
void ReadCardSide(StackRecord& record, int card, int side, QByteArrayView bytes,
                  const QString& directory) {
  const size_t c = static_cast<size_t>(card);
  const size_t s = static_cast<size_t>(side);
  record.InvalidSequences += ReadCardLine(bytes, record.ReadAsUtf8, directory, record.Text[c][s],
                                          record.Sound[c][s], record.Picture[c][s]);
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
  StackLineReader reader(directory + fileName, error, StackLineReader::Coding::MarkMeansUtf8);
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
  record.ReadAsUtf8 = reader.IsUtf8();
  record.InvalidSequences = reader.InvalidSequences();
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
  // The stack loads all the same; the user is told once.
  if (record.InvalidSequences > 0)
    MsgBox(app, fileName + QStringLiteral(" holds bytes that are not UTF-8: they show as \uFFFD."),
           MsgButtons::OK, MsgIcon::Exclamation);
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
  auto writer = std::make_unique<StackFileWriter>(path, error, CurrentRecord(app).ReadAsUtf8);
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

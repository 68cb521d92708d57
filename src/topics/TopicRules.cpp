/*
 * Holds the Topic dialog's decisions as plain functions over AppState and strings. Topics are
 * known by their index in TopicNames, with "General" at 0, and stacks and CurrentTopic refer to
 * them by that index. Removing a Topic therefore shifts the later ones down, and DeleteTopic
 * brings the references into line once the entry is gone. TopicListEntries and TopicIndexOfRow
 * must agree on which index the first row stands for.
 */
#include "topics/TopicRules.h"

#include "core/StudySlots.h"
#include "platform/Codepage.h"
#include "platform/FileErrors.h"
#include "settings/Topics.h"

namespace {

// Starts with two blanks because it is appended to a finished sentence.
const QString kReEnter = QStringLiteral("  Re-enter.");

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// A character that would end the name's section line or key line early, or
// make it read back as something else.
QString CharacterRefusal(QChar c) {
  // Tested before the control characters, since both line breaks are below 32 and would otherwise
  // get the more general message.
  if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
    return QStringLiteral("A Topic name cannot hold a line break.");
  if (c.unicode() < 32 || c.unicode() == 127)
    return QStringLiteral("A Topic name cannot hold a control character.");
  if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('='))
    return QStringLiteral("A Topic name cannot hold \"%1\".").arg(c);
  return {};
}

}  // namespace

TopicDialogCaptions CaptionsFor(TopicDialogRole role) {
  switch (role) {
    case TopicDialogRole::Add:
      return {QStringLiteral("Add Topic"), QStringLiteral("&Continue"), QStringLiteral("Ca&ncel")};
    case TopicDialogRole::Change:
      return {QStringLiteral("Change Topic"), QStringLiteral("&Change"), QStringLiteral("Ca&ncel")};
    case TopicDialogRole::Delete: break;
  }
  // Delete breaks out of the switch to this return, so the function ends in a value on every path.
  return {QStringLiteral("Delete Topic"), QStringLiteral("&Delete"), QStringLiteral("Do&ne")};
}

// TopicCount is the highest index in use, so "General" at 0 is not counted in it.
bool TopicListFull(const AppState& app) { return app.TopicCount >= kMaxTopicIndex; }

QString TopicLimitMessage() {
  return QStringLiteral("Cannot Add.  Maximum of %1 Topics").arg(kMaxTopicIndex);
}

QStringList TopicListEntries(const QStringList& topicNames, qint16 topicCount,
                             TopicDialogRole role) {
  if (role == TopicDialogRole::Add) return {};
  const qsizetype first = role == TopicDialogRole::Change ? 0 : 1;
  // The last index is included. With a count of 3 and four names, Change lists 0 to 3 and Delete 1
  // to 3; with no names this is -1 and the loop does not run.
  const qsizetype last = std::min<qsizetype>(topicCount, topicNames.size() - 1);
  QStringList entries;
  for (qsizetype i = first; i <= last; ++i) entries << topicNames.at(i);
  return entries;
}

// Must mirror the first index in TopicListEntries: row 2 is Topic 3 for Delete but Topic 2 for
// Change.
qint16 TopicIndexOfRow(TopicDialogRole role, int row) {
  if (row < 0 || role == TopicDialogRole::Add) return -1;
  return static_cast<qint16>(role == TopicDialogRole::Delete ? row + 1 : row);
}

// The checks run in order and the first that fails supplies the message.
QString TopicNameRefusal(const AppState& app, const QString& name) {
  if (FindTopic(app, name) >= 0)
    return TrimRight(name) + QStringLiteral(" already exists.") + kReEnter;
  // The test for an empty name must come first, as front and back need at least one character.
  if (name.isEmpty() || IsBlank(name.front()) || IsBlank(name.back()))
    return QStringLiteral("A Topic name cannot begin or end with a blank.") + kReEnter;
  for (qsizetype i = 0; i < name.size(); ++i) {
    QString refusal = CharacterRefusal(name.at(i));
    // The settings file holds the code page only: any other character would
    // come back as something else, and the Topic would lose its section.
    if (refusal.isEmpty() && !codepage::IsEncodable(name.at(i))) {
      // A character outside the basic plane takes two QChars; both go into the message, because
      // half a pair cannot be displayed.
      const bool pair =
          name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
      refusal = QStringLiteral("A Topic name cannot hold \"%1\".").arg(name.mid(i, pair ? 2 : 1));
    }
    if (!refusal.isEmpty()) return refusal + kReEnter;
  }
  if (name.size() > kTopicNameLength)
    return QStringLiteral("A Topic name has at most %1 characters.").arg(kTopicNameLength) +
           kReEnter;
  // Sections are told apart ignoring case: such a name would share a section
  // with the Topic list or with another Topic, and deleting either would
  // take the other's settings with it.
  if (name.compare(kTopicsSection, Qt::CaseInsensitive) == 0)
    return name + QStringLiteral(" cannot be a Topic name: the Topic list is kept under it.") +
           kReEnter;
  for (const QString& existing : app.TopicNames)
    if (existing.compare(name, Qt::CaseInsensitive) == 0)
      return name + QStringLiteral(" already exists as ") + existing + QLatin1Char('.') + kReEnter;
  return {};
}

QString DeleteTopicQuestion(const QString& name) {
  return QStringLiteral("Delete ") + TrimRight(name) + QStringLiteral(" and its keys?");
}

QString DeleteFailedMessage(const QString& name, qint16 error) {
  return TrimRight(name) +
         QStringLiteral(" could not be deleted: the settings file cannot be written (%1).")
             .arg(fileerr::StandardText(error));
}

// When Topic 2 is deleted, stacks of Topics 1, 2 and 3 end up with 1, 0 and 2.
void MoveStacksToGeneral(AppState& app, qint16 topic) {
  // LastStack is an index too; the clamp keeps the loop inside Stacks, and an empty Stacks gives
  // -1.
  const qsizetype last = std::min<qsizetype>(app.LastStack, qsizetype(app.Stacks.size()) - 1);
  for (qsizetype i = 0; i <= last; ++i) {
    qint16& stackTopic = app.Stacks[static_cast<size_t>(i)].Topic;
    if (stackTopic == topic)
      stackTopic = 0;
    else if (stackTopic > topic)
      --stackTopic;
  }
}

// Renumbers as MoveStacksToGeneral does: with 2 deleted, 3 becomes 2 and 1 stays.
qint16 CurrentTopicAfterDeletion(qint16 current, qint16 deleted) {
  if (current == deleted) return 0;
  return current > deleted ? static_cast<qint16>(current - 1) : current;
}

qint16 DeleteTopic(AppState& app, qint16 index) {
  // Also catches the -1 that TopicIndexOfRow gives for no row. The caller sees 0, the same as for
  // a deletion without error.
  if (index <= 0 || index > app.TopicCount || index >= app.TopicNames.size()) return 0;
  const qint16 countBefore = app.TopicCount;
  const qint16 error = DeleteTopicEntry(app, index);
  // The count decides, not the error: the indexes may move only if the entry really left the list.
  if (app.TopicCount < countBefore) {
    // Comes before the renumbering, while the stacks still carry the deleted index; afterwards the
    // same number belongs to the next Topic.
    CloseStudyWindowsOfTopic(app, index);
    MoveStacksToGeneral(app, index);
    app.CurrentTopic = CurrentTopicAfterDeletion(app.CurrentTopic, index);
  }
  return error;
}

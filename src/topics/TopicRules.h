#pragma once
// What the Topic dialog decides, without its window: the role and captions,
// the list it offers, which names it accepts, and what deleting a Topic does
// to the stacks, the current Topic and the study windows.

#include <QString>
#include <QStringList>

#include "core/AppState.h"

// Add: a new Topic; Change: the stack's Topic, from the edit window;
// Delete: Topics, one after the other.
enum class TopicDialogRole { Add, Change, Delete };

struct TopicDialogCaptions {
  QString window;
  QString action;
  QString cancel;
};
TopicDialogCaptions CaptionsFor(TopicDialogRole role);

// Whether the list holds its eleven Topics, and what adding then says.
bool TopicListFull(const AppState& app);
QString TopicLimitMessage();

// The Topic names offered in the list: every Topic for Change, all but
// "General" for Delete, in index order; nothing for Add.
QStringList TopicListEntries(const QStringList& topicNames, qint16 topicCount,
                             TopicDialogRole role);
// The Topic index of list row `row` (Change: the row; Delete: the row + 1); -1 for no row.
qint16 TopicIndexOfRow(TopicDialogRole role, int row);

// Why `name` cannot become a new Topic, as the message to show; empty when it can.
// Besides a Topic of the same name, a name is refused that the settings file
// could not keep apart from another section or give back as it was typed.
QString TopicNameRefusal(const AppState& app, const QString& name);

// "Delete Art and its keys?"
QString DeleteTopicQuestion(const QString& name);

// The message when the settings file kept Topic `name` (file error `error`).
QString DeleteFailedMessage(const QString& name, qint16 error);

// Stacks of Topic `topic` go to "General"; stacks of later Topics follow
// their Topic down by one index.
void MoveStacksToGeneral(AppState& app, qint16 topic);
// The current Topic once Topic `deleted` is gone: "General" when it was the
// deleted one, one lower when it came after it.
qint16 CurrentTopicAfterDeletion(qint16 current, qint16 deleted);

// Deletes Topic `index` (not "General"): its section and list entry, its study
// windows, then the stacks' and the current Topic's indexes. Returns 0 or the
// file error that stopped the removal; the indexes change only when the
// Topic has left the list.
qint16 DeleteTopic(AppState& app, qint16 index);

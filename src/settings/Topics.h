#pragma once
// The Topic list in section TOPICS of the settings file, mirrored in
// app.TopicNames (the captions of mnuTopicName), and linking stacks to Topics.

#include "core/AppState.h"

inline const QString kTopicsSection = QStringLiteral("TOPICS");
inline constexpr int kMaxTopicIndex = 10;
inline constexpr int kTopicNameLength = 20;

// Makes sure the settings file has a Topic list ("General" only at first
// start), after removing what killed saves of it left behind.
void EnsureSettingsFile(AppState& app);
// A settings file that exists but cannot be read is never replaced: the
// program runs on the defaults. This tells the user so, with the file's path;
// the main window calls it once, when it is up. Nothing when the file is fine.
void WarnIfSettingsUnreadable(AppState& app);
// Rereads keys 0..10 of TOPICS into TopicNames/TopicCount, then Hooks.TopicMenuChanged.
void LoadTopicMenu(AppState& app);
// CurrentTopic = DEFAULT of TOPICS, then mnuTopicName_Click with it.
void SelectDefaultTopic(AppState& app);
// What choosing Topic `index` does: check mark (CheckedTopic), CurrentTopic,
// LoadTopicSettings, then Hooks.TopicSelected for the window's own part.
void mnuTopicName_Click(AppState& app, qint16 index);
// The caption the Topic menu shows for a stored name: blanks around it
// dropped, at most 20 characters, and no blank left at the end by the cut,
// so that FindTopic finds the Topic by its caption.
QString TopicCaption(const QString& name);
// Exact match on the name without trailing blanks, cut to 20 characters as
// the list's names are; -1 when none.
qint16 FindTopic(const AppState& app, const QString& name);
// The Topic index for a stack just read; may ask to add the Topic.
qint16 ResolveTopic(AppState& app, const QString& name);
// Removes the Topic's section and moves the later names down, in one write
// of the settings file. Returns 0 or the file error; then nothing changed.
// Index 0 (General) or one beyond the list changes nothing.
qint16 DeleteTopicEntry(AppState& app, qint16 index);

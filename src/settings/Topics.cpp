#include "settings/Topics.h"

#include <algorithm>

#include "platform/FileErrors.h"
#include "platform/Profile.h"
#include "settings/TopicSettings.h"

namespace {

const QString kDefaultKey = QStringLiteral("DEFAULT");
const QString kGeneral = QStringLiteral("General");
// Enough to move a hand-made long name whole when the index keys are closed up.
constexpr int kWholeValue = 32768;

QString IndexKey(int index) { return QString::number(index); }

}  // namespace

void EnsureSettingsFile(AppState& app) {
  Profile& settings = *app.Settings;
  settings.RemoveSaveLeftovers();
  if (settings.GetInt(kTopicsSection, kDefaultKey, -1) != -1) return;
  const QString size = FormatFontSize(kDefaultFontSize);
  ProfileBatch batch;
  batch.WriteString(kTopicsSection, kDefaultKey, QStringLiteral("0"));
  batch.WriteString(kTopicsSection, IndexKey(0), kGeneral);
  batch.WriteString(kGeneral, QStringLiteral("FRONTFONT"), kDefaultFontName);
  batch.WriteString(kGeneral, QStringLiteral("FRONTSIZE"), size);
  batch.WriteString(kGeneral, QStringLiteral("BACKFONT"), kDefaultFontName);
  batch.WriteString(kGeneral, QStringLiteral("BACKSIZE"), size);
  settings.Apply(batch);
}

void WarnIfSettingsUnreadable(AppState& app) {
  if (app.Settings == nullptr) return;
  const qint16 error = app.Settings->ReadError();
  if (error == 0) return;
  MsgBox(app,
         QStringLiteral("The settings file\n%1\ncannot be read (%2).\n\nZerrow starts with its "
                        "standard settings, and settings will not be saved this session.")
             .arg(app.Settings->Path(), fileerr::StandardText(error)),
         MsgButtons::OK, MsgIcon::Exclamation);
}

// The program keeps the index keys 0..TopicCount without gaps. A file edited
// by hand may lack key 0 or skip numbers: key 0 then counts as "General" and
// the later names move down to close the gaps, in the file too, so that the
// index of a name is again its key (deleting and adding rely on that).
void LoadTopicMenu(AppState& app) {
  Profile& settings = *app.Settings;
  QStringList names;
  bool closeUp = false;
  for (int i = 0; i <= kMaxTopicIndex; ++i) {
    const QString value = settings.GetString(kTopicsSection, IndexKey(i), QString(), kWholeValue);
    if (value.isEmpty()) {
      if (i == 0) {
        names << kGeneral;
        closeUp = true;
      }
      continue;
    }
    if (names.size() != i) closeUp = true;
    names << value;
  }
  // A name that cannot be written back (a hand edit left a lone carriage
  // return in it) would be lost in the move, so then the file stays as it is.
  if (closeUp && std::all_of(names.cbegin(), names.cend(), Profile::CanStore)) {
    ProfileBatch batch;
    for (int i = 0; i < names.size(); ++i)
      batch.WriteString(kTopicsSection, IndexKey(i), names.at(i));
    for (int i = static_cast<int>(names.size()); i <= kMaxTopicIndex; ++i)
      batch.RemoveKey(kTopicsSection, IndexKey(i));
    settings.Apply(batch);
  }
  for (QString& name : names) name = TopicCaption(name);
  app.TopicNames = names;
  app.TopicCount = static_cast<qint16>(names.size() - 1);
  if (app.Hooks.TopicMenuChanged) app.Hooks.TopicMenuChanged();
}

void SelectDefaultTopic(AppState& app) {
  const int index = app.Settings->GetInt(kTopicsSection, kDefaultKey, -1);
  // A DEFAULT that names no Topic (only a hand edit can do that) means "General".
  app.CurrentTopic = static_cast<qint16>(index >= 0 && index <= app.TopicCount ? index : 0);
  mnuTopicName_Click(app, app.CurrentTopic);
}

void mnuTopicName_Click(AppState& app, qint16 index) {
  if (index < 0 || index > app.TopicCount || index >= app.TopicNames.size()) index = 0;
  app.CurrentTopic = index;
  app.CheckedTopic = index;
  LoadTopicSettings(app, app.TopicNames.value(index, kGeneral));
  if (app.Hooks.TopicSelected) app.Hooks.TopicSelected(index);
}

QString TopicCaption(const QString& name) {
  return TrimRight(TrimBlanks(name).left(kTopicNameLength));
}

qint16 FindTopic(const AppState& app, const QString& name) {
  // The list holds names as the settings file gives them back: at most 20
  // characters, so a longer name finds the Topic made of its first 20.
  const QString wanted = TrimRight(TrimRight(name).left(kTopicNameLength));
  const qsizetype last = std::min<qsizetype>(app.TopicCount, app.TopicNames.size() - 1);
  for (qsizetype i = 0; i <= last; ++i)
    if (app.TopicNames.at(i) == wanted) return static_cast<qint16>(i);
  return -1;
}

qint16 ResolveTopic(AppState& app, const QString& name) {
  const QString trimmed = TrimRight(name);
  // A line of blanks names no Topic either.
  if (trimmed.isEmpty()) {
    MsgBox(app,
           QStringLiteral("No Topic for this file.\nAdd one with the Edit CardStack Function."),
           MsgButtons::OK, MsgIcon::Question);
    return 0;
  }
  const qint16 found = FindTopic(app, name);
  if (found != -1) return found;
  if (MsgBox(app, trimmed + QStringLiteral(" is not a configured Topic.  Add it?"),
             MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
    return 0;

  const qint16 savedCurrent = app.CurrentTopic;
  const qint16 savedCount = app.TopicCount;
  // The settings file gives a Topic name back with at most 20 characters, so
  // the dialog proposes no longer one.
  if (app.Hooks.RunTopicDialog) app.Hooks.RunTopicDialog(trimmed.left(kTopicNameLength));
  qint16 result = app.TopicCount > savedCount ? app.TopicCount : qint16(0);
  // A Topic beyond the last index key is never listed: the stack keeps "General".
  if (result > kMaxTopicIndex || result >= app.TopicNames.size()) result = 0;
  app.CurrentTopic = savedCurrent;
  return result;
}

qint16 DeleteTopicEntry(AppState& app, qint16 index) {
  // "General" (index 0) is never deleted.
  if (index <= 0 || index > app.TopicCount || index >= app.TopicNames.size()) return 0;
  // One replacement of the file: killed or failed, it holds the old list or the new.
  ProfileBatch batch;
  batch.RemoveSection(app.TopicNames.at(index));
  for (int i = index; i < app.TopicCount && i + 1 < app.TopicNames.size(); ++i)
    batch.WriteString(kTopicsSection, IndexKey(i), app.TopicNames.at(i + 1));
  batch.RemoveKey(kTopicsSection, IndexKey(app.TopicCount));
  if (const qint16 error = app.Settings->Apply(batch)) return error;  // the file is as it was
  LoadTopicMenu(app);
  return 0;
}

/*
 * Runs one dialog for loading, deleting and saving stacks, with mode_ choosing the captions, the
 * pattern and the action. path_ and pattern_ say what the lists show; SetListPath moves the
 * directory and refills both lists and the name box. A changed name box goes through
 * ApplyTypedName first, which moves the lists and leaves a bare file name, and only then does
 * PerformFileAction join that name to path_. Errors travel as codes: 0 closes the dialog,
 * kCancelled keeps it open without a message, and others are shown.
 */
#include "filedialog/frmLoad.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "core/StackFile.h"
#include "core/StackFileName.h"
#include "core/StackTable.h"
#include "filedialog/FileErrorReport.h"
#include "filedialog/FileSpec.h"
#include "filedialog/frmDesc.h"
#include "platform/FileErrors.h"
#include "settings/StackLoading.h"
#include "ui/EnterKey.h"
#include "ui/HelpContexts.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// Holds a tree item's full path, since its text is only the last part of it.
constexpr int kPathRole = Qt::UserRole;

struct Role {
  const char* caption;
  const char* selectCaption;
  const char* pattern;
};

// "*.ZR?" lists both .zrc and .zrs files, as letter case is ignored; the two saving roles list
// .zrc only. Load leaves the switch for the common return at the end.
Role RoleOf(FileDialogRole mode) {
  switch (mode) {
    case FileDialogRole::Delete: return {"Delete Card Stack", "Delete &File:", "*.ZR?"};
    case FileDialogRole::SaveNew:
    case FileDialogRole::SaveEdited: return {"Save Stack of Cards", "Save &File:", "*.ZRC"};
    case FileDialogRole::Load: break;
  }
  return {"Load Stack of Cards", "Select &File:", "*.ZR?"};
}

// A role number the dialog does not know opens it for loading.
FileDialogRole KnownRole(FileDialogRole mode) {
  switch (mode) {
    case FileDialogRole::Load:
    case FileDialogRole::Delete:
    case FileDialogRole::SaveNew:
    case FileDialogRole::SaveEdited: return mode;
  }
  return FileDialogRole::Load;
}

}  // namespace

frmLoad::frmLoad(AppState& app, FileDialogRole FileDialogMode, QWidget* parent)
    : QDialog(parent), app_(app) {
  setObjectName(QStringLiteral("frmLoad"));
  mode_ = KnownRole(FileDialogMode);
  BuildControls();

  // The directory of the last successful OK, or where the program runs when
  // that directory is gone. An edited stack is saved in its own directory,
  // so that its proposed name is its own file, not a copy elsewhere.
  QString start = app.StackFileName;
  const QString& own = CurrentRecord(app).Directory;
  if (mode_ == FileDialogRole::SaveEdited && !own.isEmpty() && QFileInfo(own).isDir()) start = own;
  if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::currentPath();
  start = QDir::cleanPath(QDir(start).absolutePath());
  // The checks above only show that the directory exists; it may still refuse to be listed, and
  // then the current directory is tried.
  if (SetListPath(start) != 0 && SetListPath(QDir::cleanPath(QDir::currentPath())) != 0) {
    path_ = start;  // nothing to list; the user can still type a path
  }

  // Must follow SetListPath, which fills the name box with path and pattern; the role's own text
  // replaces that.
  ApplyRole();
  // Taken after the role's text is in the box, so that OK can tell a changed name from the
  // proposed one. An edited stack's proposed name, left as it is, goes straight to
  // PerformFileAction.
  lastText_ = txtActFile_->text();
  PlaceOnScreen(*this);
  RestoreNormalCursor();
}

void frmLoad::ApplyRole() {
  const Role role = RoleOf(mode_);
  setWindowTitle(QString::fromLatin1(role.caption));
  // The label is found by its object name, so BuildControls must have made it under this name; the
  // result is used without a null check.
  findChild<QLabel*>(QStringLiteral("lblSelectCaption"))
      ->setText(QString::fromLatin1(role.selectCaption));
  pattern_ = QString::fromLatin1(role.pattern);
  RefreshFileList();
  switch (mode_) {
    case FileDialogRole::Load:
    case FileDialogRole::SaveNew: txtActFile_->setText(pattern_); break;
    case FileDialogRole::Delete: txtActFile_->clear(); break;
    case FileDialogRole::SaveEdited:
      txtActFile_->setText(ProposedSaveName(path_, CurrentRecord(app_)));
      break;
  }
  // Only a file that is there has a description to show.
  cmdDesc_->setEnabled(mode_ == FileDialogRole::Load || mode_ == FileDialogRole::Delete);
}

// Checks before changing anything: on an error path_, the lists and the name box stay as they
// were. On success the name box is overwritten, so a caller that needs a typed name there must put
// it back.
qint16 frmLoad::SetListPath(const QString& path) {
  const qint16 err = filespec::CheckListableDirectory(path);
  if (err != 0) return err;
  path_ = path;
  RefreshDirectoryList();
  dirDirectory_Change();
  return 0;
}

void frmLoad::RefreshFileList() {
  // Saved and restored rather than cleared, because ApplyTypedName calls this with busy_ already
  // set and needs it to stay set afterwards.
  const bool wasBusy = busy_;
  busy_ = true;
  filStack_->clear();
  filStack_->addItems(filespec::MatchingFiles(path_, pattern_));
  busy_ = wasBusy;
}

void frmLoad::RefreshDirectoryList() {
  const bool wasBusy = busy_;
  busy_ = true;
  dirDirectory_->clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  QTreeWidgetItem* current = nullptr;
  // Each step becomes the child of the one before: "/srv/cards" gives "/", "srv" and "cards"
  // nested in that order. `current` ends as the item of path_, under which its subdirectories are
  // then hung.
  for (const QString& step : filespec::PathChain(path_)) {
    auto* item =
        current == nullptr ? new QTreeWidgetItem(dirDirectory_) : new QTreeWidgetItem(current);
    item->setText(0, step == QLatin1String("/") ? step : BareFileName(step));
    item->setIcon(0, open);
    item->setData(0, kPathRole, step);
    current = item;
  }
  for (const QString& name : filespec::Subdirectories(path_)) {
    auto* item = new QTreeWidgetItem(current);
    item->setText(0, name);
    item->setIcon(0, closed);
    item->setData(0, kPathRole, filespec::JoinPath(path_, name));
  }
  dirDirectory_->expandAll();
  dirDirectory_->setCurrentItem(current);
  dirDirectory_->scrollToItem(current);
  busy_ = wasBusy;
}

void frmLoad::dirDirectory_Change() {
  RefreshFileList();
  txtActFile_->setText(filespec::ActFileText(path_, pattern_));
}

void frmLoad::EnterDirectory(QTreeWidgetItem* item) {
  if (item == nullptr || busy_) return;
  // Copied out first, because SetListPath rebuilds the tree and deletes `item`.
  const QString path = item->data(0, kPathRole).toString();
  if (path == path_) return;
  const qint16 err = SetListPath(path);
  if (err != 0) {
    ReportFileError(err);
    RefreshDirectoryList();  // the directory may be gone
  }
}

void frmLoad::drvDrives_Change() {
  const QString root = drvDrives_->currentText();
  // A directory already under the chosen root is kept; the comparison is by leading text.
  if (root.isEmpty() || path_.startsWith(root)) return;
  const qint16 err = SetListPath(root);
  if (err != 0) ReportFileError(err);
}

void frmLoad::filStack_Click() {
  QListWidgetItem* item = filStack_->currentItem();
  if (item != nullptr) txtActFile_->setText(item->text());
}

// The name is read from the name box, not from the list, so filStack_Click must have put it there
// before.
void frmLoad::filStack_DblClick() {
  if (busy_) return;
  qint16 err = 0;
  PerformFileAction(err);
  if (err == 0) {
    accept();
  } else if (err != fileerr::kCancelled) {
    ReportFileError(err);
  }
}

void frmLoad::cmdOK_Click() {
  qint16 err = 0;
  if (txtActFile_->text() != lastText_) ApplyTypedName(err);
  const QString text = txtActFile_->text();
  // A typed directory or pattern ends below instead: ApplyTypedName has moved the lists, the box
  // holds a wildcard, and the dialog stays open with the text selected for the next entry.
  if (!text.isEmpty() && !filespec::HasWildcard(text) && err == 0) {
    PerformFileAction(err);
    app_.StackFileName = path_;
    if (err == 0) {
      accept();
    } else if (err != fileerr::kCancelled) {
      ReportFileError(err);
    }
    return;
  }
  if (err > 0) ReportFileError(err);
  FocusActFile();
}

void frmLoad::cmdCancel_Click() { reject(); }

void frmLoad::cmdDesc_Click() {
  qint16 err = 0;
  bool patternSaved = false;
  QString savedPattern;
  if (txtActFile_->text() != lastText_) {
    savedPattern = pattern_;
    patternSaved = true;
    ApplyTypedName(err);
  }
  if (err == 0) {
    ShowFileInfo(err);
    if (err == 0) {
      // The button must have the focus before the panel opens, since eventFilter closes the panel
      // when the button loses it.
      cmdDesc_->setFocus(Qt::OtherFocusReason);
      SetTall(true);
    } else {
      ReportFileError(err);
    }
  } else {
    ReportFileError(err);
  }
  // A pattern typed before the preview does not outlast it: the former one is put back and the
  // files are listed again. A change of directory stays.
  if (patternSaved && pattern_ != savedPattern) {
    pattern_ = savedPattern;
    RefreshFileList();
  }
}

void frmLoad::mnuHelp_Click() { ShowHelp(app_, HelpContext::StackFiles); }

void frmLoad::ApplyTypedName(qint16& err) {
  err = 0;
  const filespec::TypedName typed = filespec::CheckTypedName(txtActFile_->text(), path_);
  if (typed.error != 0) {
    err = typed.error;
    return;
  }
  // While this is set, EnterDirectory and filStack_DblClick return at once, so refilling the lists
  // cannot pass for a choice by the user.
  busy_ = true;
  switch (typed.kind) {
    case filespec::TypedName::Kind::Nothing: break;
    case filespec::TypedName::Kind::Pattern:
      // Set before SetListPath, which lists the files by pattern_.
      pattern_ = typed.filePart;
      if (typed.directory != path_) {
        err = SetListPath(typed.directory);
      } else {
        RefreshFileList();
      }
      break;
    case filespec::TypedName::Kind::Directory:
      // Also at the same directory, so the box shows the path and pattern again.
      err = SetListPath(typed.directory);
      break;
    case filespec::TypedName::Kind::File: {
      if (typed.directory != path_) err = SetListPath(typed.directory);
      if (err != 0) break;
      // The box keeps the bare name, which the action and the preview use.
      if (txtActFile_->text() != typed.filePart) txtActFile_->setText(typed.filePart);
      const QList<QListWidgetItem*> found = filStack_->findItems(typed.filePart, Qt::MatchExactly);
      // A name that is not in the list selects nothing but stays in the box, as when saving under
      // a new name.
      if (!found.isEmpty()) filStack_->setCurrentItem(found.first());
      break;
    }
  }
  busy_ = false;
}

// Acts on the bare name in the box within path_, so a typed path must have gone through
// ApplyTypedName first. `err` is 0, a file error, or kCancelled when the user declined.
void frmLoad::PerformFileAction(qint16& err) {
  err = 0;
  QString directory = path_;
  QString file = BareFileName(txtActFile_->text());
  switch (mode_) {
    case FileDialogRole::Load: err = LoadStackIntoTable(app_, directory, file); break;
    case FileDialogRole::Delete:
      DeleteStackFile(directory, file, err);
      txtActFile_->clear();
      break;
    case FileDialogRole::SaveNew: {
      // Added before SaveFile so that the overwrite question is about the final name: "verbs"
      // becomes "verbs.ZRC", while "verbs.old" stays as typed.
      if (!file.contains(QLatin1Char('.'))) file += QStringLiteral(".ZRC");
      {
        frmDesc description(app_, true, CurrentRecord(app_).Description, this);
        ShowModal(app_, description);
        // Taken however the dialog closed: OK gives the typed text, Cancel the former description,
        // and the close box blanks, because a new description starts from an empty one.
        CurrentRecord(app_).Description = description.Description();
      }
      // frmDesc shows the busy cursor as it closes, and SaveFile may still have a question to ask.
      RestoreNormalCursor();
      SaveFile(directory, file, err);
      break;
    }
    case FileDialogRole::SaveEdited:
      if (!file.contains(QLatin1Char('.'))) file += QStringLiteral(".ZRC");
      SaveFile(directory, file, err);
      break;
  }
}

qint16 frmLoad::ConfirmSaveTarget(const QString& path) {
  const QFileInfo target(path);
  if (!target.exists()) return 0;
  if (!target.isFile()) {
    // Saving renames a new file over the old one: a FIFO or a device there
    // would be replaced, so it is never offered for overwriting.
    MsgBox(app_,
           path + QStringLiteral("\nis not a regular file and cannot hold a stack.\n"
                                 "Choose another name."),
           MsgButtons::OK, MsgIcon::Exclamation, kErrorTitle);
    return fileerr::kCancelled;
  }
  const MsgResult answer = MsgBox(
      app_, QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)"),
      MsgButtons::OKCancel, MsgIcon::Exclamation);
  return answer == MsgResult::OK ? qint16(0) : fileerr::kCancelled;
}

void frmLoad::SaveFile(QString directory, const QString& file, qint16& err) {
  directory = WithTrailingSeparator(directory);
  const QString path = directory + file;
  // Lets go of a file from an earlier attempt, so that a declined or failed save leaves none
  // behind.
  fileNumber_.reset();
  err = ConfirmSaveTarget(path);
  if (err != 0) return;
  StackRecord& stack = CurrentRecord(app_);
  const QString topicLine = StackTopicLine(app_, stack);
  if (mode_ == FileDialogRole::SaveNew) {
    err = SaveStack(stack, topicLine, path);
  } else {
    // The edit window writes the cards and commits.
    fileNumber_ = StartStackFile(stack, topicLine, path, err);
  }
  if (err != 0) return;
  // The record is tied to the new file only after the save, or its start for an edited stack,
  // succeeded; until then it keeps its former directory and name.
  stack.Directory = directory;
  stack.FileName = file;
  stack.SetName(StackNameFromFile(file));
}

void frmLoad::ShowFileInfo(qint16& err) {
  // Only the header is read: no stack of the table is touched.
  const StackFileContents found = LoadStackFile(path_, txtActFile_->text(), 0);
  // On an error the topic and description boxes keep what they showed.
  err = found.error;
  if (err == 0) {
    txtTopic_->setText(found.topicName);
    txtDesc_->setText(found.description);
  }
}

void frmLoad::DeleteStackFile(QString directory, const QString& file, qint16& err) {
  err = 0;
  if (!directory.endsWith(QLatin1Char('/'))) directory += QLatin1Char('/');
  const QString path = directory + file;
  // Looked up before the question, so that the user is not asked to confirm deleting a file that
  // is not there.
  if (!QFileInfo::exists(path)) {
    err = fileerr::kFileNotFound;
    return;
  }
  const MsgResult answer =
      MsgBox(app_, QStringLiteral("Delete ") + directory + file + QStringLiteral("\nAre you sure?"),
             MsgButtons::YesNo, MsgIcon::Question);
  if (answer != MsgResult::Yes) {
    err = fileerr::kCancelled;
    return;
  }
  QFile target(path);
  if (!target.remove()) err = fileerr::FromFileDevice(target, path);
}

// The leading "::" is needed: the member hides the global function of the same name.
void frmLoad::ReportFileError(qint16 code) { ::ReportFileError(app_, code); }

void frmLoad::SetTall(bool tall) {
  tall_ = tall;
  sspDesc_->setVisible(tall);
  setFixedHeight(tall ? tallHeight_ : normalHeight_);
}

void frmLoad::FocusActFile() {
  txtActFile_->setFocus(Qt::OtherFocusReason);
  txtActFile_->selectAll();
}

bool frmLoad::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtActFile_ && event->type() == QEvent::FocusIn) {
    txtActFile_->selectAll();
  } else if (watched == cmdDesc_ && event->type() == QEvent::FocusOut && tall_) {
    // A message box or menu taking the focus for a moment is not leaving the button.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) SetTall(false);
  } else if (watched == dirDirectory_ && event->type() == QEvent::KeyPress) {
    if (IsEnterKey(*static_cast<QKeyEvent*>(event))) {
      EnterDirectory(dirDirectory_->currentItem());
      // The key is used up here, so it does not go on to the dialog and press its default button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here, so the busy cursor covers either way of closing until the
// next window restores it.
void frmLoad::done(int result) {
  ShowBusyCursor();
  QDialog::done(result);
}

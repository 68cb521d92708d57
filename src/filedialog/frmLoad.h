#pragma once
// The stack file dialog: loads, deletes or names the file of a stack, by the
// role it is opened in.

#include <QDialog>
#include <QString>
#include <memory>

#include "core/AppState.h"
#include "core/StackFileWriter.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class SSPanel;

class frmLoad : public QDialog {
  Q_OBJECT
 public:
  frmLoad(AppState& app, FileDialogRole FileDialogMode, QWidget* parent = nullptr);

  FileDialogRole Mode() const { return mode_; }
  // SaveEdited: the stack's file with its header written, left open for the
  // cards once the user confirmed the name; null otherwise.
  std::unique_ptr<StackFileWriter> TakeFileNumber() { return std::move(fileNumber_); }

  // The directory both lists show and the file list's pattern.
  QString ListPath() const { return path_; }
  QString Pattern() const { return pattern_; }
  bool IsTall() const { return tall_; }

 public Q_SLOTS:
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdDesc_Click();
  void drvDrives_Change();
  void filStack_Click();
  void filStack_DblClick();
  void mnuHelp_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  SSPanel* BuildSelectPanel();
  SSPanel* BuildFileNamesPanel();
  SSPanel* BuildDirectoriesPanel();
  SSPanel* BuildDescPanel();
  void SetDesignSizes(QVBoxLayout& layout);
  void ApplyRole();
  // Moves both lists to `path`: 0, or the code of a directory that cannot be listed.
  qint16 SetListPath(const QString& path);
  void RefreshFileList();
  void RefreshDirectoryList();
  void dirDirectory_Change();
  void ApplyTypedName(qint16& err);
  void PerformFileAction(qint16& err);
  void ShowFileInfo(qint16& err);
  // Asks before a save replaces a file: 0 to go on, 255 to stop.
  qint16 ConfirmSaveTarget(const QString& path);
  void SaveFile(QString directory, const QString& file, qint16& err);
  void DeleteStackFile(QString directory, const QString& file, qint16& err);
  void ReportFileError(qint16 code);
  void EnterDirectory(QTreeWidgetItem* item);
  void SetTall(bool tall);
  void FocusActFile();

  AppState& app_;
  FileDialogRole mode_ = FileDialogRole::Load;
  std::unique_ptr<StackFileWriter> fileNumber_;
  QString path_;
  QString pattern_ = QStringLiteral("*.*");
  QString lastText_;
  bool busy_ = false;
  bool tall_ = false;
  int normalHeight_ = 0;
  int tallHeight_ = 0;

  QMenuBar* menuBar_ = nullptr;
  SSPanel* sspSelect_ = nullptr;
  QLineEdit* txtActFile_ = nullptr;
  QPushButton* cmdDesc_ = nullptr;
  QListWidget* filStack_ = nullptr;
  QComboBox* drvDrives_ = nullptr;
  QTreeWidget* dirDirectory_ = nullptr;
  SSPanel* sspDesc_ = nullptr;
  QLineEdit* txtTopic_ = nullptr;
  QLineEdit* txtDesc_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QWidget* mainPart_ = nullptr;
};

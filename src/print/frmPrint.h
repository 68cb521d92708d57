#pragma once
// The font dialog, in two roles given when it opens: choose the fonts, sizes and
// margin to print the current stack with (OK prints it), or choose the
// current Topic's display fonts (OK makes them current; closing offers to
// save them for the Topic).

#include <QDialog>
#include <memory>

#include "core/AppState.h"
#include "print/FontLists.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class SSPanel;
class PrintDestination;

class frmPrint : public QDialog {
  Q_OBJECT
 public:
  // `PrintMode` is the role for this showing; `fonts` are the names the lists
  // offer; `printer` is where the print role prints when there is a printer
  // (the system's default printer if none). `NewTopicName` is the Topic the
  // Topic dialog is adding, whose fonts these are; empty for the current
  // Topic.
  frmPrint(AppState& app, PrintRole PrintMode, QWidget* parent = nullptr,
           FontFamilies fonts = SystemFontFamilies(), PrintDestination* printer = nullptr,
           const QString& NewTopicName = QString());
  ~frmPrint() override;

  PrintRole Role() const { return printMode_; }

 public Q_SLOTS:
  void cmdOK_Click();
  void cmdCanc_Click();
  void mnuHelp_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing, however it happens: the save question of the font role, then
  // the busy pointer for the opener to restore.
  void done(int result) override;

 private:
  // One side's controls: the font list, the size box and the preview label.
  struct FontSide {
    QComboBox* fontList = nullptr;
    QLineEdit* sizeBox = nullptr;
    QLabel* preview = nullptr;
    QString sentence;
  };

  void BuildControls();
  SSPanel* BuildHeading();
  void BuildSideRow(QGridLayout& grid, int row, FontSide& side, const QString& sideName,
                    const QString& fontCaption, const QString& sizeName,
                    const QString& sizeCaption);
  SSPanel* BuildPreview();
  SSPanel* BuildMargin();
  void SetTabOrder();

  void Form_Load();
  void FillFontLists();
  void ShowFontName(QComboBox& list, const QString& name);
  void cboFont_Click(FontSide& side);
  void txtSize_LostFocus(FontSide& side);
  void txtMargin_LostFocus();
  bool SizeBox_KeyPress(FontSide& side, QKeyEvent& event);
  // Sets the preview's size and returns the size it took.
  double SetPreviewSize(FontSide& side, double size);
  QString PreviewFamily(const FontSide& side) const;

  void PrintCards();
  QString AskPdfPath();
  void ShowStatus(const QString& text);

  AppState& app_;
  bool printRole_ = false;
  FontFamilies fonts_;
  std::unique_ptr<PrintDestination> ownPrinter_;
  PrintDestination* printer_ = nullptr;
  const PrintRole printMode_;
  const QString newTopicName_;
  bool checkingSize_ = false;
  bool closing_ = false;

  FontSide front_;
  FontSide back_;
  SSPanel* sspActImage_ = nullptr;
  QLabel* imgPrint_ = nullptr;
  QLabel* imgFont_ = nullptr;
  SSPanel* sspAction_ = nullptr;
  QLineEdit* txtMargin_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCanc_ = nullptr;
};

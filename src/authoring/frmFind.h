#pragma once
// The find window: the text to find in the current stack, the sides searched
// and the case rule. It is hidden, never closed, between uses, and keeps its
// text, check boxes and key menus for the whole run.

#include <QDialog>

#include "authoring/FindRules.h"
#include "core/AppState.h"
#include "keys/KeyProcedures.h"

class CardLineEdit;
class QMenuBar;
class QPushButton;
class SSCheck;

class frmFind : public QDialog {
  Q_OBJECT
 public:
  explicit frmFind(AppState& app, QWidget* parent = nullptr);

  // Shows the window modally over `opener` (the edit window) for a search
  // from card 1; FoundCard() then gives its hit.
  void ShowOver(QWidget& opener);
  // The card OK found in the last showing; 0 after a miss or Cancel.
  qint16 FoundCard() const { return foundCard_; }

  // Searches from the card after `FoundCard` with the window's text and
  // settings: the card hit, or `FoundCard` after a miss, which says
  // "Text Not Found".
  qint16 FindText(qint16 FoundCard);
  authoring::FindRequest Request() const;

 public Q_SLOTS:
  void cmdOK_Click();
  void cmdCanc_Click();
  void sscSide_Click(bool front);
  void mnuHelp_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // Each showing: the box's font, the key menus when the Topic's fonts or
  // key list changed, the whole text selected, the title.
  void Prepare();
  void SetFindFont();
  void ShowKeyHeadings(bool boxHasFocus);

  AppState& app_;
  QString lastFontPair_;
  // The key list the menus were built from: the window outlives the edit
  // window, and another Topic may have other keys in the same fonts.
  KeyAssignmentList lastKeyList_{};
  qint16 lastKeyCount_ = -1;
  bool firstShowing_ = true;
  qint16 foundCard_ = 0;

  QMenuBar* menuBar_ = nullptr;
  KeyMenus keyMenus_;
  CardLineEdit* txtFind_ = nullptr;
  SSCheck* sscCase_ = nullptr;
  SSCheck* sscFront_ = nullptr;
  SSCheck* sscBack_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCanc_ = nullptr;
};

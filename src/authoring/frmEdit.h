#pragma once
// The edit window: the current stack's cards in a five-row list, the chosen
// card in the Front and Back panels, and the commands that add, mark, find
// and save cards. The list's rules are in CardList.

#include <QDialog>
#include <array>
#include <memory>

#include "authoring/CardList.h"
#include "authoring/CardPanels.h"
#include "core/AppState.h"
#include "keys/KeyProcedures.h"

class CardListBox;
class CardRowLabel;
class QAction;
class QLabel;
class QPushButton;
class QScrollBar;
class frmFind;

class frmEdit : public QDialog {
  Q_OBJECT
 public:
  // `finder` holds the find window, which outlives this window: it is made
  // on the first Find... and only hidden between uses.
  frmEdit(AppState& app, std::unique_ptr<frmFind>& finder, QWidget* parent = nullptr);
  ~frmEdit() override;

  const authoring::CardList& List() const { return list_; }
  // The card of the last hit of Find... or Find Next; 0 before any hit.
  qint16 FoundCard() const { return foundCard_; }

 public Q_SLOTS:
  void lblCol_Click(int row);
  void lblCol_DblClick(int row, Side side);
  void vsbBar_Change(int value);
  void cmdEdit_Click();
  void cmdAppend_Click();
  void cmdDel_Click();
  void cmdEnd_Click();
  void cmdCancAll_Click();
  void mnuTopic_Click();
  void mnuDesc_Click();
  void mnuFind_Click();
  void mnuReFind_Click();
  void mnuHelp_Click();

 protected:
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class SaveOutcome { Saved, NotSaved, Failed };

  void BuildControls();
  QWidget* BuildList();
  QWidget* BuildButtons();
  QWidget* BuildCardCount();
  void BuildMenus(QMenuBar& menuBar);
  void Form_Load();
  void SetTitle();

  void ApplyFonts();
  void FillRows();
  void ShowSelectedCard();
  void ShowCardCount();
  void ShowScrollBar();
  // The highlight moved, or the list scrolled under it: rows and panels follow.
  void ShowListChange();

  // A text box left: its text reaches the card.
  void txtText_LostFocus(Side side);
  void CommitTexts();
  // Before the boxes show another card or are saved: the texts are committed
  // and the names checked. False when a name was refused: nothing may go on.
  bool LeaveCard();
  // A sound or picture box changed: the name it shows reaches the card.
  void StoreMediaName(authoring::MediaKind kind, Side side);
  void MoveSelection(int step);
  void ScrollSelection(int cards);
  void SelectEnd(bool last);
  void ListEnter();
  void ShowFoundCard();

  SaveOutcome SaveEdits();

  AppState& app_;
  std::unique_ptr<frmFind>& finder_;
  authoring::CardList list_;
  bool finished_ = false;
  bool closing_ = false;
  qint16 foundCard_ = 0;

  CardPanels panels_;
  KeyMenus keyMenus_;
  EditMenu editMenu_;
  QAction* mnuReFind_ = nullptr;
  CardListBox* sspListBox_ = nullptr;
  BySide<std::array<CardRowLabel*, authoring::kListRows>> lblCol_{};
  QScrollBar* vsbBar_ = nullptr;
  QLabel* lblCardCount_ = nullptr;
  QPushButton* cmdEdit_ = nullptr;
  QPushButton* cmdAppend_ = nullptr;
  QPushButton* cmdDel_ = nullptr;
  QPushButton* cmdEnd_ = nullptr;
  QPushButton* cmdCancAll_ = nullptr;
};

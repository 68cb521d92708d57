#pragma once
// The widgets of the edit window's card list: the row labels, which report
// clicks, and the list's frame, which takes the keyboard so that a card can
// be chosen without a mouse.

#include "ui/ClickLabel.h"
#include "ui/FocusPanel.h"

// lblCol1(r) / lblCol2(r): one column of one row, its text clipped to the label.
class CardRowLabel : public ClickLabel {
  Q_OBJECT
  Q_PROPERTY(QString caption READ Caption)
 public:
  explicit CardRowLabel(QWidget* parent = nullptr);
  // Card texts keep their line breaks; a row shows what fits.
  void SetCaption(const QString& text);
  QString Caption() const { return caption_; }
  void SetStruck(bool struck);
  void SetColours(const QColor& background, const QColor& text);

 private:
  QString caption_;
};

// sspListBox: the frame of the list. With the keyboard focus the arrow keys
// choose the card above or below, Page Up and Page Down scroll by ten cards,
// Home and End go to the first and last card, and Enter or Space shows the
// chosen card again (or chooses the top row when none is chosen). The mouse
// wheel over the rows scrolls the list as it does over the scroll bar.
class CardListBox : public FocusPanel {
  Q_OBJECT
 public:
  explicit CardListBox(QWidget* parent = nullptr);

 Q_SIGNALS:
  void MoveBy(int cards);    // -1, +1
  void ScrollBy(int cards);  // -10, +10
  void GoToEnd(bool last);   // Home (false) or End (true)
  void EnterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

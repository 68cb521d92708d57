#pragma once
// The key assignment dialog's list of characters to assign.

#include <QListWidget>

class QStyledItemDelegate;

class CandidateList : public QListWidget {
 public:
  explicit CandidateList(QWidget* parent = nullptr);

  // Typing a character chooses the next candidate that begins with it,
  // capital and small letters apart: a list of accented letters is there to
  // tell é from É.
  void keyboardSearch(const QString& search) override;

  // Each row's height for the list's font and candidates. Some fonts draw the
  // accents of capitals ("Â", "Ǻ") above their ascent, where a row of the
  // font's height cuts them off and "Â", "Ã" and "Ä" look alike.
  void FitRows();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  class TallRows;
  TallRows* rows_;
};

#include "keys/CandidateList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <algorithm>

class CandidateList::TallRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  int height = 0;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), height));
    return size;
  }
};

CandidateList::CandidateList(QWidget* parent) : QListWidget(parent), rows_(new TallRows(this)) {
  setItemDelegate(rows_);
}

void CandidateList::keyboardSearch(const QString& search) {
  if (search.isEmpty() || count() == 0) return;
  const QString typed = search.right(1);
  const int from = currentRow();
  for (int step = 1; step <= count(); ++step) {
    const int row = (from + step) % count();
    if (!item(row)->text().startsWith(typed, Qt::CaseSensitive)) continue;
    setCurrentRow(row);
    scrollToItem(item(row));
    return;
  }
}

void CandidateList::FitRows() {
  const QFontMetrics metrics(font());
  int beyond = 0;  // the most any glyph's ink reaches past the ascent or descent
  for (int i = 0; i < count(); ++i) {
    const QRect ink = metrics.tightBoundingRect(item(i)->text());
    if (ink.isEmpty()) continue;  // a blank has no ink, and no bounds to speak of
    beyond =
        std::max({beyond, -ink.top() - metrics.ascent(), ink.bottom() + 1 - metrics.descent()});
  }
  // The text is centred in its row, so the room goes on both sides, with a
  // pixel to spare.
  rows_->height = metrics.height() + 2 * (std::min(beyond, metrics.height()) + 1);
  scheduleDelayedItemsLayout();
}

void CandidateList::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitRows();
}

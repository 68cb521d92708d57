/*
 * Shows a window of key assignments as two columns of labels, the character on the left and its
 * combination on the right, with a scroll bar beside them. The constructor makes a fixed number of
 * label pairs, and index r in both columns is the same row. The panel keeps no list of
 * assignments: ShowRow fills one row, SetScroll sets the bar, and clicks, scrolling, focus and
 * Enter on the bar go out as signals. SetHighlight reads the spoken text that ShowRow stores, so
 * fill a row before highlighting it.
 */
#include "keys/KeyRows.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/TopicSettings.h"
#include "ui/CardFont.h"
#include "ui/Controls.h"
#include "ui/EnterKey.h"
#include "ui/Window.h"

namespace {

constexpr int kRowPadding = 4;  // pixels above and below a row's text

// Masks off the top byte, so 0x12FF0000 gives the same red as 0x00FF0000.
QColor Rgb(quint32 value) { return QColor::fromRgb(value & 0xFFFFFFu); }

// Window colours, or the selected-row colours; a disabled row keeps its
// greyed text on the window colour.
QPalette RowPalette(const AppState& app, QPalette palette, bool highlighted) {
  // Setting both groups keeps the row's colours the same when its window stops being the active
  // one.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Window,
                     Rgb(highlighted ? app.ColorHighlight : app.ColorWindow));
    palette.setColor(group, QPalette::WindowText,
                     Rgb(highlighted ? app.ColorHighlightText : app.ColorWindowText));
  }
  palette.setColor(QPalette::Disabled, QPalette::Window, Rgb(app.ColorWindow));
  return palette;
}

SSPanel* ColumnPanel(const AppState& app, QWidget* parent, const QString& name) {
  SSPanel* panel = NewPanel(parent, name, SSPanel::Bevel::Inset);
  panel->setPalette(RowPalette(app, panel->palette(), false));
  // The panel's own background fills the space that the rows leave free below them.
  panel->setAutoFillBackground(true);
  return panel;
}

// A key window's character in a Topic's font, in the windows' own size where
// no Topic size applies.
QFont KeyFont(const AppState& app, const FontChoice& choice) {
  return CardFont(app, choice.name, choice.size.value_or(kKeyCharacterPoints));
}

}  // namespace

AssignmentRows::AssignmentRows(const AppState& app, int rows, QWidget* parent)
    : FocusPanel(parent), app_(app) {
  setObjectName(QStringLiteral("sspKeyAss"));
  setCaption(QStringLiteral("Key Assignments:"));
  setAlignment(Qt::AlignTop | Qt::AlignLeft);

  SSPanel* sspCol1 = ColumnPanel(app, this, QStringLiteral("sspCol1"));
  SSPanel* sspCol2 = ColumnPanel(app, this, QStringLiteral("sspCol2"));
  auto* column1 = new QVBoxLayout(sspCol1);
  auto* column2 = new QVBoxLayout(sspCol2);
  for (QVBoxLayout* column : {column1, column2}) {
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
  }
  for (int r = 0; r < rows; ++r) {
    auto* label1 = Named(new ClickLabel(sspCol1), IndexedName(QStringLiteral("lblCol1"), r));
    auto* label2 = Named(new ClickLabel(sspCol2), IndexedName(QStringLiteral("lblCol2"), r));
    label1->setAlignment(Qt::AlignCenter);
    label1->setFont(CardFont(app_, kDefaultFontName, kKeyCharacterPoints));
    label2->setIndent(4);
    for (ClickLabel* label : {label1, label2}) {
      // A label does not paint its Window colour by default, so without this the highlight's
      // background would not show.
      label->setAutoFillBackground(true);
      // r is captured by value, so the signal carries the row's place on the panel, counted from
      // 0, whatever the scroll position is.
      connect(label, &ClickLabel::Clicked, this, [this, r] { emit RowClicked(r); });
      connect(label, &ClickLabel::DoubleClicked, this, [this, r] { emit RowDoubleClicked(r); });
    }
    column1->addWidget(label1);
    column2->addWidget(label2);
    col1_.push_back(label1);
    col2_.push_back(label2);
    // Must follow the two push_back calls, because PaintRow looks the labels up in col1_ and
    // col2_.
    PaintRow(r, false);
  }
  // The stretch takes up spare height, so the fixed-height rows stay together at the top.
  column1->addStretch(1);
  column2->addStretch(1);

  vsbBar_ = Named(new QScrollBar(Qt::Vertical, this), "vsbBar");
  vsbBar_->setMinimum(1);
  vsbBar_->setSingleStep(1);
  vsbBar_->setPageStep(10);
  vsbBar_->setFocusPolicy(Qt::StrongFocus);
  vsbBar_->setAccessibleName(QStringLiteral("Scroll the key assignments"));
  vsbBar_->installEventFilter(this);
  connect(vsbBar_, &QScrollBar::valueChanged, this, &AssignmentRows::Scrolled);

  // The widest combination with its tag, and room for one large character.
  const QFontMetrics metrics(font());
  sspCol1->setFixedWidth(metrics.height() * 3);
  sspCol2->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("[F] Shift+Ctrl+Alt+W")) +
                           metrics.averageCharWidth() * 3);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(0);
  columns->addWidget(sspCol1);
  columns->addWidget(sspCol2, 1);
  columns->addWidget(vsbBar_);
  auto* page = new QVBoxLayout(this);
  // The deeper top margin leaves one line of text for the caption.
  page->setContentsMargins(6, metrics.height() + 6, 6, 6);
  page->addLayout(columns);
  FitRows({kDefaultFontName, kDefaultFontSize, kDefaultFontName, kDefaultFontSize});
}

// Gives all rows one height, that of the tallest font they may show. Both sides' fonts are
// measured at the Topic's size and at kKeyCharacterPoints, since KeyFont can pick either. If the
// tallest is 30 pixels, each row becomes 30 + 2 * 4 = 38.
void AssignmentRows::FitRows(const TopicFonts& fonts) {
  int height = QFontMetrics(font()).height();
  for (const QFont& shown : {CardFont(app_, fonts.frontName, fonts.frontSize),
                             CardFont(app_, fonts.backName, fonts.backSize),
                             CardFont(app_, fonts.frontName, kKeyCharacterPoints),
                             CardFont(app_, fonts.backName, kKeyCharacterPoints),
                             CardFont(app_, kDefaultFontName, kKeyCharacterPoints)})
    height = std::max(height, QFontMetrics(shown).height());
  for (size_t r = 0; r < col1_.size(); ++r) {
    col1_[r]->setFixedHeight(height + 2 * kRowPadding);
    col2_[r]->setFixedHeight(height + 2 * kRowPadding);
  }
}

void AssignmentRows::ShowRow(int row, const QString& character, const QString& combination,
                             const FontChoice& font, bool enabled) {
  if (row < 0 || row >= RowCount()) return;
  ClickLabel* label1 = col1_[static_cast<size_t>(row)];
  ClickLabel* label2 = col2_[static_cast<size_t>(row)];
  label1->setText(character);
  label2->setText(combination);
  // A blank row keeps its earlier font, as it has no character to draw.
  if (!character.isEmpty()) label1->setFont(KeyFont(app_, font));
  label1->setEnabled(enabled);
  label2->setEnabled(enabled);
  // A screen reader says the whole row, whichever label it meets.
  const QString spoken =
      character.isEmpty() ? QString() : character + QLatin1Char(' ') + combination;
  label1->setAccessibleName(spoken);
  label2->setAccessibleName(spoken);
}

// Unpaints the old row before painting the new one, so at most one is highlighted. A row outside
// the panel clears the highlight: with 10 rows, 10 is stored as -1.
void AssignmentRows::SetHighlight(int row) {
  if (highlighted_ >= 0 && highlighted_ < RowCount()) PaintRow(highlighted_, false);
  highlighted_ = row >= 0 && row < RowCount() ? row : -1;
  if (highlighted_ >= 0) {
    PaintRow(highlighted_, true);
    setAccessibleDescription(col1_[static_cast<size_t>(row)]->accessibleName());
  } else {
    setAccessibleDescription(QString());
  }
}

void AssignmentRows::SetScroll(const ListScroll& scroll) {
  // Changing the maximum or the value would otherwise emit valueChanged, and so Scrolled, as if
  // the user had moved the bar.
  const QSignalBlocker quiet(vsbBar_);
  // The maximum goes first because setValue clamps to the current range: going from a maximum of 5
  // to 20 with position 12, the reverse order would stop at 5.
  vsbBar_->setMaximum(scroll.maximum);
  vsbBar_->setValue(scroll.position);
  vsbBar_->setEnabled(scroll.enabled);
}

// Does no range check, so callers must pass an existing row.
void AssignmentRows::PaintRow(int row, bool highlighted) {
  for (ClickLabel* label : {col1_[static_cast<size_t>(row)], col2_[static_cast<size_t>(row)]})
    label->setPalette(RowPalette(app_, label->palette(), highlighted));
}

bool AssignmentRows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == vsbBar_) {
    if (event->type() == QEvent::FocusIn) emit BarFocused();
    if (event->type() == QEvent::KeyPress) {
      if (IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        emit BarEnter();
        // Consumes Enter so that it does not travel on to the bar or its parent windows; FocusIn
        // and other keys still reach the bar.
        return true;
      }
    }
  }
  return FocusPanel::eventFilter(watched, event);
}

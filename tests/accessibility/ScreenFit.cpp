/*
 * Checks a laid-out window and describes what does not fit as text a test can print; an empty
 * string or list means nothing was found. OffTheScreen looks at the window as a whole, while
 * CutOff and BlurryPictures walk its descendants at any depth and pass over those that OnShow
 * rejects. Captions are measured after their access key marks are taken out, so the widths match
 * what is painted. No state is kept between calls; SaveScreenshot alone writes to disk.
 */
#include "ScreenFit.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace {

// Falls back to the class name, so a control without an object name can still be told apart in a
// message.
QString NameOf(const QWidget& widget) {
  return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                       : widget.objectName();
}

// A caption as drawn: without its access key marks.
QString Drawn(QString text) {
  // Doubled marks are parked on a control character first, or the next step would delete them too:
  // "Save && E&xit" ends as "Save & Exit".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The widest line of a caption in the widget's font.
int CaptionWidth(const QWidget& widget, const QString& text) {
  int widest = 0;
  for (const QString& line : Drawn(text).split(QLatin1Char('\n')))
    widest = std::max(widest, widget.fontMetrics().horizontalAdvance(line));
  return widest;
}

// Drawn in the window itself (a combo box's closed list is a window of its own).
bool OnShow(const QWidget& widget, const QWidget& window) {
  // Visibility is asked relative to the window, so a control under a hidden parent is out, yet the
  // window itself need not be shown.
  return widget.window() == &window && widget.isVisibleTo(&window);
}

}  // namespace

QString OffTheScreen(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return QStringLiteral("no screen");
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  // A frame that exactly fills the area still counts as inside.
  if (area.contains(frame)) return QString();
  return QStringLiteral("%1x%2+%3+%4 on a screen of %5x%6")
      .arg(frame.width())
      .arg(frame.height())
      .arg(frame.x())
      .arg(frame.y())
      .arg(area.width())
      .arg(area.height());
}

QStringList CutOff(const QWidget& window) {
  QStringList found;
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (!OnShow(*child, window)) continue;
    // A child's geometry is in its parent's coordinates, as is the parent's rect(), so the two
    // compare directly.
    const QWidget* holder = child->parentWidget();
    // A scroll area's contents may be larger than it: that is what scrolling is for.
    if (holder && !holder->objectName().startsWith(QLatin1String("qt_scrollarea")) &&
        !holder->rect().contains(child->geometry()))
      found << NameOf(*child) + QStringLiteral(" reaches outside ") + NameOf(*holder);
    // Stays at -1 for controls that are neither label nor button; their empty caption ends the
    // pass before it is compared.
    int room = -1;
    QString caption;
    if (const auto* label = qobject_cast<const QLabel*>(child)) {
      // Wrapped and rich text break lines by their own rules, so neither width nor height is
      // measured for them.
      if (label->wordWrap() || label->textFormat() == Qt::RichText) continue;
      room = label->contentsRect().width() - 2 * label->margin();
      caption = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
      room = button->width();
      caption = button->text();
    }
    if (caption.isEmpty()) continue;
    const int needed = CaptionWidth(*child, caption);
    if (needed > room)
      found << QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
                   .arg(NameOf(*child), Drawn(caption))
                   .arg(needed)
                   .arg(room);
    // The letters' own height (ascent and descent), line by line.
    const int lines = static_cast<int>(caption.count(QLatin1Char('\n'))) + 1;
    // With ascent 12, descent 4 and line spacing 18, two lines need 16 + 18 = 34 pixels.
    const int tall = child->fontMetrics().ascent() + child->fontMetrics().descent() +
                     (lines - 1) * child->fontMetrics().lineSpacing();
    if (tall > child->height())
      found << QStringLiteral("%1: \"%2\" needs %3 pixels of height, has %4")
                   .arg(NameOf(*child), Drawn(caption))
                   .arg(tall)
                   .arg(child->height());
  }
  return found;
}

QStringList BlurryPictures(const QWidget& window) {
  QStringList found;
  const qreal ratio = window.devicePixelRatioF();
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!OnShow(*label, window)) continue;
    const QPixmap picture = label->pixmap();
    if (picture.isNull()) continue;
    // The 0.01 absorbs rounding in fractional scales; a picture denser than the screen passes.
    if (picture.devicePixelRatio() + 0.01 < ratio)
      found << QStringLiteral("%1: drawn at %2, the screen has %3")
                   .arg(NameOf(*label))
                   .arg(picture.devicePixelRatio())
                   .arg(ratio);
  }
  return found;
}

void SaveScreenshot(QWidget& window, const QString& name) {
  const QString folder = qEnvironmentVariable("ZERROW_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QString file = name;
  file.replace(QLatin1Char(' '), QLatin1Char('-'));
  // grab() renders the widget's contents, so the title bar and frame are not in the picture.
  window.grab().save(folder + QLatin1Char('/') + file + QStringLiteral(".png"));
}

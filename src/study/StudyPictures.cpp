/*
 * Paints the loudspeaker icon and the right and wrong marks at run time, with most shapes given as
 * fractions of the picture's size. SoundPicture and MarkPicture each build a key and pass a
 * painting callback to PaintedPixmap, which runs it only if the pixmap cache has no such entry.
 * That cache is the state they share, and Qt allows its use from the main thread only.
 */
#include "study/StudyPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <algorithm>
#include <functional>

namespace {

// Drawn once per key and kept in Qt's pixmap cache: every study window that
// opens shows these, and drawing them again took a tenth of its making.
QPixmap PaintedPixmap(const QString& key, int size, qreal ratio,
                      const std::function<void(QPainter&, qreal)>& paint) {
  // Whatever changes the look must be in the key, or a stale picture comes back: "right" at size
  // 16 and ratio 1 gives "zerrow-right-16@1".
  const QString cacheKey = QStringLiteral("zerrow-%1-%2@%3").arg(key).arg(size).arg(ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(cacheKey, &pixmap)) return pixmap;
  // Size 24 at ratio 2 makes 48 by 48 device pixels; with the ratio set, the callback still draws
  // in coordinates from 0 to 24.
  pixmap = QPixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  {
    // The block ends the painter before the pixmap is shared with the cache.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, size);
  }
  QPixmapCache::insert(cacheKey, pixmap);
  return pixmap;
}

void PaintSpeaker(QPainter& p, qreal s, const QColor& colour, bool waves) {
  QPainterPath speaker;
  speaker.moveTo(s * 0.12, s * 0.38);
  speaker.lineTo(s * 0.30, s * 0.38);
  speaker.lineTo(s * 0.52, s * 0.18);
  speaker.lineTo(s * 0.52, s * 0.82);
  speaker.lineTo(s * 0.30, s * 0.62);
  speaker.lineTo(s * 0.12, s * 0.62);
  speaker.closeSubpath();
  if (!waves) {
    // Silent: an outline only, struck through.
    p.setPen(QPen(colour, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(speaker);
    p.drawLine(QPointF(s * 0.62, s * 0.36), QPointF(s * 0.86, s * 0.64));
    p.drawLine(QPointF(s * 0.86, s * 0.36), QPointF(s * 0.62, s * 0.64));
    return;
  }
  p.fillPath(speaker, colour);
  p.setPen(QPen(colour, s * 0.07, Qt::SolidLine, Qt::RoundCap));
  // Qt counts angles in sixteenths of a degree: from -50 through 100 degrees, so the arc opens
  // evenly about the right-hand side.
  p.drawArc(QRectF(s * 0.40, s * 0.30, s * 0.30, s * 0.40), -50 * 16, 100 * 16);
  p.drawArc(QRectF(s * 0.36, s * 0.16, s * 0.52, s * 0.68), -50 * 16, 100 * 16);
}

// Halfway between the text and the background: faint, and still seen.
QColor Faint(const QPalette& palette) {
  const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor back = palette.color(QPalette::Active, QPalette::Button);
  // Two parts text to three parts background: text 0 on background 240 gives 144.
  return QColor((text.red() * 2 + back.red() * 3) / 5, (text.green() * 2 + back.green() * 3) / 5,
                (text.blue() * 2 + back.blue() * 3) / 5);
}

}  // namespace

QIcon SoundPicture(const QPalette& palette) {
  const QColor colour = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor faint = Faint(palette);
  QIcon icon;
  for (const qreal ratio : {1.0, 2.0}) {
    // With the colour in the key, a changed palette gets a picture of its own.
    const QString normal = QStringLiteral("sound-") + colour.name(QColor::HexArgb);
    const QString silent = QStringLiteral("silent-") + faint.name(QColor::HexArgb);
    icon.addPixmap(PaintedPixmap(normal, 24, ratio,
                                 [&](QPainter& p, qreal s) { PaintSpeaker(p, s, colour, true); }),
                   QIcon::Normal);
    icon.addPixmap(PaintedPixmap(silent, 24, ratio,
                                 [&](QPainter& p, qreal s) { PaintSpeaker(p, s, faint, false); }),
                   QIcon::Disabled);
  }
  return icon;
}

QPixmap MarkPicture(bool right, int size) {
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  const QString key = right ? QStringLiteral("right") : QStringLiteral("wrong");
  return PaintedPixmap(key, size, std::max<qreal>(ratio, 1.0), [right](QPainter& p, qreal s) {
    p.setPen(Qt::NoPen);
    p.setBrush(right ? QColor(0x2e, 0x9e, 0x44) : QColor(0xd0, 0x32, 0x2e));
    // The inset of 1 keeps the smoothed edge inside the pixmap.
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    p.setPen(QPen(Qt::white, s * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (right) {
      const QPointF tick[] = {{s * 0.27, s * 0.52}, {s * 0.44, s * 0.68}, {s * 0.74, s * 0.34}};
      p.drawPolyline(tick, 3);
    } else {
      p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
      p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
    }
  });
}

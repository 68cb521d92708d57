/*
 * Paints the message-box pictures as vector shapes at the size asked for. MessageIconPicture
 * prepares a transparent pixmap in device pixels and hands its painter to one helper, chosen by
 * icon. The helpers work in logical units and take each measure as a fraction of the size, so the
 * shapes keep their proportions at any size or ratio.
 */
#include "ui/MessageIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A white sign on a coloured disc, as the desktop's own message pictures are.
void DrawDiscWithSign(QPainter& painter, qreal size, const QColor& disc, const QString& sign) {
  // The pen straddles the ellipse's path, so the path is inset by a full pen width: 2 units at
  // size 48.
  const qreal edge = size / 24;
  painter.setPen(QPen(disc.darker(140), edge));
  painter.setBrush(disc);
  painter.drawEllipse(QRectF(edge, edge, size - 2 * edge, size - 2 * edge));
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(qRound(size * 0.62));
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, sign);
}

void DrawCross(QPainter& painter, qreal size) {
  DrawDiscWithSign(painter, size, QColor(0xd0, 0x30, 0x2a), QString());
  painter.setPen(QPen(Qt::white, size / 9, Qt::SolidLine, Qt::RoundCap));
  const qreal in = size * 0.32;
  painter.drawLine(QPointF(in, in), QPointF(size - in, size - in));
  painter.drawLine(QPointF(size - in, in), QPointF(in, size - in));
}

void DrawWarning(QPainter& painter, qreal size) {
  const qreal edge = size / 24;
  QPainterPath triangle;
  triangle.moveTo(size / 2, edge * 2);
  triangle.lineTo(size - edge, size - edge * 2);
  triangle.lineTo(edge, size - edge * 2);
  triangle.closeSubpath();
  painter.setPen(QPen(QColor(0x8a, 0x6d, 0x00), edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(0xf5, 0xc2, 0x11));
  painter.drawPath(triangle);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(qRound(size * 0.55));
  painter.setFont(font);
  painter.setPen(Qt::black);
  // The text box runs from 0.14 to 0.94 of the height, which centres the sign at 0.54, lower than
  // the middle, where the triangle is wider.
  painter.drawText(QRectF(0, size * 0.14, size, size * 0.8), Qt::AlignCenter, QStringLiteral("!"));
}

}  // namespace

QPixmap MessageIconPicture(MsgIcon icon, int size, qreal ratio) {
  if (icon == MsgIcon::None || size <= 0) return QPixmap();
  // Size 48 at ratio 2 gives 96 by 96 pixels, while the ratio set next keeps the painter's
  // coordinates at 0 to 48.
  QPixmap picture(QSize(size, size) * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  switch (icon) {
    case MsgIcon::Question:
      DrawDiscWithSign(painter, size, QColor(0x2a, 0x6b, 0xc9), QStringLiteral("?"));
      break;
    case MsgIcon::Information:
      DrawDiscWithSign(painter, size, QColor(0x2a, 0x6b, 0xc9), QStringLiteral("i"));
      break;
    case MsgIcon::Exclamation: DrawWarning(painter, size); break;
    case MsgIcon::Critical: DrawCross(painter, size); break;
    case MsgIcon::None: break;
  }
  return picture;
}

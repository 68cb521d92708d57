#include "platform/Picture.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// A card picture larger than this (in decoded bytes) is refused, so that a
// small file declaring a huge image cannot take all the memory.
constexpr int kPictureAllocationLimitMb = 128;

}  // namespace

QImage LoadPicture(const QString& path) {
  // Only regular files: reading a pipe or a device could block.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  QImage picture = reader.read();
  if (picture.isNull()) return {};
  return picture;
}

QImage FitPicture(const QImage& picture, const QSize& box) {
  if (picture.isNull() || box.width() <= 0 || box.height() <= 0) return {};
  if (picture.width() <= box.width() && picture.height() <= box.height()) return picture;
  // A very thin picture still keeps one pixel across.
  const QSize fitted = picture.size().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  return picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

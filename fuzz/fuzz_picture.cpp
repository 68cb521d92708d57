// Bytes as a card picture file, through the loader and the fitting into the
// picture box.
#include <cstdint>

#include <QImageReader>

#include "FuzzSupport.h"
#include "platform/Picture.h"

namespace {

// The decoders are not instrumented; telling the formats apart here keeps one
// input of each format in the corpus instead of one in all.
void NoteFormat(const QString& path) {
  static volatile int seen[5];
  const QByteArray format = QImageReader::imageFormat(path);
  if (format == "bmp")
    seen[0] = seen[0] + 1;
  else if (format == "gif")
    seen[1] = seen[1] + 1;
  else if (format == "jpeg")
    seen[2] = seen[2] + 1;
  else if (format == "png")
    seen[3] = seen[3] + 1;
  else
    seen[4] = seen[4] + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The extension must not matter: the content decides.
  WriteInput(QStringLiteral("input.bmp"), data, size);
  const QString path = ScratchDir() + QStringLiteral("/input.bmp");
  NoteFormat(path);
  const QImage picture = LoadPicture(path);
  if (picture.isNull()) return 0;
  FUZZ_CHECK(picture.width() > 0 && picture.height() > 0);
  const QSize box(160, 120);
  const QImage fitted = FitPicture(picture, box);
  FUZZ_CHECK(!fitted.isNull());
  FUZZ_CHECK(fitted.width() <= box.width() && fitted.height() <= box.height());
  FUZZ_CHECK(fitted.width() <= picture.width() && fitted.height() <= picture.height());
  return 0;
}

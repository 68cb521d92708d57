// Bytes as a card picture file, through the loader and the fitting into the
// picture box.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The extension must not matter: the content decides.
  WriteInput(QStringLiteral("input.bmp"), data, size);
  const QImage picture = LoadPicture(ScratchDir() + QStringLiteral("/input.bmp"));
  if (picture.isNull()) return 0;
  FUZZ_CHECK(picture.width() > 0 && picture.height() > 0);
  const QSize box(160, 120);
  const QImage fitted = FitPicture(picture, box);
  FUZZ_CHECK(!fitted.isNull());
  FUZZ_CHECK(fitted.width() <= box.width() && fitted.height() <= box.height());
  FUZZ_CHECK(fitted.width() <= picture.width() && fitted.height() <= picture.height());
  return 0;
}

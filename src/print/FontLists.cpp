#include "print/FontLists.h"

#include <QFontDatabase>

FontFamilies SystemFontFamilies() {
  // Printing goes through the same font system as the screen (fontconfig):
  // the printer offers exactly the screen's families.
  const QStringList families = QFontDatabase::families();
  return FontFamilies{families, families};
}

#include "print/FontLists.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <algorithm>

#include "settings/TopicSettings.h"

QString PlainFamilyName(const QString& family) {
  static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]\\s*$"));
  QString plain = family;
  plain.remove(foundry);
  return plain.isEmpty() ? family : plain;
}

QStringList PlainFamilyNames(const QStringList& families) {
  QStringList plain;
  for (const QString& family : families) {
    const QString name = PlainFamilyName(family);
    if (!plain.contains(name, Qt::CaseInsensitive)) plain << name;
  }
  return plain;
}

bool IsPrinterFontOnly(const FontFamilies& fonts, const QString& family) {
  return fonts.printer.contains(family, Qt::CaseInsensitive) &&
         !fonts.screen.contains(family, Qt::CaseInsensitive);
}

FontFamilies SystemFontFamilies() {
  // Printing goes through the same font system as the screen (fontconfig):
  // the printer offers exactly the screen's families.
  QStringList families = PlainFamilyNames(QFontDatabase::families());
  // The Topics' default font is drawn by a substitute where the system lacks
  // it; it stays in the lists, or a side moved off it could never go back
  // (and its key menus list their characters only in that font).
  if (!families.contains(kDefaultFontName, Qt::CaseInsensitive)) {
    const auto at = std::lower_bound(
        families.begin(), families.end(), kDefaultFontName,
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    families.insert(at, kDefaultFontName);
  }
  return FontFamilies{families, families};
}

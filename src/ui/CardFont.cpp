#include "ui/CardFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <algorithm>

#include "settings/TopicSettings.h"

namespace {

// Whether the system has the font family, asked once per name: each asking
// is a fontconfig substitution, and the study window asks for its two fonts
// every time it opens or turns its sides, which made most of its opening.
// The answers go when the system's fonts change.
bool HasFontFamily(const QString& name) {
  static QHash<QString, bool> known;
  static const QMetaObject::Connection forget = QObject::connect(
      qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { known.clear(); });
  Q_UNUSED(forget);
  const auto found = known.constFind(name);
  if (found != known.constEnd()) return *found;
  const bool has = QFontDatabase::hasFamily(name);
  known.insert(name, has);
  return has;
}

}  // namespace

QFont CardFont(const QString& name, float points) {
  return CardFont(name, points, !name.isEmpty() && HasFontFamily(name));
}

QFont CardFont(const QString& name, float points, bool systemHasFont) {
  QFont font = QApplication::font();
  const qreal standard = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
  if (points <= 0) points = kDefaultFontSize;
  if (systemHasFont) {
    font.setFamilies({name});
    font.setPointSizeF(points);
  } else {
    // Sizes were chosen for the default font of 8.25 points: scaled so that
    // it becomes the system's own reading size, and the others in proportion.
    font.setPointSizeF(points * std::max<qreal>(1.0, standard / kDefaultFontSize));
  }
  return font;
}

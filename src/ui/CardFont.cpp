#include "ui/CardFont.h"

#include <QApplication>
#include <algorithm>

#include "core/AppState.h"
#include "settings/TopicSettings.h"

QFont CardFont(const AppState& app, const QString& name, float points) {
  return CardFont(name, points, app.Fonts.Has(name));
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

#pragma once
// Whether a text shows with real glyphs: a font without a script's letters
// draws them as the empty box of glyph 0 unless another font stands in.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <algorithm>

// The families of the runs of `text` in `font` (with the fonts the system
// falls back to) that draw a missing glyph; empty when every letter shows.
inline QString MissingGlyphs(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (layout.createLine().isValid()) {
  }
  layout.endLayout();
  QString missing;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> glyphs = run.glyphIndexes();
    if (std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end())
      missing += QStringLiteral("[%1] ").arg(run.rawFont().familyName());
  }
  return missing;
}

// `font` alone, without the fonts the system would fall back to.
inline QFont WithoutFallback(QFont font) {
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

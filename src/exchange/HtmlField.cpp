/*
 * Turns one HTML field into a text, a sound and a picture, and builds such a field from them.
 * Reading is a chain whose order matters: line breaks are unified, tags are taken out, sound marks
 * are taken out of what is left, the outer blanks go, and entities are decoded last. Markup
 * spelled with entities is thus still encoded while the patterns run, and ends up as text. Writing
 * relies on this: it escapes the text first and adds its own markup afterwards.
 */
#include "exchange/HtmlField.h"

#include <QRegularExpression>

namespace {

// Takes the name without its ampersand and semicolon; an empty result means not known. "#x41" is
// read as base 16 from "41" and gives "A", as "#65" does in base 10.
QString DecodeEntity(QStringView name) {
  if (name.startsWith(u'#')) {
    bool ok = false;
    const uint code = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X')
                          ? name.sliced(2).toUInt(&ok, 16)
                          : name.sliced(1).toUInt(&ok, 10);
    // Zero, surrogate halves and numbers beyond the Unicode range are refused, so the caller
    // leaves the entity as typed.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    const char32_t c = code;
    return QString::fromUcs4(&c, 1);
  }
  static const struct {
    const char16_t* name;
    char16_t c;
  } kNamed[] = {{u"amp", u'&'},  {u"lt", u'<'},    {u"gt", u'>'},
                {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", u'\u00A0'}};
  for (const auto& entry : kNamed)
    if (name == QStringView(entry.name)) return QString(QChar(entry.c));
  return {};
}

// Entities decoded; one that is not known stays as it stands.
QString DecodeEntities(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == u'&') {
      const qsizetype end = text.indexOf(u';', i + 1);
      // At most 11 characters may stand between the ampersand and the semicolon.
      if (end > i + 1 && end - i <= 12) {
        const QString decoded = DecodeEntity(QStringView(text).sliced(i + 1, end - i - 1));
        if (!decoded.isEmpty()) {
          out += decoded;
          // Scanning goes on behind the semicolon, so decoded text is not decoded again:
          // "&amp;lt;" becomes "&lt;".
          i = end;
          continue;
        }
      }
    }
    out += text.at(i);
  }
  return out;
}

QString ImageSource(const QString& tag) {
  // The white space before src keeps "data-src" from matching. One of the three groups takes part
  // in a match: double-quoted, single-quoted or bare.
  static const QRegularExpression src(
      QStringLiteral(R"re(\ssrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = src.match(tag);
  if (!m.hasMatch()) return {};
  for (int group = 1; group <= 3; ++group)
    if (m.capturedLength(group) > 0) return DecodeEntities(m.captured(group));
  return {};
}

}  // namespace

QString CardLineBreaks(const QString& text) {
  if (!text.contains(u'\n') && !text.contains(u'\r')) return text;
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      // CR LF is one break, so its LF is stepped over.
      if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
      out += QStringLiteral("\r\n");
    } else {
      out += c;
    }
  }
  return out;
}

HtmlFieldContent ReadHtmlField(const QString& field) {
  HtmlFieldContent content;
  // The first name fills the slot, and later ones go to extraMedia in field order.
  auto take = [&content](QString& slot, const QString& name) {
    if (name.isEmpty()) return;
    if (slot.isEmpty())
      slot = name;
    else
      content.extraMedia.append(name);
  };
  static const QRegularExpression sound(QStringLiteral(R"(\[sound:([^\]]*)\])"));
  // A tag needs a letter or a slash and a letter after "<", so "a < b" stays text.
  static const QRegularExpression tag(QStringLiteral(R"(<(/?[A-Za-z][^>]*|!--.*?--)>)"),
                                      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression br(QStringLiteral(R"(^br\b)"),
                                     QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression img(QStringLiteral(R"(^img\b)"),
                                      QRegularExpression::CaseInsensitiveOption);

  QString text;
  qsizetype at = 0;
  // Raw line breaks count as breaks too; "<br>" adds its own.
  const QString source = CardLineBreaks(field);
  QRegularExpressionMatchIterator tags = tag.globalMatch(source);
  while (tags.hasNext()) {
    const QRegularExpressionMatch m = tags.next();
    text += source.mid(at, m.capturedStart() - at);
    at = m.capturedEnd();
    const QString inner = m.captured(1);
    if (br.match(inner).hasMatch())
      text += QStringLiteral("\r\n");
    else if (img.match(inner).hasMatch())
      take(content.side.picture, ImageSource(inner));
  }
  text += source.mid(at);

  QString rest;
  at = 0;
  QRegularExpressionMatchIterator sounds = sound.globalMatch(text);
  while (sounds.hasNext()) {
    const QRegularExpressionMatch m = sounds.next();
    rest += text.mid(at, m.capturedStart() - at);
    at = m.capturedEnd();
    take(content.side.sound, DecodeEntities(m.captured(1)));
  }
  rest += text.mid(at);
  // Blanks around the text are layout in HTML (they stand beside the
  // media tags); a blank that belongs to the text is written as an entity.
  qsizetype first = 0, end = rest.size();
  while (first < end && (rest.at(first) == u' ' || rest.at(first) == u'\t')) ++first;
  while (end > first && (rest.at(end - 1) == u' ' || rest.at(end - 1) == u'\t')) --end;
  // Decoding after the trim keeps a leading or trailing blank that was written as "&#32;".
  content.side.text = DecodeEntities(rest.mid(first, end - first));
  return content;
}

QString WriteHtmlField(const ExchangeSide& side) {
  // Escaping comes first; later it would turn the "&" of the entities added below into "&amp;".
  QString text = side.text.toHtmlEscaped();
  // The entity is five characters long, so the next blank stands at i + 5.
  for (qsizetype i = 0; i < text.size() && text.at(i) == u' '; i += 5)
    text.replace(i, 1, QStringLiteral("&#32;"));
  for (qsizetype i = text.size() - 1; i >= 0 && text.at(i) == u' '; --i)
    text.replace(i, 1, QStringLiteral("&#32;"));
  text.replace(QLatin1Char('\t'), QStringLiteral("&#9;"));
  // The pair is replaced before the single characters, or one CR LF would become two breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  text.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
  // "[sound:" typed into a text is no sound: its bracket is written as an entity.
  text.replace(QStringLiteral("[sound:"), QStringLiteral("&#91;sound:"));
  if (!side.sound.isEmpty()) text += QStringLiteral("[sound:") + side.sound + QLatin1Char(']');
  if (!side.picture.isEmpty())
    text += QStringLiteral("<img src=\"") + side.picture.toHtmlEscaped() + QStringLiteral("\">");
  return text;
}

/*
 * Turns rows of delimited text into cards and cards back into rows. Reading takes items from
 * DelimitedReader one by one: header lines change the options and the separator for what follows,
 * and rows are decoded, freed of skipped columns and made into cards. The first error ends the
 * reading with report.error set and an empty set returned. Writing settles first whether the whole
 * file is HTML, then appends header lines, the naming row and the cards in that order.
 */
#include "exchange/TabText.h"

#include <QStringDecoder>

#include "exchange/DelimitedText.h"
#include "exchange/HtmlField.h"

namespace {

bool DecodeUtf8(const QByteArray& bytes, QString& out) {
  // Stateless makes a sequence cut off at the end of the bytes an error at once, instead of
  // holding it back for a further call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  out = decoder(bytes);
  return !decoder.hasError();
}

// Header lines: which columns to skip (from 0), and the switches.
struct Header {
  // Positions in the row as the file has it, before any column is dropped.
  QList<int> skipped;
};

// Applies one "#key:value" line to the options; false, with `problem` set, stops the reading.
// Other keys, such as "#columns:", are passed over. "#notetype column:3" gives the key "notetype
// column" and adds 2 to the skipped columns.
bool ReadHeaderLine(const QString& line, TabTextOptions& options, Header& header,
                    QString& problem) {
  const qsizetype colon = line.indexOf(u':');
  if (colon < 0) return true;  // a comment
  const QString key = line.mid(1, colon - 1).trimmed().toLower();
  const QString value = line.mid(colon + 1).trimmed();
  if (key == u"separator") {
    const char separator = SeparatorByName(value);
    if (separator == 0) {
      problem = QStringLiteral("unknown separator \"%1\"").arg(value);
      return false;
    }
    options.separator = separator;
  } else if (key == u"html") {
    options.html = value.compare(u"true", Qt::CaseInsensitive) == 0;
  } else if (key.endsWith(u" column")) {
    bool ok = false;
    const int column = value.toInt(&ok);
    if (!ok || column < 1) {
      problem = QStringLiteral("\"%1\" is not a column number").arg(value);
      return false;
    }
    header.skipped.append(column - 1);
  }
  return true;
}

ExchangeSide PlainSide(const QString& field) { return ExchangeSide{CardLineBreaks(field), {}, {}}; }

}  // namespace

char SeparatorByName(const QString& name) {
  static const struct {
    const char16_t* name;
    char separator;
  } kNames[] = {{u"tab", '\t'},  {u"comma", ','}, {u"semicolon", ';'},
                {u"space", ' '}, {u"pipe", '|'},  {u"colon", ':'}};
  for (const auto& entry : kNames)
    if (name.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0) return entry.separator;
  if (name == u"\\t") return '\t';
  // The range is 0x21 to 0x7E, so a space or a tab has to be given by name.
  if (name.size() == 1 && name.at(0).unicode() > 0x20 && name.at(0).unicode() < 0x7F &&
      name.at(0) != u'"')
    return char(name.at(0).unicode());
  return 0;
}

CardSet ReadTabText(QIODevice& in, TabTextOptions options, ExchangeReport& report) {
  CardSet set;
  DelimitedReader reader(in, options.separator);
  reader.AcceptHeaders(options.headerLines);
  Header header;
  DelimitedRow row;
  QByteArray headerBytes;
  bool firstRow = true;
  for (;;) {
    const DelimitedReader::Item item = reader.Next(row, headerBytes);
    if (item == DelimitedReader::Item::End) break;
    if (item == DelimitedReader::Item::Error) {
      report.error = reader.Error();
      return {};
    }
    if (item == DelimitedReader::Item::Header) {
      QString line, problem;
      if (!DecodeUtf8(headerBytes, line)) {
        report.error = QStringLiteral("line %1: not UTF-8 text").arg(row.line);
        return {};
      }
      if (!ReadHeaderLine(line, options, header, problem)) {
        report.error = QStringLiteral("line %1: %2").arg(row.line).arg(problem);
        return {};
      }
      // The line may have named another separator, which must be set before the next row is split.
      reader.SetSeparator(options.separator);
      continue;
    }
    QStringList fields;
    for (qsizetype i = 0; i < row.fields.size(); ++i) {
      // Dropped before the sides are chosen: after "#notetype column:1", a row of type, front,
      // back leaves the front at 0 and the back at 1.
      if (header.skipped.contains(int(i))) continue;
      QString field;
      if (!DecodeUtf8(row.fields.at(i), field)) {
        report.error = QStringLiteral("line %1: not UTF-8 text").arg(row.line);
        return {};
      }
      fields.append(field);
    }
    // The naming row is dropped only after decoding, so bytes in it that are not UTF-8 still fail
    // the file. It does not count towards the card limit.
    if (firstRow && options.headerRow) {
      firstRow = false;
      continue;
    }
    firstRow = false;
    if (set.cards.size() >= kMaxExchangeCards) {
      report.error =
          QStringLiteral("line %1: more than %2 cards").arg(row.line).arg(kMaxExchangeCards);
      return {};
    }
    ExchangeCard card;
    card.line = row.line;
    const int number = int(set.cards.size()) + 1;
    for (Side side : kSides) {
      const int field = SideIndex(side);
      // A short row leaves the remaining sides empty; the card is kept and noted below.
      if (field >= fields.size()) break;
      if (!options.html) {
        card.sides[side] = PlainSide(fields.at(field));
        continue;
      }
      const HtmlFieldContent content = ReadHtmlField(fields.at(field));
      card.sides[side] = content.side;
      for (const QString& media : content.extraMedia)
        report.losses.append(QStringLiteral("card %1: %2 %3 after its first sound or picture")
                                 .arg(number)
                                 .arg(QLatin1String(SideName(side)), media));
    }
    if (fields.size() < 2)
      report.notes.append(QStringLiteral("card %1 (line %2): no back").arg(number).arg(row.line));
    for (qsizetype extra = 2; extra < fields.size(); ++extra)
      if (!fields.at(extra).isEmpty())
        report.losses.append(
            QStringLiteral("card %1 (line %2): field %3 left out, a card has two sides")
                .arg(number)
                .arg(row.line)
                .arg(extra + 1));
    set.cards.append(card);
  }
  return set;
}

QByteArray WriteTabText(const CardSet& cards, TabTextOptions options, ExchangeReport& report) {
  // One card with media turns the whole file to HTML, because "#html:" speaks for all rows.
  // Without header lines the file could not say so, and the caller's choice stands.
  bool html = options.html;
  if (options.headerLines)
    for (const ExchangeCard& card : cards.cards)
      for (const ExchangeSide& side : card.sides)
        if (!side.sound.isEmpty() || !side.picture.isEmpty()) html = true;

  QByteArray out;
  if (options.headerLines) {
    // A tab goes out by name because ReadHeaderLine trims the value, which would leave nothing of
    // a bare one.
    const QString name =
        options.separator == '\t' ? QStringLiteral("tab") : QString(QLatin1Char(options.separator));
    out += "#separator:" + name.toUtf8() + "\r\n";
    out += html ? "#html:true\r\n" : "#html:false\r\n";
  }
  if (options.headerRow)
    AppendDelimitedRow(out, {cards.topic.toUtf8(), QByteArrayLiteral("Back")}, options.separator,
                       options.headerLines);
  QList<QByteArray> fields(2);
  for (qsizetype c = 0; c < cards.cards.size(); ++c) {
    const ExchangeCard& card = cards.cards.at(c);
    for (Side side : kSides) {
      const ExchangeSide& s = card.sides[side];
      if (html) {
        fields[SideIndex(side)] = WriteHtmlField(s).toUtf8();
        continue;
      }
      fields[SideIndex(side)] = s.text.toUtf8();
      const std::pair<const char*, QString> media[] = {{"sound", s.sound}, {"picture", s.picture}};
      for (const auto& [kind, name] : media)
        if (!name.isEmpty())
          report.losses.append(
              QStringLiteral("card %1: %2 %3 %4 left out, the file holds text only")
                  .arg(c + 1)
                  .arg(QLatin1String(SideName(side)), QLatin1String(kind), name));
    }
    AppendDelimitedRow(out, fields, options.separator, options.headerLines);
  }
  return out;
}

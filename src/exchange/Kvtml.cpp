/*
 * Reads a KVTML document into cards and writes cards as one. The parser pulls tokens from a stream
 * reader that is fed in chunks, and collects identifiers, entries and lesson order; ReadKvtml then
 * picks two identifiers as the sides, orders the entries and makes a card of each. The parser's
 * element readers share one convention: they are called with the start tag as the current token,
 * and return true once the matching end tag is consumed. False means stop, and the reason is in
 * the report's error. Writing goes straight from the cards to XML, with positions as ids.
 */
#include "exchange/Kvtml.h"

#include <functional>

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "exchange/HtmlField.h"

namespace {

struct Translation {
  ExchangeSide side;
};

// An entry before its two sides are picked. The translations are keyed by identifier id, so a
// second translation with the same id replaces the first.
struct Entry {
  QString id;
  int line = 0;
  QHash<QString, ExchangeSide> translations;
};

// Collects the raw contents of one document for ReadKvtml; the public members are complete once
// Parse has returned true. It keeps references to the device and the report, which must outlive
// it.
class KvtmlParser {
 public:
  KvtmlParser(QIODevice& in, ExchangeReport& report) : in_(in), report_(report) {}

  bool Parse();
  QStringList identifiers;
  // Keyed by identifier id; an identifier without a name element has no entry here.
  QHash<QString, QString> identifierNames;
  QList<Entry> entries;
  // As found in the file: an id may be repeated here or belong to no entry, which ReadKvtml sorts
  // out.
  QStringList lessonOrder;  // entry ids as the lessons list them
  QString title;

 private:
  bool Feed();
  bool NextToken();
  bool Fail(const QString& what);
  bool ReadText(QString& text);
  bool Skip();
  bool ReadIdentifiers();
  bool ReadEntries();
  bool ReadEntry();
  bool ReadTranslation(Entry& entry);
  bool ReadLessons();
  bool ReadInformation();

  QIODevice& in_;
  ExchangeReport& report_;
  QXmlStreamReader xml_;
  // Bytes read so far, held against kMaxKvtmlBytes.
  qint64 fed_ = 0;
  bool rootDone_ = false;  // the end of the file is the end of the document
};

// The first error is kept, so a caller further out may fail again without hiding the position
// where the trouble began. It returns false to let callers write "return Fail(...)".
bool KvtmlParser::Fail(const QString& what) {
  if (report_.error.isEmpty())
    report_.error = QStringLiteral("line %1, column %2: %3")
                        .arg(xml_.lineNumber())
                        .arg(xml_.columnNumber())
                        .arg(what);
  return false;
}

// Hands the next chunk of up to 65536 bytes to the XML reader. False stands for both the end of
// the input and a failure; NextToken tells them apart by report_.error.
bool KvtmlParser::Feed() {
  QByteArray chunk(qsizetype(1) << 16, Qt::Uninitialized);
  const qint64 got = in_.read(chunk.data(), chunk.size());
  if (got < 0) return Fail(QStringLiteral("the file cannot be read (%1)").arg(in_.errorString()));
  if (got == 0) return false;
  fed_ += got;
  // Checked before the chunk reaches the XML reader. A file of exactly 64 MB passes, one byte more
  // fails.
  if (fed_ > kMaxKvtmlBytes)
    return Fail(QStringLiteral("the file is larger than %1 MB").arg(kMaxKvtmlBytes >> 20));
  // The chunk was allocated uninitialized, so the part that the read did not fill has to be cut
  // off before it is looked at.
  chunk.resize(got);
  // This also turns away UTF-16 files, in which the markup characters contain zero bytes.
  if (chunk.contains('\0')) return Fail(QStringLiteral("a NUL byte: this is not a text file"));
  xml_.addData(chunk);
  return true;
}

// The next token; the file is fed as the reader asks for more. False at the
// end of the document or on an error (report_.error set).
bool KvtmlParser::NextToken() {
  for (;;) {
    xml_.readNext();
    // Running out of data is an error the reader recovers from: after addData the next readNext
    // goes on where it stopped. With no more data it is a true error, unless the root element is
    // already closed.
    if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
      if (Feed()) continue;
      if (!report_.error.isEmpty() || rootDone_) return false;
      return Fail(QStringLiteral("the file ends inside the document"));
    }
    if (xml_.hasError()) return Fail(xml_.errorString());
    switch (xml_.tokenType()) {
      case QXmlStreamReader::DTD:
        // A DTD is never loaded; one that declares entities could expand
        // without bound or reach outside the file, so it is refused.
        if (!xml_.entityDeclarations().isEmpty() || xml_.text().contains(u"<!ENTITY"))
          return Fail(QStringLiteral("the file declares entities, which are not read"));
        continue;
      case QXmlStreamReader::EntityReference:
        // XML's own five entities arrive as characters, so this token is a name the reader could
        // not resolve.
        return Fail(QStringLiteral("the entity &%1; is not known").arg(xml_.name()));
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::StartDocument: continue;
      case QXmlStreamReader::EndDocument: return false;
      default: return true;
    }
  }
}

// The text of the current element, which holds no elements.
bool KvtmlParser::ReadText(QString& text) {
  text.clear();
  while (NextToken()) {
    if (xml_.isCharacters()) {
      // One text may arrive as several tokens, for example around a comment, so the pieces are
      // joined.
      text += xml_.text();
      if (text.size() > kMaxKvtmlText)
        return Fail(QStringLiteral("a text longer than %1 characters").arg(kMaxKvtmlText));
    } else if (xml_.isEndElement()) {
      return true;
    } else if (xml_.isStartElement()) {
      // A nested element is dropped with its contents: "a<b>x</b>c" gives "ac".
      if (!Skip()) return false;
    }
  }
  // NextToken gives false with an error already set or at the end of the document; the second case
  // gets its message here.
  return report_.error.isEmpty() ? Fail(QStringLiteral("the file ends inside an element")) : false;
}

// Skips the current element with everything in it.
bool KvtmlParser::Skip() {
  // Counts open elements, beginning with the current one. For <a><b/></a> it goes 1, 2, 1, 0, as
  // an empty element gives a start and an end token too.
  int depth = 1;
  while (NextToken()) {
    if (xml_.isStartElement()) ++depth;
    if (xml_.isEndElement() && --depth == 0) return true;
  }
  return report_.error.isEmpty() ? Fail(QStringLiteral("the file ends inside an element")) : false;
}

bool KvtmlParser::ReadIdentifiers() {
  while (NextToken()) {
    // The end tags of the children are consumed further down, so an end tag seen here closes the
    // identifiers element itself.
    if (xml_.isEndElement()) return true;
    if (!xml_.isStartElement()) continue;
    if (xml_.name() != u"identifier") {
      if (!Skip()) return false;
      continue;
    }
    const QString id = xml_.attributes().value(QLatin1String("id")).toString();
    // File order matters: ReadKvtml takes the default front and back by position in this list.
    identifiers.append(id);
    while (NextToken() && !xml_.isEndElement()) {
      if (!xml_.isStartElement()) continue;
      if (xml_.name() == u"name") {
        QString name;
        if (!ReadText(name)) return false;
        identifierNames.insert(id, name.trimmed());
      } else if (!Skip()) {
        return false;
      }
    }
    // The loop above ends on the identifier's end tag as well as on a failure; the error text
    // tells which it was.
    if (!report_.error.isEmpty()) return false;
  }
  return false;
}

bool KvtmlParser::ReadTranslation(Entry& entry) {
  const QString id = xml_.attributes().value(QLatin1String("id")).toString();
  ExchangeSide side;
  while (NextToken()) {
    if (xml_.isEndElement()) {
      // Stored even when no child was found, so an empty translation counts as present and gets no
      // note.
      entry.translations.insert(id, side);
      return true;
    }
    if (!xml_.isStartElement()) continue;
    // The name is a view into the reader's own storage, so the slot is chosen before ReadText
    // moves on to the next token.
    const QStringView name = xml_.name();
    QString* slot = name == u"text"    ? &side.text
                    : name == u"sound" ? &side.sound
                    : name == u"image" ? &side.picture
                                       : nullptr;
    if (!slot) {
      if (!Skip()) return false;
      continue;
    }
    if (!ReadText(*slot)) return false;
    // Blanks in a text belong to the card and stay, while those around a file name are dropped.
    if (slot == &side.text)
      *slot = CardLineBreaks(*slot);
    else
      *slot = slot->trimmed();
  }
  return false;
}

bool KvtmlParser::ReadEntry() {
  Entry entry;
  // The id and the line belong to the start tag, so both are taken before the next token is read.
  entry.id = xml_.attributes().value(QLatin1String("id")).toString();
  entry.line = int(xml_.lineNumber());
  while (NextToken()) {
    if (xml_.isEndElement()) {
      entries.append(entry);
      return true;
    }
    if (!xml_.isStartElement()) continue;
    if (xml_.name() == u"translation") {
      if (!ReadTranslation(entry)) return false;
    } else if (!Skip()) {
      return false;
    }
  }
  return false;
}

bool KvtmlParser::ReadEntries() {
  while (NextToken()) {
    if (xml_.isEndElement()) return true;
    if (!xml_.isStartElement()) continue;
    if (xml_.name() == u"entry") {
      if (!ReadEntry()) return false;
    } else if (!Skip()) {
      return false;
    }
  }
  return false;
}

// Containers nest; their entries are taken in document order.
bool KvtmlParser::ReadLessons() {
  // The number of open elements, counting the lessons element. Containers are entered rather than
  // skipped, so one loop serves at whatever depth they nest.
  int depth = 1;
  while (NextToken()) {
    if (xml_.isEndElement() && --depth == 0) return true;
    if (!xml_.isStartElement()) continue;
    ++depth;
    if (xml_.name() == u"entry") {
      lessonOrder.append(xml_.attributes().value(QLatin1String("id")).toString());
    } else if (xml_.name() == u"name" || xml_.name() == u"inpractice") {
      QString ignored;
      if (!ReadText(ignored)) return false;
      // ReadText has consumed the end tag, so the loop will not see it and the count is lowered
      // here. Without this the end of the lessons would be missed.
      --depth;
    }
  }
  return false;
}

bool KvtmlParser::ReadInformation() {
  while (NextToken()) {
    if (xml_.isEndElement()) return true;
    if (!xml_.isStartElement()) continue;
    if (xml_.name() == u"title") {
      if (!ReadText(title)) return false;
      // Runs of white space, line breaks included, become single blanks, which makes the title one
      // line.
      title = title.simplified();
    } else if (!Skip()) {
      return false;
    }
  }
  return false;
}

bool KvtmlParser::Parse() {
  if (!NextToken()) return report_.error.isEmpty() ? Fail(QStringLiteral("no document")) : false;
  if (!xml_.isStartElement() || xml_.name() != u"kvtml")
    return Fail(QStringLiteral("this is not a KVTML file (no <kvtml> element)"));
  const QString version = xml_.attributes().value(QLatin1String("version")).toString();
  // A document without a version attribute passes.
  if (version.startsWith(u'1'))
    return Fail(QStringLiteral("KVTML version %1 is not read, only version 2").arg(version));
  while (NextToken()) {
    if (xml_.isEndElement()) break;
    if (!xml_.isStartElement()) continue;
    const QStringView name = xml_.name();
    bool ok = true;
    if (name == u"identifiers")
      ok = ReadIdentifiers();
    else if (name == u"entries")
      ok = ReadEntries();
    else if (name == u"lessons")
      ok = ReadLessons();
    else if (name == u"information")
      ok = ReadInformation();
    else
      ok = Skip();
    if (!ok) return false;
  }
  // The loop also ends when NextToken fails, so the error has to be checked before the root counts
  // as closed.
  if (!report_.error.isEmpty()) return false;
  // From here on NextToken takes the end of the input as normal. Set any earlier, a file cut off
  // in the middle would pass as whole.
  rootDone_ = true;
  // Nothing but white space and comments may follow.
  while (NextToken())
    if (!xml_.isWhitespace()) return Fail(QStringLiteral("text after the end of the document"));
  return report_.error.isEmpty();
}

}  // namespace

CardSet ReadKvtml(QIODevice& in, const KvtmlOptions& options, ExchangeReport& report) {
  KvtmlParser parser(in, report);
  if (!parser.Parse()) return {};

  QStringList ids = parser.identifiers;
  // A file that lists no identifiers is read as if it had the ids "0" and "1", the ones WriteKvtml
  // uses.
  if (ids.isEmpty()) ids = {QStringLiteral("0"), QStringLiteral("1")};
  const auto described = [&parser](const QString& id) {
    const QString name = parser.identifierNames.value(id);
    return name.isEmpty() ? id : QStringLiteral("%1 (%2)").arg(id, name);
  };
  BySide<QString> sides{options.frontId, options.backId};
  for (Side s : kSides) {
    // A side without an id takes the identifier at its position. In a file with one identifier the
    // second position gives an empty string, and the check below refuses it unless that is an id
    // in the file.
    if (sides[s].isEmpty()) sides[s] = ids.value(SideIndex(s));
    if (!ids.contains(sides[s])) {
      QStringList known;
      for (const QString& id : ids) known.append(described(id));
      report.error = QStringLiteral("no identifier \"%1\"; the file has %2")
                         .arg(sides[s], known.join(QStringLiteral(", ")));
      return {};
    }
  }
  if (ids.size() > 2)
    report.notes.append(QStringLiteral("the file has %1 identifiers; the cards are %2 and %3 "
                                       "(--sides picks others)")
                            .arg(ids.size())
                            .arg(described(sides[Side::Front]), described(sides[Side::Back])));

  // Lessons first, in their order, each entry once; then the rest.
  QHash<QString, qsizetype> byId;
  // With a repeated id the last entry wins the lookup; the earlier ones are still reached by index
  // in the second pass.
  for (qsizetype i = 0; i < parser.entries.size(); ++i) byId.insert(parser.entries.at(i).id, i);
  QList<qsizetype> order;
  // Holds indexes, not ids, so entries that share an id all become cards. With entries 0, 1, 2 and
  // lessons listing 2, 0, 2 the order is 2, 0, 1.
  QSet<qsizetype> taken;
  for (const QString& id : parser.lessonOrder) {
    const auto found = byId.constFind(id);
    if (found != byId.constEnd() && !taken.contains(*found)) {
      order.append(*found);
      taken.insert(*found);
    }
  }
  for (qsizetype i = 0; i < parser.entries.size(); ++i)
    if (!taken.contains(i)) order.append(i);

  CardSet set;
  set.description = parser.title;
  for (const qsizetype index : order) {
    const Entry& entry = parser.entries.at(index);
    ExchangeCard card;
    card.line = entry.line;
    for (Side s : kSides) {
      const auto found = entry.translations.constFind(sides[s]);
      if (found == entry.translations.constEnd())
        report.notes.append(QStringLiteral("card %1 (line %2): no translation %3, its %4 is empty")
                                .arg(set.cards.size() + 1)
                                .arg(entry.line)
                                .arg(described(sides[s]), QLatin1String(SideName(s))));
      else
        card.sides[s] = *found;
    }
    set.cards.append(card);
  }
  return set;
}

namespace {

// XML holds no control character but tab and the line breaks; the XML
// writer would leave them out without a word.
QString XmlText(const QString& text, const std::function<void()>& lost) {
  QString kept;
  kept.reserve(text.size());
  bool dropped = false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF) {
      dropped = true;
      continue;
    }
    kept += c;
  }
  if (dropped) lost();
  return kept;
}

}  // namespace

QByteArray WriteKvtml(const CardSet& cards, ExchangeReport& report) {
  // Makes the callback that XmlText calls on a loss; it keeps the pointer it is given, which is a
  // string literal in both uses.
  const auto header = [&report](const char* what) {
    return [&report, what] {
      report.losses.append(
          QStringLiteral("%1 holds control characters, which KVTML cannot hold").arg(what));
    };
  };
  const QString topic = XmlText(cards.topic, header("Topic"));
  // Filtered once up front: the description is written twice, as title and as lesson name, but its
  // loss is to be reported once.
  const QString description = XmlText(cards.description, header("description"));
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  xml.writeDTD(QStringLiteral(
      "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
  xml.writeStartElement(QStringLiteral("kvtml"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
  xml.writeStartElement(QStringLiteral("information"));
  xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("zerrow-convert"));
  xml.writeTextElement(QStringLiteral("title"), description);
  xml.writeEndElement();

  xml.writeStartElement(QStringLiteral("identifiers"));
  const BySide<QString> names{topic, QStringLiteral("Back")};
  for (Side s : kSides) {
    xml.writeStartElement(QStringLiteral("identifier"));
    // The translations below carry the same two numbers, which ties each to its identifier. Front
    // and back come in the order ReadKvtml assumes when no ids are chosen.
    xml.writeAttribute(QStringLiteral("id"), QString::number(SideIndex(s)));
    xml.writeTextElement(QStringLiteral("name"), names[s]);
    xml.writeEndElement();
  }
  xml.writeEndElement();

  xml.writeStartElement(QStringLiteral("entries"));
  for (qsizetype c = 0; c < cards.cards.size(); ++c) {
    xml.writeStartElement(QStringLiteral("entry"));
    // Ids count from 0 and are used again in the lesson, while the card numbers in the report
    // count from 1.
    xml.writeAttribute(QStringLiteral("id"), QString::number(c));
    for (Side s : kSides) {
      const ExchangeSide& side = cards.cards.at(c).sides[s];
      const auto lost = [&report, c, s](const char* what) {
        return [&report, c, s, what] {
          report.losses.append(
              QStringLiteral("card %1: %2 %3 holds control characters, which KVTML cannot hold")
                  .arg(c + 1)
                  .arg(QLatin1String(SideName(s)), QLatin1String(what)));
        };
      };
      xml.writeStartElement(QStringLiteral("translation"));
      xml.writeAttribute(QStringLiteral("id"), QString::number(SideIndex(s)));
      QString text = XmlText(side.text, lost("text"));
      // Line breaks are plain LF in the document; ReadTranslation makes them CR LF again.
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      xml.writeTextElement(QStringLiteral("text"), text);
      if (!side.sound.isEmpty())
        xml.writeTextElement(QStringLiteral("sound"), XmlText(side.sound, lost("sound name")));
      if (!side.picture.isEmpty())
        xml.writeTextElement(QStringLiteral("image"), XmlText(side.picture, lost("picture name")));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();

  xml.writeStartElement(QStringLiteral("lessons"));
  xml.writeStartElement(QStringLiteral("container"));
  xml.writeTextElement(QStringLiteral("name"), description);
  xml.writeTextElement(QStringLiteral("inpractice"), QStringLiteral("true"));
  // Listing the entries in card order lets ReadKvtml, which follows the lessons first, give the
  // cards back in the same order.
  for (qsizetype c = 0; c < cards.cards.size(); ++c) {
    xml.writeEmptyElement(QStringLiteral("entry"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(c));
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}

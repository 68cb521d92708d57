/*
 * Moves cards between stack files and card sets. The two readers fill a card set from a stack in
 * either format. For writing, FitToStack comes first: it changes whatever a stack cannot hold and
 * reports what is lost. StackFileNames then splits the card count over as many files as needed,
 * and WriteStackFiles fills them in the same steps of kMaxCards, relying on a fitted set.
 */
#include "exchange/StackCards.h"

#include <QFileInfo>
#include <memory>

#include "core/CardLine.h"
#include "core/LegacyStackFile.h"
#include "core/Prompt.h"
#include "core/StackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackLineReader.h"
#include "core/StackRecord.h"
#include "platform/Codepage.h"
#include "platform/FileErrors.h"

namespace {

QString ReadFailure(qint16 error, int line) {
  if (error == fileerr::kPastEndOfFile)
    return line <= 2
               ? QStringLiteral("line %1: the file ends before its two header lines").arg(line)
               : QStringLiteral("line %1: the file ends inside a card (a front without its back)")
                     .arg(line);
  return QStringLiteral("line %1: %2").arg(line).arg(fileerr::StandardText(error));
}

// One side as the stack file reader gives it back.
ExchangeSide ReadSide(QByteArrayView bytes, bool utf8 = false) {
  ExchangeSide side;
  ReadCardLine(bytes, utf8, QString(), side.text, side.sound, side.picture);
  return side;
}

QString StackLine(const ExchangeSide& side) {
  return EncodeCardLine(side.text, side.sound, side.picture);
}

bool HasExtension(const QString& name, std::initializer_list<const char*> extensions) {
  for (const char* extension : extensions)
    if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) return true;
  return false;
}

// A text shortened for a report line.
QString Quoted(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
  // The limit applies after line breaks have become a visible \n: 41 characters are shown as 37
  // and three dots.
  if (shown.size() > 40) shown = shown.left(37) + QStringLiteral("...");
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString OneLine(QString text) {
  // The pair goes first, so that CR LF leaves one blank and not two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

// Characters outside the code page become '?'; returns them, once each. The
// Topic line names a Topic, and Topic names stay within the code page.
QString OutsideCodePage(QString& text) {
  QString found;
  for (QChar& c : text) {
    if (codepage::IsEncodable(c)) continue;
    if (!found.contains(c)) found += c;
    c = u'?';
  }
  return found;
}

// Half a surrogate pair, which no file holds, becomes '?'; true when there was one.
bool LoneSurrogates(QString& text) {
  bool found = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A whole pair is stepped over at once; a high half at the very end of the text has no partner
    // and is replaced.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    if (!c.isSurrogate()) continue;
    text[i] = u'?';
    found = true;
  }
  return found;
}

// Cuts to `count` characters as the stack counts them; false when nothing was cut.
bool CutToCharacters(QString& text, qsizetype count) {
  // The count is in code points but the text is cut in UTF-16 units, so the prefix length is
  // converted first.
  const qsizetype keep = codepage::CodePointPrefix(text, count);
  if (keep >= text.size()) return false;
  text.truncate(keep);
  return true;
}

// The side as the stack file reads the line back; a stack that holds any
// character outside the code page is written and read as UTF-8.
ExchangeSide ReadBack(const ExchangeSide& side) {
  QByteArray line;
  codepage::AppendUtf8(line, StackLine(side));
  return ReadSide(line, true);
}

}  // namespace

// PlanMediaCopies asks these same two questions, so it does not copy a file whose reference the
// fitting drops.
bool StackHoldsSound(const QString& name) { return HasExtension(name, {".wav"}); }
bool StackHoldsPicture(const QString& name) { return HasExtension(name, {".bmp", ".jpg", ".gif"}); }

CardSet ReadStackCards(const QString& path, ExchangeReport& report) {
  CardSet set;
  qint16 error = 0;
  StackLineReader reader(path, error, StackLineReader::Coding::MarkMeansUtf8);
  if (error != 0) {
    report.error = fileerr::StandardText(error);
    return {};
  }
  // A view that next() sets anew for each line, so a line is decoded before the following one is
  // read.
  QByteArrayView bytes;
  qsizetype invalid = 0;
  const auto decode = [&reader, &bytes, &invalid]() {
    return reader.IsUtf8() ? codepage::DecodeUtf8(bytes, invalid) : codepage::Decode(bytes);
  };
  int line = 0;
  const auto next = [&]() {
    // Counted before the read, so a failure names the line that could not be read.
    ++line;
    if (!reader.ReadLineBytes(bytes, error)) {
      report.error = ReadFailure(error, line);
      return false;
    }
    if (bytes.contains('\0')) {
      report.error = QStringLiteral("line %1: a NUL byte: this is not a stack file").arg(line);
      return false;
    }
    return true;
  };
  if (!next()) return {};
  set.topic = decode();
  if (!next()) return {};
  set.description = TrimRight(FixedLength(decode(), kDescriptionLength));
  // The body runs before the end is checked: a stack needs at least one card, and a file with just
  // its two header lines is an error.
  do {
    ExchangeCard card;
    // The front has not been read yet, so it is on the next line: 3 for the first card, 5 for the
    // second.
    card.line = line + 1;
    for (Side side : kSides) {
      // A failure inside a card gives up the whole set, including the cards already read.
      if (!next()) return {};
      card.sides[side] = ReadSide(bytes, reader.IsUtf8());
    }
    set.cards.append(card);
  } while (!reader.AtEnd() && set.cards.size() < kMaxCards);
  // A file that ends exactly at the last permitted card gets no note.
  if (!reader.AtEnd())
    report.notes.append(
        QStringLiteral("lines after card %1 left out, as the program reads the stack")
            .arg(kMaxCards));
  return set;
}

// This format gives a description, texts and sounds; the Topic, the pictures and the line numbers
// keep their defaults.
CardSet ReadLegacyStackCards(const QString& path, ExchangeReport& report) {
  const QFileInfo info(path);
  const StackFileContents found =
      ReadLegacyStackFile(info.absolutePath(), info.fileName(), kReadWholeStack);
  // What the program says on loading such a file becomes a note.
  if (found.unevenSides)
    report.notes.append(QStringLiteral("Problem loading cards after ") +
                        QString::number(found.record.CardCount));
  const qint16 error = found.error;
  if (error != 0) {
    report.error = error == fileerr::kPastEndOfFile ? QStringLiteral("no cards in the file")
                                                    : fileerr::StandardText(error);
    return {};
  }
  const StackRecord& record = found.record;
  CardSet set;
  set.description = TrimRight(found.description);
  // The record's arrays are used from 1 up to and including CardCount.
  for (int c = 1; c <= record.CardCount; ++c) {
    ExchangeCard card;
    for (Side s : kSides) {
      card.sides[s].text = record.Text[c][s];
      card.sides[s].sound = BareFileName(record.Sound[c][s]);
    }
    set.cards.append(card);
  }
  return set;
}

// Works on a copy and reports changes as losses. The order of steps within a side matters:
// cutting, replacing and dropping come first, and the read-back at the end judges their result.
CardSet FitToStack(const CardSet& cards, ExchangeReport& report) {
  CardSet fitted = cards;
  fitted.topic = OneLine(cards.topic);
  fitted.description = OneLine(cards.description);
  // Measured before the cut, because the message gives the original length.
  const qsizetype descriptionLength = codepage::CodePointCount(fitted.description);
  if (CutToCharacters(fitted.description, kDescriptionLength))
    report.losses.append(QStringLiteral("description %1 characters, the stack holds %2")
                             .arg(descriptionLength)
                             .arg(kDescriptionLength));
  // Kept because the next call overwrites the characters that the message has to show.
  const QString topic = fitted.topic;
  const QString bad = OutsideCodePage(fitted.topic);
  if (!bad.isEmpty())
    report.losses.append(QStringLiteral("header %1 holds %2, which a Topic name cannot hold")
                             .arg(Quoted(topic), Quoted(bad)));
  if (LoneSurrogates(fitted.description))
    report.losses.append(QStringLiteral("description holds half a surrogate pair"));

  for (qsizetype c = 0; c < fitted.cards.size(); ++c) {
    const QString card = QStringLiteral("card %1: ").arg(c + 1);
    for (Side s : kSides) {
      ExchangeSide& side = fitted.cards[c].sides[s];
      const QString name = QLatin1String(SideName(s));
      const auto lose = [&](const QString& what) {
        report.losses.append(card + name + u' ' + what);
      };

      const qsizetype length = codepage::CodePointCount(side.text);
      if (CutToCharacters(side.text, kMaxTextLength)) {
        lose(QStringLiteral("text %1 characters, the stack holds %2")
                 .arg(length)
                 .arg(kMaxTextLength));
        // A line break is never cut in half.
        if (side.text.endsWith(u'\r')) side.text.chop(1);
      }
      if (LoneSurrogates(side.text)) lose(QStringLiteral("text holds half a surrogate pair"));
      // Folders are dropped before the kind is checked; PlanMediaCopies names its targets the same
      // way, so the card and the copied file agree.
      side.sound = BareFileName(side.sound);
      side.picture = BareFileName(side.picture);
      if (!side.sound.isEmpty() && !StackHoldsSound(side.sound)) {
        lose(QStringLiteral("sound %1: the stack holds .wav sounds only").arg(side.sound));
        side.sound.clear();
      }
      if (!side.picture.isEmpty() && !StackHoldsPicture(side.picture)) {
        lose(QStringLiteral("picture %1: the stack holds .bmp, .jpg and .gif pictures only")
                 .arg(side.picture));
        side.picture.clear();
      }
      for (QString* media : {&side.sound, &side.picture}) {
        if (LoneSurrogates(*media)) {
          lose(QStringLiteral("file name %1 holds characters the stack cannot hold")
                   .arg(Quoted(*media)));
          // In a text a question mark can stand in, but a changed file name would point to another
          // file, so the reference is dropped.
          media->clear();
        }
      }
      // What the stack reads back from the line is what it holds.
      const ExchangeSide back = ReadBack(side);
      if (back.text != side.text)
        lose(QStringLiteral("text %1 reads back from the stack as %2")
                 .arg(Quoted(side.text), Quoted(back.text)));
      if (back.sound != side.sound || back.picture != side.picture)
        lose(QStringLiteral("sound %1 and picture %2 read back from the stack as %3 and %4")
                 .arg(Quoted(side.sound), Quoted(side.picture), Quoted(back.sound),
                      Quoted(back.picture)));
      // The set keeps the version read back, so it matches what a later reader of the file gets,
      // differences reported above included.
      side = back;
    }
  }
  return fitted;
}

QStringList StackFileNames(const QString& path, qsizetype cardCount) {
  if (cardCount <= kMaxCards) return {path};
  const QFileInfo info(path);
  const QString directory = path.left(path.size() - info.fileName().size());
  // The suffix carries its dot. "d/a.b.txt" splits into "d/", "a.b" and ".txt", and its first part
  // is named "d/a.b-1.txt".
  const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  const QString base = info.fileName().left(info.fileName().size() - suffix.size());
  QStringList names;
  // Rounds up: one card more than two full files gives three names, exactly two full files give
  // two.
  for (qsizetype n = 1; (n - 1) * kMaxCards < cardCount; ++n)
    names.append(directory + base + u'-' + QString::number(n) + suffix);
  return names;
}

// Returns an empty string on success, otherwise the path and the reason. The paths should come
// from StackFileNames for the same number of cards, because file f takes the cards from f *
// kMaxCards on.
QString WriteStackFiles(const QStringList& paths, const CardSet& fitted) {
  // The writers stay alive past the first loop, since committing waits until the lines of every
  // file are written. An error while writing thus returns before the first Commit.
  std::vector<std::unique_ptr<StackFileWriter>> writers;
  for (qsizetype f = 0; f < paths.size(); ++f) {
    const QString& path = paths.at(f);
    qint16 error = 0;
    writers.push_back(std::make_unique<StackFileWriter>(path, error));
    StackFileWriter& writer = *writers.back();
    // The first error sticks: each later write is skipped once it is set, and the check after the
    // loop reports it.
    if (error == 0) error = writer.WriteLine(fitted.topic);
    if (error == 0) error = writer.WriteLine(FixedLength(fitted.description, kDescriptionLength));
    const qsizetype first = f * kMaxCards;
    const qsizetype last = qMin(first + kMaxCards, fitted.cards.size());
    for (qsizetype c = first; c < last && error == 0; ++c)
      for (Side s : kSides) {
        if (error != 0) break;
        error = writer.WriteLine(StackLine(fitted.cards.at(c).sides[s]));
      }
    if (error != 0) return path + QStringLiteral(": ") + fileerr::StandardText(error);
  }
  for (qsizetype f = 0; f < paths.size(); ++f) {
    const qint16 error = writers[size_t(f)]->Commit();
    // Files committed before this one stay in place.
    if (error != 0) return paths.at(f) + QStringLiteral(": ") + fileerr::StandardText(error);
  }
  return {};
}

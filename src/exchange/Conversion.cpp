/*
 * Runs one conversion from start to end: it settles the two formats, reads the cards into a
 * CardSet, fills in topic and description, and turns the set into bytes or into a series of stack
 * files. The steps share one ExchangeReport, which gathers errors, losses and notes on the way.
 * Losses and existing targets are checked between building the output and writing it, so a refusal
 * there leaves the disk as it was. Media files are copied last.
 */
#include "exchange/Conversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exchange/Kvtml.h"
#include "exchange/MediaCopy.h"
#include "exchange/StackCards.h"
#include "exchange/TabText.h"
#include "exchange/WholeFile.h"

namespace {

// Reading and writing both take their settings from here. A separator given in the options wins;
// with 0, comma text gets a comma and tab text a tab. Header lines belong to tab text only and the
// header row to comma text only, so options.header changes nothing for tab text.
TabTextOptions TextOptions(const ConvertOptions& options, ExchangeFormat format) {
  TabTextOptions text;
  const bool comma = format == ExchangeFormat::CommaText;
  text.separator = options.separator != 0 ? options.separator : comma ? ',' : '\t';
  text.headerLines = !comma;
  text.headerRow = comma && options.header;
  text.html = options.html;
  return text;
}

// A pipe or a device may be read once, as it comes; a directory is refused.
QString OpenInput(QFile& file) {
  // The result is empty once the file is open, else the reason. The caller puts the path in front,
  // so the texts here leave it out.
  const QFileInfo info(file.fileName());
  if (!info.exists()) return QStringLiteral("no such file");
  if (info.isDir()) return QStringLiteral("a folder, not a file");
  if (!file.open(QIODevice::ReadOnly)) return file.errorString();
  return {};
}

void Append(QStringList& to, const QString& prefix, const QStringList& lines) {
  for (const QString& line : lines) to.append(prefix + line);
}

}  // namespace

ExchangeFormat FormatByName(const QString& name) {
  const QString n = name.toLower();
  if (n == u"zrc") return ExchangeFormat::Stack;
  if (n == u"zrs") return ExchangeFormat::LegacyStack;
  if (n == u"tsv" || n == u"txt") return ExchangeFormat::TabText;
  if (n == u"csv") return ExchangeFormat::CommaText;
  if (n == u"kvtml") return ExchangeFormat::Kvtml;
  return ExchangeFormat::Unknown;
}

// The suffix is what follows the last dot, so "words.v2.CSV" is comma text; a path without one
// gives Unknown.
ExchangeFormat FormatOfPath(const QString& path) { return FormatByName(QFileInfo(path).suffix()); }

CardSet ReadCards(const ConvertOptions& options, ExchangeFormat from, ExchangeReport& report) {
  switch (from) {
    case ExchangeFormat::Stack: return ReadStackCards(options.in, report);
    case ExchangeFormat::LegacyStack: return ReadLegacyStackCards(options.in, report);
    case ExchangeFormat::Unknown: report.error = QStringLiteral("unknown format"); return {};
    default: break;
  }
  // Stack formats were handed their path above; the formats left are read from an open device.
  QFile file(options.in);
  const QString problem = OpenInput(file);
  if (!problem.isEmpty()) {
    report.error = problem;
    return {};
  }
  if (from == ExchangeFormat::Kvtml)
    return ReadKvtml(file, KvtmlOptions{options.frontId, options.backId}, report);
  return ReadTabText(file, TextOptions(options, from), report);
}

ConvertResult RunConversion(const ConvertOptions& options) {
  ConvertResult result;
  // Messages already gathered stay in front of the failure, so notes and losses are still reported
  // when a later step fails.
  const auto fail = [&result](const QString& message) {
    result.status = kExitError;
    result.messages.append(message);
    return result;
  };
  const ExchangeFormat from =
      options.from != ExchangeFormat::Unknown ? options.from : FormatOfPath(options.in);
  const ExchangeFormat to =
      options.to != ExchangeFormat::Unknown ? options.to : FormatOfPath(options.out);
  if (from == ExchangeFormat::Unknown)
    return fail(options.in + QStringLiteral(": unknown format; name it with --from"));
  if (to == ExchangeFormat::Unknown)
    return fail(options.out + QStringLiteral(": unknown format; name it with --to"));
  if (to == ExchangeFormat::LegacyStack)
    return fail(options.out + QStringLiteral(": legacy stacks are read only; write a .zrc"));

  ExchangeReport report;
  CardSet cards = ReadCards(options, from, report);
  if (report.Failed()) return fail(options.in + QStringLiteral(": ") + report.error);
  if (cards.cards.isEmpty()) return fail(options.in + QStringLiteral(": no cards in the file"));
  // An option beats the input's own topic, and "General" is used only when both are empty. The
  // description below follows the same order, ending with the input's file name.
  if (!options.topic.isEmpty() || cards.topic.isEmpty())
    cards.topic = options.topic.isEmpty() ? QStringLiteral("General") : options.topic;
  if (!options.description.isEmpty() || cards.description.isEmpty())
    cards.description =
        options.description.isEmpty() ? QFileInfo(options.in).fileName() : options.description;

  // Planned from the references as the input gives them, before a stack
  // keeps file names only.
  const QString outDir = QFileInfo(options.out).absolutePath();
  // The plan is given the report too, so it has to be made before the losses are counted.
  const MediaPlan media =
      to == ExchangeFormat::CommaText
          ? MediaPlan{}
          : PlanMediaCopies(cards, options.mediaDir, outDir, to == ExchangeFormat::Stack, report);

  QByteArray bytes;
  QStringList targets{options.out};
  if (to == ExchangeFormat::Stack) {
    // Fitting comes before naming, because the number of cards left decides the file names.
    cards = FitToStack(cards, report);
    targets = StackFileNames(options.out, cards.cards.size());
  } else if (to == ExchangeFormat::Kvtml) {
    bytes = WriteKvtml(cards, report);
  } else {
    bytes = WriteTabText(cards, TextOptions(options, to), report);
  }
  Append(result.messages, QString(), report.notes);
  Append(result.messages, QString(), report.losses);
  if (!report.losses.isEmpty() && !options.acceptLoss) {
    result.status = kExitLoss;
    result.messages.append(QStringLiteral("nothing written: %1 of the above cannot be held; "
                                          "--accept-loss writes what fits")
                               .arg(report.losses.size()));
    return result;
  }
  // All targets are checked before the first is written, so a clash on the second stack file does
  // not leave the first one behind.
  for (const QString& target : targets) {
    const QFileInfo info(target);
    if (!info.exists()) continue;
    // A folder, a pipe or a device is never replaced by a file.
    if (!info.isFile()) return fail(target + QStringLiteral(": not a regular file"));
    if (!options.force)
      return fail(target + QStringLiteral(": the file exists; --force replaces it"));
  }

  const QString failure = to == ExchangeFormat::Stack ? WriteStackFiles(targets, cards)
                                                      : WriteFileAtomically(options.out, bytes);
  if (!failure.isEmpty()) return fail(failure);
  result.written = targets;
  if (targets.size() > 1) {
    QStringList parts;
    for (qsizetype f = 0; f < targets.size(); ++f) {
      // Each file but the last holds 300 cards: 650 cards give 300, 300 and 650 - 600 = 50.
      const qsizetype count = qMin<qsizetype>(300, cards.cards.size() - f * 300);
      parts.append(QStringLiteral("%1 (%2 %3)")
                       .arg(QFileInfo(targets.at(f)).fileName())
                       .arg(count)
                       .arg(QLatin1String(count == 1 ? "card" : "cards")));
    }
    result.messages.append(QStringLiteral("%1 cards, more than a stack holds: written as %2")
                               .arg(cards.cards.size())
                               .arg(parts.join(QStringLiteral(", "))));
  }
  // Copying waits until the cards are written, so a failed write brings no media with it.
  QStringList copyMessages;
  result.written += CopyMedia(media, copyMessages);
  result.messages += copyMessages;
  return result;
}

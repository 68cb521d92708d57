// zerrow-convert: cards between this program's stacks and tab-separated
// text, comma-separated text and KVTML.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "exchange/Conversion.h"
#include "exchange/TabText.h"

namespace {

// Returns the error status as well as printing, so that main can report a bad argument and end in
// one return statement.
int Usage(QTextStream& err, const QString& problem) {
  err << "zerrow-convert: " << problem << "\n"
      << "usage: zerrow-convert [options] IN OUT  (zerrow-convert --help tells more)\n";
  return kExitError;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("zerrow-convert"));
  QCoreApplication::setApplicationVersion(QStringLiteral("5.50"));
  QTextStream err(stderr);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Converts cards between Zerrow stacks (.zrc, and .zrs read only), tab-separated text "
      "(.tsv, .txt), comma-separated text (.csv) and KVTML (.kvtml).\n"
      "Exit status: 0 written, 1 error (nothing written), 2 the output cannot hold everything "
      "(nothing written unless --accept-loss)."));
  parser.addHelpOption();
  parser.addVersionOption();
  // Positional arguments are declared for the help text only. The parser does not enforce their
  // number, so it is checked after parsing.
  parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("the file to read"));
  parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("the file to write"));
  const QCommandLineOption from(QStringLiteral("from"),
                                QStringLiteral("input format: zrc, zrs, tsv, txt, csv, kvtml"),
                                QStringLiteral("FORMAT"));
  const QCommandLineOption to(QStringLiteral("to"),
                              QStringLiteral("output format: zrc, tsv, txt, csv, kvtml"),
                              QStringLiteral("FORMAT"));
  // The defaults named in the help texts of this option and the next are not set on the parser. An
  // option that was not given yields an empty string, which is passed on as it is.
  const QCommandLineOption topic(QStringLiteral("topic"),
                                 QStringLiteral("Topic of a new stack (default General)"),
                                 QStringLiteral("NAME"));
  const QCommandLineOption description(
      QStringLiteral("description"),
      QStringLiteral("description of a new stack (default: the input's file name)"),
      QStringLiteral("TEXT"));
  const QCommandLineOption sides(QStringLiteral("sides"),
                                 QStringLiteral("KVTML identifiers of front and back"),
                                 QStringLiteral("ID,ID"));
  const QCommandLineOption separator(
      QStringLiteral("separator"),
      QStringLiteral("field separator: one character, or tab, comma, semicolon, space, pipe"),
      QStringLiteral("SEP"));
  // An option without a value name is a plain switch, so only isSet() is asked of it further down.
  const QCommandLineOption header(QStringLiteral("header"),
                                  QStringLiteral("comma-separated: the first row names columns"));
  const QCommandLineOption html(QStringLiteral("html"),
                                QStringLiteral("tab-separated fields are HTML"));
  const QCommandLineOption acceptLoss(
      QStringLiteral("accept-loss"),
      QStringLiteral("write what the output can hold, after reporting the rest"));
  const QCommandLineOption media(QStringLiteral("media"),
                                 QStringLiteral("folder of the input's sounds and pictures; "
                                                "those the output holds are copied beside it"),
                                 QStringLiteral("DIR"));
  const QCommandLineOption force(QStringLiteral("force"),
                                 QStringLiteral("replace an output file that exists"));
  parser.addOptions(
      {from, to, topic, description, sides, separator, header, html, acceptLoss, media, force});
  // parse() is used instead of process(), which would print its own message and exit on a bad
  // option. This way such errors go through Usage and end with its status. parse() does not act on
  // --help and --version either, so the next two lines do.
  if (!parser.parse(QCoreApplication::arguments())) return Usage(err, parser.errorText());
  // showHelp() and showVersion() end the program. They have to come before the file count is
  // checked, or --help alone would be refused for lack of two files.
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

  const QStringList files = parser.positionalArguments();
  if (files.size() != 2) return Usage(err, QStringLiteral("give one input and one output file"));
  ConvertOptions options;
  options.in = files.at(0);
  options.out = files.at(1);
  // Without --from, options.from keeps the initial value ConvertOptions gives it. A name that was
  // given but is not known is refused here, before any conversion starts; --to works the same way.
  if (parser.isSet(from)) {
    options.from = FormatByName(parser.value(from));
    if (options.from == ExchangeFormat::Unknown)
      return Usage(err, QStringLiteral("unknown format \"%1\"").arg(parser.value(from)));
  }
  if (parser.isSet(to)) {
    options.to = FormatByName(parser.value(to));
    if (options.to == ExchangeFormat::Unknown)
      return Usage(err, QStringLiteral("unknown format \"%1\"").arg(parser.value(to)));
  }
  // An absent --topic and an empty one look alike from here on, and so do those of --description.
  options.topic = parser.value(topic);
  options.description = parser.value(description);
  if (parser.isSet(sides)) {
    // split() keeps empty parts, so "0,2," counts as three and is refused, as are "0" and "0, ".
    // Blanks around an identifier are dropped: "0, 2" gives front 0 and back 2.
    const QStringList ids = parser.value(sides).split(u',');
    if (ids.size() != 2 || ids.at(0).trimmed().isEmpty() || ids.at(1).trimmed().isEmpty())
      return Usage(err, QStringLiteral("--sides takes two identifiers, as in --sides 0,2"));
    options.frontId = ids.at(0).trimmed();
    options.backId = ids.at(1).trimmed();
  }
  if (parser.isSet(separator)) {
    // A result of 0 means the name was not recognised, so a NUL character cannot be chosen as
    // separator.
    options.separator = SeparatorByName(parser.value(separator));
    if (options.separator == 0)
      return Usage(err, QStringLiteral("unknown separator \"%1\"").arg(parser.value(separator)));
  }
  options.header = parser.isSet(header);
  options.html = parser.isSet(html);
  options.acceptLoss = parser.isSet(acceptLoss);
  options.force = parser.isSet(force);
  options.mediaDir = parser.value(media);

  // All checks of the command line are done by now; from here on the outcome is carried by the
  // result alone.
  const ConvertResult result = RunConversion(options);
  // Messages are printed whatever the status, so remarks on a conversion that succeeded are shown
  // too. The status then becomes the exit status described in the help text.
  for (const QString& message : result.messages) err << "zerrow-convert: " << message << "\n";
  return result.status;
}

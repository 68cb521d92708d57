/*
 * Generates the benchmarks' inputs from card numbers alone, so that repeated runs work on the same
 * bytes. CardText picks words by arithmetic, CardLineText folds a text onto one line, and Line
 * encodes it; the Make functions join such lines into whole files in memory, which
 * BenchApp::WriteFile can put on disk. BenchApp ties an AppState to a settings file, a prompter
 * and a temporary directory of its own.
 */
#include "BenchSupport.h"

#include <QFile>
#include <QStringList>

#include "core/StackTable.h"
#include "platform/Codepage.h"

namespace {

// Mixed lengths and characters of the code page, so encoding is not all ASCII.
const QStringList kWords =
    QStringLiteral(
        "maison der caf\u00e9 gar\u00e7on Stra\u00dfe a \u00fcber ni\u00f1o the "
        "apple \u00e9l\u00e8ve (feminine) soleil \u20ac5 K\u00f6nig dog")
        .split(QLatin1Char(' '));

QByteArray Line(const QString& text) { return codepage::Encode(text) + "\r\n"; }

// A card text as both file formats store it: "^^" a caret, "^" a line break.
QString CardLineText(const QString& text) {
  QString line = text;
  // Carets are doubled before line breaks become single ones; the other way round, the new carets
  // would be doubled too. "a ^ b", a line break and "c" become "a ^^ b^c".
  line.replace(QLatin1Char('^'), QStringLiteral("^^"));
  line.replace(QStringLiteral("\r\n"), QStringLiteral("^"));
  return line;
}

}  // namespace

MsgResult OkPrompter::Ask(const QString&, MsgButtons buttons, MsgIcon, const QString&) {
  ++shown_;
  return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                            : MsgResult::OK;
}

// The path of `profile` comes from `dir`, so `dir` must stay declared first. `app` is declared
// last and so destroyed first, while the settings and prompter it points to still exist.
BenchApp::BenchApp() : profile(dir.path() + QStringLiteral("/ZRWSETUP.INI")) {
  app.Settings = &profile;
  app.Prompts = &prompts;
  app.SplashDelayMs = 0;
  // A fixed seed gives the same sequence of random numbers in each run.
  app.Rng.seed(12345);
  InitStackTable(app);
}

BenchApp::~BenchApp() = default;

bool BenchApp::WriteFile(const QString& name, const QByteArray& bytes) const {
  QFile file(Path(name));
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The start word depends on card and side; `n` then steps through the list and also picks the
// separator. Card 1 with side index 0 starts at n = 7: "niño the apple élève", a line break at 11,
// "(feminine) soleil", a caret at 13, "€5".
QString CardText(int card, Side side, int length) {
  QString text;
  // The last round may overshoot by up to 12 characters, a separator of 3 and a word of 10 less
  // the one still wanted, so 16 spare ones avoid a second allocation.
  text.reserve(length + 16);
  unsigned n = static_cast<unsigned>(card * 7 + SideIndex(side) * 3);
  while (text.size() < length) {
    if (!text.isEmpty()) {
      ++n;
      if (n % 11 == 0)
        text += QStringLiteral("\r\n");
      else if (n % 13 == 0)
        text += QStringLiteral(" ^ ");
      else
        text += QLatin1Char(' ');
    }
    text += kWords.at(n % kWords.size());
  }
  text.truncate(length);
  // No trailing blank or half line break: the line's own blanks follow it.
  while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
  return text;
}

QString SoundName(int card, Side side) {
  return QStringLiteral("s%1-%2.wav").arg(card).arg(SideIndex(side));
}

// Card 4 with side index 1 gives 5 % 3 = 2, hence "p4-1.gif".
QString PictureName(int card, Side side) {
  static const char* const kTypes[] = {"bmp", "jpg", "gif"};
  const int s = SideIndex(side);
  return QStringLiteral("p%1-%2.%3").arg(card).arg(s).arg(kTypes[(card + s) % 3]);
}

QByteArray MakeStackFile(int cards) {
  QByteArray bytes = Line(QStringLiteral("General"));
  bytes += Line(QStringLiteral("Generated cards for timing the readers and the writer"));
  for (int card = 1; card <= cards; ++card) {
    for (Side side : kSides) {
      // Text lengths spread over 30 to 139 characters: with side index 0, card 1 asks for 67 and
      // card 3, where 111 % 110 = 1, for 31.
      const QString text =
          CardLineText(CardText(card, side, 30 + (card * 37 + SideIndex(side) * 53) % 110));
      bytes += Line(text + QLatin1Char(' ') + SoundName(card, side) + QLatin1Char(' ') +
                    PictureName(card, side));
    }
  }
  return bytes;
}

QByteArray MakeLegacyStackFile(int cards) {
  QByteArray bytes = Line(QStringLiteral("Generated legacy cards"));
  bytes += Line(QStringLiteral("; written before the header, ignored"));
  bytes += Line(QStringLiteral("[Trevanix]"));
  for (int card = 1; card <= cards; ++card) {
    const QString front = CardLineText(CardText(card, Side::Front, 40 + card % 100));
    const QString back = CardLineText(CardText(card, Side::Back, 60 + card % 120));
    // The number fills both %1 places at once. The card text goes in last, so nothing in it can be
    // taken for a place marker.
    bytes += Line(QStringLiteral("Q%1=<wav>q%1.wav %2").arg(card).arg(front));
    bytes += Line(QStringLiteral("A%1=<b01><i02>%2").arg(card).arg(back));
    if (card % 25 == 0) bytes += Line(QStringLiteral("; chapter %1").arg(card / 25));
  }
  return bytes;
}

// Four characters per assignment: i = 27 gives "1", "7", "B" and U+00DB. Keys repeat after 26, but
// never with the same side and modifiers, so the 30 combinations stay distinct.
QString ThirtyKeyAssignments() {
  QString keys;
  for (int i = 0; i < 30; ++i) {
    keys += QChar(QLatin1Char('1' + i % 3));           // side
    keys += QChar(QLatin1Char('1' + i % 7));           // modifiers
    keys += QChar(QLatin1Char('A' + i % 26));          // key
    keys += QChar(static_cast<char16_t>(0x00C0 + i));  // character typed
  }
  return keys;
}

QByteArray MakeSettingsFile(int topics) {
  QByteArray bytes = Line(QStringLiteral("[TOPICS]"));
  bytes += Line(QStringLiteral("DEFAULT=0"));
  bytes += Line(QStringLiteral("0=General"));
  for (int i = 1; i <= topics; ++i) bytes += Line(QStringLiteral("%1=Topic %1").arg(i));
  // Runs from 0 to `topics` inclusive, one section for each name listed above; section 0 is
  // General and gets no KEYS line.
  for (int i = 0; i <= topics; ++i) {
    bytes += Line(i == 0 ? QStringLiteral("[General]") : QStringLiteral("[Topic %1]").arg(i));
    bytes += Line(QStringLiteral("FRONTFONT=DejaVu Sans"));
    bytes += Line(QStringLiteral("FRONTSIZE= 12"));
    bytes += Line(QStringLiteral("BACKFONT=DejaVu Serif"));
    bytes += Line(QStringLiteral("BACKSIZE= 10.5"));
    if (i > 0) bytes += Line(QStringLiteral("KEYS=") + ThirtyKeyAssignments());
  }
  return bytes;
}

// SkipWithError does not leave the benchmark function, so the caller has to return on false
// itself.
bool Require(benchmark::State& state, bool ok, const char* what) {
  if (!ok) state.SkipWithError(what);
  return ok;
}

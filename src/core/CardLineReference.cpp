// The plain readers of a card line: no masks, no buffers of their own, each
// step as the format says it, on the line's own string.
#include "core/CardLine.h"
#include "core/StackRecord.h"
#include "platform/Codepage.h"

namespace plain {
namespace {

const QStringList kSound{QStringLiteral(".wav")};
// The order is a preference: a .bmp anywhere in the line is taken before a .jpg that stands
// earlier.
const QStringList kPicture{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".gif")};

// left() counts UTF-16 units, so the code point limit is first turned into a length in units.
QString Cut(const QString& text) {
  return text.left(codepage::CodePointPrefix(text, kMaxTextLength));
}

// A name from a file stays in the stack's directory: what follows its last "/".
QString Bare(const QString& name) { return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1); }

bool IsName(const QString& name, const QStringList& extensions) {
  // A side without a sound or picture leaves the name empty, which still fits the writer's form.
  if (name.isEmpty()) return true;
  for (const QString& extension : extensions)
    if (name.endsWith(extension, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

QString DecodeCardText(QString line) {
  // Pairs are set aside before single carets become line breaks: "a^^^b" goes through "a%%^b" to a
  // caret, then a break.
  line.replace(QStringLiteral("^^"), QStringLiteral("%%"));
  line.replace(QStringLiteral("^"), QStringLiteral("\r\n"));
  line.replace(QStringLiteral("%%"), QStringLiteral("^"));
  return line;
}

QString ExtractMediaReference(QString& line, const QString& directory,
                              const QStringList& extensions, QChar separator) {
  qsizetype p = -1;
  qsizetype length = 0;
  for (const QString& extension : extensions) {
    p = line.indexOf(extension, 0, Qt::CaseInsensitive);
    if (p >= 0) {
      length = extension.size();
      break;
    }
  }
  if (p < 0) return QString();
  // The name runs from after the last separator before the extension. In "Hi a.wav b" with a
  // blank, p is 4, before is 2 and from is 3, so five characters go and both blanks stay.
  const qsizetype before = p == 0 ? -1 : line.lastIndexOf(separator, p);
  const bool startsLine = before < 0 && !line.startsWith(separator);
  const qsizetype from = startsLine ? 0 : qMax<qsizetype>(before, 0) + 1;
  const QString name = Bare(line.mid(from, p + length - from));
  line.remove(from, p + length - from);
  if (!startsLine) {
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    while (line.startsWith(QLatin1Char(' '))) line.remove(0, 1);
  }
  return directory + name;
}

void ReadCardLine(QString line, const QString& directory, QString& text, QString& sound,
                  QString& picture) {
  // As the writer joins it: text, blank, sound name, blank, picture name.
  const qsizetype second = line.lastIndexOf(QLatin1Char(' '));
  // With second at 0 the start index would be -1, which Qt takes as the last character, and the
  // same blank would be found twice.
  const qsizetype first = second > 0 ? line.lastIndexOf(QLatin1Char(' '), second - 1) : -1;
  if (first >= 0) {
    const QString soundName = line.mid(first + 1, second - first - 1);
    const QString pictureName = line.mid(second + 1);
    if (IsName(soundName, kSound) && IsName(pictureName, kPicture)) {
      text = Cut(DecodeCardText(line.left(first)));
      sound = soundName.isEmpty() ? QString() : directory + Bare(soundName);
      picture = pictureName.isEmpty() ? QString() : directory + Bare(pictureName);
      return;
    }
  }
  // Unqualified, this call would also find the global function of the same signature through its
  // QString argument and be ambiguous. The picture is then searched for in what the sound leaves.
  sound = plain::ExtractMediaReference(line, directory, kSound, QLatin1Char(' '));
  picture = plain::ExtractMediaReference(line, directory, kPicture, QLatin1Char(' '));
  text = Cut(DecodeCardText(line));
}

void ReadLegacyCardLine(QString line, const QString& directory,
                        qsizetype (*textStart)(QStringView line), QString& text, QString& sound) {
  sound = plain::ExtractMediaReference(line, directory, kSound, QLatin1Char('>'));
  // The offset counts in the line already shortened by the extraction, and is clamped so that
  // mid() starts within it.
  const qsizetype start = qBound(qsizetype(0), textStart(line), line.size());
  text = Cut(DecodeCardText(line.mid(start)));
}

}  // namespace plain

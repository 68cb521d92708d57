#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/Codepage.h"
#include "platform/FileErrors.h"

namespace {

// The file as lines; a section line is "[name]", a key line "name=value".
// Lines that are neither (comments, blanks) are kept as they are.
struct Line {
  QString text;
  QString section;  // set for a section line
  QString key;      // set for a key line
  QString value;
  bool isSection = false;
  bool isKey = false;
};

struct Lines {
  std::vector<Line> lines;
  qint16 error = fileerr::kOk;  // the file exists but could not be read
};

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Names lose blanks and tabs around them.
QString TrimName(const QString& s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && IsBlank(s.at(begin))) ++begin;
  while (end > begin && IsBlank(s.at(end - 1))) --end;
  return s.mid(begin, end - begin);
}

// Values lose only the blanks around them: a tab (or a no-break space) can be
// the character of a key assignment at the end of KEYS.
QString TrimValue(const QString& s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && s.at(begin) == QLatin1Char(' ')) ++begin;
  while (end > begin && s.at(end - 1) == QLatin1Char(' ')) --end;
  return s.mid(begin, end - begin);
}

Line ParseLine(const QString& text) {
  Line line;
  line.text = text;
  const QString t = TrimName(text);
  if (t.startsWith(QLatin1Char('['))) {
    // Up to the last ']', so a Topic name holding ']' reads back whole.
    const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
    line.isSection = true;
    line.section = TrimName(close < 0 ? t.mid(1) : t.mid(1, close - 1));
  } else if (const qsizetype eq = text.indexOf(QLatin1Char('='));
             eq >= 0 && !t.startsWith(QLatin1Char(';'))) {
    line.isKey = true;
    line.key = TrimName(text.left(eq));
    line.value = TrimValue(text.mid(eq + 1));
  }
  return line;
}

Lines ReadLines(const QString& path) {
  Lines result;
  QFile file(path);
  if (!file.exists()) return result;
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = fileerr::FromFileDevice(file, path);
    return result;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.error = fileerr::FromFileDevice(file, path);
    return result;
  }
  QStringList raw = codepage::Decode(bytes).split(QLatin1Char('\n'));
  if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
  result.lines.reserve(static_cast<size_t>(raw.size()));
  for (QString text : raw) {
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    result.lines.push_back(ParseLine(text));
  }
  return result;
}

bool SameName(const QString& a, const QString& b) {
  return TrimName(a).compare(TrimName(b), Qt::CaseInsensitive) == 0;
}

qint16 WriteLines(const QString& path, const std::vector<Line>& lines) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return fileerr::FromFileDevice(file, path);
  QByteArray bytes;
  for (const Line& line : lines) {
    bytes += codepage::Encode(line.text);
    bytes += "\r\n";
  }
  if (file.write(bytes) != bytes.size()) {
    const qint16 code = fileerr::FromFileDevice(file, path);
    file.cancelWriting();
    return code;
  }
  if (!file.commit()) return fileerr::FromFileDevice(file, path);
  return fileerr::kOk;
}

// Line indexes of a section: its header and one past its last line.
struct SectionRange {
  qsizetype header = -1;
  qsizetype end = -1;
};

SectionRange FindSection(const std::vector<Line>& lines, const QString& section, size_t from = 0) {
  SectionRange range;
  for (size_t i = from; i < lines.size(); ++i) {
    if (!lines[i].isSection) continue;
    if (range.header >= 0) {
      range.end = static_cast<qsizetype>(i);
      return range;
    }
    if (SameName(lines[i].section, section)) range.header = static_cast<qsizetype>(i);
  }
  if (range.header >= 0) range.end = static_cast<qsizetype>(lines.size());
  return range;
}

bool SectionHasKeys(const std::vector<Line>& lines, const SectionRange& range) {
  for (qsizetype i = range.header + 1; i < range.end; ++i)
    if (lines[static_cast<size_t>(i)].isKey) return true;
  return false;
}

// The value of the first matching key of the first matching section.
std::optional<QString> FindValue(const QString& path, const QString& section, const QString& key) {
  const Lines file = ReadLines(path);
  const SectionRange range = FindSection(file.lines, section);
  if (range.header < 0) return std::nullopt;
  for (qsizetype i = range.header + 1; i < range.end; ++i) {
    const Line& line = file.lines[static_cast<size_t>(i)];
    if (line.isKey && SameName(line.key, key)) return line.value;
  }
  return std::nullopt;
}

Line KeyLine(const QString& key, const QString& value) {
  Line line;
  line.isKey = true;
  line.key = TrimName(key);
  line.value = TrimValue(value);
  line.text = line.key + QLatin1Char('=') + value;  // blanks kept as written
  return line;
}

}  // namespace

Profile::Profile(QString path) : path_(std::move(path)) {}

QString Profile::DefaultPath() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return base + QStringLiteral("/zerrow/ZRWSETUP.INI");
}

QString Profile::GetString(const QString& section, const QString& key, const QString& defaultValue,
                           int bufferSize) const {
  const int limit = bufferSize > 0 ? bufferSize - 1 : 0;
  return FindValue(path_, section, key).value_or(defaultValue).left(limit);
}

int Profile::GetInt(const QString& section, const QString& key, int defaultValue) const {
  const std::optional<QString> found = FindValue(path_, section, key);
  if (!found) return defaultValue;
  const QString& text = *found;
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text.at(i))) ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
    value = value * 10 + (text.at(i).unicode() - '0');
    if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  }
  return static_cast<int>(negative ? -value : value);
}

qint16 Profile::WriteString(const QString& section, const QString& key, const QString& value) {
  if (value.isEmpty()) return RemoveKey(section, key);
  // A line break would split the line and turn the rest into keys or sections of its own.
  if (!CanStore(section) || !CanStore(key) || !CanStore(value)) return fileerr::kBadFileName;
  Lines file = ReadLines(path_);
  if (file.error != fileerr::kOk) return file.error;  // never overwrite what could not be read
  std::vector<Line>& lines = file.lines;
  const SectionRange range = FindSection(lines, section);
  if (range.header < 0) {
    Line header;
    header.isSection = true;
    header.section = TrimName(section);
    header.text = QLatin1Char('[') + header.section + QLatin1Char(']');
    lines.push_back(header);
    lines.push_back(KeyLine(key, value));
    return WriteLines(path_, lines);
  }
  qsizetype insertAt = range.header + 1;
  for (qsizetype i = range.header + 1; i < range.end; ++i) {
    Line& line = lines[static_cast<size_t>(i)];
    if (line.isKey && SameName(line.key, key)) {
      line = KeyLine(line.key, value);  // keeps the name as the file spells it
      return WriteLines(path_, lines);
    }
    if (line.isKey) insertAt = i + 1;
  }
  lines.insert(lines.begin() + insertAt, KeyLine(key, value));
  return WriteLines(path_, lines);
}

qint16 Profile::RemoveKey(const QString& section, const QString& key) {
  Lines file = ReadLines(path_);
  if (file.error != fileerr::kOk) return file.error;
  std::vector<Line>& lines = file.lines;
  SectionRange range = FindSection(lines, section);
  if (range.header < 0) return fileerr::kOk;
  bool removed = false;
  for (qsizetype i = range.end - 1; i > range.header; --i) {
    const Line& line = lines[static_cast<size_t>(i)];
    if (line.isKey && SameName(line.key, key)) {
      lines.erase(lines.begin() + i);
      --range.end;
      removed = true;
    }
  }
  if (!removed) return fileerr::kOk;
  if (!SectionHasKeys(lines, range))
    lines.erase(lines.begin() + range.header, lines.begin() + range.end);
  return WriteLines(path_, lines);
}

qint16 Profile::RemoveSection(const QString& section) {
  Lines file = ReadLines(path_);
  if (file.error != fileerr::kOk) return file.error;
  std::vector<Line>& lines = file.lines;
  // Every section of that name goes, so that no hand-made duplicate shows up in its place.
  bool removed = false;
  for (SectionRange range = FindSection(lines, section); range.header >= 0;
       range = FindSection(lines, section, static_cast<size_t>(range.header))) {
    lines.erase(lines.begin() + range.header, lines.begin() + range.end);
    removed = true;
  }
  return removed ? WriteLines(path_, lines) : fileerr::kOk;
}

bool Profile::CanStore(const QString& text) {
  return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

QStringList Profile::Sections() const {
  QStringList names;
  for (const Line& line : ReadLines(path_).lines)
    if (line.isSection) names << line.section;
  return names;
}

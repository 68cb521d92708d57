#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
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

std::vector<Line> ReadLines(const QString& path) {
  std::vector<Line> lines;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return lines;
  const QString all = codepage::Decode(file.readAll());
  QStringList raw = all.split(QLatin1Char('\n'));
  if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
  for (QString text : raw) {
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
      const qsizetype close = t.indexOf(QLatin1Char(']'));
      line.isSection = true;
      line.section = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    } else if (const qsizetype eq = text.indexOf(QLatin1Char('='));
               eq >= 0 && !t.startsWith(QLatin1Char(';'))) {
      line.isKey = true;
      line.key = text.left(eq).trimmed();
      line.value = text.mid(eq + 1).trimmed();
    }
    lines.push_back(line);
  }
  return lines;
}

bool SameName(const QString& a, const QString& b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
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
    return code == 0 ? fileerr::kDeviceIO : code;
  }
  if (!file.commit()) {
    const qint16 code = fileerr::FromFileDevice(file, path);
    return code == 0 ? fileerr::kDeviceIO : code;
  }
  return fileerr::kOk;
}

// Index range [begin, end) of the section's lines after its header, or -1.
struct SectionRange {
  qsizetype header = -1;
  qsizetype end = -1;
};

SectionRange FindSection(const std::vector<Line>& lines, const QString& section) {
  SectionRange range;
  for (size_t i = 0; i < lines.size(); ++i) {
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

}  // namespace

Profile::Profile(QString path) : path_(std::move(path)) {}

QString Profile::DefaultPath() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return base + QStringLiteral("/zerrow/ZRWSETUP.INI");
}

QString Profile::GetString(const QString& section, const QString& key, const QString& defaultValue,
                           int bufferSize) const {
  const int limit = bufferSize > 0 ? bufferSize - 1 : 0;
  const std::vector<Line> lines = ReadLines(path_);
  const SectionRange range = FindSection(lines, section);
  QString result = defaultValue;
  if (range.header >= 0) {
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
      const Line& line = lines[static_cast<size_t>(i)];
      if (line.isKey && SameName(line.key, key)) {
        result = line.value;
        break;
      }
    }
  }
  return result.left(limit);
}

int Profile::GetInt(const QString& section, const QString& key, int defaultValue) const {
  // A marker default tells a missing key from one that is present.
  static const QString kMissing = QStringLiteral("\x01missing");
  const QString text = GetString(section, key, kMissing, 256);
  if (text == kMissing) return defaultValue;
  qsizetype i = 0;
  while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
    value = value * 10 + (text.at(i).unicode() - '0');
    if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  }
  return static_cast<int>(negative ? -value : value);
}

qint16 Profile::WriteString(const QString& section, const QString& key, const QString& value) {
  if (value.trimmed().isEmpty()) return RemoveKey(section, key);
  std::vector<Line> lines = ReadLines(path_);
  SectionRange range = FindSection(lines, section);
  Line keyLine;
  keyLine.isKey = true;
  keyLine.key = key.trimmed();
  keyLine.value = value.trimmed();
  keyLine.text = keyLine.key + QLatin1Char('=') + keyLine.value;
  if (range.header < 0) {
    Line header;
    header.isSection = true;
    header.section = section.trimmed();
    header.text = QLatin1Char('[') + header.section + QLatin1Char(']');
    lines.push_back(header);
    lines.push_back(keyLine);
    return WriteLines(path_, lines);
  }
  qsizetype insertAt = range.header + 1;
  for (qsizetype i = range.header + 1; i < range.end; ++i) {
    Line& line = lines[static_cast<size_t>(i)];
    if (line.isKey && SameName(line.key, key)) {
      keyLine.key = line.key;  // keep the name as the file spells it
      keyLine.text = keyLine.key + QLatin1Char('=') + keyLine.value;
      line = keyLine;
      return WriteLines(path_, lines);
    }
    if (line.isKey) insertAt = i + 1;
  }
  lines.insert(lines.begin() + insertAt, keyLine);
  return WriteLines(path_, lines);
}

qint16 Profile::RemoveKey(const QString& section, const QString& key) {
  std::vector<Line> lines = ReadLines(path_);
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
  std::vector<Line> lines = ReadLines(path_);
  const SectionRange range = FindSection(lines, section);
  if (range.header < 0) return fileerr::kOk;
  lines.erase(lines.begin() + range.header, lines.begin() + range.end);
  return WriteLines(path_, lines);
}

QStringList Profile::Sections() const {
  QStringList names;
  for (const Line& line : ReadLines(path_))
    if (line.isSection) names << line.section;
  return names;
}

#include "platform/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Codepage.h"
#include "platform/FileErrors.h"
#include "platform/SaveLeftovers.h"

namespace {

// The file as lines; a section line is "[name]", a key line "name=value".
// Lines that are neither (comments, blanks) are kept as they are. Names are
// kept without the blanks around them.
struct Line {
  QString text;
  QString section;  // set for a section line
  QString key;      // set for a key line
  QString value;
  bool isSection = false;
  bool isKey = false;
};

using Lines = std::vector<Line>;

// One version of the file on disk. A change by anyone gives a new stamp: a
// rename brings a new inode, a write in place a new size or change time.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
};

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
  if (a.exists != b.exists) return false;
  if (!a.exists) return true;
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         SameTime(a.mtime, b.mtime) && SameTime(a.ctime, b.ctime);
}

FileStamp StampOf(const struct stat& info) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.mtime = info.st_mtim;
  stamp.ctime = info.st_ctim;
  return stamp;
}

FileStamp StampOfPath(const QByteArray& name) {
  struct stat info {};
  if (::stat(name.constData(), &info) != 0) return {};
  return StampOf(info);
}

// A file changed within the resolution of its time stamp may change again
// without a new stamp: such a file is read again at every use until it is
// older than that. File systems that keep nanoseconds stamp with the kernel's
// tick (a few milliseconds); others have whole seconds, FAT two.
bool IsSettled(const FileStamp& stamp) {
  if (!stamp.exists) return true;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long age = (static_cast<long long>(now.tv_sec) - stamp.mtime.tv_sec) * 1000000000LL +
                        (now.tv_nsec - stamp.mtime.tv_nsec);
  const long long resolution = stamp.mtime.tv_nsec != 0 ? 20000000LL : 2000000000LL;
  return age > resolution;
}

}  // namespace

// What the profile knows of its file between calls.
struct ProfileCache {
  QByteArray name;  // the path as the system takes it
  Lines lines;
  FileStamp stamp;
  bool valid = false;    // lines and stamp describe a read of the file
  bool settled = false;  // the stamp alone tells whether the file changed since
  qint16 unreadable = fileerr::kOk;
};

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Names lose blanks and tabs around them.
QStringView TrimName(QStringView s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && IsBlank(s.at(begin))) ++begin;
  while (end > begin && IsBlank(s.at(end - 1))) --end;
  return s.mid(begin, end - begin);
}

// Values lose only the blanks around them: a tab (or a no-break space) can be
// the character of a key assignment at the end of KEYS.
QString TrimValue(QStringView s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && s.at(begin) == QLatin1Char(' ')) ++begin;
  while (end > begin && s.at(end - 1) == QLatin1Char(' ')) --end;
  return s.mid(begin, end - begin).toString();
}

Line ParseLine(const QString& text) {
  Line line;
  line.text = text;
  const QStringView t = TrimName(text);
  if (t.startsWith(QLatin1Char('['))) {
    // Up to the last ']', so a Topic name holding ']' reads back whole.
    const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
    line.isSection = true;
    line.section = TrimName(close < 0 ? t.mid(1) : t.mid(1, close - 1)).toString();
  } else if (const qsizetype eq = text.indexOf(QLatin1Char('='));
             eq >= 0 && !t.startsWith(QLatin1Char(';'))) {
    line.isKey = true;
    line.key = TrimName(QStringView(text).left(eq)).toString();
    line.value = TrimValue(QStringView(text).mid(eq + 1));
  }
  return line;
}

Lines ParseLines(const QByteArray& bytes) {
  Lines lines;
  const QString text = codepage::Decode(bytes);
  lines.reserve(static_cast<size_t>(text.count(QLatin1Char('\n')) + 1));
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    if (end < 0) end = text.size();
    qsizetype stop = end;
    if (stop > start && text.at(stop - 1) == QLatin1Char('\r')) --stop;
    lines.push_back(ParseLine(text.mid(start, stop - start)));
    start = end + 1;
  }
  return lines;
}

struct ReadResult {
  QByteArray bytes;
  FileStamp stamp;
  qint16 error = fileerr::kOk;  // the file exists but cannot be read
};

// Reads the file whole, if it is a regular file of a sane size. Opening never
// waits (a pipe would block until someone writes to it), and no more than the
// limit is ever read (a device such as /dev/zero never ends).
ReadResult ReadFile(const QByteArray& name) {
  ReadResult result;
  struct stat info {};
  if (::stat(name.constData(), &info) != 0) return result;  // no file: defaults
  if (!S_ISREG(info.st_mode) || info.st_size > Profile::kMaxFileBytes) {
    result.error = fileerr::kPathFileAccess;
    return result;
  }
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT) result.error = fileerr::FromErrno(errno);
    return result;
  }
  // The path may have changed between the look and the opening.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > Profile::kMaxFileBytes) {
    ::close(fd);
    result.error = fileerr::kPathFileAccess;
    return result;
  }
  result.stamp = StampOf(info);
  QByteArray& bytes = result.bytes;
  bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
  qsizetype got = 0;
  while (got <= Profile::kMaxFileBytes) {
    if (got == bytes.size())
      bytes.resize(std::min<qsizetype>(bytes.size() * 2, Profile::kMaxFileBytes + 1));
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = fileerr::FromErrno(errno);
      break;
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  if (result.error == fileerr::kOk && got > Profile::kMaxFileBytes)
    result.error = fileerr::kPathFileAccess;  // it grew past the limit while being read
  bytes.resize(result.error == fileerr::kOk ? got : 0);
  return result;
}

// The parsed file as it is on disk now: from memory while its stamp is unchanged.
const Lines& CurrentLines(ProfileCache& cache, const QString& path) {
  static const Lines kNone;
  if (cache.unreadable != fileerr::kOk) return kNone;
  if (cache.name.isEmpty()) cache.name = QFile::encodeName(path);
  if (cache.valid && cache.settled && SameStamp(StampOfPath(cache.name), cache.stamp))
    return cache.lines;
  ReadResult read = ReadFile(cache.name);
  if (read.error != fileerr::kOk) {
    cache.lines.clear();
    cache.valid = false;
    cache.unreadable = read.error;
    return kNone;
  }
  cache.lines = ParseLines(read.bytes);
  cache.stamp = read.stamp;
  cache.valid = true;
  cache.settled = IsSettled(read.stamp);
  return cache.lines;
}

bool SameName(const QString& a, QStringView b) {
  return a.size() == b.size() && QStringView(a).compare(b, Qt::CaseInsensitive) == 0;
}

qint16 WriteLines(const QString& path, const Lines& lines) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  AtomicFile file(path);
  if (const qint16 error = file.Open()) return error;
  QByteArray bytes;
  for (const Line& line : lines) {
    bytes += codepage::Encode(line.text);
    bytes += "\r\n";
  }
  file.Write(bytes);
  return file.Commit();
}

// Writes the changed lines; on success they are what the profile knows of the file.
qint16 Commit(ProfileCache& cache, const QString& path, Lines lines) {
  const qint16 error = WriteLines(path, lines);
  if (error != fileerr::kOk) return error;  // the file, and so the cache, as they were
  cache.lines = std::move(lines);
  cache.stamp = StampOfPath(QFile::encodeName(path));  // after the rename: the new file
  cache.valid = cache.stamp.exists;
  cache.settled = IsSettled(cache.stamp);
  return fileerr::kOk;
}

// Line indexes of a section: its header and one past its last line.
struct SectionRange {
  qsizetype header = -1;
  qsizetype end = -1;
};

SectionRange FindSection(const Lines& lines, QStringView section, size_t from = 0) {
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

bool SectionHasKeys(const Lines& lines, qsizetype header, qsizetype end) {
  for (qsizetype i = header + 1; i < end; ++i)
    if (lines[static_cast<size_t>(i)].isKey) return true;
  return false;
}

// The value of the first matching key of the first matching section.
std::optional<QString> FindValue(const Lines& lines, const QString& section, const QString& key) {
  const QStringView wantedSection = TrimName(section);
  const QStringView wantedKey = TrimName(key);
  const SectionRange range = FindSection(lines, wantedSection);
  if (range.header < 0) return std::nullopt;
  for (qsizetype i = range.header + 1; i < range.end; ++i) {
    const Line& line = lines[static_cast<size_t>(i)];
    if (line.isKey && SameName(line.key, wantedKey)) return line.value;
  }
  return std::nullopt;
}

Line KeyLine(QStringView key, const QString& value) {
  Line line;
  line.isKey = true;
  line.key = TrimName(key).toString();
  line.value = TrimValue(value);
  line.text = line.key + QLatin1Char('=') + value;  // blanks kept as written
  return line;
}

// Replaces the key's value, or adds the key (and its section). Always a change.
bool WriteKeyInto(Lines& lines, const QString& section, const QString& key, const QString& value) {
  const QStringView wanted = TrimName(section);
  const SectionRange range = FindSection(lines, wanted);
  if (range.header < 0) {
    Line header;
    header.isSection = true;
    header.section = wanted.toString();
    header.text = QLatin1Char('[') + header.section + QLatin1Char(']');
    lines.push_back(header);
    lines.push_back(KeyLine(key, value));
    return true;
  }
  const QStringView wantedKey = TrimName(key);
  qsizetype insertAt = range.header + 1;
  for (qsizetype i = range.header + 1; i < range.end; ++i) {
    Line& line = lines[static_cast<size_t>(i)];
    if (line.isKey && SameName(line.key, wantedKey)) {
      line = KeyLine(line.key, value);  // keeps the name as the file spells it
      return true;
    }
    if (line.isKey) insertAt = i + 1;
  }
  lines.insert(lines.begin() + insertAt, KeyLine(key, value));
  return true;
}

// The key goes from every section of that name, so that no hand-made
// duplicate shows an older value in its place. False when there was none.
bool RemoveKeyFrom(Lines& lines, const QString& section, const QString& key) {
  const QStringView wanted = TrimName(section);
  const QStringView wantedKey = TrimName(key);
  bool removed = false;
  for (SectionRange range = FindSection(lines, wanted); range.header >= 0;) {
    bool here = false;
    for (qsizetype i = range.end - 1; i > range.header; --i) {
      const Line& line = lines[static_cast<size_t>(i)];
      if (line.isKey && SameName(line.key, wantedKey)) {
        lines.erase(lines.begin() + i);
        --range.end;
        here = true;
      }
    }
    qsizetype next = range.end;
    if (here && !SectionHasKeys(lines, range.header, range.end)) {
      lines.erase(lines.begin() + range.header, lines.begin() + range.end);
      next = range.header;
    }
    removed = removed || here;
    range = FindSection(lines, wanted, static_cast<size_t>(next));
  }
  return removed;
}

// Every section of that name goes, so that no hand-made duplicate shows up in
// its place. False when there was none.
bool RemoveSectionFrom(Lines& lines, const QString& section) {
  const QStringView wanted = TrimName(section);
  bool removed = false;
  for (SectionRange range = FindSection(lines, wanted); range.header >= 0;
       range = FindSection(lines, wanted, static_cast<size_t>(range.header))) {
    lines.erase(lines.begin() + range.header, lines.begin() + range.end);
    removed = true;
  }
  return removed;
}

}  // namespace

Profile::Profile(QString path) : path_(std::move(path)), cache_(std::make_unique<ProfileCache>()) {}

Profile::~Profile() = default;

QString Profile::DefaultPath() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return base + QStringLiteral("/zerrow/ZRWSETUP.INI");
}

QString Profile::GetString(const QString& section, const QString& key, const QString& defaultValue,
                           int bufferSize) const {
  const int limit = bufferSize > 0 ? bufferSize - 1 : 0;
  return FindValue(CurrentLines(*cache_, path_), section, key).value_or(defaultValue).left(limit);
}

int Profile::GetInt(const QString& section, const QString& key, int defaultValue) const {
  const std::optional<QString> found = FindValue(CurrentLines(*cache_, path_), section, key);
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
  ProfileBatch batch;
  batch.WriteString(section, key, value);
  return Apply(batch);
}

qint16 Profile::RemoveKey(const QString& section, const QString& key) {
  ProfileBatch batch;
  batch.RemoveKey(section, key);
  return Apply(batch);
}

qint16 Profile::RemoveSection(const QString& section) {
  ProfileBatch batch;
  batch.RemoveSection(section);
  return Apply(batch);
}

qint16 Profile::Apply(const ProfileBatch& batch) {
  // A line break would split the line and turn the rest into keys or sections of its own.
  for (const ProfileBatch::Change& change : batch.changes_)
    if (!CanStore(change.section) || !CanStore(change.key) || !CanStore(change.value))
      return fileerr::kBadFileName;
  Lines lines = CurrentLines(*cache_, path_);
  if (cache_->unreadable != fileerr::kOk) return cache_->unreadable;  // never overwrite it
  bool changed = false;
  for (const ProfileBatch::Change& change : batch.changes_) {
    switch (change.kind) {
      case ProfileBatch::Kind::Write:
        changed = (change.value.isEmpty()
                       ? RemoveKeyFrom(lines, change.section, change.key)
                       : WriteKeyInto(lines, change.section, change.key, change.value)) ||
                  changed;
        break;
      case ProfileBatch::Kind::RemoveKey:
        changed = RemoveKeyFrom(lines, change.section, change.key) || changed;
        break;
      case ProfileBatch::Kind::RemoveSection:
        changed = RemoveSectionFrom(lines, change.section) || changed;
        break;
    }
  }
  return changed ? Commit(*cache_, path_, std::move(lines)) : fileerr::kOk;
}

void ProfileBatch::WriteString(const QString& section, const QString& key, const QString& value) {
  changes_.push_back({Kind::Write, section, key, value});
}

void ProfileBatch::RemoveKey(const QString& section, const QString& key) {
  changes_.push_back({Kind::RemoveKey, section, key, QString()});
}

void ProfileBatch::RemoveSection(const QString& section) {
  changes_.push_back({Kind::RemoveSection, section, QString(), QString()});
}

void Profile::RemoveSaveLeftovers() const { ::RemoveSaveLeftovers(path_); }

bool Profile::CanStore(const QString& text) {
  return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

QStringList Profile::Sections() const {
  QStringList names;
  for (const Line& line : CurrentLines(*cache_, path_))
    if (line.isSection) names << line.section;
  return names;
}

qint16 Profile::ReadError() const {
  CurrentLines(*cache_, path_);
  return cache_->unreadable;
}

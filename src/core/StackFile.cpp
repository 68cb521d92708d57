#include "core/StackFile.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/LegacyStackFile.h"
#include "core/StackFileWriter.h"
#include "core/StackTable.h"
#include "core/TextSearch.h"
#include "platform/Codepage.h"
#include "platform/FileErrors.h"

namespace {

constexpr QChar kBlank = QLatin1Char(' ');

QStringView BareName(QStringView path) {
  const char16_t* d = path.utf16();
  qsizetype slash = path.size() - 1;
  while (slash >= 0 && d[slash] != u'/') --slash;
  return path.sliced(slash + 1);
}

// Equal but for case, as Qt compares ignoring case; texts of ASCII only are
// compared here, which is most of them and far quicker.
bool EqualIgnoringCase(QStringView a, QStringView b) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t x = a[i].unicode();
    const char16_t y = b[i].unicode();
    if ((x | y) >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
    if (lower(x) != lower(y)) return false;
  }
  return true;
}

// Where the first of `extensions`, in list order, that occurs in `line`
// (ignoring case) occurs first, or -1; `length` gets its length. Extensions
// that all start with the same dot (only a dot is a dot in any case) are all
// looked for in one pass over the dots of the line.
qsizetype FindExtension(QStringView line, const QStringList& extensions, qsizetype& length) {
  const QChar dot =
      extensions.isEmpty() || extensions.front().isEmpty() ? QChar() : extensions.front().front();
  const bool dotted = dot.unicode() > 0 && dot.unicode() < 0x80 && !dot.isLetterOrNumber() &&
                      std::all_of(extensions.begin(), extensions.end(), [dot](const QString& e) {
                        return !e.isEmpty() && e.front() == dot;
                      });
  if (!dotted) {
    for (const QString& extension : extensions) {
      const qsizetype p = line.indexOf(extension, 0, Qt::CaseInsensitive);
      if (p >= 0) {
        length = extension.size();
        return p;
      }
    }
    return -1;
  }
  // Each extension is tried at every dot until one earlier in the list was
  // found, so the one found is the earliest in the list, at its first place.
  qsizetype found = -1;
  qsizetype foundIndex = extensions.size();
  const char16_t mark = dot.unicode();
  for (qsizetype p = FindChar(line, mark); p >= 0 && foundIndex > 0;
       p = FindChar(line, mark, p + 1)) {
    for (qsizetype k = 0; k < foundIndex; ++k) {
      const QString& extension = extensions.at(k);
      if (p + extension.size() <= line.size() &&
          EqualIgnoringCase(line.sliced(p, extension.size()), extension)) {
        found = p;
        foundIndex = k;
        length = extension.size();
        break;
      }
    }
  }
  return found;
}

void EnsureTrailingSeparator(QString& directory) {
  if (!directory.endsWith(QLatin1Char('/'))) directory.append(QLatin1Char('/'));
}

// One card side: its references come out of the line first, the rest is text.
void ReadCardSide(StackRecord& record, int card, int side, QString& line,
                  const QString& directory) {
  static const QStringList kSound{QStringLiteral(".wav")};
  static const QStringList kPicture{QStringLiteral(".bmp"), QStringLiteral(".jpg"),
                                    QStringLiteral(".gif")};
  const size_t c = static_cast<size_t>(card);
  const size_t s = static_cast<size_t>(side);
  record.Sound[c][s] = ExtractMediaReference(line, directory, kSound, kBlank);
  record.Picture[c][s] = ExtractMediaReference(line, directory, kPicture, kBlank);
  record.Text[c][s] = DecodeCardTextCut(line);
}

// Line 1 of a saved stack: the current Topic's caption. With no current Topic
// (between a load and its selection) the stack's own Topic is written, so
// the stack does not lose its Topic.
QString TopicLine(AppState& app) {
  const auto valid = [&app](qint16 index) { return index >= 0 && index < app.TopicNames.size(); };
  if (valid(app.CurrentTopic)) return app.TopicNames.at(app.CurrentTopic);
  const qint16 own = CurrentRecord(app).Topic;
  return valid(own) ? app.TopicNames.at(own) : QString();
}

// The header lines hold one line each: a line break pasted into the
// description (or a stray one in a Topic name) becomes a blank, so that the
// file neither fails to load nor reads its cards one line off.
QString OneLine(const QString& text) {
  QString line = text;
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

}  // namespace

StackLineReader::StackLineReader(const QString& path, qint16& error) : file_(path) {
  error = fileerr::CheckReadableFile(path);
  // Only a regular file: a pipe or a device would block or never end.
  if (error == 0 && !QFileInfo(path).isFile()) error = fileerr::kPathFileAccess;
  if (error == 0) {
    errno = 0;
    if (!file_.open(QIODevice::ReadOnly)) {
      error = fileerr::FromFileDevice(file_, path);
      if (error == 0) error = fileerr::kPathFileAccess;
    }
  }
  error_ = error;
}

bool StackLineReader::ReadLine(QString& line, qint16& error) {
  if (AtEnd()) {
    if (error_ == 0) error_ = fileerr::kPastEndOfFile;
    error = error_;
    return false;
  }
  // Most lines lie whole in the piece read last: decoded from there at once.
  const qsizetype lineEnd = next_ < buffer_.size() ? buffer_.indexOf('\n', next_) : -1;
  if (lineEnd >= 0 && lineEnd - next_ <= kMaxLineBytes) {
    QByteArrayView bytes(buffer_.constData() + next_, lineEnd - next_);
    next_ = lineEnd + 1;
    if (bytes.endsWith('\r')) bytes.chop(1);
    codepage::DecodeInto(bytes, line);
    return true;
  }
  // A line across pieces is put together. The file is read in pieces and a
  // line is kept to a length far beyond any the program writes, so a big
  // file of another kind cannot exhaust memory.
  QByteArray bytes;
  for (bool ended = false; !ended;) {
    if (next_ >= buffer_.size() && !FillBuffer()) break;
    const qsizetype lineEnd = buffer_.indexOf('\n', next_);
    const qsizetype stop = lineEnd < 0 ? buffer_.size() : lineEnd;
    const qsizetype room = kMaxLineBytes - bytes.size();
    if (room > 0) bytes.append(buffer_.constData() + next_, qMin(stop - next_, room));
    next_ = lineEnd < 0 ? buffer_.size() : lineEnd + 1;
    ended = lineEnd >= 0;
  }
  if (error_ != 0) {
    error = error_;
    return false;
  }
  if (bytes.endsWith('\r')) bytes.chop(1);
  line = codepage::Decode(bytes);
  return true;
}

bool StackLineReader::FillBuffer() {
  if (file_.atEnd()) return false;
  constexpr qsizetype kPiece = qsizetype(64) << 10;
  errno = 0;
  buffer_.resize(kPiece);  // the same storage each time
  const qint64 read = file_.read(buffer_.data(), kPiece);
  buffer_.resize(read > 0 ? read : 0);
  next_ = 0;
  if (file_.error() != QFileDevice::NoError || buffer_.isEmpty()) {
    error_ = fileerr::FromFileDevice(file_, file_.fileName());
    if (error_ == 0) error_ = fileerr::kDeviceIO;
    buffer_.clear();
    return false;
  }
  return true;
}

bool StackLineReader::AtEnd() const {
  return error_ != 0 || (next_ >= buffer_.size() && (!file_.isOpen() || file_.atEnd()));
}

void LoadStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                   int readMode) {
  EnsureTrailingSeparator(directory);
  if (fileName.contains(QStringLiteral(".ZRS"), Qt::CaseInsensitive))
    ReadLegacyStackFile(app, directory, fileName, error, readMode);
  else
    ReadStackFile(app, directory, fileName, error, readMode);
}

void ReadStackFile(AppState& app, QString& directory, const QString& fileName, qint16& error,
                   int readMode) {
  error = 0;
  EnsureTrailingSeparator(directory);
  StackLineReader reader(directory + fileName, error);
  if (error != 0) return;

  QString line;
  if (!reader.ReadLine(line, error)) return;
  app.StackTopicName = line;
  if (!reader.ReadLine(line, error)) return;
  app.StackDescription = FixedLength(line, kDescriptionLength);
  if (readMode != kReadWholeStack) return;

  const qint16 previous = app.CurrentStack;
  AddStackEntry(app);
  const qint16 entry = app.CurrentStack;
  StackRecord& record = app.Stacks[static_cast<size_t>(entry)];
  record.Directory = directory;
  int card = 1;
  do {
    for (int side = 0; side < 2 && error == 0; ++side)
      if (reader.ReadLine(line, error)) ReadCardSide(record, card, side, line, directory);
    if (error != 0) break;
    ++card;
  } while (!reader.AtEnd() && card <= kMaxCards);
  record.CardCount = static_cast<qint16>(card - 1);

  if (error != 0) {
    // A failed load leaves the table as it was, the current entry included.
    RemoveStackEntry(app, entry);
    app.CurrentStack = previous;
    return;
  }
  // The Topic question may open dialogs; look the entry up again afterwards.
  const qint16 topic = app.Hooks.ResolveTopic ? app.Hooks.ResolveTopic(app.StackTopicName) : 0;
  app.Stacks[static_cast<size_t>(entry)].Topic = topic;
}

void SaveStack(AppState& app, QString& directory, const QString& fileName, qint16& error) {
  error = 0;
  EnsureTrailingSeparator(directory);
  const QString path = directory + fileName;
  if (QFileInfo(path).isFile()) {
    const MsgResult answer = MsgBox(
        app, QStringLiteral("File Already Exists. Overwrite?\n(Choose OK if you are editing)"),
        MsgButtons::OKCancel, MsgIcon::Exclamation);
    if (answer != MsgResult::OK) {
      error = fileerr::kCancelled;
      return;
    }
  }

  app.FileNumber.reset();
  auto writer = std::make_unique<StackFileWriter>(path, error);
  if (error != 0) return;
  error = writer->WriteLine(OneLine(TopicLine(app)));
  if (error == 0)
    error = writer->WriteLine(FixedLength(OneLine(app.StackDescription), kDescriptionLength));
  if (error != 0) return;

  if (app.FileDialogMode != FileDialogRole::SaveNew) {
    // The edit window writes the cards and commits.
    app.FileNumber = std::move(writer);
    CurrentRecord(app).Directory = directory;
    return;
  }
  const StackRecord& record = CurrentRecord(app);
  const int count = qBound(0, static_cast<int>(record.CardCount), kMaxCards);
  for (size_t card = 1; card <= static_cast<size_t>(count) && error == 0; ++card)
    for (size_t side = 0; side < 2 && error == 0; ++side)
      error = writer->WriteLine(EncodeCardLine(record.Text[card][side], record.Sound[card][side],
                                               record.Picture[card][side]));
  if (error == 0) error = writer->Commit();
  if (error == 0) CurrentRecord(app).Directory = directory;
}

QString EncodeCardLine(const QString& text, const QString& soundPath, const QString& picturePath) {
  // "^^" is a caret and "^" a line break. A break directly followed by a
  // caret or another break would read back as something else ("^^^" is a
  // caret, then a break), so such a break is written with a blank after it.
  const QStringView sound = BareName(soundPath);
  const QStringView picture = BareName(picturePath);
  const qsizetype n = text.size();
  // No character takes more than two in the line.
  QString line(2 * n + sound.size() + picture.size() + 2, Qt::Uninitialized);
  const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
  char16_t* out = reinterpret_cast<char16_t*>(line.data());
  char16_t* const start = out;
  const auto breakAt = [in, n](qsizetype i) -> qsizetype {  // length of a break at i, or 0
    if (i >= n) return 0;
    if (in[i] == u'\n') return 1;
    return in[i] == u'\r' && i + 1 < n && in[i + 1] == u'\n' ? 2 : 0;
  };
  for (qsizetype i = 0; i < n;) {
    if (const qsizetype length = breakAt(i)) {
      // A bare line feed is a break too: written raw it would end the card line.
      *out++ = u'^';
      i += length;
      if (i < n && (in[i] == u'^' || breakAt(i) > 0)) *out++ = u' ';
    } else if (in[i] == u'^') {
      *out++ = u'^';
      *out++ = u'^';
      ++i;
    } else {
      *out++ = in[i++];
    }
  }
  const auto append = [&out](QStringView part) {
    std::copy(part.utf16(), part.utf16() + part.size(), out);
    out += part.size();
  };
  *out++ = u' ';
  append(sound);
  *out++ = u' ';
  append(picture);
  line.truncate(out - start);
  return line;
}

QString DecodeCardText(QStringView line) {
  // The effect of three whole-text replacements in turn, "^^" by "%%", "^" by
  // a line break, "%%" by "^" (so a "%%" of the file is a caret too), in one
  // pass: the first two as the characters are read, the third on what they
  // give, holding back a "%" until the next character shows whether it pairs.
  // Most card texts have neither "^" nor "%": nothing to replace.
  if (FindChar(line, u'^') < 0 && FindChar(line, u'%') < 0) return line.toString();
  const qsizetype n = line.size();
  const char16_t* in = line.utf16();
  // A break takes two characters, and a run of eight is stored whole.
  QVarLengthArray<char16_t, 1024> work(2 * n + 8);
  char16_t* out = work.data();
  bool held = false;  // a "%" held back
  const auto flush = [&] {
    if (held) *out++ = u'%';
    held = false;
  };
  const auto give = [&](char16_t c) {
    if (c != u'%') {
      flush();
      *out++ = c;
    } else if (held) {
      *out++ = u'^';
      held = false;
    } else {
      held = true;
    }
  };
  qsizetype i = 0;
  while (i < n) {
#if defined(__SSE2__)
    // Eight characters at a time up to the next "^" or "%".
    if (i + 8 <= n) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const int mask =
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'^')),
                                         _mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'%'))));
      const int plain = mask == 0 ? 8 : __builtin_ctz(static_cast<unsigned>(mask)) >> 1;
      if (plain > 0) {
        flush();
        // All eight go out, but only the plain ones count.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        out += plain;
        i += plain;
        continue;
      }
    }
#endif
    const char16_t c = in[i];
    if (c != u'^') {
      give(c);
      ++i;
    } else if (i + 1 < n && in[i + 1] == u'^') {
      give(u'%');
      give(u'%');
      i += 2;
    } else {
      give(u'\r');
      give(u'\n');
      ++i;
    }
  }
  flush();
  return QString(reinterpret_cast<const QChar*>(work.data()), out - work.data());
}

QString DecodeCardTextCut(QStringView line) {
  // Every two characters of a line decode to at least one, and only the last
  // two can decode differently once the line is cut, so this start of the
  // line is all that the first kMaxTextLength characters come from.
  constexpr qsizetype kNeeded = 2 * kMaxTextLength + 8;
  QString text = DecodeCardText(line.left(kNeeded));
  text.truncate(kMaxTextLength);
  return text;
}

QString ExtractMediaReference(QString& line, const QString& directory,
                              const QStringList& extensions, QChar separator) {
  // Positions below are 0-based: p is where the extension starts, q the
  // separator before the name (or 0).
  qsizetype length = 0;
  const qsizetype p = FindExtension(line, extensions, length);
  if (p < 0) return QString();
  const qsizetype end = p + length;  // just after the extension
  qsizetype q = p;
  while (q > 0 && line.at(q) != separator) --q;

  const bool startsLine = q == 0 && line.at(0) != separator;
  const qsizetype from = startsLine ? 0 : q + 1;
  // A name from a file never reaches outside the stack's directory.
  const QStringView name = BareName(QStringView(line).sliced(from, end - from));
  QString path(directory.size() + name.size(), Qt::Uninitialized);
  QChar* to = path.data();
  std::memcpy(to, directory.constData(), size_t(directory.size()) * sizeof(QChar));
  std::memcpy(to + directory.size(), name.data(), size_t(name.size()) * sizeof(QChar));

  // The reference goes; the rest is trimmed unless the reference started the
  // line. All in place, as this runs for every card side.
  QChar* d = line.data();
  qsizetype n = line.size();
  std::memmove(d + from, d + end, size_t(n - end) * sizeof(QChar));
  n -= end - from;
  if (!startsLine) {
    while (n > 0 && d[n - 1] == kBlank) --n;
    qsizetype begin = 0;
    while (begin < n && d[begin] == kBlank) ++begin;
    std::memmove(d, d + begin, size_t(n - begin) * sizeof(QChar));
    n -= begin;
  }
  line.resize(n);
  return path;
}

QString BareFileName(const QString& path) {
  const QStringView bare = BareName(path);
  return bare.size() == path.size() ? path : bare.toString();
}

QString StackNameFromFile(const QString& fileName) {
  const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
  QString name = dot < 0 ? fileName : fileName.left(dot);
  if (!name.isEmpty()) name[0] = codepage::ToUpper(name.at(0));
  return name;
}

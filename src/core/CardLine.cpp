#include "core/CardLine.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/CharCopy.h"
#include "core/StackRecord.h"
#include "core/StringBlock.h"
#include "core/TextSearch.h"
#include "platform/Codepage.h"

namespace {

// The parts of a line are looked for, and taken out, in place in the line's
// characters d[0, n): a QString's, or a buffer's into which the bytes of a
// stack file's line were decoded.

constexpr char16_t kBlank = u' ';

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

// The mark that every one of `extensions` starts with, when it is one that is
// itself in any case and no letter or digit (a dot), else 0.
char16_t SharedMark(const QStringList& extensions) {
  if (extensions.isEmpty() || extensions.front().isEmpty()) return 0;
  const QChar mark = extensions.front().front();
  if (mark.unicode() >= 0x80 || mark.isLetterOrNumber()) return 0;
  for (const QString& extension : extensions)
    if (extension.isEmpty() || extension.front() != mark) return 0;
  return mark.unicode();
}

// Where the first of `count` extensions, in list order, occurs first, or
// -1; `length` gets its length. `next()` gives the places where one may
// start, in order (-1 after the last), and `lengthAt(p, k)` the length of
// extension k when it is at p, else 0. Each extension is tried at every
// place until one earlier in the list was found, so the one found is the
// earliest in the list, at its first place.
template <typename Next, typename LengthAt>
qsizetype FindAtMarks(Next next, qsizetype count, LengthAt lengthAt, qsizetype& length) {
  qsizetype found = -1;
  qsizetype foundIndex = count;
  for (qsizetype p = next(); p >= 0 && foundIndex > 0; p = next()) {
    for (qsizetype k = 0; k < foundIndex; ++k) {
      if (const qsizetype at = lengthAt(p, k)) {
        found = p;
        foundIndex = k;
        length = at;
        break;
      }
    }
  }
  return found;
}

// Where the first of `extensions`, in list order, occurs first in `line`
// (ignoring case), or -1; `length` gets its length. Extensions that all
// start with the same dot are all looked for in one pass over its dots.
qsizetype FindExtension(QStringView line, const QStringList& extensions, qsizetype& length) {
  if (const char16_t mark = SharedMark(extensions)) {
    const auto lengthAt = [&](qsizetype p, qsizetype k) -> qsizetype {
      const QString& extension = extensions.at(k);
      return p + extension.size() <= line.size() &&
                     EqualIgnoringCase(line.sliced(p, extension.size()), extension)
                 ? extension.size()
                 : 0;
    };
    qsizetype at = -1;
    const auto next = [&] { return at = FindChar(line, mark, at + 1); };
    return FindAtMarks(next, extensions.size(), lengthAt, length);
  }
  for (const QString& extension : extensions) {
    const qsizetype p = line.indexOf(extension, 0, Qt::CaseInsensitive);
    if (p >= 0) {
      length = extension.size();
      return p;
    }
  }
  return -1;
}

// The extensions of a card line's references: a dot and three ASCII
// letters. The three characters after a dot are compared with them at once,
// in lower case; no character of the code page but an ASCII letter is one
// of those letters in another case.
struct DotExtension {
  quint64 letters;  // the three letters, lower case, one in each 16-bit lane
};
constexpr DotExtension Extension(const char (&name)[5]) {
  return {quint64(name[1]) | quint64(name[2]) << 16 | quint64(name[3]) << 32};
}
constexpr DotExtension kSound[] = {Extension(".wav")};
constexpr DotExtension kPicture[] = {Extension(".bmp"), Extension(".jpg"), Extension(".gif")};

// The places of the set bits of words[0, count), in order.
class Places {
 public:
  Places(const quint64* words, qsizetype count)
      : words_(words), count_(count), rest_(count > 0 ? words[0] : 0) {}
  qsizetype Next() {  // -1 after the last
    while (rest_ == 0) {
      if (++word_ >= count_) return -1;
      rest_ = words_[word_];
    }
    const qsizetype at = 64 * word_ + __builtin_ctzll(rest_);
    rest_ &= rest_ - 1;
    return at;
  }

 private:
  const quint64* words_;
  qsizetype count_;
  qsizetype word_ = 0;
  quint64 rest_;
};

// The first of `extensions` in d[0, n) as FindExtension finds it, at one of
// the dots of `dots` (a mask of n characters) outside [skipFrom, skipEnd).
template <size_t count>
qsizetype FindDotExtension(const char16_t* d, qsizetype n, const quint64* dots,
                           const DotExtension (&extensions)[count], qsizetype skipFrom = 0,
                           qsizetype skipEnd = 0) {
  const auto lengthAt = [&](qsizetype p, qsizetype k) -> qsizetype {
    if (p + 4 > n || (p >= skipFrom && p < skipEnd)) return 0;
    // Composed in registers: a load across the parts of recent stores would stall.
    const quint64 letters = quint64(d[p + 1]) | quint64(d[p + 2]) << 16 | quint64(d[p + 3]) << 32;
    return (letters | 0x0020'0020'0020) == extensions[k].letters ? 4 : 0;
  };
  Places places(dots, (n + 63) / 64);
  qsizetype length = 0;
  return FindAtMarks([&] { return places.Next(); }, qsizetype(count), lengthAt, length);
}

QStringView BareName(QStringView path) {
  const char16_t* d = path.utf16();
  qsizetype slash = path.size() - 1;
  while (slash >= 0 && d[slash] != u'/') --slash;
  return path.sliced(slash + 1);
}

// A reference in a line d[0, n): the name in [name, end) is taken out with
// what lies before it in [from, name). Positions are 0-based.
struct Reference {
  qsizetype from;
  qsizetype name;
  qsizetype end;
  bool startsLine;
};

// The last place in (low, high] that holds `c`, or `low` when none does;
// eight characters at a time, as names run to a dozen or more.
qsizetype LastOf(const char16_t* d, qsizetype low, qsizetype high, char16_t c) {
  qsizetype i = high;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
  for (; i - 8 >= low; i -= 8) {  // d[i - 7, i] lies in (low, high]
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i - 7));
    const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted)));
    if (mask != 0) return i - 7 + ((31 - __builtin_clz(mask)) >> 1);
  }
#endif
  for (; i > low; --i)
    if (d[i] == c) return i;
  return low;
}

// The reference whose extension is at [p, p + length).
Reference LocateReference(const char16_t* d, qsizetype p, qsizetype length, char16_t separator) {
  Reference r;
  r.end = p + length;                              // just after the extension
  const qsizetype q = LastOf(d, 0, p, separator);  // the separator before the name, or 0
  r.startsLine = q == 0 && d[0] != separator;
  r.from = r.startsLine ? 0 : q + 1;
  // A name from a file never reaches outside the stack's directory: it
  // starts after the last "/" before the extension's end, if any.
  const qsizetype slash = LastOf(d, q, r.end - 1, u'/');
  if (slash > q)
    r.name = slash + 1;
  else
    r.name = r.startsLine && d[0] == u'/' ? 1 : r.from;
  return r;
}

QString ReferencePath(const QString& directory, const char16_t* d, const Reference& r) {
  QString path(directory.size() + r.end - r.name, Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(path.data());
  CopyExact(reinterpret_cast<const char16_t*>(directory.constData()), directory.size(), to);
  CopyExact(d + r.name, r.end - r.name, to + directory.size());
  return path;
}

// How far the characters before and after a reference moved down when it
// was taken out.
struct Moved {
  qsizetype before = 0;
  qsizetype after = 0;
};

// The reference goes; the rest is trimmed unless the reference started the
// line. All in place, as this runs for every card side.
Moved CutReference(char16_t* d, qsizetype& n, const Reference& r) {
  std::memmove(d + r.from, d + r.end, size_t(n - r.end) * sizeof(char16_t));
  n -= r.end - r.from;
  Moved moved;
  if (!r.startsLine) {
    while (n > 0 && d[n - 1] == kBlank) --n;
    while (moved.before < n && d[moved.before] == kBlank) ++moved.before;
    if (moved.before > 0) {
      std::memmove(d, d + moved.before, size_t(n - moved.before) * sizeof(char16_t));
      n -= moved.before;
    }
  }
  moved.after = moved.before + r.end - r.from;
  return moved;
}

// Every two characters of a line decode to at least one, and only the last
// two can decode differently once the line is cut, so this start of the line
// is all that the first kMaxTextLength characters of a text come from.
constexpr qsizetype kCodedTextNeeded = 2 * kMaxTextLength + 8;

// The coded text is decoded in a buffer readable this far past its end, so
// that it can be looked at and copied sixteen or more characters at a time.
constexpr qsizetype kPad = DecodedLine::kPad;

using PaddedBuffer = QVarLengthArray<char16_t, kCodedTextNeeded + kPad>;

// Written out: the compiler makes a loop of stores a string instruction,
// which takes longer to start than these take to finish.
void ClearPad(char16_t* at) {
  static_assert(kPad == 64);
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  auto* to = reinterpret_cast<__m128i*>(at);
  _mm_storeu_si128(to, zero);
  _mm_storeu_si128(to + 1, zero);
  _mm_storeu_si128(to + 2, zero);
  _mm_storeu_si128(to + 3, zero);
  _mm_storeu_si128(to + 4, zero);
  _mm_storeu_si128(to + 5, zero);
  _mm_storeu_si128(to + 6, zero);
  _mm_storeu_si128(to + 7, zero);
#else
  std::fill(at, at + kPad, u'\0');
#endif
}

PaddedBuffer PaddedText(QStringView text) {
  PaddedBuffer buffer(text.size() + kPad);
  CopyExact(text.utf16(), text.size(), buffer.data());
  ClearPad(buffer.data() + text.size());
  return buffer;
}

// Masks of where characters are in in[0, n): bit i of bits[i / 64] is set
// when in[i] is `c`. `bits` has room for MaskWords(n) words, the last one is
// cleared; `in` is readable kPad characters past n. With `otherBits`, the
// same for `other`.
constexpr qsizetype MaskWords(qsizetype n) { return (n + 63) / 64 + 1; }

void FindAll(const char16_t* in, qsizetype n, char16_t c, quint64* bits, char16_t other = 0,
             quint64* otherBits = nullptr) {
  const qsizetype words = MaskWords(n) - 1;
  for (qsizetype w = 0; w < words; ++w) {
    quint64 found = 0;
    quint64 foundOther = 0;
#if defined(__SSE2__)
    for (int j = 0; j < 4; ++j) {
      const char16_t* at = in + 64 * w + 16 * j;
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8));
      const auto bitsOf = [&](char16_t wanted) {
        const __m128i all = _mm_set1_epi16(static_cast<short>(wanted));
        return quint64(unsigned(_mm_movemask_epi8(
                   _mm_packs_epi16(_mm_cmpeq_epi16(a, all), _mm_cmpeq_epi16(b, all)))))
               << (16 * j);
      };
      found |= bitsOf(c);
      if (otherBits) foundOther |= bitsOf(other);
    }
#else
    for (int j = 0; j < 64; ++j) {
      found |= quint64(in[64 * w + j] == c) << j;
      foundOther |= quint64(in[64 * w + j] == other) << j;
    }
#endif
    if (w == words - 1 && n % 64 != 0) {  // nothing past the end counts
      const quint64 kept = (quint64(1) << (n % 64)) - 1;
      found &= kept;
      foundOther &= kept;
    }
    bits[w] = found;
    if (otherBits) otherBits[w] = foundOther;
  }
  bits[words] = 0;
  if (otherBits) otherBits[words] = 0;
}

bool AnySet(const quint64* bits, qsizetype n) {
  return std::any_of(bits, bits + MaskWords(n) - 1, [](quint64 word) { return word != 0; });
}

// Copies `length` characters, and up to 31 more: `from` and `to` have room.
void CopyRun(const char16_t* from, qsizetype length, char16_t* to) {
  qsizetype k = 0;
  do {
    for (int j = 0; j < 32; j += 8) Copy8(from + k + j, to + k + j);
    k += 32;
  } while (k < length);
}

// The decoding of a coded text without "%", where the three replacements
// come to two: "^^" is a caret, any other "^" a line break. Each caret is
// found from its bit and the runs between them are copied whole; which of
// the two cases a caret is, is chosen without a branch. `in` is readable
// kPad characters past n, `out` has room for 2 n + kPad characters.
qsizetype ExpandCarets(const char16_t* in, qsizetype n, quint64* carets, char16_t* const start) {
  char16_t* out = start;
  qsizetype pos = 0;  // the first character not yet given out
  for (qsizetype w = 0; w < MaskWords(n) - 1; ++w) {
    for (quint64 rest = carets[w]; rest != 0;) {
      const qsizetype at = 64 * w + __builtin_ctzll(rest);
      rest &= rest - 1;
      CopyRun(in + pos, at - pos, out);
      out += at - pos;
      const qsizetype next = at + 1;
      const bool pair = (next < n) & (in[next] == u'^');
      // The pair's second caret is used up, in this word or the next.
      const quint64 used = quint64(pair) << (next % 64);
      const bool here = next / 64 == w;
      rest &= ~(here ? used : 0);
      carets[w + 1] &= ~(here ? 0 : used);
      out[0] = pair ? u'^' : u'\r';
      out[1] = u'\n';
      out += 2 - pair;
      pos = next + pair;
    }
  }
  CopyRun(in + pos, n - pos, out);
  return out - start + (n - pos);
}

// The decoding of any coded text, as the three replacements in turn: the
// first two as the characters are read, the third on what they give, holding
// back a "%" until the next character shows whether it pairs. `out` has room
// for 2 n + 8 characters.
qsizetype DecodeHoldingPercent(const char16_t* in, qsizetype n, char16_t* const start) {
  char16_t* out = start;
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
  return out - start;
}

using TextBuffer = QVarLengthArray<char16_t, 2 * kCodedTextNeeded + kPad>;

// The first `cut` code points (at most 2 n) of the decoded text of in[0, n),
// n <= kCodedTextNeeded, readable kPad characters further: in `in` itself
// when there is nothing to decode, else in `work`.
QStringView DecodeView(const char16_t* in, qsizetype n, qsizetype cut, TextBuffer& work) {
  quint64 carets[MaskWords(kCodedTextNeeded)];
  quint64 percents[MaskWords(kCodedTextNeeded)];
  FindAll(in, n, u'^', carets, u'%', percents);
  const bool percent = AnySet(percents, n);
  if (!percent && !AnySet(carets, n)) return codepage::LeftCodePoints(QStringView(in, n), cut);
  work.resize(2 * n + kPad);
  const qsizetype length =
      percent ? DecodeHoldingPercent(in, n, work.data()) : ExpandCarets(in, n, carets, work.data());
  return codepage::LeftCodePoints(QStringView(work.data(), length), cut);
}

QString ToString(QStringView text) {
  // Never null, as a text read is not.
  return QString(reinterpret_cast<const QChar*>(text.utf16()), text.size());
}

QString DecodePadded(const char16_t* in, qsizetype n, qsizetype cut) {
  TextBuffer work;
  return ToString(DecodeView(in, n, cut, work));
}

// What a card side's strings are made of: the decoded text and the names of
// its references, which are made directory + name.
struct SideParts {
  QStringView text;
  std::optional<QStringView> sound;
  std::optional<QStringView> picture;
};

void MakeSideStrings(const QString& directory, const SideParts& parts, QString& text,
                     QString& sound, QString* picture) {
  if (!parts.sound && !parts.picture) {
    text = ToString(parts.text);
    sound = QString();
    if (picture) *picture = QString();
    return;
  }
  qsizetype characters = parts.text.size();
  int count = 1;
  for (const std::optional<QStringView>& name : {parts.sound, parts.picture}) {
    if (name) {
      characters += 1 + directory.size() + name->size();
      ++count;
    }
  }
  StringBlock block(characters, count);
  text = block.Part({parts.text});
  sound = parts.sound ? block.Part({directory, *parts.sound}) : QString();
  if (picture) *picture = parts.picture ? block.Part({directory, *parts.picture}) : QString();
}

// Room for the names of a line's references, kept while the line is cut:
// together they are never longer than the line.
using NameBuffer = QVarLengthArray<char16_t, 256>;

QStringView KeepName(const char16_t* d, const Reference& r, char16_t* to) {
  CopyExact(d + r.name, r.end - r.name, to);
  return QStringView(to, r.end - r.name);
}

// The first .wav reference after `separator` comes out of the line; its name
// is kept at `names`.
std::optional<QStringView> TakeSound(char16_t* d, qsizetype& n, const quint64* dots,
                                     char16_t separator, char16_t* names) {
  const qsizetype s = FindDotExtension(d, n, dots, kSound);
  if (s < 0) return std::nullopt;
  const Reference reference = LocateReference(d, s, 4, separator);
  const QStringView name = KeepName(d, reference, names);
  CutReference(d, n, reference);
  return name;
}

// Whether d[end - 4, end) is one of `extensions`, in any case.
template <size_t count>
bool EndsWithExtension(const char16_t* d, qsizetype from, qsizetype end,
                       const DotExtension (&extensions)[count]) {
  if (end - from < 4 || d[end - 4] != u'.') return false;
  const quint64 letters =
      quint64(d[end - 3]) | quint64(d[end - 2]) << 16 | quint64(d[end - 1]) << 32;
  for (const DotExtension& extension : extensions)
    if ((letters | 0x0020'0020'0020) == extension.letters) return true;
  return false;
}

// Where the writer's parts are in a line it wrote: the coded text, a
// blank, the sound's name, a blank, the picture's name, each name empty or
// one with its extension. Only the two blanks before the names are the
// writer's; blanks in the text are the user's.
struct WrittenLayout {
  qsizetype textEnd;    // the blank after the text
  qsizetype soundFrom;  // the sound's name up to soundEnd, the blank before the picture's
  qsizetype soundEnd;
  qsizetype pictureFrom;  // the picture's name runs to the end of the line
};

std::optional<WrittenLayout> SplitAsWritten(const char16_t* d, qsizetype n) {
  const qsizetype second = LastOf(d, -1, n - 1, kBlank);
  if (second < 0) return std::nullopt;
  const qsizetype first = LastOf(d, -1, second - 1, kBlank);
  if (first < 0) return std::nullopt;
  if (n > second + 1 && !EndsWithExtension(d, second + 1, n, kPicture)) return std::nullopt;
  if (second > first + 1 && !EndsWithExtension(d, first + 1, second, kSound)) return std::nullopt;
  return WrittenLayout{first, first + 1, second, second + 1};
}

}  // namespace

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
    if (in[i] != u'\r') return 0;
    return i + 1 < n && in[i + 1] == u'\n' ? 2 : 1;
  };
  for (qsizetype i = 0; i < n;) {
    if (const qsizetype length = breakAt(i)) {
      // A bare line feed or carriage return is a break too: written raw it
      // would end or split the card line.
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
  // A name holds no line end either, however one reached it.
  const auto append = [&out](QStringView part) {
    for (const char16_t c : std::u16string_view(part.utf16(), size_t(part.size())))
      *out++ = c == u'\r' || c == u'\n' ? u' ' : c;
  };
  *out++ = u' ';
  append(sound);
  *out++ = u' ';
  append(picture);
  line.truncate(out - start);
  return line;
}

QString DecodeCardText(QStringView line) {
  const qsizetype n = line.size();
  if (n > kCodedTextNeeded) {
    QVarLengthArray<char16_t, 1024> work(2 * n + 8);
    const qsizetype length = DecodeHoldingPercent(line.utf16(), n, work.data());
    return QString(reinterpret_cast<const QChar*>(work.data()), length);
  }
  return DecodePadded(PaddedText(line).data(), n, 2 * n);
}

QString DecodeCardTextCut(QStringView line) {
  const qsizetype n = std::min(line.size(), kCodedTextNeeded);
  return DecodePadded(PaddedText(line.left(n)).data(), n, kMaxTextLength);
}

QString ExtractMediaReference(QString& line, const QString& directory,
                              const QStringList& extensions, QChar separator) {
  qsizetype length = 0;
  const qsizetype p = FindExtension(line, extensions, length);
  if (p < 0) return QString();
  char16_t* const d = reinterpret_cast<char16_t*>(line.data());
  const Reference reference = LocateReference(d, p, length, separator.unicode());
  QString path = ReferencePath(directory, d, reference);
  qsizetype n = line.size();
  CutReference(d, n, reference);
  line.resize(n);
  return path;
}

qsizetype DecodedLine::Decode(QByteArrayView bytes, bool utf8) {
  // UTF-8 never takes fewer bytes than UTF-16 takes units; its decoder
  // writes into the pad, which is cleared after.
  static_assert(kPad >= codepage::kUtf8DecodeSlack);
  data_.resize(bytes.size() + kPad);
  qsizetype invalid = 0;
  if (utf8) {
    size_ = codepage::DecodeUtf8To(bytes, data_.data(), invalid);
  } else {
    size_ = bytes.size();
    codepage::DecodeTo(bytes, data_.data());
  }
  ClearPad(data_.data() + size_);
  return invalid;
}

qsizetype ReadCardLine(QByteArrayView bytes, bool utf8, const QString& directory, QString& text,
                       QString& sound, QString& picture) {
  DecodedLine line;
  const qsizetype invalid = line.Decode(bytes, utf8);
  char16_t* const d = line.Data();
  qsizetype& n = line.Size();
  TextBuffer work;
  SideParts parts;

  // A line as the writer writes it is split where the writer joined it.
  if (const std::optional<WrittenLayout> layout = SplitAsWritten(d, n)) {
    if (layout->soundEnd > layout->soundFrom)
      parts.sound =
          BareName(QStringView(d + layout->soundFrom, layout->soundEnd - layout->soundFrom));
    if (n > layout->pictureFrom)
      parts.picture = BareName(QStringView(d + layout->pictureFrom, n - layout->pictureFrom));
    parts.text = DecodeView(d, std::min(layout->textEnd, kCodedTextNeeded), kMaxTextLength, work);
    MakeSideStrings(directory, parts, text, sound, &picture);
    return invalid;
  }

  // Any other line: the references are looked for anywhere. Its dots are
  // found once: the picture is looked for before the sound is taken out,
  // outside the sound's reference, which is where it would be looked for after.
  QVarLengthArray<quint64, MaskWords(1024)> dots(MaskWords(n));
  FindAll(d, n, u'.', dots.data());
  NameBuffer names(n);

  const qsizetype s = FindDotExtension(d, n, dots.data(), kSound);
  Reference soundReference{};
  if (s >= 0) soundReference = LocateReference(d, s, 4, kBlank);
  qsizetype p =
      FindDotExtension(d, n, dots.data(), kPicture, soundReference.from, soundReference.end);
  if (s >= 0) {
    parts.sound = KeepName(d, soundReference, names.data());
    const Moved moved = CutReference(d, n, soundReference);
    if (p >= 0) p -= p < soundReference.from ? moved.before : moved.after;
  }
  if (p >= 0) {
    const Reference pictureReference = LocateReference(d, p, 4, kBlank);
    parts.picture =
        KeepName(d, pictureReference, names.data() + (parts.sound ? parts.sound->size() : 0));
    CutReference(d, n, pictureReference);
  }
  parts.text = DecodeView(d, std::min(n, kCodedTextNeeded), kMaxTextLength, work);
  MakeSideStrings(directory, parts, text, sound, &picture);
  return invalid;
}

void ReadLegacyCardLine(DecodedLine& line, const QString& directory,
                        qsizetype (*textStart)(QStringView line), QString& text, QString& sound) {
  char16_t* const d = line.Data();
  qsizetype& n = line.Size();
  QVarLengthArray<quint64, MaskWords(1024)> dots(MaskWords(n));
  FindAll(d, n, u'.', dots.data());
  NameBuffer names(n);

  SideParts parts;
  parts.sound = TakeSound(d, n, dots.data(), u'>', names.data());
  const qsizetype start = qBound(qsizetype(0), textStart(line.View()), n);
  TextBuffer work;
  parts.text = DecodeView(d + start, std::min(n - start, kCodedTextNeeded), kMaxTextLength, work);
  MakeSideStrings(directory, parts, text, sound, nullptr);
}

QString BareFileName(const QString& path) {
  const QStringView bare = BareName(path);
  return bare.size() == path.size() ? path : bare.toString();
}

/*
 * Turns the bytes of a sound file into interleaved samples through libsndfile. ReadSoundFile
 * checks and loads the file; DecodeSound refuses a WAVE that was cut short, then opens the bytes
 * through callbacks that share one MemoryFile and its read position. Frames are gathered block by
 * block, and a sound that stops early or grows too large is dropped whole, so a caller gets a
 * complete sound or nothing.
 */
#include "platform/SoundDecode.h"

#include <sndfile.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The caller must make sure that four bytes start at `at`; nothing is checked here. Bytes 24 08 00
// 00 (hex) give 0x0824, or 2084.
quint32 ReadLe32(const QByteArray& bytes, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// libsndfile reads from the bytes in memory.
struct MemoryFile {
  const QByteArray* bytes = nullptr;
  // Stays between 0 and the size of the bytes: MemSeek refuses to leave that range and MemRead
  // stops at the end.
  sf_count_t position = 0;
};

sf_count_t MemLength(void* user) { return static_cast<MemoryFile*>(user)->bytes->size(); }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = file->bytes->size();
  sf_count_t base = 0;
  switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = file->position; break;
    case SEEK_END: base = size; break;
    default: return -1;
  }
  // The upper test subtracts instead of adding, so a huge positive offset cannot overflow. With
  // 100 bytes and base 90, offsets from -90 to 10 pass; 10 lands on the end, where MemRead gives
  // 0.
  if ((offset < 0 && -offset > base) || (offset > 0 && offset > size - base)) return -1;
  file->position = base + offset;
  return file->position;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t left = file->bytes->size() - file->position;
  const sf_count_t n = count < left ? count : left;
  if (n <= 0) return 0;
  std::memcpy(ptr, file->bytes->constData() + file->position, size_t(n));
  file->position += n;
  return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

bool IsFloatData(int format) {
  // The mask leaves only the sample encoding. Whatever is neither float nor double, 24-bit PCM for
  // one, is decoded to 16 bits.
  const int sub = format & SF_FORMAT_SUBMASK;
  return sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE;
}

// Reads every frame the file announced, in blocks; false when the decoder
// stops early, fails, or the sound grows beyond what we keep.
template <typename Sample, typename ReadFrames>
bool ReadAllFrames(SNDFILE* file, const SF_INFO& info, ReadFrames readFrames, DecodedSound& out) {
  constexpr sf_count_t kBlockFrames = 4096;
  std::vector<Sample> block(size_t(kBlockFrames) * size_t(info.channels));
  const qint64 frameBytes = qint64(sizeof(Sample)) * info.channels;
  qint64 frames = 0;
  while (frames < info.frames) {
    const sf_count_t want = std::min<sf_count_t>(kBlockFrames, info.frames - frames);
    const sf_count_t got = readFrames(file, block.data(), want);
    if (got <= 0) break;
    // Tested before the block is appended, so the samples never pass the limit. A stereo float
    // frame takes 8 bytes, which allows 16,777,216 frames.
    if ((frames + got) * frameBytes > kMaxDecodedSoundBytes) return false;
    out.samples.append(reinterpret_cast<const char*>(block.data()), qsizetype(got * frameBytes));
    frames += got;
  }
  if (sf_error(file) != SF_ERR_NO_ERROR || frames != info.frames) return false;
  out.frames = frames;
  return true;
}

}  // namespace

bool WavDataTruncated(const QByteArray& bytes) {
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return false;
  qsizetype at = 12;
  while (at + 8 <= bytes.size()) {
    const quint32 size = ReadLe32(bytes, at + 4);
    const qint64 available = bytes.size() - (at + 8);
    if (bytes.mid(at, 4) == "data") {
      // 0 and all ones are what streaming writers leave when they never knew the length.
      if (size == 0 || size == 0xFFFFFFFFu) return false;
      // Bytes after the data chunk do not matter; only a declared size larger than what is left
      // counts as cut short.
      return qint64(size) > available;
    }
    // A chunk before the data that runs past the end means the data was never reached.
    if (qint64(size) > available) return true;
    // RIFF pads chunks to an even length: a chunk of 5 bytes advances by 8 + 5 + 1 = 14.
    at += 8 + qsizetype(size) + (size & 1);
  }
  return true;  // ended before any data chunk
}

std::optional<DecodedSound> DecodeSound(const QByteArray& bytes) {
  if (bytes.isEmpty() || WavDataTruncated(bytes)) return std::nullopt;
  // libsndfile keeps a pointer to this until sf_close, so it must outlive `file`.
  MemoryFile memory{&bytes, 0};
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (!file) return std::nullopt;
  std::optional<DecodedSound> result;
  if (sf_error(file) == SF_ERR_NO_ERROR && info.frames > 0 && info.channels >= 1 &&
      info.channels <= 8 && info.samplerate >= 1000 && info.samplerate <= 384000) {
    DecodedSound sound;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    bool ok = false;
    if (IsFloatData(info.format)) {
      sound.type = DecodedSound::SampleType::Float32;
      ok = ReadAllFrames<float>(file, info, sf_readf_float, sound);
    } else {
      sound.type = DecodedSound::SampleType::Int16;
      ok = ReadAllFrames<short>(file, info, sf_readf_short, sound);
    }
    // Set only after a full read, so samples gathered before a failure go no further.
    if (ok) result = std::move(sound);
  }
  sf_close(file);
  return result;
}

std::optional<DecodedSound> ReadSoundFile(const QString& path) {
  const QFileInfo info(path);
  // Only regular files: a pipe or a device would block or never end.
  if (path.isEmpty() || !info.isFile() || info.size() <= 0 || info.size() > kMaxSoundFileBytes)
    return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Asks for one byte more than allowed, so a file that grew after the size check is noticed
  // without being read to its end.
  const QByteArray bytes = file.read(kMaxSoundFileBytes + 1);
  if (bytes.size() > kMaxSoundFileBytes) return std::nullopt;
  return DecodeSound(bytes);
}

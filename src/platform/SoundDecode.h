#pragma once
// Decoding of card sounds, apart from playing them so that it can be tested
// and fuzzed without a sound server.

#include <QByteArray>
#include <QString>
#include <optional>

struct DecodedSound {
  enum class SampleType { Int16, Float32 };
  SampleType type = SampleType::Int16;
  int channels = 0;
  int sampleRate = 0;
  qint64 frames = 0;
  // Interleaved samples in the machine's byte order, `frames` * `channels` of them.
  QByteArray samples;

  int BytesPerFrame() const { return channels * (type == SampleType::Int16 ? 2 : 4); }
  qint64 DurationMs() const { return sampleRate > 0 ? frames * 1000 / sampleRate : 0; }
};

// Largest sound file we read, and largest decoded sound we keep.
inline constexpr qint64 kMaxSoundFileBytes = 128LL * 1024 * 1024;
inline constexpr qint64 kMaxDecodedSoundBytes = 128LL * 1024 * 1024;

// True for a RIFF WAVE file whose data chunk declares more bytes than the file
// holds (the file was cut short). Other files give false.
bool WavDataTruncated(const QByteArray& bytes);

// Decodes a whole sound file held in memory. Empty for anything that is not a
// complete sound of 1 to 8 channels with at least one frame.
std::optional<DecodedSound> DecodeSound(const QByteArray& bytes);

// Reads and decodes the sound file at `path`; empty when it is missing, not a
// regular file, too large or does not decode.
std::optional<DecodedSound> ReadSoundFile(const QString& path);

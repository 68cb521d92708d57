// Bytes as a card sound file, through the decoder that feeds the player.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/SoundDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const bool truncated = WavDataTruncated(bytes);
  const std::optional<DecodedSound> sound = DecodeSound(bytes);
  if (!sound) return 0;
  // Only whole sounds of a shape the player can hand to the server.
  FUZZ_CHECK(!truncated);
  FUZZ_CHECK(sound->channels >= 1 && sound->channels <= 8);
  FUZZ_CHECK(sound->sampleRate >= 1000 && sound->sampleRate <= 384000);
  FUZZ_CHECK(sound->frames > 0);
  FUZZ_CHECK(sound->samples.size() == sound->frames * sound->BytesPerFrame());
  FUZZ_CHECK(sound->samples.size() <= kMaxDecodedSoundBytes);
  return 0;
}

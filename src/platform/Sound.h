#pragma once
// Plays a card's sound to its end. A missing, empty, truncated or undecodable
// file, or no sound server, returns at once and plays nothing.

#include <QString>

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void Play(const QString& path) = 0;
};

// libsndfile decodes, the PulseAudio simple API plays and drains.
class PulseSoundPlayer : public SoundPlayer {
 public:
  void Play(const QString& path) override;
};

// Plays synchronously with the program's player; returns when the sound ended.
void PlayCardSound(SoundPlayer* player, const QString& path);

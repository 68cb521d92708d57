#include "platform/Sound.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>

#include <QDeadlineTimer>
#include <algorithm>

#include "platform/SoundDecode.h"

namespace {

// How long a sound server may take to accept us before we play nothing; a
// server started on demand by the session needs a moment.
constexpr int kConnectTimeoutMs = 2000;
constexpr qsizetype kWriteChunkBytes = 16 * 1024;

// pa_simple_new waits without a limit and may start a server of its own; ask
// first, with a deadline and without starting one, whether a server answers.
bool SoundServerAnswers(int timeoutMs) {
  pa_mainloop* loop = pa_mainloop_new();
  if (!loop) return false;
  pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Zerrow");
  bool ready = false;
  if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
      const pa_context_state_t state = pa_context_get_state(context);
      if (state == PA_CONTEXT_READY) {
        ready = true;
        break;
      }
      if (!PA_CONTEXT_IS_GOOD(state)) break;
      const qint64 left = deadline.remainingTime();
      if (left <= 0) break;
      if (pa_mainloop_prepare(loop, int(left * 1000)) < 0 || pa_mainloop_poll(loop) < 0 ||
          pa_mainloop_dispatch(loop) < 0)
        break;
    }
    pa_context_disconnect(context);
  }
  if (context) pa_context_unref(context);
  pa_mainloop_free(loop);
  return ready;
}

}  // namespace

void PulseSoundPlayer::Play(const QString& path) {
  const std::optional<DecodedSound> sound = ReadSoundFile(path);
  if (!sound) return;

  pa_sample_spec spec{};
  spec.format =
      sound->type == DecodedSound::SampleType::Int16 ? PA_SAMPLE_S16NE : PA_SAMPLE_FLOAT32NE;
  spec.rate = quint32(sound->sampleRate);
  spec.channels = quint8(sound->channels);
  if (!pa_sample_spec_valid(&spec) || !SoundServerAnswers(kConnectTimeoutMs)) return;

  int error = 0;
  pa_simple* stream = pa_simple_new(nullptr, "Zerrow", PA_STREAM_PLAYBACK, nullptr, "Card sound",
                                    &spec, nullptr, nullptr, &error);
  if (!stream) return;
  const QByteArray& samples = sound->samples;
  bool written = true;
  for (qsizetype at = 0; at < samples.size() && written; at += kWriteChunkBytes) {
    const qsizetype n = std::min(kWriteChunkBytes, samples.size() - at);
    written = pa_simple_write(stream, samples.constData() + at, size_t(n), &error) >= 0;
  }
  if (written) pa_simple_drain(stream, &error);
  pa_simple_free(stream);
}

void PlayCardSound(SoundPlayer* player, const QString& path) {
  if (!player || path.isEmpty()) return;
  player->Play(path);
}

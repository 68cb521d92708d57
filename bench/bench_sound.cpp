// A card's sound as the learner hears it: the program's player beside its
// floor, the PulseAudio simple API playing the same samples (decoded before)
// with 20 ms of target buffering. Both play an example sound in turn, several
// times, into a null sink of a sound server of the benchmark's own, whose
// monitor is recorded. Two delays each:
//   start   from the call to the first sound in the monitor; the monitor adds
//           a fixed delay of its own, so only the difference to the floor
//           means something
//   return  from the call to its return, less the sound's length: how long
//           after the sound's end the study window goes on
// Fails when a sound was not heard, or not whole, or a call returned before
// its sound could have ended.
//
// Usage: bench_sound [plays]    (5 each way)

#include <pulse/simple.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BenchFloors.h"
#include "platform/Sound.h"
#include "platform/SoundDecode.h"
#include "support/PulseServer.h"

namespace {

const QString kExample = QStringLiteral(ZERROW_EXAMPLES "/fr-bonjour.wav");
constexpr int kPauseMs = 400;   // silence between two plays, to tell them apart
constexpr qint16 kLoud = 1600;  // 5% of full scale
constexpr int kGapSamples = SinkRecorder::kRate * 3 / 10;  // a pause inside a word is shorter

// The floor: the decoded samples through pa_simple with 20 ms of target
// buffering, written, drained, freed.
bool PlayFloor(const DecodedSound& sound) {
  pa_sample_spec spec{};
  spec.format =
      sound.type == DecodedSound::SampleType::Int16 ? PA_SAMPLE_S16NE : PA_SAMPLE_FLOAT32NE;
  spec.rate = quint32(sound.sampleRate);
  spec.channels = quint8(sound.channels);
  pa_simple* stream = OpenShortPlayback(spec, "floor");
  if (!stream) return false;
  int error = 0;
  const bool ok = pa_simple_write(stream, sound.samples.constData(), size_t(sound.samples.size()),
                                  &error) >= 0 &&
                  pa_simple_drain(stream, &error) >= 0;
  pa_simple_free(stream);
  return ok;
}

struct Play {
  bool floor;
  double called;  // seconds since the recording started
  double returned;
};

// Runs of loud samples, apart by at least kGapSamples: [first, last] each.
std::vector<std::pair<size_t, size_t>> HeardSounds(const std::vector<qint16>& samples) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(int(samples[i])) <= kLoud) continue;
    if (!runs.empty() && i - runs.back().second < size_t(kGapSamples))
      runs.back().second = i;
    else
      runs.emplace_back(i, i);
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::optional<DecodedSound> sound = ReadSoundFile(kExample);
  if (!sound) {
    std::cout << "bench_sound: cannot read " << qPrintable(kExample) << '\n';
    return 1;
  }
  const double length = double(sound->frames) / sound->sampleRate;
  PulseDaemon daemon;
  if (!daemon.Problem().isEmpty()) {
    std::cout << "bench_sound: no sound server: " << qPrintable(daemon.Problem()) << '\n';
    return 1;
  }
  SinkRecorder recorder;
  if (!recorder.Start()) {
    std::cout << "bench_sound: the null sink's monitor cannot be recorded\n";
    return 1;
  }
  QElapsedTimer clock;
  clock.start();
  QThread::msleep(kPauseMs);

  PulseSoundPlayer player;
  std::vector<Play> done;
  bool ok = true;
  for (int i = 0; i < 2 * plays; ++i) {
    const bool floor = i % 2 == 1;  // in turn, so both meet the same machine
    const double called = double(clock.nsecsElapsed()) / 1e9;
    if (floor)
      ok = PlayFloor(*sound) && ok;
    else
      PlayCardSound(&player, kExample);
    done.push_back({floor, called, double(clock.nsecsElapsed()) / 1e9});
    QThread::msleep(kPauseMs);
  }
  QThread::msleep(2000);  // the monitor's own delay
  const std::vector<qint16> recorded = recorder.Stop();
  const auto heard = HeardSounds(recorded);

  std::map<std::string, Measured> measured;
  const char* const kStart[] = {"player: start delay", "floor: start delay"};
  const char* const kReturn[] = {"player: return after the end", "floor: return after the end"};
  if (heard.size() != done.size()) {
    std::cout << "bench_sound: " << heard.size() << " sounds heard for " << done.size()
              << " plays\n";
    ok = false;
  }
  for (size_t i = 0; i < done.size() && i < heard.size(); ++i) {
    const Play& play = done[i];
    const double first = double(heard[i].first) / SinkRecorder::kRate;
    const double last = double(heard[i].second) / SinkRecorder::kRate;
    const double returned = play.returned - play.called - length;
    // The loud part of the example is most of it; a call that came back
    // before the sound could have ended did not wait for it.
    if (last - first < length * 0.7 || returned < -0.005) {
      std::cout << "bench_sound: play " << i + 1 << " heard for " << last - first << " s, returned "
                << returned * 1e3 << " ms after its end\n";
      ok = false;
    }
    measured[kStart[play.floor]].samples.push_back(first - play.called);
    measured[kReturn[play.floor]].samples.push_back(returned);
  }
  std::cout << "Sound: " << qPrintable(kExample.section('/', -1)) << " (" << length * 1e3
            << " ms), played " << plays << " times each way into a null sink\n";
  const std::vector<FloorCheck> checks = {
      {kStart[0], kStart[1], 15, Beside::Difference},
      {kReturn[0], kReturn[1], 15, Beside::Difference},
  };
  PrintFloorTable(std::cout, checks, measured);
  return ok ? 0 : 1;
}

#pragma once
// A PulseAudio daemon of a test's own, with a null sink (nothing is heard),
// for the sound tests and the sound benchmark; and what they need around it.

#include <sys/un.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

struct pa_simple;
struct pa_sample_spec;

// A playback stream on the default server with 20 ms of target buffering, as
// a sound card plays; null when the server refuses it.
pa_simple* OpenShortPlayback(const pa_sample_spec& spec, const char* name);

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value);
  ~ScopedEnv();

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// False when the path is too long for a socket address.
bool UnixAddress(const QString& path, sockaddr_un& address);

// Plays silence with a short buffer for as long as it lives. A null sink left
// to itself runs with a two-second buffer, so a new sound would only start
// when that had passed; a sound card starts it at once. This keeps the null
// sink running like a sound card.
class SilenceStream {
 public:
  // False when the stream could not run with a short buffer within the time.
  bool Start();
  ~SilenceStream();

 private:
  void Run();

  std::thread thread_;
  std::atomic<bool> stop_{false}, ready_{false}, failed_{false};
};

// Records what the null sink plays, 16 kHz mono, while it lives.
class SinkRecorder {
 public:
  static constexpr int kRate = 16000;
  bool Start();
  // The samples recorded so far; stops the recording.
  std::vector<qint16> Stop();
  ~SinkRecorder();

 private:
  pa_simple* stream_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::vector<qint16> samples_;
};

// A PulseAudio daemon with a null sink, stopped (and killed with the process
// that started it if that dies first). PULSE_SERVER points at it while it lives.
class PulseDaemon {
 public:
  PulseDaemon();
  ~PulseDaemon();

  // Empty when the daemon answers.
  QString Problem() const { return problem_; }

 private:
  QTemporaryDir dir_;  // short: socket paths are limited
  QProcess process_;
  QString socket_;
  QString problem_;
  std::unique_ptr<ScopedEnv> server_;
  std::optional<SilenceStream> silence_{std::in_place};
};

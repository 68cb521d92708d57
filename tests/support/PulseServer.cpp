/*
 * Starts a private PulseAudio daemon, waits until its socket accepts connections, then points
 * PULSE_SERVER at it for this process. Streams opened afterwards name no server, so they reach
 * that daemon through the variable. One thread keeps silence flowing into the null sink, and a
 * recorder can read the sink's monitor on another. Both threads end through an atomic stop flag
 * followed by a join, and the daemon is stopped only after the silence has ended.
 */
#include "support/PulseServer.h"

#include <pulse/simple.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

// Only the pointer to the name is kept, so the string must outlive the object. had_ tells a
// variable that was unset from one set to an empty value, which the destructor restores
// differently.
ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
  qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    qputenv(name_, old_);
  else
    qunsetenv(name_);
}

bool UnixAddress(const QString& path, sockaddr_un& address) {
  const QByteArray name = QFile::encodeName(path);
  address = sockaddr_un{};
  // Equality is refused too, leaving room for the closing zero, which the clearing above supplies.
  // With Linux's 108-byte sun_path, 107 bytes fit and 108 do not.
  if (size_t(name.size()) >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::copy(name.begin(), name.end(), address.sun_path);
  return true;
}

namespace {

bool SocketAccepts(const QString& path) {
  sockaddr_un address;
  if (!UnixAddress(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

pa_simple* OpenShortPlayback(const pa_sample_spec& spec, const char* name) {
  pa_buffer_attr buffer{};
  // The largest unsigned value leaves a field to the server's default; only tlength is chosen
  // here. For 44100 Hz 16-bit stereo, 176400 bytes a second, 20 ms make 3528 bytes.
  buffer.maxlength = buffer.prebuf = buffer.minreq = buffer.fragsize = quint32(-1);
  buffer.tlength = quint32(pa_usec_to_bytes(20000, &spec));
  int error = 0;
  return pa_simple_new(nullptr, "Zerrow test", PA_STREAM_PLAYBACK, nullptr, name, &spec, nullptr,
                       &buffer, &error);
}

bool SilenceStream::Start() {
  thread_ = std::thread([this] { Run(); });
  QElapsedTimer waited;
  waited.start();
  while (!ready_ && !failed_ && waited.elapsed() < 8000) QThread::msleep(10);
  // False after a failure or after 8 seconds. The thread may still be running then; the destructor
  // stops and joins it.
  return ready_;
}

SilenceStream::~SilenceStream() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void SilenceStream::Run() {
  const pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 2};
  pa_simple* stream = OpenShortPlayback(spec, "silence");
  int error = 0;
  if (!stream) {
    failed_ = true;
    return;
  }
  // Ready once the sink takes the silence as fast as it plays: a write
  // that waits for the sink's long first buffer spoils the window.
  const std::vector<char> silence(pa_usec_to_bytes(10000, &spec), 0);
  const double bytesPerMs = double(pa_bytes_per_second(&spec)) / 1000;
  QElapsedTimer clock;
  clock.start();
  qint64 windowStart = 0;
  qint64 windowBytes = 0;
  while (!stop_) {
    // The blocking write paces the loop, and stop_ is seen only between writes of 10 ms of sound
    // each.
    if (pa_simple_write(stream, silence.data(), silence.size(), &error) < 0) {
      failed_ = true;
      break;
    }
    windowBytes += qint64(silence.size());
    const qint64 now = clock.elapsed();
    if (now - windowStart >= 300) {
      // Sound written, in milliseconds, over time passed. Thirty 1764-byte blocks in 300 ms are
      // 52920 bytes, which at 176.4 bytes per ms gives 1.0. Filling a long buffer with 600 ms of
      // sound in that time gives 2.0 and is not accepted. Each window counts afresh, so an early
      // burst does not weigh on later ones.
      const double ratio = windowBytes / bytesPerMs / double(now - windowStart);
      if (ratio > 0.7 && ratio < 1.3) ready_ = true;
      windowStart = now;
      windowBytes = 0;
    }
  }
  pa_simple_free(stream);
}

bool SinkRecorder::Start() {
  const pa_sample_spec spec{PA_SAMPLE_S16NE, kRate, 1};
  int error = 0;
  stream_ = pa_simple_new(nullptr, "sound test", PA_STREAM_RECORD, "null.monitor", "listen", &spec,
                          nullptr, nullptr, &error);
  if (!stream_) return false;
  thread_ = std::thread([this] {
    // 160 samples are 10 ms at 16 kHz; the read takes its size in bytes, hence the doubling.
    std::vector<qint16> block(160);
    int readError = 0;
    while (!stop_ && pa_simple_read(stream_, block.data(), block.size() * 2, &readError) >= 0)
      samples_.insert(samples_.end(), block.begin(), block.end());
  });
  return true;
}

std::vector<qint16> SinkRecorder::Stop() {
  stop_ = true;
  // The recording thread appends to samples_ without a lock, so the vector may be read only after
  // this join. The joinable test lets the destructor call Stop again, or call it when Start never
  // succeeded.
  if (thread_.joinable()) thread_.join();
  return samples_;
}

SinkRecorder::~SinkRecorder() {
  Stop();
  // Freed only after Stop has joined the thread that reads from it.
  if (stream_) pa_simple_free(stream_);
}

PulseDaemon::PulseDaemon() : dir_(QDir::tempPath() + "/zrpa-XXXXXX") {
  const QString program = QStandardPaths::findExecutable("pulseaudio");
  if (program.isEmpty()) {
    problem_ = "pulseaudio is not installed";
    return;
  }
  const QString root = dir_.path();
  for (const char* sub : {"home", "runtime", "state"}) QDir(root).mkdir(sub);
  socket_ = root + "/native";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Home, runtime and state folders lie in the temporary directory, keeping the daemon away from
  // the user's own PulseAudio files. An inherited PULSE_SERVER or session bus address is dropped
  // for the same reason.
  env.insert("HOME", root + "/home");
  env.insert("XDG_RUNTIME_DIR", root + "/runtime");
  env.insert("PULSE_RUNTIME_PATH", root + "/runtime");
  env.insert("PULSE_STATE_PATH", root + "/state");
  env.remove("PULSE_SERVER");
  env.remove("DBUS_SESSION_BUS_ADDRESS");
  process_.setProcessEnvironment(env);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  // Runs in the child before the program is loaded; the kernel then kills the daemon if its parent
  // dies without reaching the destructor.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  // With -n no default script is loaded, so the daemon has just the two modules named here. The
  // idle time of -1 keeps it from exiting while no client is connected.
  process_.start(program, {"-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1",
                           "--disable-shm=yes", "--use-pid-file=no", "--log-level=error", "-L",
                           "module-null-sink", "-L",
                           "module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1"});
  if (!process_.waitForStarted(5000)) {
    problem_ = "pulseaudio did not start: " + process_.errorString();
    return;
  }
  QElapsedTimer waited;
  waited.start();
  // A started process may not have opened its socket yet, so connecting is retried every 20 ms for
  // up to 10 seconds.
  while (!SocketAccepts(socket_)) {
    if (process_.state() != QProcess::Running || waited.elapsed() > 10000) {
      problem_ = "pulseaudio did not answer: " + QString::fromLocal8Bit(process_.readAll());
      return;
    }
    QThread::msleep(20);
  }
  // Must precede the silence, whose stream finds the daemon through this variable.
  server_ = std::make_unique<ScopedEnv>("PULSE_SERVER", QFile::encodeName("unix:" + socket_));
  if (!silence_->Start()) problem_ = "the null sink did not start playing";
}

PulseDaemon::~PulseDaemon() {
  // The silence thread is joined while its server still runs, and PULSE_SERVER gets its old value
  // back before the daemon ends. The process has 3 seconds to terminate before it is killed.
  silence_.reset();
  server_.reset();
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(3000)) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

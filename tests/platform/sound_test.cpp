// Card sounds: decoding, and playing to the end through a PulseAudio daemon
// that each test starts for itself (with a null sink, so nothing is heard).

#include <gtest/gtest.h>
#include <pulse/simple.h>
#include <signal.h>
#include <sndfile.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cmath>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/Sound.h"
#include "platform/SoundDecode.h"

namespace {

// Describes a file for WriteWav to make and, in the decoding test, what must be read back. The
// major format may also be AIFF.
struct WavShape {
  int format;  // libsndfile major | minor format
  int channels;
  int sampleRate;
  double seconds;
};

// 12800 frames of two bytes, so 25600 bytes of samples.
const WavShape kMono16{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 16000, 0.8};

// Writes a quiet sine tone with libsndfile.
void WriteWav(const QString& path, const WavShape& shape) {
  // libsndfile takes the format, channels and rate from this struct when it opens a file for
  // writing. The other fields start at zero.
  SF_INFO info{};
  info.format = shape.format;
  info.channels = shape.channels;
  info.samplerate = shape.sampleRate;
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  // A failed ASSERT leaves only this helper; the calling test goes on and fails later for want of
  // the file.
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // Rounded, not cut: 0.1 s at 11025 Hz is 1102.5 and becomes 1103 frames. The decoding test
  // computes its expected count the same way, so change both together. Zero seconds gives a header
  // with no frames.
  const auto frames = sf_count_t(std::lround(shape.seconds * shape.sampleRate));
  std::vector<float> samples(size_t(frames) * size_t(shape.channels));
  // Samples are interleaved, and each channel of a frame gets the same value: a 440 Hz sine at a
  // fifth of full scale.
  for (sf_count_t i = 0; i < frames; ++i)
    for (int c = 0; c < shape.channels; ++c)
      samples[size_t(i * shape.channels + c)] =
          0.2f * float(std::sin(2 * M_PI * 440.0 * double(i) / shape.sampleRate));
  ASSERT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  // Closing completes the file, so it has to come before anything reads it.
  sf_close(file);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray RandomBytes(int n) {
  std::mt19937 rng(7);
  QByteArray bytes(n, '\0');
  for (char& b : bytes) b = char(rng() & 0xFF);
  return bytes;
}

// Files that must play nothing, each made in `dir`; returns the path to play.
struct UnplayableCase {
  // The file is made by a function because its directory exists only once a test runs.
  const char* name;
  QString (*make)(const QString& dir);
};

QString Missing(const QString& dir) { return dir + "/missing.wav"; }

QString Empty(const QString& dir) {
  WriteBytes(dir + "/empty.wav", {});
  return dir + "/empty.wav";
}

QString NoFrames(const QString& dir) {
  WriteWav(dir + "/noframes.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 16000, 0.0});
  return dir + "/noframes.wav";
}

QString Random(const QString& dir) {
  WriteBytes(dir + "/random.wav", RandomBytes(20000));
  return dir + "/random.wav";
}

// A plain PCM WAV header takes 44 bytes. Keeping 40 cuts it just before the length of the data
// chunk.
QString CutInHeader(const QString& dir) {
  WriteWav(dir + "/whole.wav", kMono16);
  WriteBytes(dir + "/header.wav", ReadAll(dir + "/whole.wav").left(40));
  return dir + "/header.wav";
}

// The header still promises 25600 bytes of samples, but about half of them are there.
QString CutInData(const QString& dir) {
  WriteWav(dir + "/whole.wav", kMono16);
  const QByteArray whole = ReadAll(dir + "/whole.wav");
  WriteBytes(dir + "/data.wav", whole.left(whole.size() / 2));
  return dir + "/data.wav";
}

QString Directory(const QString& dir) {
  QDir(dir).mkdir("folder.wav");
  return dir + "/folder.wav";
}

// Shared by the playing and the decoding tests: what the player must pass over at once, the
// decoder must refuse.
const UnplayableCase kUnplayable[] = {
    {"missing", Missing},     {"empty file", Empty},          {"no frames", NoFrames},
    {"random bytes", Random}, {"cut in header", CutInHeader}, {"cut in data", CutInData},
    {"directory", Directory},
};

// Sound shapes that must play for their whole length: the sample format sent
// to the server has to match what was decoded, or the time comes out wrong.
const WavShape kPlayable[] = {
    {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 44100, 0.4},
    {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, 0.4},
    {SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 0.4},
    {SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050, 0.4},
};

// "At once": far below the shortest sound played here (0.4 s) and the wait for
// a server (2 s), with room for a sanitizer build on a loaded machine.
constexpr qint64 kAtOnceMs = 300;

// The player is built before the timer starts, so only the time PlayCardSound blocks is counted.
qint64 MillisecondsToPlay(const QString& path) {
  PulseSoundPlayer player;
  QElapsedTimer timer;
  timer.start();
  PlayCardSound(&player, path);
  return timer.elapsed();
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// False when the path is too long for a socket address.
bool UnixAddress(const QString& path, sockaddr_un& address) {
  const QByteArray name = QFile::encodeName(path);
  address = sockaddr_un{};
  if (size_t(name.size()) >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::copy(name.begin(), name.end(), address.sun_path);
  return true;
}

bool SocketAccepts(const QString& path) {
  sockaddr_un address;
  if (!UnixAddress(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

// Plays silence with a short buffer for as long as it lives. A null sink left
// to itself runs with a two-second buffer, so a new sound would only start
// when that had passed; a sound card starts it at once. This keeps the null
// sink running like a sound card.
class SilenceStream {
 public:
  // False when the stream could not run with a short buffer within the time.
  bool Start() {
    thread_ = std::thread([this] { Run(); });
    QElapsedTimer waited;
    waited.start();
    while (!ready_ && !failed_ && waited.elapsed() < 8000) QThread::msleep(10);
    return ready_;
  }

  ~SilenceStream() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 2};
    pa_buffer_attr buffer{};
    buffer.maxlength = buffer.prebuf = buffer.minreq = buffer.fragsize = quint32(-1);
    buffer.tlength = quint32(pa_usec_to_bytes(20000, &spec));
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "sound test", PA_STREAM_PLAYBACK, nullptr, "silence",
                                      &spec, nullptr, &buffer, &error);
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
      if (pa_simple_write(stream, silence.data(), silence.size(), &error) < 0) {
        failed_ = true;
        break;
      }
      windowBytes += qint64(silence.size());
      const qint64 now = clock.elapsed();
      if (now - windowStart >= 300) {
        const double ratio = windowBytes / bytesPerMs / double(now - windowStart);
        if (ratio > 0.7 && ratio < 1.3) ready_ = true;
        windowStart = now;
        windowBytes = 0;
      }
    }
    pa_simple_free(stream);
  }

  std::thread thread_;
  std::atomic<bool> stop_{false}, ready_{false}, failed_{false};
};

// Records what the null sink plays, 16 kHz mono, while it lives.
class SinkRecorder {
 public:
  bool Start() {
    const pa_sample_spec spec{PA_SAMPLE_S16NE, 16000, 1};
    int error = 0;
    stream_ = pa_simple_new(nullptr, "sound test", PA_STREAM_RECORD, "null.monitor", "listen",
                            &spec, nullptr, nullptr, &error);
    if (!stream_) return false;
    thread_ = std::thread([this] {
      std::vector<qint16> block(160);
      int error = 0;
      while (!stop_ && pa_simple_read(stream_, block.data(), block.size() * 2, &error) >= 0)
        samples_.insert(samples_.end(), block.begin(), block.end());
    });
    return true;
  }

  // The samples recorded so far; stops the recording.
  std::vector<qint16> Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return samples_;
  }

  ~SinkRecorder() {
    Stop();
    if (stream_) pa_simple_free(stream_);
  }

 private:
  pa_simple* stream_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::vector<qint16> samples_;
};

// A PulseAudio daemon of the test's own, with a null sink, stopped (and killed
// with the test process if that dies first).
class PulseDaemon {
 public:
  PulseDaemon() {
    const QString program = QStandardPaths::findExecutable("pulseaudio");
    if (program.isEmpty()) {
      problem_ = "pulseaudio is not installed";
      return;
    }
    const QString root = dir_.path();
    for (const char* sub : {"home", "runtime", "state"}) QDir(root).mkdir(sub);
    socket_ = root + "/native";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root + "/home");
    env.insert("XDG_RUNTIME_DIR", root + "/runtime");
    env.insert("PULSE_RUNTIME_PATH", root + "/runtime");
    env.insert("PULSE_STATE_PATH", root + "/state");
    env.remove("PULSE_SERVER");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(
        program,
        {"-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1", "--disable-shm=yes",
         "--use-pid-file=no", "--log-level=error", "-L", "module-null-sink", "-L",
         "module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1"});
    if (!process_.waitForStarted(5000)) {
      problem_ = "pulseaudio did not start: " + process_.errorString();
      return;
    }
    QElapsedTimer waited;
    waited.start();
    while (!SocketAccepts(socket_)) {
      if (process_.state() != QProcess::Running || waited.elapsed() > 10000) {
        problem_ = "pulseaudio did not answer: " + QString::fromLocal8Bit(process_.readAll());
        return;
      }
      QThread::msleep(20);
    }
    server_ = std::make_unique<ScopedEnv>("PULSE_SERVER", QFile::encodeName("unix:" + socket_));
    if (!silence_->Start()) problem_ = "the null sink did not start playing";
  }

  ~PulseDaemon() {
    silence_.reset();
    server_.reset();
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }

  // Empty when the daemon answers.
  QString Problem() const { return problem_; }

 private:
  QTemporaryDir dir_{QDir::tempPath() + "/zrpa-XXXXXX"};  // short: socket paths are limited
  QProcess process_;
  QString socket_;
  QString problem_;
  std::unique_ptr<ScopedEnv> server_;
  std::optional<SilenceStream> silence_{std::in_place};
};

class SoundWithServer : public ::testing::Test {
 protected:
  // Where no daemon can run, the test is skipped and not failed. Skipping in SetUp also keeps the
  // test body from running.
  void SetUp() override {
    const QString problem = daemon_.Problem();
    if (!problem.isEmpty())
      GTEST_SKIP() << "no sound server could be started: " << problem.toStdString();
  }

  QTemporaryDir files_;
  PulseDaemon daemon_;
};

TEST_F(SoundWithServer, PlaysTheWholeSoundThenReturns) {
  const QString path = files_.filePath("tone.wav");
  WriteWav(path, kMono16);
  const qint64 ms = MillisecondsToPlay(path);
  // The tone lasts 0.8 s, so an earlier return means it was cut off. The upper bound leaves 1.2 s
  // for connecting and finishing.
  EXPECT_GE(ms, 800);
  EXPECT_LE(ms, 2000);
}

// What reaches the sink is the tone of the file: its loudness, its pitch and
// its length, so the samples were handed over in the format they were decoded.
TEST_F(SoundWithServer, TheSinkPlaysTheToneOfTheFile) {
  const QString path = files_.filePath("tone.wav");
  WriteWav(path, kMono16);
  // Recording begins before the sound and ends after it, with 200 ms on either side, so that
  // neither end of the tone is lost.
  SinkRecorder recorder;
  ASSERT_TRUE(recorder.Start());
  QThread::msleep(200);
  MillisecondsToPlay(path);
  QThread::msleep(200);
  const std::vector<qint16> recorded = recorder.Stop();

  // About 1638, a quarter of the tone's peak of 6553: high enough to pass over faint noise, low
  // enough to find the tone near its ends.
  const qint16 loud = 0.05 * 32767;
  // These start values leave first at or above last when no sample is loud, so silence fails the
  // assertion below.
  size_t first = recorded.size(), last = 0;
  int peak = 0;
  for (size_t i = 0; i < recorded.size(); ++i) {
    peak = std::max(peak, std::abs(int(recorded[i])));
    if (std::abs(recorded[i]) > loud) {
      first = std::min(first, i);
      last = i;
    }
  }
  ASSERT_LT(first, last) << "nothing was heard";
  // A sine changes sign twice in each period. 440 Hz for 0.8 s is 352 periods or about 704
  // crossings, and half of that over 0.8 s gives 440 again.
  int crossings = 0;
  for (size_t i = first + 1; i <= last; ++i)
    if ((recorded[i - 1] < 0) != (recorded[i] < 0)) ++crossings;
  // Dividing by 16000 takes the recording to be mono at that rate.
  const double seconds = double(last - first) / 16000;
  EXPECT_NEAR(seconds, 0.8, 0.05);
  EXPECT_NEAR(crossings / 2.0 / seconds, 440.0, 15.0);
  EXPECT_NEAR(peak, 0.2 * 32767, 0.2 * 32767 * 0.15);
}

TEST_F(SoundWithServer, EverySampleFormatPlaysForItsLength) {
  for (const WavShape& shape : kPlayable) {
    SCOPED_TRACE(QString::number(shape.format, 16).toStdString());
    const QString path = files_.filePath("shape.wav");
    WriteWav(path, shape);
    const qint64 ms = MillisecondsToPlay(path);
    // 16-bit samples played as 32-bit ones would be over in half the time, 200 ms, and fail here.
    EXPECT_GE(ms, 400);
    EXPECT_LE(ms, 900);
  }
}

TEST_F(SoundWithServer, UnplayableFilesReturnAtOnce) {
  for (const UnplayableCase& c : kUnplayable) {
    SCOPED_TRACE(c.name);
    // The file is made while the argument is evaluated, before the timer starts, so making it does
    // not count.
    EXPECT_LT(MillisecondsToPlay(c.make(files_.path())), kAtOnceMs);
  }
}

TEST(SoundWithoutServer, ReturnsAtOnceWhenNothingListens) {
  QTemporaryDir dir;
  const QString path = dir.filePath("tone.wav");
  WriteWav(path, kMono16);
  // Names a socket in the new directory that nobody has created, so the test does not depend on a
  // server running on the machine.
  ScopedEnv server("PULSE_SERVER", QFile::encodeName("unix:" + dir.filePath("nobody-here")));
  EXPECT_LT(MillisecondsToPlay(path), kAtOnceMs);
}

// A server that takes the connection but never answers must not hold the
// program for longer than the connect deadline.
TEST(SoundWithoutServer, GivesUpOnAServerThatNeverAnswers) {
  // A Unix socket address holds only about 100 bytes of path, so the directory name is kept short.
  QTemporaryDir dir(QDir::tempPath() + "/zrmute-XXXXXX");
  const QString path = dir.filePath("tone.wav");
  WriteWav(path, kMono16);
  const QString socketPath = dir.filePath("silent");
  sockaddr_un address;
  ASSERT_TRUE(UnixAddress(socketPath, address));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // The socket listens but accept is never called. The kernel still completes the connection from
  // the backlog, so the client is connected and then waits for a reply that does not come.
  ASSERT_EQ(::listen(fd, 4), 0);
  ScopedEnv server("PULSE_SERVER", QFile::encodeName("unix:" + socketPath));
  const qint64 ms = MillisecondsToPlay(path);
  ::close(fd);
  // The 2 s wait for a server plus a second of room.
  EXPECT_LT(ms, 3000);
}

TEST(PlayCardSound, EmptyPathOrNoPlayerPlaysNothing) {
  struct Recorder : SoundPlayer {
    void Play(const QString& path) override { played << path; }
    QStringList played;
  } recorder;
  PlayCardSound(&recorder, QString());
  PlayCardSound(nullptr, "tone.wav");
  // The one call that must get through. Exactly one entry in the list shows that the recorder
  // works and that the empty path added nothing. The file need not exist, since the recorder only
  // notes the path.
  PlayCardSound(&recorder, "tone.wav");
  EXPECT_EQ(recorder.played, QStringList{"tone.wav"});
}

TEST(DecodeSound, KeepsTheFileShapeAndEveryFrame) {
  struct Case {
    WavShape shape;
    DecodedSound::SampleType type;
  };
  // 24-bit samples come out as Int16 and doubles as Float32. The expected types are tied to
  // positions in kPlayable, so reordering that table breaks them. The AIFF case has 8 channels,
  // the most that is accepted, and is read although its file is named .wav.
  const Case cases[] = {
      {kMono16, DecodedSound::SampleType::Int16},
      {kPlayable[0], DecodedSound::SampleType::Int16},
      {kPlayable[1], DecodedSound::SampleType::Float32},
      {{SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 11025, 0.1}, DecodedSound::SampleType::Float32},
      {{SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 8, 32000, 0.1}, DecodedSound::SampleType::Int16},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::number(c.shape.format, 16).toStdString());
    const QString path = dir.filePath("shape.wav");
    WriteWav(path, c.shape);
    const std::optional<DecodedSound> sound = ReadSoundFile(path);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->type, c.type);
    EXPECT_EQ(sound->channels, c.shape.channels);
    EXPECT_EQ(sound->sampleRate, c.shape.sampleRate);
    EXPECT_EQ(sound->frames, std::lround(c.shape.seconds * c.shape.sampleRate));
    // The sample buffer is measured in bytes, so its size is the frame count times the bytes of
    // one frame.
    EXPECT_EQ(sound->samples.size(), sound->frames * sound->BytesPerFrame());
  }
}

TEST(DecodeSound, RefusesWhatCannotBePlayedWhole) {
  QTemporaryDir dir;
  for (const UnplayableCase& c : kUnplayable) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ReadSoundFile(c.make(dir.path())).has_value());
  }
  // One channel above the limit, in a file that is otherwise whole.
  WriteWav(dir.filePath("nine.wav"), {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 9, 16000, 0.1});
  EXPECT_FALSE(ReadSoundFile(dir.filePath("nine.wav")).has_value()) << "more than 8 channels";
}

TEST(WavDataTruncated, ComparesTheDataChunkWithTheFile) {
  QTemporaryDir dir;
  WriteWav(dir.filePath("tone.wav"), kMono16);
  const QByteArray whole = ReadAll(dir.filePath("tone.wav"));
  QByteArray streamed = whole;  // a writer that never filled in the data length
  const qsizetype data = streamed.indexOf("data");
  ASSERT_GT(data, 0);
  // The length field follows the four letters of the chunk name. Four bytes replace four, so
  // nothing after them moves.
  streamed.replace(data + 4, 4, QByteArray(4, '\xFF'));
  struct Case {
    const char* name;
    QByteArray bytes;
    bool truncated;
  };
  // One missing byte is enough to count as truncated, and so is a file that ends before its data
  // chunk. With the length unknown there is nothing to compare, so even half a file is not
  // reported; nor are bytes that are no WAVE file.
  const Case cases[] = {
      {"whole", whole, false},
      {"last byte missing", whole.chopped(1), true},
      {"cut before the data chunk", whole.left(30), true},
      {"trailing bytes after the data", whole + QByteArray(10, '\0'), false},
      {"length left unknown", streamed.left(streamed.size() / 2), false},
      {"not a WAVE file", RandomBytes(100), false},
  };
  for (const Case& c : cases) EXPECT_EQ(WavDataTruncated(c.bytes), c.truncated) << c.name;
}

}  // namespace

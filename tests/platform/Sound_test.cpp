// Card sounds: decoding, and playing to the end through a PulseAudio daemon
// that each test starts for itself (with a null sink, so nothing is heard).

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "platform/Sound.h"
#include "platform/SoundDecode.h"
#include "support/PulseServer.h"

namespace {

// Generates sine tones and damaged files in temporary directories, then checks them at three
// levels: the raw bytes through WavDataTruncated, the decoded result through ReadSoundFile, and
// playback through PlayCardSound with a PulseSoundPlayer. Playback is judged mainly by how long
// the call blocks, and once by recording what the sink received. The kUnplayable and kPlayable
// tables serve both the decoding and the playback tests, so a changed entry affects both. Tests
// with a server are skipped when the fixture's daemon reports a problem; the others point
// PULSE_SERVER at a socket of their own.
struct WavShape {
  int format;  // libsndfile major | minor format
  int channels;
  int sampleRate;
  double seconds;
};

const WavShape kMono16{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 16000, 0.8};

// Writes a quiet sine tone with libsndfile.
void WriteWav(const QString& path, const WavShape& shape) {
  SF_INFO info{};
  info.format = shape.format;
  info.channels = shape.channels;
  info.samplerate = shape.sampleRate;
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with a missing or
  // partial file.
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // The decoding test repeats this rounding to get its expected frame count: 0.8 s at 16000 Hz
  // gives 12800 frames, and 0.1 s at 11025 Hz gives 1103.
  const auto frames = sf_count_t(std::lround(shape.seconds * shape.sampleRate));
  std::vector<float> samples(size_t(frames) * size_t(shape.channels));
  // Samples are interleaved, and every channel of a frame gets the same value.
  for (sf_count_t i = 0; i < frames; ++i)
    for (int c = 0; c < shape.channels; ++c)
      samples[size_t(i * shape.channels + c)] =
          0.2f * float(std::sin(2 * M_PI * 440.0 * double(i) / shape.sampleRate));
  ASSERT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  // Closing completes the file, so this must happen before anything reads it back.
  sf_close(file);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The generator restarts from a fixed seed on each call, so every run sees the same bytes and a
// failure can be repeated.
QByteArray RandomBytes(int n) {
  std::mt19937 rng(7);
  QByteArray bytes(n, '\0');
  for (char& b : bytes) b = char(rng() & 0xFF);
  return bytes;
}

// Files that must play nothing, each made in `dir`; returns the path to play.
struct UnplayableCase {
  const char* name;
  // Called each time the case is used, so each test builds the file afresh in its own directory.
  QString (*make)(const QString& dir);
};

QString Missing(const QString& dir) { return dir + "/missing.wav"; }

QString Empty(const QString& dir) {
  WriteBytes(dir + "/empty.wav", {});
  return dir + "/empty.wav";
}

// Zero seconds round to zero frames, which leaves a well-formed header with no samples after it.
QString NoFrames(const QString& dir) {
  WriteWav(dir + "/noframes.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 16000, 0.0});
  return dir + "/noframes.wav";
}

QString Random(const QString& dir) {
  WriteBytes(dir + "/random.wav", RandomBytes(20000));
  return dir + "/random.wav";
}

// A plain PCM header takes 44 bytes, so a cut at 40 loses the length of the data chunk.
QString CutInHeader(const QString& dir) {
  WriteWav(dir + "/whole.wav", kMono16);
  WriteBytes(dir + "/header.wav", ReadAll(dir + "/whole.wav").left(40));
  return dir + "/header.wav";
}

// The header survives and still claims all 12800 frames (25600 bytes), but only about half of them
// follow.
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

// Only the PlayCardSound call is timed, not the making of the player. The result means something
// only because playing blocks until the sound has ended or been given up.
qint64 MillisecondsToPlay(const QString& path) {
  PulseSoundPlayer player;
  QElapsedTimer timer;
  timer.start();
  PlayCardSound(&player, path);
  return timer.elapsed();
}

class SoundWithServer : public ::testing::Test {
 protected:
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
  // Less than the tone's 800 ms would mean that the call returned before the sound had ended; the
  // upper limit leaves room for connecting and buffering.
  EXPECT_GE(ms, 800);
  EXPECT_LE(ms, 2000);
}

// What reaches the sink is the tone of the file: its loudness, its pitch and
// its length, so the samples were handed over in the format they were decoded.
TEST_F(SoundWithServer, TheSinkPlaysTheToneOfTheFile) {
  const QString path = files_.filePath("tone.wav");
  WriteWav(path, kMono16);
  SinkRecorder recorder;
  ASSERT_TRUE(recorder.Start());
  // The recording must be running before the tone starts, or its beginning is lost; the second
  // pause lets the end arrive before Stop.
  QThread::msleep(200);
  MillisecondsToPlay(path);
  QThread::msleep(200);
  const std::vector<qint16> recorded = recorder.Stop();

  // About 1638, a quarter of the tone's peak of 6553, so silence around the tone is not counted as
  // part of it.
  const qint16 loud = 0.05 * 32767;
  // These starting values make the ASSERT_LT below fail when no sample is loud, even if nothing at
  // all was recorded.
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
  int crossings = 0;
  // A sine changes sign twice per cycle: 0.8 s at 440 Hz gives about 704 crossings, and 704 / 2 /
  // 0.8 is 440 again.
  for (size_t i = first + 1; i <= last; ++i)
    if ((recorded[i - 1] < 0) != (recorded[i] < 0)) ++crossings;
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
    EXPECT_GE(ms, 400);
    EXPECT_LE(ms, 900);
  }
}

TEST_F(SoundWithServer, UnplayableFilesReturnAtOnce) {
  for (const UnplayableCase& c : kUnplayable) {
    SCOPED_TRACE(c.name);
    // The file is made while the argument is evaluated, before the timer starts, so slow file
    // creation does not count.
    EXPECT_LT(MillisecondsToPlay(c.make(files_.path())), kAtOnceMs);
  }
}

TEST(SoundWithoutServer, ReturnsAtOnceWhenNothingListens) {
  QTemporaryDir dir;
  const QString path = dir.filePath("tone.wav");
  WriteWav(path, kMono16);
  // No socket is ever created at this path, so the connection fails immediately instead of
  // waiting.
  ScopedEnv server("PULSE_SERVER", QFile::encodeName("unix:" + dir.filePath("nobody-here")));
  EXPECT_LT(MillisecondsToPlay(path), kAtOnceMs);
}

// A server that takes the connection but never answers must not hold the
// program for longer than the connect deadline.
TEST(SoundWithoutServer, GivesUpOnAServerThatNeverAnswers) {
  // A short directory name keeps the socket path within what UnixAddress accepts.
  QTemporaryDir dir(QDir::tempPath() + "/zrmute-XXXXXX");
  const QString path = dir.filePath("tone.wav");
  WriteWav(path, kMono16);
  const QString socketPath = dir.filePath("silent");
  sockaddr_un address;
  ASSERT_TRUE(UnixAddress(socketPath, address));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // Nothing calls accept: the kernel completes the connection from the backlog, and the client
  // then waits for a reply. The descriptor must stay open until playing returns, or the client
  // would see a closed connection instead of silence.
  ASSERT_EQ(::listen(fd, 4), 0);
  ScopedEnv server("PULSE_SERVER", QFile::encodeName("unix:" + socketPath));
  const qint64 ms = MillisecondsToPlay(path);
  ::close(fd);
  // The 2 s wait for a server plus a second of slack.
  EXPECT_LT(ms, 3000);
}

TEST(PlayCardSound, EmptyPathOrNoPlayerPlaysNothing) {
  struct Recorder : SoundPlayer {
    void Play(const QString& path) override { played << path; }
    QStringList played;
  } recorder;
  PlayCardSound(&recorder, QString());
  PlayCardSound(nullptr, "tone.wav");
  // The control: with both a player and a path, the sound is passed on, so the list holds exactly
  // this one entry.
  PlayCardSound(&recorder, "tone.wav");
  EXPECT_EQ(recorder.played, QStringList{"tone.wav"});
}

TEST(DecodeSound, KeepsTheFileShapeAndEveryFrame) {
  struct Case {
    WavShape shape;
    DecodedSound::SampleType type;
  };
  // 24-bit samples are expected as Int16, while float and double become Float32. The AIFF entry
  // has 8 channels, the most that is accepted.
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
    // Must stop the test here, since the lines below dereference the optional.
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->type, c.type);
    EXPECT_EQ(sound->channels, c.shape.channels);
    EXPECT_EQ(sound->sampleRate, c.shape.sampleRate);
    EXPECT_EQ(sound->frames, std::lround(c.shape.seconds * c.shape.sampleRate));
    // For kMono16 this is 12800 frames of 2 bytes, 25600 in all.
    EXPECT_EQ(sound->samples.size(), sound->frames * sound->BytesPerFrame());
  }
}

TEST(DecodeSound, RefusesWhatCannotBePlayedWhole) {
  QTemporaryDir dir;
  for (const UnplayableCase& c : kUnplayable) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ReadSoundFile(c.make(dir.path())).has_value());
  }
  WriteWav(dir.filePath("nine.wav"), {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 9, 16000, 0.1});
  EXPECT_FALSE(ReadSoundFile(dir.filePath("nine.wav")).has_value()) << "more than 8 channels";
}

TEST(WavDataTruncated, ComparesTheDataChunkWithTheFile) {
  QTemporaryDir dir;
  WriteWav(dir.filePath("tone.wav"), kMono16);
  const QByteArray whole = ReadAll(dir.filePath("tone.wav"));
  QByteArray streamed = whole;  // a writer that never filled in the data length
  // The chunk's four-byte length follows its four-letter name, hence the offset of 4 below.
  const qsizetype data = streamed.indexOf("data");
  ASSERT_GT(data, 0);
  streamed.replace(data + 4, 4, QByteArray(4, '\xFF'));
  struct Case {
    const char* name;
    QByteArray bytes;
    bool truncated;
  };
  // Data counts as truncated when fewer bytes follow than the chunk claims, or when the chunk is
  // never reached. Extra bytes do no harm, a length of all ones claims nothing to compare with,
  // and bytes that are no WAVE file are not judged.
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

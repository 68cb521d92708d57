// Writes the seeds of the decoder targets: a short sound in every format and
// encoding libsndfile both writes and reads back, and a small picture in
// every format Qt writes, in several pixel depths.
//   make_fuzz_seeds <sound-dir> <picture-dir>

#include <sndfile.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Each character that is neither letter nor digit becomes one hyphen, so "WAV (Microsoft)" turns
// into "wav--microsoft-". A slash in a format name would otherwise point into a subdirectory.
QString Sanitized(const char* name) {
  QString text = QString::fromLatin1(name).toLower();
  for (QChar& c : text)
    if (!c.isLetterOrNumber()) c = QLatin1Char('-');
  return text;
}

// A tone of a few hundred frames; false when the format does not take it.
bool WriteSound(const QString& path, int format, int channels, int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  // Not every container takes every encoding; testing the pair first avoids creating a file for a
  // hopeless combination.
  if (!sf_format_check(&info)) return false;
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (!file) return false;
  const int frames = 480;
  // Samples are interleaved: frame i of channel c sits at i * channels + c, so frame 2 of the
  // second stereo channel is element 5 of 960. The factor 0.5 stays clear of clipping, and the
  // second channel advances 0.08 radians a frame instead of 0.05, so the two differ.
  std::vector<float> samples(static_cast<size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[static_cast<size_t>(i * channels + c)] =
          0.5f * static_cast<float>(std::sin(i * (0.05 + 0.03 * c)));
  // The call counts frames, not single floats. The file must be closed before it is opened again,
  // because closing completes the header and flushes the data.
  const bool written = sf_writef_float(file, samples.data(), frames) == frames;
  sf_close(file);
  // Only what reads back is a seed of a format we accept.
  SF_INFO back{};
  // back starts zeroed, so the library has to recognise the file without being told its format. A
  // short write skips this step and ends in the removal below.
  SNDFILE* reread =
      written ? sf_open(QFile::encodeName(path).constData(), SFM_READ, &back) : nullptr;
  const bool readable = reread != nullptr && back.frames > 0;
  if (reread) sf_close(reread);
  if (!readable) QFile::remove(path);
  return readable;
}

int WriteSounds(const QString& dir) {
  int written = 0;
  int majors = 0, subtypes = 0;
  // A null handle is right here: these commands ask the library itself, not an open file.
  sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &majors, sizeof majors);
  sf_command(nullptr, SFC_GET_FORMAT_SUBTYPE_COUNT, &subtypes, sizeof subtypes);
  for (int m = 0; m < majors; ++m) {
    SF_FORMAT_INFO major{};
    // The field works both ways: it goes in as a list index and comes back as the format code that
    // is later combined with the subtype.
    major.format = m;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &major, sizeof major);
    for (int s = 0; s < subtypes; ++s) {
      SF_FORMAT_INFO subtype{};
      subtype.format = s;
      sf_command(nullptr, SFC_GET_FORMAT_SUBTYPE, &subtype, sizeof subtype);
      for (int channels : {1, 2}) {
        // The rate is not part of the name. 48000 is tried only after 8000 failed, and WriteSound
        // has by then removed an unusable file, so each combination leaves at most one seed.
        const QString path = dir + QStringLiteral("/%1-%2-%3ch.%4")
                                       .arg(Sanitized(major.name), Sanitized(subtype.name))
                                       .arg(channels)
                                       .arg(QString::fromLatin1(major.extension));
        // Some encoders take only their own rates.
        for (int rate : {8000, 48000})
          if (WriteSound(path, major.format | subtype.format, channels, rate)) {
            ++written;
            break;
          }
      }
    }
  }
  return written;
}

// Drawing happens in ARGB32 because QPainter cannot paint on an indexed image; the conversion
// comes last. The second rectangle is translucent and overlaps the first in columns 6 to 9 and
// rows 4 to 6, which gives a blended colour. At one bit a pixel, the width of 17 needs three bytes
// with unused bits in the last.
QImage Pattern(QImage::Format format) {
  QImage picture(17, 11, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.fillRect(1, 1, 9, 6, QColor(200, 30, 40));
  painter.fillRect(6, 4, 10, 6, QColor(20, 90, 220, 160));
  painter.end();
  return picture.convertToFormat(format);
}

int WritePictures(const QString& dir) {
  const std::pair<const char*, QImage::Format> depths[] = {
      {"mono", QImage::Format_Mono},       {"indexed", QImage::Format_Indexed8},
      {"gray", QImage::Format_Grayscale8}, {"rgb16", QImage::Format_RGB16},
      {"rgb32", QImage::Format_RGB32},     {"argb32", QImage::Format_ARGB32},
  };
  int written = 0;
  for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
    for (const auto& [name, depth] : depths) {
      for (bool progressive : {false, true}) {
        // The test is on the exact format name, so only "jpeg" gets two files for each depth and
        // all others get one.
        if (progressive && format != "jpeg") continue;
        const QString path =
            dir + QStringLiteral("/%1%2.%3")
                      .arg(QLatin1String(name))
                      .arg(progressive ? QStringLiteral("-progressive") : QString())
                      .arg(QString::fromLatin1(format));
        QImageWriter writer(path, format);
        writer.setProgressiveScanWrite(progressive);
        if (writer.write(Pattern(depth)))
          ++written;
        else
          QFile::remove(path);
      }
    }
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt needs the application object to find its image format plugins.
  QCoreApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <sound-dir> <picture-dir>\n", argv[0]);
    return 2;
  }
  const QString soundDir = QString::fromLocal8Bit(argv[1]);
  const QString pictureDir = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(soundDir);
  QDir().mkpath(pictureDir);
  const int sounds = WriteSounds(soundDir);
  const int pictures = WritePictures(pictureDir);
  std::printf("%d sound seeds, %d picture seeds\n", sounds, pictures);
  // Either kind coming out empty fails the run: 40 sounds and no pictures still exit with 1. Wrong
  // usage exits with 2.
  return sounds > 0 && pictures > 0 ? 0 : 1;
}

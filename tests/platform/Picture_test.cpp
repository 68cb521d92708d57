// Card pictures: read by their content whatever the extension says, refused
// when they do not decode, and fitted into the picture box.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <random>

#include "platform/Picture.h"
#include "support/TestApp.h"

namespace {

// 40 x 30, the left half red and the right half blue.
QImage RedBlue() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 20; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  return image;
}

// The format argument alone picks the encoder, so callers can store the bytes under an extension
// that doesn't match. A failed save leaves the array without a usable picture, which the loading
// tests then report.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A BMP header that declares a 20000 x 20000 picture with no pixels behind it.
QByteArray HugeBmpHeader() {
  // The file header takes 14 bytes and the info header 40, so the array ends where the pixels
  // should start. At 24 bits a pixel, the declared size would need 1.2 billion bytes.
  QByteArray bytes(54, '\0');
  // The type of v sets how many bytes are written, four or two, and the order is little-endian on
  // any host.
  auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
  auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, 20000);
  put32(22, 20000);
  put16(26, 1);
  put16(28, 24);
  return bytes;
}

QByteArray RandomBytes(int n) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(3);
  QByteArray bytes(n, '\0');
  for (char& b : bytes) b = char(rng() & 0xFF);
  return bytes;
}

// JPEG is lossy, so each channel may be off by up to 39. Pure red and pure blue differ by 255 in
// two channels and can't be confused.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
         std::abs(qBlue(a) - qBlue(b)) < 40;
}

TEST(LoadPicture, ReadsEveryCardFormatByItsContent) {
  TestApp t;
  struct Case {
    const char* name;
    QString path;
  };
  const Case cases[] = {
      {"bmp", t.WriteFile("a.bmp", Encoded(RedBlue(), "BMP"))},
      {"jpg", t.WriteFile("a.jpg", Encoded(RedBlue(), "JPG"))},
      // GIF made with ImageMagick (Qt writes no GIF):
      //   convert -size 20x30 xc:red -size 20x30 xc:blue +append picture.gif
      {"gif", TestApp::Fixture("picture.gif")},
      {"png named .bmp", t.WriteFile("png.bmp", Encoded(RedBlue(), "PNG"))},
      {"jpeg named .gif", t.WriteFile("jpeg.gif", Encoded(RedBlue(), "JPG"))},
      {"bmp named .jpg", t.WriteFile("bmp.jpg", Encoded(RedBlue(), "BMP"))},
      {"no extension", t.WriteFile("picture", Encoded(RedBlue(), "BMP"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage picture = LoadPicture(c.path);
    // Must be an ASSERT, as the pixel checks below need a real image.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(40, 30));
    // The colours meet at x = 20, so columns 5 and 35 lie well clear of any JPEG smearing along
    // the edge.
    EXPECT_TRUE(Near(picture.pixel(5, 15), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(picture.pixel(35, 15), qRgb(0, 0, 255)));
  }
}

TEST(LoadPicture, WhatDoesNotDecodeGivesANullImage) {
  TestApp t;
  // Its first 20 bytes, used below, carry a valid JPEG signature but no image data, so recognising
  // the format is not enough to pass.
  const QByteArray jpeg = Encoded(RedBlue(), "JPG");
  QDir(t.Dir()).mkdir("folder.bmp");
  struct Case {
    const char* name;
    QString path;
  };
  const Case cases[] = {
      {"empty path", QString()},
      {"missing", t.Path("missing.bmp")},
      {"empty file", t.WriteFile("empty.gif", {})},
      {"random bytes", t.WriteFile("random.jpg", RandomBytes(5000))},
      {"text", t.WriteFile("text.bmp", "not a picture\r\n")},
      {"jpeg header only", t.WriteFile("head.jpg", jpeg.left(20))},
      {"huge declared size", t.WriteFile("huge.bmp", HugeBmpHeader())},
      {"directory", t.Path("folder.bmp")},
  };
  for (const Case& c : cases) EXPECT_TRUE(LoadPicture(c.path).isNull()) << c.name;
}

TEST(FitPicture, KeepsTheAspectAndNeverGrows) {
  const QSize box(200, 200);
  struct Case {
    const char* name;
    QSize picture;
    QSize fitted;
  };
  // One scale serves both sides, set by the tighter one: 300 x 150 shrinks by 2/3 to 200 x 100.
  // The line would shrink to a height of 0.02, so its short side is held at 1, since a side of 0
  // would make a null image.
  const Case cases[] = {
      {"wide", {400, 100}, {200, 50}},   {"tall", {100, 400}, {50, 200}},
      {"large", {400, 300}, {200, 150}}, {"small keeps its size", {50, 40}, {50, 40}},
      {"exact", {200, 200}, {200, 200}}, {"one side too big", {300, 150}, {200, 100}},
      {"a line", {10000, 1}, {200, 1}},
  };
  for (const Case& c : cases) {
    QImage picture(c.picture, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QImage fitted = FitPicture(picture, box);
    EXPECT_EQ(fitted.size(), c.fitted) << c.name;
    // The size alone would also be right for a blank image; the colour shows that the content came
    // along.
    EXPECT_TRUE(Near(fitted.pixel(0, 0), qRgb(0, 255, 0))) << c.name;
  }
}

TEST(FitPicture, NullPictureOrEmptyBoxGivesNull) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  EXPECT_TRUE(FitPicture(QImage(), QSize(200, 200)).isNull());
  // One side of zero or less is enough to make the box empty, even when the other is 200.
  EXPECT_TRUE(FitPicture(picture, QSize(0, 200)).isNull());
  EXPECT_TRUE(FitPicture(picture, QSize(200, -1)).isNull());
}

}  // namespace

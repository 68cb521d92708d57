#pragma once
// A real full disk for the saving tests: a tmpfs of a few pages mounted on a
// fresh folder. Only root may mount one; elsewhere Mounted() is false and
// Reason() says why, for the test to skip with.

#include <QString>
#include <QTemporaryDir>

class TinyDisk {
 public:
  static constexpr qint64 kPage = 4096;  // tmpfs hands out whole pages

  explicit TinyDisk(qint64 bytes);
  ~TinyDisk();  // unmounts
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const QString& Reason() const { return reason_; }
  // The mounted folder, and a path in it.
  const QString& Root() const { return root_; }
  QString Path(const QString& name) const { return root_ + QLatin1Char('/') + name; }
  // Fills the disk with a file of its own until only `bytes`, rounded down
  // to whole pages, are free; false when it cannot.
  bool FillLeaving(qint64 bytes);
  qint64 FreeBytes() const;

 private:
  QTemporaryDir dir_;
  QString root_;
  bool mounted_ = false;
  QString reason_;
};

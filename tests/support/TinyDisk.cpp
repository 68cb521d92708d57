/*
 * Mounts a size-limited tmpfs inside a temporary directory and fills it down to a chosen
 * remainder, so that writes meet a real full disk; the constructor settles whether it is mounted,
 * and filling and unmounting both depend on that.
 */
#include "support/TinyDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <vector>

TinyDisk::TinyDisk(qint64 bytes) : root_(dir_.path() + QStringLiteral("/disk")) {
  if (::geteuid() != 0) {
    reason_ = QStringLiteral("a tmpfs can be mounted only by root");
    return;
  }
  if (!QDir().mkpath(root_)) {
    reason_ = QStringLiteral("cannot make ") + root_;
    return;
  }
  const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
  if (::mount("tmpfs", QFile::encodeName(root_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData()) != 0) {
    reason_ =
        QStringLiteral("mounting a tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
    return;
  }
  mounted_ = true;
}

TinyDisk::~TinyDisk() {
  // Runs before dir_ is destroyed, so the folder is unmounted before its removal; MNT_DETACH lets
  // that work even while a file in it is open.
  if (mounted_) ::umount2(QFile::encodeName(root_).constData(), MNT_DETACH);
}

qint64 TinyDisk::FreeBytes() const {
  struct statvfs info {};
  if (::statvfs(QFile::encodeName(root_).constData(), &info) != 0) return -1;
  return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

bool TinyDisk::FillLeaving(qint64 bytes) {
  if (!mounted_) return false;
  const QByteArray name = QFile::encodeName(Path(QStringLiteral("filler")));
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> page(static_cast<size_t>(kPage), 'f');
  while (::write(fd, page.data(), page.size()) > 0) {
  }
  const off_t full = ::lseek(fd, 0, SEEK_END);
  // With bytes 10000 this is 8192, so a filler of 65536 is cut to 57344; the free space is then
  // measured to confirm it.
  const qint64 free = bytes / kPage * kPage;
  const off_t size = full - static_cast<off_t>(free);
  const bool ok = size >= 0 && ::ftruncate(fd, size) == 0;
  ::close(fd);
  return ok && FreeBytes() == free;
}

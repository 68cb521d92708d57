#pragma once
// The strings of a card side, its text and its two full paths, each made from
// pieces in one go.
//
// By default they are parts of one block of memory: one allocation instead of
// three. That reaches into Qt's own array data (QTypedArrayData, its
// reference count), which Qt does not promise to keep, because the public API
// cannot make strings share an allocation, and with three allocations a side
// a 300-card load takes about 1.6 times as long (3.2 to 3.7 times its floor
// instead of 2.2 to 2.6: the allocator's work on 1800 strings). Only this
// file knows that data. Configured with -DZERROW_PUBLIC_QT_STRINGS=ON, the
// build uses the plain version on Qt's public API instead; CI builds and
// tests both.
//
// Each part is a string of its own, ended by a null as the data of every
// string is; one that is changed while another part still holds the block is
// copied first, as any shared string is.

#include <QString>
#include <QStringView>
#include <initializer_list>

#include "core/CharCopy.h"

#if defined(ZERROW_PUBLIC_QT_STRINGS)

class StringBlock {
 public:
  // Room for `characters` in `parts` parts: what the caller will ask for.
  StringBlock(qsizetype, int) {}
  StringBlock(const StringBlock&) = delete;
  StringBlock& operator=(const StringBlock&) = delete;

  // The next part, `pieces` one after the other.
  QString Part(std::initializer_list<QStringView> pieces) {
    qsizetype length = 0;
    for (QStringView piece : pieces) length += piece.size();
    QString part(length, Qt::Uninitialized);
    char16_t* end = reinterpret_cast<char16_t*>(part.data());
    for (QStringView piece : pieces) {
      CopyExact(piece.utf16(), piece.size(), end);
      end += piece.size();
    }
    return part;
  }
};

#else

#include <QArrayData>

class StringBlock {
 public:
  // Room for `characters`, meant to be given out in `parts` parts.
  StringBlock(qsizetype characters, int parts) : size_(characters) {
    // The block is new and this thread's alone, so the holds of all its parts
    // are counted with one plain store: an atomic count for each part took
    // longer than copying it. (The allocation has room for a null past its end.)
    auto [header, data] = QTypedArrayData<char16_t>::allocate(qMax<qsizetype>(characters, 1));
    Q_CHECK_PTR(data);
    header_ = header;
    data_ = data;
    holds_ = qMax(parts, 1);
    header_->ref_.storeRelaxed(holds_);
  }
  StringBlock(const StringBlock&) = delete;
  StringBlock& operator=(const StringBlock&) = delete;
  ~StringBlock() {
    // Holds never given out are let go; the block goes with its last part.
    if (holds_ > 0 && header_->ref_.fetchAndSubOrdered(holds_) == holds_)
      QTypedArrayData<char16_t>::deallocate(header_);
  }

  // The next part, `pieces` one after the other; beyond the room asked for,
  // a string allocated apart.
  QString Part(std::initializer_list<QStringView> pieces) {
    qsizetype length = 0;
    for (QStringView piece : pieces) length += piece.size();
    if (used_ + length > size_) return Apart(pieces);
    char16_t* const begin = data_ + used_;
    char16_t* end = begin;
    for (QStringView piece : pieces) {
      CopyExact(piece.utf16(), piece.size(), end);
      end += piece.size();
    }
    *end = u'\0';
    used_ += length + 1;
    if (holds_ > 0)
      --holds_;
    else
      header_->ref_.ref();
    return QString(QString::DataPointer(header_, begin, length));
  }

 private:
  static QString Apart(std::initializer_list<QStringView> pieces) {
    qsizetype length = 0;
    for (QStringView piece : pieces) length += piece.size();
    QString apart;
    apart.reserve(length);
    for (QStringView piece : pieces) apart.append(piece);
    return apart;
  }

  QTypedArrayData<char16_t>* header_ = nullptr;
  char16_t* data_ = nullptr;
  qsizetype size_ = 0;
  qsizetype used_ = 0;
  int holds_ = 0;  // counted for parts not yet given out
};

#endif

#pragma once
// Strings made as parts of one block of memory, for strings made together
// that mostly live together: a card side's text and its two full paths take
// one allocation instead of three, which had been a third of a stack's load.
// Each part is a string of its own, ended by a null as the data of every
// string is; one that is changed while another part still holds the block
// is copied first, as any shared string is.

#include <QArrayData>
#include <QString>
#include <QStringView>
#include <initializer_list>

#include "core/CharCopy.h"

class StringBlock {
 public:
  // Room for `characters`, meant to be given out in `parts` parts.
  StringBlock(qsizetype characters, int parts);
  StringBlock(const StringBlock&) = delete;
  StringBlock& operator=(const StringBlock&) = delete;
  ~StringBlock();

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
  static QString Apart(std::initializer_list<QStringView> pieces);

  QTypedArrayData<char16_t>* header_ = nullptr;
  char16_t* data_ = nullptr;
  qsizetype size_ = 0;
  qsizetype used_ = 0;
  int holds_ = 0;  // counted for parts not yet given out
};

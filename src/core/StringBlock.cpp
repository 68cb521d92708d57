#include "core/StringBlock.h"

StringBlock::StringBlock(qsizetype characters, int parts) : size_(characters) {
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

StringBlock::~StringBlock() {
  // Holds never given out are let go; the block goes with its last part.
  if (holds_ > 0 && header_->ref_.fetchAndSubOrdered(holds_) == holds_)
    QTypedArrayData<char16_t>::deallocate(header_);
}

QString StringBlock::Apart(std::initializer_list<QStringView> pieces) {
  qsizetype length = 0;
  for (QStringView piece : pieces) length += piece.size();
  QString apart;
  apart.reserve(length);
  for (QStringView piece : pieces) apart.append(piece);
  return apart;
}

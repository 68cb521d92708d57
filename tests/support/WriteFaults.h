#pragma once
// Where a writer's disk gives out, for a file of `size` bytes: at its first
// byte, in its middle, at its last byte, and when it is synced.

#include <cerrno>
#include <vector>

#include "platform/AtomicFile.h"

struct WriteFault {
  const char* where;
  AtomicFile::Fault fault;
};

inline std::vector<WriteFault> DiskFullFaults(qint64 size) {
  return {{"first byte", {0, false, ENOSPC}},
          {"middle", {size / 2, false, ENOSPC}},
          {"last byte", {size - 1, false, ENOSPC}},
          {"sync", {-1, true, ENOSPC}}};
}

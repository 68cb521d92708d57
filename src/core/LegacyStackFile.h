#pragma once
// Legacy stack files (.ZRS): a "[Trevanix]" header line, then Qn= and An= lines.
// Read only; such a stack is saved as .ZRC.

#include "core/StackFile.h"

StackFileContents ReadLegacyStackFile(const QString& directory, const QString& fileName,
                                      int readMode);

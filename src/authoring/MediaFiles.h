#pragma once
// A card's sound and picture files without widgets: which names a stack file
// can hold, and the copying at a save of files named from another directory,
// since the file keeps only bare names and looks for them beside the stack.

#include <QString>
#include <functional>
#include <vector>

#include "core/StackRecord.h"

namespace authoring {

enum class MediaKind { Sound, Picture };

// A stack file holds a sound ending in ".wav" and a picture ending in ".bmp",
// ".jpg" or ".gif" (any case), its file name without a blank (a folder before
// it may hold one); an empty name is no file at all and fits too.
bool NameHoldsBlank(const QString& name);
bool MediaNameFits(MediaKind kind, const QString& name);
// The refusal of a name that does not fit: the blank, or the extensions allowed.
QString MediaNameRefusal(MediaKind kind, const QString& name);

struct MediaCopy {
  MediaKind kind = MediaKind::Sound;
  QString from;  // the file a card names
  QString to;    // the same bare name beside the stack
};

// The files cards 1..CardCount of `stack` name in a directory other than
// `directory` (the stack's, with or without its trailing '/'), each once, in
// card order. Bare names are beside the stack already; a file that is not
// there is left out, as there is nothing to copy.
std::vector<MediaCopy> MediaToCopy(const StackRecord& stack, const QString& directory);

enum class CopyTarget { Free, SameFile, OtherFile };
// Whether `copy.to` is free, holds the same bytes as `copy.from`, or another file.
CopyTarget CheckCopyTarget(const MediaCopy& copy);

// Copies the file, replacing what is at `copy.to`; on any failure the target
// stays as it was. 0 or the file error code.
qint16 CopyMediaFile(const MediaCopy& copy);

// Every reference of the stack's cards to `copy.from` now names `copy.to`.
void PointCardsAtCopy(StackRecord& stack, const MediaCopy& copy);

// What the window asks and tells while copying.
struct CopyDialogue {
  // A different file of the same name is beside the stack: replace it?
  std::function<bool(const MediaCopy&)> replace;
  // The copy failed with a file error.
  std::function<void(const MediaCopy&, qint16)> failed;
};

struct CopyTally {
  int pictures = 0;
  int sounds = 0;
};

// After the stack was saved into `directory`: copies each file of
// MediaToCopy beside it and points the cards at the copies. A file already
// there with the same bytes is used as it is; a declined replacement or a
// failed copy leaves the cards' names as they were.
CopyTally CopyMediaBesideStack(StackRecord& stack, const QString& directory,
                               const CopyDialogue& dialogue);

// "2 pictures and 1 sound were copied beside the stack"; empty when nothing was copied.
QString CopyReport(const CopyTally& tally);

}  // namespace authoring

#pragma once
// Pictures the study window draws for itself.

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>

// A loudspeaker with two sound waves, for the sound buttons: in the palette's
// text colour, and for a disabled button faint and without its waves, so that
// a side without a sound is told apart at a glance.
QIcon SoundPicture(const QPalette& palette);

// A green tick for a right answer, a red cross for a wrong one, `size` pixels square.
QPixmap MarkPicture(bool right, int size);

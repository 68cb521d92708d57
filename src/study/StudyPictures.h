#pragma once
// Pictures the study window draws for itself.

#include <QColor>
#include <QIcon>
#include <QPixmap>

// A loudspeaker with two sound waves, for the sound buttons.
QIcon SoundPicture(const QColor& colour);

// A green tick for a right answer, a red cross for a wrong one, `size` pixels square.
QPixmap MarkPicture(bool right, int size);

#pragma once
// The pictures of message boxes, drawn for the screen's pixels: the style's
// own are a 32-pixel image wherever no icon theme has them, blurred at 48
// pixels and more so at 200 %.

#include <QPixmap>

#include "core/Prompt.h"

// `icon` drawn `size` pixels wide and high for a screen of `ratio` device
// pixels to one; a null pixmap for MsgIcon::None.
QPixmap MessageIconPicture(MsgIcon icon, int size, qreal ratio);

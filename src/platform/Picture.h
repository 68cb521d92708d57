#pragma once
// Card pictures (.bmp, .jpg, .gif) are read by their content, whatever the
// extension says. A file that is missing or does not decode gives a null image.

#include <QImage>
#include <QSize>
#include <QString>

QImage LoadPicture(const QString& path);
// Scaled to fit inside `box`, keeping the aspect ratio; never scaled up beyond
// the box, a smaller picture keeps its size. Null in, null out.
QImage FitPicture(const QImage& picture, const QSize& box);

#pragma once
// What a window shows at the screen's scale (200 % among them): on the
// screen, nothing cut off, pictures drawn at the screen's pixels.

#include <QString>
#include <QStringList>

class QWidget;

// The window (with its frame) leaves the screen's available area.
QString OffTheScreen(const QWidget& window);

// Controls on show that reach outside the control holding them, and
// captions wider than their control.
QStringList CutOff(const QWidget& window);

// Pictures on show drawn with fewer pixels than the screen has for them.
QStringList BlurryPictures(const QWidget& window);

// With ZERROW_SCREENSHOTS naming a folder, the window as drawn goes to
// <folder>/<name>.png (spaces made '-'), for a person to look at.
void SaveScreenshot(QWidget& window, const QString& name);

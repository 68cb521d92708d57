#pragma once
// A whole file written to a temporary file beside it and renamed over the
// old one only when every byte is on disk.

#include <QByteArray>
#include <QString>

// "" or the failure, naming the file.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

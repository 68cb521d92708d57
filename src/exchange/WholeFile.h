#pragma once
// A converted file or a copied sound or picture, written whole or not at
// all, as the program writes its stacks.

#include <QByteArray>
#include <QString>

// "" or the failure, naming the file.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

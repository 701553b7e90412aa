#pragma once
// Tests never write in the user's home: HOME and the XDG folders point into a temporary folder
// that goes when the tests end.
#include <QTemporaryDir>

// Points HOME and the XDG folders into the folder; false when it cannot.
bool 使用临时主目录(const QTemporaryDir& home);

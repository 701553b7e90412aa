/*
 * Pushes and pops Qt's override cursor stack, so nested objects balance.
 */
#include "platform/Cursor.h"

#include <QApplication>
#include <QCursor>

沙漏指针::沙漏指针(bool on) : on_(on)
{
    if (on_) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

沙漏指针::~沙漏指针()
{
    if (on_) QApplication::restoreOverrideCursor();
}

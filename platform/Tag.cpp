/*
 * Keeps a control's text in its Qt property "Tag"; unset, it reads as empty.
 */
#include "platform/Tag.h"

#include <QVariant>

QString tag(const QObject* w) { return w->property("Tag").toString(); }
void setTag(QObject* w, const QString& text) { w->setProperty("Tag", text); }

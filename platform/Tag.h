#pragma once
// The Tag text of a control: a free text the windows keep keys and modes in.
#include <QString>
#include <QWidget>

QString tag(const QObject* w);
void setTag(QObject* w, const QString& text);

#pragma once
// A measurement's database: a fresh file of the shipped schema opened as the shared connection,
// with the clock set and the login the windows need (工号 1001, department D01).
#include <QString>

void 打开新数据库(const QString& path);

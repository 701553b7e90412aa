#pragma once
// The cells of a garage's space map: one square cell per space number from 1 to the garage's
// capacity, row by row. A space belongs to the cell of the number its 车位编号 starts with.
#include <QString>

// The number a space number starts with, leading blanks skipped; 0 when it starts with none.
qint64 车位号数值(const QString& 车位编号);
// A cell's number as a new space takes it: three digits with leading zeros, more from 1000 on.
QString 车位号文本(qint64 n);

struct 车位图格局 {
    static constexpr int 格边长缇 = 600;

    int 列数 = 1;
    int 行数 = 1;

    // Columns as many whole cells as the width holds (at least one); rows enough for the
    // capacity (one when it is 0).
    static 车位图格局 按宽度(int 容量, int 宽度缇);
    int 格数() const { return 列数 * 行数; }
    // Whether space number n has a cell on the map.
    bool 有格(qint64 n) const { return n >= 1 && n <= 格数(); }
    // Index (row × columns + column), row and column of the cell of space number n.
    int 格序(qint64 n) const { return int(n - 1); }
    int 行(qint64 n) const { return int((n - 1) / 列数); }
    int 列(qint64 n) const { return int((n - 1) % 列数); }
};

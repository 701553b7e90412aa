#pragma once
// The list the benchmarks fill and export: registrations of parking spaces with codes, names,
// dates, amounts with and without thousands separators, empty cells and negative amounts.
#include <QString>

struct 列型 {
    const char* 标题;
    bool 金额;  // right-aligned in the grid, exported as a number
    int 宽;     // twips
};

// Column c's kind; the kinds repeat past the twelfth column.
const 列型& 列(int c);
// Column c's header; a repeated kind gets its round's number.
QString 列标题(int c);
// The text of row r (from 1), column c.
QString 格文本(int r, int c);

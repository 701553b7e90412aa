#pragma once
// Sizes in twips, as the windows give them, convert at 15 twips per pixel.
#include <cmath>

constexpr int 每像素缇数 = 15;
inline int 缇转像素(double twips) { return int(std::lround(twips / 每像素缇数)); }
constexpr double 像素转缇(double pixels) { return pixels * 每像素缇数; }

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window and control places are designed in 1/1440 inch; at 96 dpi fifteen of
// them make one pixel.
constexpr int twips(int units) { return units / 15; }

constexpr QPoint twipsPoint(int x, int y) { return {twips(x), twips(y)}; }
constexpr QSize twipsSize(int width, int height) { return {twips(width), twips(height)}; }
constexpr QRect twipsRect(int x, int y, int width, int height)
{
    return {twipsPoint(x, y), twipsSize(width, height)};
}

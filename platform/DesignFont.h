#pragma once

#include <QFont>

// The windows are designed in a sans-serif face at given point sizes.
inline QFont sansSerif(qreal pointSize)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

// The font of a window designed without a size of its own. A window sets its
// font itself, before it builds its controls: its places are fixed, and a
// desktop's larger application font would not fit them.
inline QFont designFont()
{
    return sansSerif(9);
}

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

#pragma once

#include <QString>
#include <QStringList>

// The controls of a screen as decoders and editors see them: by object name,
// an array element written "name(i)". Unknown names are ignored, so a table
// entry can never crash a screen.
class ControlSink {
public:
    virtual ~ControlSink() = default;

    virtual void setCaption(const QString& control, const QString& text) = 0;
    virtual QString caption(const QString& control) const = 0;
    // A bit lamp: RGB(0,250,0) for 1, black for 0.
    virtual void setLamp(const QString& control, bool on) = 0;
    // False while the lamp is black.
    virtual bool lampLit(const QString& control) const = 0;
};

// "name(i)": how the controls of an array are named.
inline QString element(const QString& array, int index)
{
    return array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// array(first) .. array(first + count - 1). Decoders name their controls
// once, when the step table is built: a screen polls without pause, and a
// reply should cost no more than its values.
inline QStringList elementNames(const QString& array, int first, int count)
{
    QStringList names;
    for (int k = 0; k < count; ++k)
        names << element(array, first + k);
    return names;
}

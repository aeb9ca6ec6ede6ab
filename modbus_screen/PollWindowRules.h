#pragma once

// How a poll window's boxes are read and corrected, what its address labels
// read and which of its cells show. Pure functions: the screen applies them.

#include <QString>
#include <QStringList>

#include <optional>

inline constexpr int CellsPerWindow = 60;
inline constexpr int CellsPerColumn = 30;
inline constexpr int FloatWindowLength = 30;
// The highest 1-based start a window reads from.
inline constexpr int HighestWindowStart = 65000;

// The entries of a window's function-code list, function codes 1 to 4.
inline const QStringList FunctionEntries = {
    QStringLiteral("01继电器"), QStringLiteral("02开关量输入"),
    QStringLiteral("03保持寄存器"), QStringLiteral("04输入寄存器"),
};

// An entry's function code: its second character as a number.
int functionCodeOf(const QString& entry);

// The numeric value of a box's text, as the corrections read it; 0 for a
// text that begins with no number.
double boxNumber(const QString& text);
// The same, rounded to the nearest integer (halves to even).
int roundedBoxNumber(const QString& text);

// A box after its correction: the value the window goes on with and the
// text the box must show, when the correction changed it.
struct Correction {
    int value;
    std::optional<QString> newText;
};
// 0 or above 65000 becomes "1"; a negative start stays.
Correction correctStart(const QString& text);
// 0 or above 60 becomes "60"; a negative length stays.
Correction correctLength(const QString& text);
// Above 30 becomes "30", the most registers a window shows as floats.
std::optional<QString> clampFloatLength(const QString& text);

// The caption of cell `cell`: the function code's address prefix ("0" coils,
// "1" inputs, "4" holding, "3" input registers), then start + cell in five
// digits.
QString addressCaption(int functionCode, int start, int cell);

// Which controls of a cell show. A value label of the float layout is wide
// enough for a float and reaches over the unused right column.
struct CellLayout {
    bool address = false;
    bool value = false;
    bool lamp = false;
    bool coil = false;
    bool wideValue = false;
};
// Lamps for coils and inputs (coil labels over them for coils), value
// labels for registers, on the first `length` cells.
CellLayout integerLayout(int cell, int length, int functionCode);
// One float per register pair on the even rows: `length` address labels and
// a value label on every even row that starts a whole pair.
CellLayout floatLayout(int cell, double length);

// The station box before a typed digit goes in: above 255 reads "255",
// below 1 "0"; otherwise unchanged.
std::optional<QString> correctStationBox(const QString& text);

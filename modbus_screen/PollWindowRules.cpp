/*
 * Turns the texts of a poll window's boxes into numbers and corrections, and works out from
 * function code, start and length what a cell shows. The corrections read their text through
 * boxNumber, so one that begins with no number counts as 0 in them. Nothing here keeps state
 * between calls.
 */
#include "PollWindowRules.h"

#include "core/Codecs.h"

#include <array>
#include <cmath>

namespace {

// Indexed by function code: slot 0 is a filler, and codes 3 and 4 take "4" and "3", so the order
// must stay.
const std::array<QString, 5> AddressPrefixes = {
    QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("3"),
};

}  // namespace

int functionCodeOf(const QString& entry)
{
    return entry.size() > 1 ? entry.mid(1, 1).toInt() : 0;
}

double boxNumber(const QString& text)
{
    // The boxes hold at most five characters, which cannot overflow.
    const auto number = LeadingNumber(text);
    return number ? *number : 0.0;
}

int roundedBoxNumber(const QString& text)
{
    const auto rounded = roundToInt32(boxNumber(text));
    return rounded ? *rounded : 0;
}

Correction correctStart(const QString& text)
{
    const int start = roundedBoxNumber(text);
    if (start == 0 || start > HighestWindowStart)
        return {1, QStringLiteral("1")};
    return {start, std::nullopt};
}

Correction correctLength(const QString& text)
{
    const int length = roundedBoxNumber(text);
    if (length == 0 || length > CellsPerWindow)
        return {CellsPerWindow, QString::number(CellsPerWindow)};
    return {length, std::nullopt};
}

std::optional<QString> clampFloatLength(const QString& text)
{
    if (boxNumber(text) > FloatWindowLength)
        return QString::number(FloatWindowLength);
    return std::nullopt;
}

QString addressCaption(int functionCode, int start, int cell)
{
    const QString prefix = functionCode >= 1 && functionCode <= 4 ? AddressPrefixes[functionCode] : QString();
    // Pads, then cuts to five digits: start 1 and cell 9 give "000010", cut to "00010". The
    // highest start, 65000, with cell 59 gives 65059, so no digit is lost.
    return prefix + (QStringLiteral("0000") + QString::number(start + cell)).right(5);
}

CellLayout integerLayout(int cell, int length, int functionCode)
{
    const bool inWindow = cell < length;
    CellLayout layout;
    layout.address = inWindow;
    layout.lamp = inWindow && (functionCode == 1 || functionCode == 2);
    layout.value = inWindow && (functionCode == 3 || functionCode == 4);
    layout.coil = inWindow && functionCode == 1;
    return layout;
}

CellLayout floatLayout(int cell, double length)
{
    // An odd length's last register has no partner to make a float with.
    const bool odd = static_cast<long long>(std::nearbyint(length)) % 2 != 0;
    // With length 7, cells 0 to 6 show an address but only 0, 2 and 4 a value, as cell 6 is not
    // below 6.
    const double pairedLength = odd ? length - 1 : length;
    CellLayout layout;
    layout.address = cell < length;
    layout.value = cell % 2 == 0 && cell < pairedLength;
    layout.wideValue = true;
    return layout;
}

std::optional<QString> correctStationBox(const QString& text)
{
    const double station = boxNumber(text);
    if (station > 255)
        return QStringLiteral("255");
    if (station < 1)
        return QStringLiteral("0");
    return std::nullopt;
}

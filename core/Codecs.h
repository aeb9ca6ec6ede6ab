#pragma once

#include "Failure.h"

#include <QString>

#include <cstdint>

// The number at the start of an operator's text. Blanks, tabs and line feeds
// are removed first, wherever they stand. "&H" and one to four hex digits give
// their 16-bit two's-complement value ("&HFFFF" is -1); five to eight digits
// read as 32 bits, more are an overflow. Otherwise an optional sign, digits
// with at most one ".", whatever the locale, and an optional exponent (E or D,
// either case, counted only with digits: "1E" is 1). No leading number gives 0
// ("12abc" is 12, "1.2.3" is 1.2, "-" is 0); a zero is always +0. A number
// beyond the range of a double is an overflow; one too small for it gives 0.
Expected<double> LeadingNumber(const QString& text);

// Round to nearest, halves to even; a result outside the type is an overflow.
Expected<std::int32_t> roundToInt32(double value);
Expected<std::uint8_t> roundToByte(double value);

// The number an operator typed for one register, rounded: decimal text, or
// hex digits read as after "&H" (up to four digits give their 16-bit two's
// complement, so "FFFF" is -1; eight beginning with FFFF give a negative
// number of the last four).
Expected<std::int32_t> typedRegisterNumber(const QString& text, bool hexDigits);

// That number as the register carries it: a negative number as its 16-bit
// two's complement. -65536 to 65535 fit; anything else is an overflow.
Expected<std::uint16_t> registerWord(std::int32_t number);

// A station box's text as every request and editor reads it: the leading
// number rounded to a byte (0 to 255), or the failure.
Expected<std::uint8_t> stationFromText(const QString& text);

// True when `text` begins with a number LeadingNumber reads (blanks removed
// first): digits, or "&H" and a hex digit. "", "ab", "-" and "." do not.
bool beginsWithNumber(const QString& text);

// The station a write carries, from a station box: as stationFromText, but a
// text that begins with no number is a type mismatch instead of station 0,
// the broadcast address that every controller on the line would obey.
Expected<std::uint8_t> writeStationFromText(const QString& text);

// Eight hex digits (most significant byte first) to the general text of the
// single they encode: 7 significant digits, "1.234568E+07" and "1E-05" style
// outside 1E-4 .. 1E7. A shorter text leaves the low bytes 0; characters after
// the eighth are ignored. Infinities read "INF" and "-INF", NaNs "NAN".
QString HexToSingleText(const QString& hexDigits);

// The leading number of `text` rounded to the nearest single, as exactly eight
// upper-case hex digits, most significant byte first; beyond the single range
// it becomes infinity of its sign.
Expected<QString> SingleTextToHex(const QString& text);

// A controller's serial-port configuration word (parity code in bits 12-15,
// baud code in bits 0-3) as "9600,EVEN,8,1"; "设置错误" for unknown codes.
QString SerialConfigText(std::int32_t word);

// Bytes that n bits fill, for n from 0 to 2040; any other n is an overflow.
Expected<std::uint8_t> BitCountToByteCount(std::int32_t bitCount);

// "A" gives "000AH"; one to four characters only, anything else the empty text.
QString FormatHex4(const QString& hexDigits);

// `value` limited to low .. high; should low exceed high, a value above high
// gives high and any other low.
std::int32_t ClampToRange(std::int32_t value, std::int32_t low, std::int32_t high);

std::uint8_t BoolToBit(std::int16_t value);

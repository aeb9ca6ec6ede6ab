#include "Codecs.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The bit patterns of the float codecs, and the rounding and overflow rules of
// SingleTextToHex, are those of IEEE-754 binary32.
static_assert(std::numeric_limits<float>::is_iec559);

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

int hexDigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

bool isDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The hex digits at the start of `text`. Up to four read as a 16-bit
// two's-complement number, as register values are typed; five to eight, which
// no caller passes, likewise as a 32-bit one, and more are an overflow.
Expected<double> hexNumber(QStringView text)
{
    std::uint32_t value = 0;
    int count = 0;
    for (const QChar c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        if (count == 8)
            return overflowFailure();
        value = value * 16 + static_cast<std::uint32_t>(digit);
        ++count;
    }
    if (count <= 4)
        return static_cast<double>(static_cast<std::int16_t>(value));
    return static_cast<double>(static_cast<std::int32_t>(value));
}

// A decimal number read from the start of a text, as the parts from_chars
// needs; what follows the number is ignored.
struct DecimalParts {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    int exponent = 0;
};

DecimalParts scanDecimal(QStringView text)
{
    // Far beyond any double; keeps a long run of exponent digits from wrapping.
    constexpr int ExponentLimit = 100000;

    DecimalParts parts;
    qsizetype i = 0;
    const auto at = [&](qsizetype index) { return index < text.size() ? text[index] : QChar(); };

    if (at(i) == u'+' || at(i) == u'-')
        parts.negative = text[i++] == u'-';
    while (isDecimalDigit(at(i)))
        parts.integerDigits += static_cast<char>(text[i++].unicode());
    if (at(i) == u'.') {
        ++i;
        while (isDecimalDigit(at(i)))
            parts.fractionDigits += static_cast<char>(text[i++].unicode());
    }
    if (parts.integerDigits.empty() && parts.fractionDigits.empty())
        return parts;

    // An exponent letter counts only with digits after it: "1E" and "1E+" are 1.
    const QChar letter = at(i).toUpper();
    if (letter != u'E' && letter != u'D')
        return parts;
    qsizetype j = i + 1;
    bool exponentNegative = false;
    if (at(j) == u'+' || at(j) == u'-')
        exponentNegative = text[j++] == u'-';
    if (!isDecimalDigit(at(j)))
        return parts;
    int exponent = 0;
    for (; isDecimalDigit(at(j)); ++j)
        exponent = std::min(exponent * 10 + (text[j].unicode() - u'0'), ExponentLimit);
    parts.exponent = exponentNegative ? -exponent : exponent;
    return parts;
}

// The power of ten of the first non-zero digit, or nothing when all are zero.
std::optional<int> leadingDigitPower(const DecimalParts& parts)
{
    const auto first = parts.integerDigits.find_first_not_of('0');
    if (first != std::string::npos)
        return static_cast<int>(parts.integerDigits.size() - first) - 1 + parts.exponent;
    const auto fraction = parts.fractionDigits.find_first_not_of('0');
    if (fraction != std::string::npos)
        return -static_cast<int>(fraction) - 1 + parts.exponent;
    return std::nullopt;
}

Expected<double> decimalNumber(QStringView text)
{
    // Every zero reads as +0, so that "-" or "-0" never sets the sign bit of a float.
    const DecimalParts parts = scanDecimal(text);
    const std::optional<int> power = leadingDigitPower(parts);
    if (!power)
        return 0.0;

    // from_chars always reads "." as the decimal point, whatever the locale.
    const std::string ascii = (parts.negative ? "-0" : "0") + parts.integerDigits + "." + parts.fractionDigits +
                              "e" + std::to_string(parts.exponent);
    double value = 0;
    const std::errc error = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value).ec;
    if (error == std::errc::result_out_of_range) {
        // Too large is a failure; too small is as near to zero as makes no difference.
        if (*power > 0)
            return overflowFailure();
        return 0.0;
    }
    return value;
}

template <class Integer>
Expected<Integer> roundToRange(double value)
{
    // nearbyint rounds halves to even in the default rounding mode, which
    // nothing in the program changes.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<Integer>::min() && rounded <= std::numeric_limits<Integer>::max()))
        return overflowFailure();
    return static_cast<Integer>(rounded);
}

// Seven significant digits, as the operator reads a single.
QString singleGeneralText(float single)
{
    if (std::isnan(single))
        return QStringLiteral("NAN");
    if (std::isinf(single))
        return single < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (single == 0)
        return QStringLiteral("0");

    // "d.dddddde±X": the rounding to seven digits also settles the exponent.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(static_cast<double>(single)), std::chars_format::scientific, 6);
    const std::string scientific(buffer.data(), written.ptr);
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, 6);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);

    QString text = single < 0 ? QStringLiteral("-") : QString();
    const QString significant = QString::fromLatin1(digits);
    if (exponent < -4 || exponent >= 7) {
        text += significant.left(1);
        if (significant.size() > 1)
            text += u'.' + significant.mid(1);
        text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        text += QString::number(std::abs(exponent)).rightJustified(2, u'0');
    } else if (exponent >= 0) {
        const int integerLength = exponent + 1;
        text += significant.left(integerLength).leftJustified(integerLength, u'0');
        if (significant.size() > integerLength)
            text += u'.' + significant.mid(integerLength);
    } else {
        text += QStringLiteral("0.") + QString(-exponent - 1, u'0') + significant;
    }
    return text;
}

}  // namespace

Expected<double> LeadingNumber(const QString& text)
{
    QString compact = text;
    compact.removeIf(isBlank);
    const QStringView view(compact);
    if (view.startsWith(u"&H"))
        return hexNumber(view.mid(2));
    return decimalNumber(view);
}

Expected<std::int32_t> roundToInt32(double value)
{
    return roundToRange<std::int32_t>(value);
}

Expected<std::uint8_t> roundToByte(double value)
{
    return roundToRange<std::uint8_t>(value);
}

Expected<std::uint8_t> stationFromText(const QString& text)
{
    const auto number = LeadingNumber(text);
    if (!number)
        return number.failure();
    return roundToByte(*number);
}

Expected<std::int32_t> typedRegisterNumber(const QString& text, bool hexDigits)
{
    const auto number = LeadingNumber(hexDigits ? QStringLiteral("&H") + text : text);
    if (!number)
        return number.failure();
    return roundToInt32(*number);
}

Expected<std::uint16_t> registerWord(std::int32_t number)
{
    const std::int32_t word = number < 0 ? number + 65536 : number;
    if (word < 0 || word > 0xFFFF)
        return overflowFailure();
    return static_cast<std::uint16_t>(word);
}

bool beginsWithNumber(const QString& text)
{
    QString compact = text;
    compact.removeIf(isBlank);
    const QStringView view(compact);
    if (view.startsWith(u"&H"))
        return view.size() > 2 && hexDigitValue(view[2]) >= 0;
    const DecimalParts parts = scanDecimal(view);
    return !parts.integerDigits.empty() || !parts.fractionDigits.empty();
}

Expected<std::uint8_t> writeStationFromText(const QString& text)
{
    if (!beginsWithNumber(text))
        return typeMismatchFailure();
    return stationFromText(text);
}

QString HexToSingleText(const QString& hexDigits)
{
    // Pair k, from the start of the text, is byte 3 - k; a shorter text leaves
    // the low bytes 0 and characters after the eighth have no byte.
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) {
        // Two hex digits at most: this never fails and never is negative.
        const auto byte = LeadingNumber(QStringLiteral("&H") + hexDigits.mid(2 * k, 2));
        bits |= static_cast<std::uint32_t>(*byte) << (8 * (3 - k));
    }
    return singleGeneralText(std::bit_cast<float>(bits));
}

Expected<QString> SingleTextToHex(const QString& text)
{
    const auto number = LeadingNumber(text);
    if (!number)
        return number.failure();
    // IEEE conversion: nearest single, halves to even, infinity beyond the range.
    const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(*number));
    return QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0')).toUpper();
}

QString SerialConfigText(std::int32_t word)
{
    static const std::array<QString, 11> baudTexts = {
        QStringLiteral("9600"),  QStringLiteral("300"),   QStringLiteral("600"),   QStringLiteral("1200"),
        QStringLiteral("2400"),  QStringLiteral("4800"),  QStringLiteral("9600"),  QStringLiteral("19200"),
        QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200"),
    };
    const QString settingError = QStringLiteral("设置错误");

    QString parityText;
    switch (word & ~0xFFF) {
    case 0x1000:
        parityText = QStringLiteral(",NONE,8,1");
        break;
    case 0x9000:
        parityText = QStringLiteral(",ODD,8,1");
        break;
    case 0xD000:
        parityText = QStringLiteral(",EVEN,8,1");
        break;
    default:
        return settingError;
    }
    const std::size_t baudCode = word & 0xF;
    if (baudCode >= baudTexts.size())
        return settingError;
    return baudTexts[baudCode] + parityText;
}

Expected<std::uint8_t> BitCountToByteCount(std::int32_t bitCount)
{
    if (bitCount < 0 || bitCount > 2040)
        return overflowFailure();
    return static_cast<std::uint8_t>(bitCount / 8 + (bitCount % 8 != 0 ? 1 : 0));
}

QString FormatHex4(const QString& hexDigits)
{
    if (hexDigits.isEmpty() || hexDigits.size() > 4)
        return {};
    return hexDigits.rightJustified(4, u'0') + u'H';
}

std::int32_t ClampToRange(std::int32_t value, std::int32_t low, std::int32_t high)
{
    // Three separate tests, the later overriding: with low > high, high wins.
    std::int32_t result = value;
    if (value < low)
        result = low;
    if (low <= value && value <= high)
        result = value;
    if (value > high)
        result = high;
    return result;
}

std::uint8_t BoolToBit(std::int16_t value)
{
    return value != 0 ? 1 : 0;
}

/*
 * Splits the operator's text at its commas and turns the four fields into QSerialPort values. The
 * field helpers give an empty result or 0 for what they refuse, and parseSerialSettings() merges
 * these into one failure that does not tell which field was wrong.
 */
#include "SerialSettings.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

Failure invalidSettings()
{
    return {FailureNumber::InvalidPropertyValue, QStringLiteral("无效的属性值")};
}

// toInt() by itself would let a sign or outer blanks through, as in "+9600" or " 8".
bool isPlainDigits(const QString& text)
{
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<QSerialPort::Parity> parityOf(const QString& letter)
{
    // The letters and the array below must keep the same order: "e" becomes "E", found at index 2,
    // which is EvenParity.
    static const QString letters = QStringLiteral("NOEMS");
    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    // The length is checked first because indexOf() finds an empty text at 0, and "NO" there as
    // well; both would pass as no parity.
    const qsizetype index = letter.size() == 1 ? letters.indexOf(letter.toUpper()) : -1;
    if (index < 0)
        return std::nullopt;
    return parities[index];
}

std::optional<QSerialPort::StopBits> stopBitsOf(const QString& text)
{
    if (text == u"1")
        return QSerialPort::OneStop;
    if (text == u"1.5")
        return QSerialPort::OneAndHalfStop;
    if (text == u"2")
        return QSerialPort::TwoStop;
    return std::nullopt;
}

}  // namespace

Expected<SerialSettings> parseSerialSettings(const QString& text)
{
    const QStringList fields = text.split(u',');
    if (fields.size() != 4)
        return invalidSettings();

    bool baudFits = false;
    const int baudRate = fields[0].toInt(&baudFits);
    const auto parity = parityOf(fields[1]);
    // Anything but a single digit becomes 0, which the range check below refuses. The digits 5 to
    // 8 equal the values of QSerialPort::DataBits, so the cast at the end needs no table.
    const int dataBits = isPlainDigits(fields[2]) && fields[2].size() == 1 ? fields[2].toInt() : 0;
    const auto stopBits = stopBitsOf(fields[3]);
    if (!isPlainDigits(fields[0]) || !baudFits || baudRate <= 0 || !parity || dataBits < 5
        || dataBits > 8 || !stopBits)
        return invalidSettings();

    return SerialSettings{baudRate, *parity, static_cast<QSerialPort::DataBits>(dataBits), *stopBits};
}

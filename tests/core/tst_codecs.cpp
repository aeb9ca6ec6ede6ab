/*
 * Pins down the conversions between typed text, numbers and hex digits with tables that set the
 * expected result beside each input. Where a conversion can fail, ok() is compared first, and then
 * either the value or the Overflow failure; the value column of a row that does not fit is not
 * compared. The tests share no data, but the locale is process-wide, so the one test that changes
 * it does so through a guard that puts it back.
 */
#include "core/Codecs.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <string>

namespace {

// Switches Qt's default locale and, where the system has one, the C library's
// to German (decimal comma) for the guard's lifetime.
class GermanLocale {
public:
    // The C locale's name is copied into a string at once, because a later setlocale() may
    // overwrite the text it returned.
    GermanLocale() : qtLocale_(QLocale()), cLocale_(std::setlocale(LC_ALL, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Systems spell the same locale differently. setlocale() returns null and changes nothing
        // for a name it does not have, so the first one accepted wins.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                cLibrarySwitched_ = true;
                break;
            }
        }
    }
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, cLocale_.c_str());
        QLocale::setDefault(qtLocale_);
    }
    bool cLibrarySwitched() const { return cLibrarySwitched_; }

private:
    QLocale qtLocale_;
    std::string cLocale_;
    bool cLibrarySwitched_ = false;
};

// A mismatch marks the running test as failed but returns from this helper alone.
void compareOverflow(const Failure& failure)
{
    QCOMPARE(failure.number, FailureNumber::Overflow);
}

}  // namespace

class TestCodecs : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void leadingNumberOverflows_data();
    void leadingNumberOverflows();
    void numbersIgnoreTheLocale();
    void rounding_data();
    void rounding();
    void stationFromText_data();
    void stationFromText();
    void hexToSingleText_data();
    void hexToSingleText();
    void singleTextToHex_data();
    void singleTextToHex();
    void singleTextToHexPassesOnOverflow();
    void serialConfigText_data();
    void serialConfigText();
    void bitCountToByteCount_data();
    void bitCountToByteCount();
    void formatHex4_data();
    void formatHex4();
    void clampToRange_data();
    void clampToRange();
    void boolToBit_data();
    void boolToBit();
};

// Blanks, tabs and line feeds are removed first, even between digits, then the longest start that
// forms a number is read: "  -12 ab" becomes "-12ab" and gives -12. A text that starts with no
// number gives 0 and is no failure.
void TestCodecs::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("second point ends the number") << "1.2.3" << 1.2;
    QTest::newRow("blanks, minus, digits, blank, letters") << "  -12 ab" << -12.0;
    QTest::newRow("blanks inside digits") << "1 2 3" << 123.0;
    QTest::newRow("tab and line feed removed") << "\t1\n5" << 15.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("minus point") << "-.5" << -0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("comma is no decimal point") << "1,5" << 1.0;
    // E and D, in either case, both introduce a power of ten: "2.5E+1x" is 2.5 times 10, and the x
    // ends it. A letter without digits after it is not part of the number, so "1E+" is 1.
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("lower-case exponent") << "1e3" << 1000.0;
    QTest::newRow("D exponent") << "1D3" << 1000.0;
    QTest::newRow("negative d exponent") << "1d-2" << 0.01;
    QTest::newRow("signed exponent and letters") << "2.5E+1x" << 25.0;
    QTest::newRow("exponent letter without digits") << "1E" << 1.0;
    QTest::newRow("exponent sign without digits") << "1E+" << 1.0;
    // A value too close to zero becomes 0 and succeeds; one too large fails, as the overflow table
    // shows.
    QTest::newRow("too small for a double") << "1E-400" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("only blanks") << "   " << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("plus minus") << "+-5" << 0.0;
    // Four hex digits are read as a signed 16-bit number: FFFF is 65535 - 65536 = -1, and 8000 is
    // -32768. With five digits the width is 32 bits, so 10000 is plain 65536, and FFFFFFFF is -1
    // again.
    QTest::newRow("hex FFFF is -1") << "&HFFFF" << -1.0;
    QTest::newRow("hex 7FFF") << "&H7FFF" << 32767.0;
    QTest::newRow("hex 8000 is negative") << "&H8000" << -32768.0;
    QTest::newRow("hex digits of either case") << "&HfF" << 255.0;
    QTest::newRow("hex stops at a non-hex character") << "&H1G2" << 1.0;
    QTest::newRow("hex with blanks") << "&H 1 F" << 31.0;
    QTest::newRow("hex without digits") << "&H" << 0.0;
    QTest::newRow("five hex digits read as 32 bits") << "&H10000" << 65536.0;
    QTest::newRow("eight hex digits read as 32 bits") << "&HFFFFFFFF" << -1.0;
}

void TestCodecs::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);

    const auto result = LeadingNumber(text);
    QVERIFY(result.ok());
    QCOMPARE(*result, number);
}

// A double ends near 1.8E308, which 400 nines exceed without any exponent. The exponent
// 99999999999 does not even fit a 32-bit integer and must still be reported as an overflow. Nine
// hex digits are more than 32 bits hold.
void TestCodecs::leadingNumberOverflows_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("large exponent") << "1E309";
    QTest::newRow("negative") << "-1D400";
    QTest::newRow("many digits") << QString(400, u'9');
    QTest::newRow("huge exponent") << "1E99999999999";
    QTest::newRow("nine hex digits") << "&H100000000";
}

void TestCodecs::leadingNumberOverflows()
{
    QFETCH(QString, text);

    const auto result = LeadingNumber(text);
    QVERIFY(!result.ok());
    compareOverflow(result.failure());
}

void TestCodecs::numbersIgnoreTheLocale()
{
    // The guard needs a name: an unnamed temporary would restore the locale before the comparisons
    // run.
    const GermanLocale german;
    if (!german.cLibrarySwitched())
        qInfo("No German C library locale here; only Qt's default locale is German.");

    // Under a decimal comma, code that follows the locale would stop reading at the point and give
    // 1, or write "1,5".
    QCOMPARE(*LeadingNumber("1.5"), 1.5);
    QCOMPARE(HexToSingleText("3FC00000"), QStringLiteral("1.5"));
    QCOMPARE(*SingleTextToHex("1.5"), QStringLiteral("3FC00000"));
}

// Halves go to the even neighbour, and the range is judged after rounding. So -0.5 becomes 0 and
// fits a byte, while -0.6 becomes -1 and does not; 255.4 fits as 255, while 255.5 becomes 256 and
// fails.
void TestCodecs::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fitsInt32");
    QTest::addColumn<int>("int32");
    QTest::addColumn<bool>("fitsByte");
    QTest::addColumn<int>("byte");

    QTest::newRow("2.5 to even 2") << 2.5 << true << 2 << true << 2;
    QTest::newRow("3.5 to even 4") << 3.5 << true << 4 << true << 4;
    QTest::newRow("0.5 to even 0") << 0.5 << true << 0 << true << 0;
    QTest::newRow("2.4999 down") << 2.4999 << true << 2 << true << 2;
    QTest::newRow("2.5001 up") << 2.5001 << true << 3 << true << 3;
    QTest::newRow("-0.5 to 0") << -0.5 << true << 0 << true << 0;
    QTest::newRow("-0.6 to -1") << -0.6 << true << -1 << false << 0;
    QTest::newRow("-2.5 to even -2") << -2.5 << true << -2 << false << 0;
    QTest::newRow("254.5 to even 254") << 254.5 << true << 254 << true << 254;
    QTest::newRow("255.4 to 255") << 255.4 << true << 255 << true << 255;
    QTest::newRow("255.5 to 256") << 255.5 << true << 256 << false << 0;
    QTest::newRow("largest 32-bit") << 2147483647.4 << true << 2147483647 << false << 0;
    // The half goes up to 2147483648, one more than a 32-bit integer holds, while the .4 of the
    // row above is rounded away.
    QTest::newRow("2147483647.5 to even 2^31") << 2147483647.5 << false << 0 << false << 0;
    // The half goes to the even -2147483648, which is just the smallest 32-bit value. The literal
    // is a long long because 2147483648 without its sign does not fit an int.
    QTest::newRow("-2147483648.5 to even -2^31") << -2147483648.5 << true << int(-2147483648LL) << false << 0;
    QTest::newRow("below 32-bit") << -2147483649.0 << false << 0 << false << 0;
}

void TestCodecs::rounding()
{
    QFETCH(double, value);
    QFETCH(bool, fitsInt32);
    QFETCH(int, int32);
    QFETCH(bool, fitsByte);
    QFETCH(int, byte);

    const auto asInt32 = roundToInt32(value);
    QCOMPARE(asInt32.ok(), fitsInt32);
    if (fitsInt32)
        QCOMPARE(*asInt32, int32);
    else
        compareOverflow(asInt32.failure());

    const auto asByte = roundToByte(value);
    QCOMPARE(asByte.ok(), fitsByte);
    // The byte is widened because QCOMPARE wants both sides of one type.
    if (fitsByte)
        QCOMPARE(int(*asByte), byte);
    else
        compareOverflow(asByte.failure());
}

// A station is read like any leading number and then rounded to a byte: " 2 5 5" is 255, and "6.5"
// goes to the even 6. "1E400" already fails while being read, "256" while being rounded, and both
// report Overflow.
void TestCodecs::stationFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("station");

    QTest::newRow("plain") << "7" << true << 7;
    QTest::newRow("blanks inside") << " 2 5 5" << true << 255;
    QTest::newRow("half to even") << "6.5" << true << 6;
    QTest::newRow("no number is 0") << "abc" << true << 0;
    QTest::newRow("hex") << "&H10" << true << 16;
    QTest::newRow("256 too large") << "256" << false << 0;
    QTest::newRow("negative") << "-1" << false << 0;
    QTest::newRow("beyond a double") << "1E400" << false << 0;
}

void TestCodecs::stationFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(int, station);

    // The leading colons are needed: without them the name would find this test method instead of
    // the function it tests.
    const auto result = ::stationFromText(text);
    QCOMPARE(result.ok(), fits);
    if (fits)
        QCOMPARE(int(*result), station);
    else
        compareOverflow(result.failure());
}

// The digits are the four bytes of a single, highest first. 41200000 has exponent 130 - 127 = 3
// and fraction 1.25, hence 1.25 * 8 = 10.
void TestCodecs::hexToSingleText_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("text");

    QTest::newRow("10") << "41200000" << "10";
    QTest::newRow("short text leaves low bytes 0") << "4120" << "10";
    // The pairs are 41, 02 and the lone 0, with the missing last byte 0: 41020000 is 1.015625 * 8
    // = 8.125.
    QTest::newRow("odd length, last pair one digit") << "41020" << "8.125";
    QTest::newRow("-1") << "BF800000" << "-1";
    QTest::newRow("negative zero") << "80000000" << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("nearest to 0.1") << "3DCCCCCD" << "0.1";
    QTest::newRow("nearest to -0.1") << "bdcccccd" << "-0.1";
    QTest::newRow("nearest to 1.23") << "3F9D70A4" << "1.23";
    QTest::newRow("nearest to -123.456") << "C2F6E979" << "-123.456";
    QTest::newRow("1000") << "447A0000" << "1000";
    QTest::newRow("1234567 plain") << "4996B438" << "1234567";
    // Seven significant digits are the limit of the plain form: 9999999 still fits, while the next
    // single, ten million, turns scientific.
    QTest::newRow("9999999 plain") << "4B18967F" << "9999999";
    QTest::newRow("1E+07 scientific") << "4B189680" << "1E+07";
    QTest::newRow("12345678 rounded") << "4B3C614E" << "1.234568E+07";
    QTest::newRow("0.001") << "3A83126F" << "0.001";
    // This single lies slightly below 0.0001. It is plain because the form is chosen after
    // rounding to seven digits; chosen before, it would come out scientific.
    QTest::newRow("nearest to 0.0001 rounds to plain") << "38D1B717" << "0.0001";
    QTest::newRow("nearest to 0.00001") << "3727C5AC" << "1E-05";
    QTest::newRow("two-digit negative exponent") << "04200000" << "1.880791E-36";
    QTest::newRow("smallest normal") << "00800000" << "1.175494E-38";
    QTest::newRow("smallest subnormal") << "00000001" << "1.401298E-45";
    QTest::newRow("largest") << "7F7FFFFF" << "3.402823E+38";
    // The pair ZZ counts as 00, which leaves 3F000000, or 0.5. In the next row Z1 counts as 00
    // too, although its second character is a digit, which leaves 3F800000, or 1.
    QTest::newRow("non-hex pair reads its leading digit") << "3FZZ0000" << "0.5";
    QTest::newRow("pair without a leading hex digit is 0") << "3F80Z100" << "1";
    QTest::newRow("characters after the eighth ignored") << "41200000FF" << "10";
    QTest::newRow("infinity") << "7F800000" << "INF";
    QTest::newRow("negative infinity") << "FF800000" << "-INF";
    QTest::newRow("NaN") << "7FC00000" << "NAN";
}

void TestCodecs::hexToSingleText()
{
    QFETCH(QString, hex);
    QFETCH(QString, text);

    QCOMPARE(HexToSingleText(hex), text);
}

// The text is read as a double first and then brought to the nearest single, so the rows test both
// steps.
void TestCodecs::singleTextToHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");

    QTest::newRow("10") << "10" << "41200000";
    QTest::newRow("blanks removed") << " 1 0" << "41200000";
    QTest::newRow("-1") << "-1" << "BF800000";
    QTest::newRow("0.1 to nearest") << "0.1" << "3DCCCCCD";
    QTest::newRow("leading zero digits") << "0.5" << "3F000000";
    QTest::newRow("-123.456") << "-123.456" << "C2F6E979";
    QTest::newRow("no number") << "abc" << "00000000";
    QTest::newRow("lone minus") << "-" << "00000000";
    // The sign of a zero is dropped; kept, it would give 80000000.
    QTest::newRow("minus zero is zero") << "-0" << "00000000";
    // This is 1 + 2^-24, exactly midway between 3F800000 and 3F800001, and the tie goes to the
    // even last bit. The next row, 1 + 3 * 2^-24, lies midway between 3F800001 and 3F800002 and
    // goes up for the same reason.
    QTest::newRow("half way rounds to even below") << "1.000000059604644775390625" << "3F800000";
    QTest::newRow("half way rounds to even above") << "1.000000178813934326171875" << "3F800002";
    QTest::newRow("just above the largest rounds to it") << "3.4028235E38" << "7F7FFFFF";
    // Too large for a single but not for a double, so the result is infinity and no failure.
    QTest::newRow("beyond the single range") << "1E39" << "7F800000";
    QTest::newRow("beyond the single range, negative") << "-1E39" << "FF800000";
    // The smallest single is about 1.4E-45. 1E-45 is more than half of it and rounds up to it,
    // while 1E-46 is less and becomes 0.
    QTest::newRow("subnormal") << "1E-45" << "00000001";
    QTest::newRow("too small") << "1E-46" << "00000000";
}

void TestCodecs::singleTextToHex()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);

    const auto result = SingleTextToHex(text);
    QVERIFY(result.ok());
    QCOMPARE(*result, hex);
}

// 1E400 is beyond a double as well, so reading the number fails and there is nothing to convert.
void TestCodecs::singleTextToHexPassesOnOverflow()
{
    const auto result = SingleTextToHex("1E400");
    QVERIFY(!result.ok());
    compareOverflow(result.failure());
}

// The low four bits select the baud rate and the bits from 12 upwards the parity: 1 is none, 9 odd
// and D even. 0xD007 is therefore even parity with baud code 7, which is 19200.
void TestCodecs::serialConfigText_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("text");

    QTest::newRow("none 9600") << 0x1006 << "9600,NONE,8,1";
    QTest::newRow("even 19200") << 0xD007 << "19200,EVEN,8,1";
    QTest::newRow("odd 300") << 0x9001 << "300,ODD,8,1";
    QTest::newRow("none 115200") << 0x100A << "115200,NONE,8,1";
    // Baud code 0 gives the same rate as code 6, while a word of 0 is an error because its parity
    // code is 0.
    QTest::newRow("baud code 0 is 9600") << 0xD000 << "9600,EVEN,8,1";
    QTest::newRow("bits 4-11 ignored") << 0x1F06 << "9600,NONE,8,1";
    QTest::newRow("zero") << 0 << "设置错误";
    QTest::newRow("baud code 11") << 0x900B << "设置错误";
    QTest::newRow("unknown parity code") << 0x5006 << "设置错误";
    // The parity code is not cut to four bits: here it is 0x11, which is unknown, and not 1.
    QTest::newRow("bits above 15 count") << 0x11006 << "设置错误";
    QTest::newRow("negative") << -1 << "设置错误";
}

void TestCodecs::serialConfigText()
{
    QFETCH(int, word);
    QFETCH(QString, text);

    QCOMPARE(SerialConfigText(word), text);
}

// Eight bits make a byte and a started one counts in full: 60 bits give (60 + 7) / 8 = 8. The
// count must itself fit a byte, so 2040 bits with 255 is the last to pass, and 2041 would need
// 256.
void TestCodecs::bitCountToByteCount_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("bytes");

    QTest::newRow("0") << 0 << true << 0;
    QTest::newRow("1") << 1 << true << 1;
    QTest::newRow("8") << 8 << true << 1;
    QTest::newRow("9") << 9 << true << 2;
    QTest::newRow("60") << 60 << true << 8;
    QTest::newRow("2040") << 2040 << true << 255;
    QTest::newRow("2041") << 2041 << false << 0;
    QTest::newRow("-1") << -1 << false << 0;
}

void TestCodecs::bitCountToByteCount()
{
    QFETCH(int, bits);
    QFETCH(bool, fits);
    QFETCH(int, bytes);

    const auto result = BitCountToByteCount(bits);
    QCOMPARE(result.ok(), fits);
    if (fits)
        QCOMPARE(int(*result), bytes);
    else
        compareOverflow(result.failure());
}

// One to four digits are padded with zeros to four and get an H. An empty text and one of five
// digits both give an empty text, not a failure.
void TestCodecs::formatHex4_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("text");

    QTest::newRow("one") << "A" << "000AH";
    QTest::newRow("two") << "FF" << "00FFH";
    QTest::newRow("three") << "ABC" << "0ABCH";
    QTest::newRow("four") << "FFFF" << "FFFFH";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("five") << "12345" << "";
}

void TestCodecs::formatHex4()
{
    QFETCH(QString, digits);
    QFETCH(QString, text);

    QCOMPARE(FormatHex4(digits), text);
}

void TestCodecs::clampToRange_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("clamped");

    QTest::newRow("below") << 0 << 1 << 60 << 1;
    QTest::newRow("low bound") << 1 << 1 << 60 << 1;
    QTest::newRow("inside") << 30 << 1 << 60 << 30;
    QTest::newRow("high bound") << 60 << 1 << 60 << 60;
    QTest::newRow("above") << 61 << 1 << 60 << 60;
    // With the bounds crossed, 7 is both below the low bound 10 and above the high bound 5, and
    // the high one wins. 3 is merely below and becomes 10; 12 is merely above and becomes 5.
    QTest::newRow("crossed bounds, between") << 7 << 10 << 5 << 5;
    QTest::newRow("crossed bounds, below both") << 3 << 10 << 5 << 10;
    QTest::newRow("crossed bounds, above both") << 12 << 10 << 5 << 5;
}

void TestCodecs::clampToRange()
{
    QFETCH(int, value);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, clamped);

    QCOMPARE(ClampToRange(value, low, high), clamped);
}

// A true flag is -1 here, so the result cannot be the value's own number: whatever is not 0 must
// come out as 1.
void TestCodecs::boolToBit_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("bit");

    QTest::newRow("true") << -1 << 1;
    QTest::newRow("false") << 0 << 0;
    QTest::newRow("any other non-zero") << 2 << 1;
}

void TestCodecs::boolToBit()
{
    QFETCH(int, value);
    QFETCH(int, bit);

    QCOMPARE(int(BoolToBit(static_cast<std::int16_t>(value))), bit);
}

// The codecs need no window system, so the test runs on a QCoreApplication.
QTEST_GUILESS_MAIN(TestCodecs)
#include "tst_codecs.moc"

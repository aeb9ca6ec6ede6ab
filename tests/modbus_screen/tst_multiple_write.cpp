/*
 * Checks the rules for writing a block of coils or registers with one request: whether a start and
 * count fit a window, which cells a preset touches, and the exact bytes of the request in RTU and
 * TCP form. Most tests are table driven: a slot ending in _data fills the rows, and the slot of
 * the same name runs once per row and fetches the columns by name. Frames are compared as hex
 * text, so a failure shows the bytes that differ. The tests build their own input and keep nothing
 * in the class, so they do not depend on their order.
 */
#include "modbus_screen/dialogs/MultipleWrite.h"

#include "tests/dialogs/DialogHarness.h"

#include <QTest>

// A column type has to be known to Qt's meta-type system before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(BlockCheck)

// The plain rules of the generic screen's multiple writes.
class MultipleWriteTest : public QObject {
    Q_OBJECT

private:
    // Unwraps a request that must exist. QVERIFY cannot serve here: on failure it leaves with a
    // plain return, which a function returning a value does not allow. So the failure's
    // description is thrown instead.
    static Bytes requestOf(const Expected<Bytes>& request)
    {
        if (!request)
            throw std::runtime_error(("no request: " + request.failure().description).toStdString());
        return request.value();
    }

    // Coil numbers count from 1 and must lie in 1 to count, because the index is not checked.
    // coilsOn(10, {1, 3, 10}) sets elements 0, 2 and 9.
    static std::vector<bool> coilsOn(int count, std::initializer_list<int> onCoils)
    {
        std::vector<bool> states(count, false);
        for (const int coil : onCoils)
            states[coil - 1] = true;
        return states;
    }

private slots:
    // A window covers windowStart to windowStart + windowLength - 1, so 100 with length 10 ends at
    // 109. A block from 105 with 5 cells ends exactly there and fits; a sixth cell would be 110. A
    // start outside the window is an address error, while a good start with too many cells is a
    // count error.
    void blockCheck_data()
    {
        QTest::addColumn<double>("windowStart");
        QTest::addColumn<double>("windowLength");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("count");
        QTest::addColumn<BlockCheck>("check");

        QTest::newRow("whole window of 60") << 1.0 << 60.0 << 1.0 << 60.0 << BlockCheck::Fits;
        QTest::newRow("last cell alone") << 1.0 << 60.0 << 60.0 << 1.0 << BlockCheck::Fits;
        QTest::newRow("one past the last cell") << 1.0 << 60.0 << 60.0 << 2.0 << BlockCheck::CountOutside;
        QTest::newRow("start past the window") << 1.0 << 60.0 << 61.0 << 1.0 << BlockCheck::AddressOutside;
        QTest::newRow("start before the window") << 100.0 << 10.0 << 99.0 << 1.0 << BlockCheck::AddressOutside;
        QTest::newRow("start just past a window of 10") << 100.0 << 10.0 << 110.0 << 1.0
                                                         << BlockCheck::AddressOutside;
        QTest::newRow("inside a window of 10") << 100.0 << 10.0 << 105.0 << 5.0 << BlockCheck::Fits;
        QTest::newRow("one too many in a window of 10") << 100.0 << 10.0 << 105.0 << 6.0
                                                         << BlockCheck::CountOutside;
        // A block needs at least one cell, so a count of 0 is refused even where the start is
        // good.
        QTest::newRow("count 0") << 1.0 << 60.0 << 1.0 << 0.0 << BlockCheck::CountOutside;
        QTest::newRow("empty start reads 0") << 1.0 << 60.0 << 0.0 << 1.0 << BlockCheck::AddressOutside;
        // When both values are wrong the address is reported, which fixes the order of the two
        // checks.
        QTest::newRow("both wrong: the address counts") << 1.0 << 60.0 << 0.0 << 0.0
                                                         << BlockCheck::AddressOutside;
    }

    void blockCheck()
    {
        QFETCH(double, windowStart);
        QFETCH(double, windowLength);
        QFETCH(double, first);
        QFETCH(double, count);
        QFETCH(BlockCheck, check);

        QCOMPARE(checkWriteBlock({windowStart, windowLength}, {first, count}), check);
    }

    // The messages are compared whole, so any change of wording fails here. A block that fits has
    // an empty message.
    void blockCheckMessages()
    {
        QCOMPARE(blockCheckMessage(BlockCheck::AddressOutside), QStringLiteral("寄存器地址输入错误，请重新输入"));
        QCOMPARE(blockCheckMessage(BlockCheck::CountOutside), QStringLiteral("寄存器个数输入错误，请重新输入"));
        QCOMPARE(blockCheckMessage(BlockCheck::Fits), QString());
    }

    // A cell index counts from 0 and is first - windowStart: 105 in a window from 100 gives 5, and
    // three cells give 5, 6, 7. Only 0 to 59 exist.
    void presetCells_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("windowStart");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("cells");  // empty: no preset

        QList<int> all;
        for (int i = 0; i < 60; ++i)
            all << i;
        QTest::newRow("whole window") << 1 << 1 << 60 << all;
        QTest::newRow("inside a window from 100") << 105 << 100 << 3 << QList<int>{5, 6, 7};
        QTest::newRow("61 rows") << 1 << 1 << 61 << QList<int>{};
        // The cells would be 59 and 60. One index beyond 59 fails the whole preset; the part that
        // would fit is not returned.
        QTest::newRow("past the 60th cell") << 60 << 1 << 2 << QList<int>{};
        // 99 - 100 gives -1, so the lower bound is checked as well.
        QTest::newRow("before the first cell") << 99 << 100 << 1 << QList<int>{};
        QTest::newRow("far beyond") << 65059 << 1 << 1 << QList<int>{};
    }

    void presetCells()
    {
        QFETCH(int, first);
        QFETCH(int, windowStart);
        QFETCH(int, count);
        QFETCH(QList<int>, cells);

        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it.
        const Expected<std::vector<int>> found = ::presetCells(first, windowStart, count);
        if (cells.isEmpty()) {
            QVERIFY(!found);
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            QCOMPARE(found.failure(), (Failure{9, QStringLiteral("下标越界")}));
        } else {
            QVERIFY(found);
            QCOMPARE(QList<int>(found.value().begin(), found.value().end()), cells);
        }
    }

    // Row numbers are padded with zeros to five digits. A hex cell text loses its trailing H,
    // while a decimal text keeps its sign and digits as they are.
    void rowTexts()
    {
        QCOMPARE(rowNumberText(1), QStringLiteral("00001"));
        QCOMPARE(rowNumberText(65059), QStringLiteral("65059"));
        QCOMPARE(registerPresetText(QStringLiteral("00FFH"), true), QStringLiteral("00FF"));
        QCOMPARE(registerPresetText(QStringLiteral("-32768"), false), QStringLiteral("-32768"));
        QCOMPARE(registerPresetText(QStringLiteral("65535"), false), QStringLiteral("65535"));
    }

    // The address on the wire is one less than the first coil, so coil 100 goes out as 00 63.
    // Coils fill bytes from bit 0 upwards: 1 and 3 give 05, and coil 10 is bit 1 of the second
    // byte, 02. The RTU frame ends in a CRC; the TCP frame has none and starts with a six-byte
    // header whose last two bytes count what follows, here 9.
    void coilRequests_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<int>("first");
        QTest::addColumn<std::vector<bool>>("states");
        QTest::addColumn<QString>("frame");

        addRtuAndTcpRows("ten coils, 1, 3 and 10 on", "01 0F 00 00 00 0A 02 05 02 67 A9",
                         "00 00 00 00 00 09 01 0F 00 00 00 0A 02 05 02", 1, coilsOn(10, {1, 3, 10}));
        addRtuAndTcpRows("one coil", "01 0F 00 63 00 01 01 01 2B 5F", "00 00 00 00 00 08 01 0F 00 63 00 01 01 01",
                         100, coilsOn(1, {1}));
        // Exactly eight coils must not add an empty second byte. Coils 1 and 8 are bits 0 and 7,
        // which makes 81.
        addRtuAndTcpRows("eight coils fill one byte", "01 0F 00 00 00 08 01 81 3E F5",
                         "00 00 00 00 00 08 01 0F 00 00 00 08 01 81", 1, coilsOn(8, {1, 8}));
        addRtuAndTcpRows("the ninth is bit 0 of a second byte", "01 0F 00 00 00 09 02 00 01 24 BC",
                         "00 00 00 00 00 09 01 0F 00 00 00 09 02 00 01", 1, coilsOn(9, {9}));
    }

    void coilRequests()
    {
        QFETCH(bool, rtu);
        QFETCH(int, first);
        QFETCH(std::vector<bool>, states);
        QFETCH(QString, frame);

        QCOMPARE(hexText(requestOf(coilBlockRequest(rtu ? WireForm::Rtu : WireForm::Tcp, 1, first, states))), frame);
    }

    // 60 coils need 8 data bytes, and the last holds only coils 57 to 60, hence 0F. The other 9
    // bytes of the frame are station, function, address (2), quantity (2), byte count and CRC (2).
    // Data starts at index 7, so index 14 is its last byte.
    void sixtyCoilsLeaveTheHighBitsOfTheLastByteClear()
    {
        const Bytes rtu = requestOf(coilBlockRequest(WireForm::Rtu, 1, 1, std::vector<bool>(60, true)));
        QCOMPARE(rtu.size(), std::size_t(9 + 8));
        QCOMPARE(int(rtu[6]), 8);
        QCOMPARE(int(rtu[14]), 0x0F);
    }

    // Decimal values from -65536 to 65535 are accepted and their low 16 bits are sent, so -1 and
    // 65535 give the same word. Halves round to the even neighbour, and text that is no number
    // counts as 0. Hex reading stops at the first bad digit, so 1G2 gives 1.
    void registerWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QString>("word");  // empty: an overflow

        // The prefix keeps row names apart, since "empty" occurs once as decimal and once as hex.
        const auto row = [](const char* name, const QString& text, bool hex, const char* word) {
            QTest::addRow("%s %s", hex ? "hex" : "decimal", name) << text << hex << QString::fromLatin1(word);
        };
        row("-1", QStringLiteral("-1"), false, "FF FF");
        row("65535", QStringLiteral("65535"), false, "FF FF");
        row("-65536", QStringLiteral("-65536"), false, "00 00");
        row("-32768", QStringLiteral("-32768"), false, "80 00");
        row("1.5 to even", QStringLiteral("1.5"), false, "00 02");
        row("2.5 to even", QStringLiteral("2.5"), false, "00 02");
        row("abc", QStringLiteral("abc"), false, "00 00");
        row("empty", QString(), false, "00 00");
        row("65536", QStringLiteral("65536"), false, "");
        row("-65537", QStringLiteral("-65537"), false, "");
        row("FFFF", QStringLiteral("FFFF"), true, "FF FF");
        row("8000", QStringLiteral("8000"), true, "80 00");
        row("7fff", QStringLiteral("7fff"), true, "7F FF");
        row("1G2", QStringLiteral("1G2"), true, "00 01");
        row("empty", QString(), true, "00 00");
        // Eight hex digits behave as a signed 32-bit number: FFFF1234 is -60876, still within
        // -65536, and keeps its low word 1234. FFFE0000 is -131072 and overflows.
        row("FFFF1234", QStringLiteral("FFFF1234"), true, "12 34");
        row("10000", QStringLiteral("10000"), true, "");
        row("FFFE0000", QStringLiteral("FFFE0000"), true, "");
    }

    void registerWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, hex);
        QFETCH(QString, word);

        const Expected<Bytes> request = registerBlockRequest(WireForm::Tcp, 1, 1, {text}, hex);
        if (word.isEmpty()) {
            QVERIFY(!request);
            QCOMPARE(request.failure(), overflowFailure());
        } else {
            QVERIFY(request);
            // A TCP frame carries no CRC, so its last two bytes are the single register's word.
            QCOMPARE(hexText(Bytes(request.value().end() - 2, request.value().end())), word);
        }
    }

    // The TCP length 0B is 11: unit, function, address (2), quantity (2), byte count and two
    // registers of 2 bytes. The value -1 travels as FF FF.
    void registerRequests_data()
    {
        QTest::addColumn<bool>("rtu");
        QTest::addColumn<QString>("frame");

        addRtuAndTcpRows("10 and -1", "01 10 00 00 00 02 04 00 0A FF FF D2 1D",
                         "00 00 00 00 00 0B 01 10 00 00 00 02 04 00 0A FF FF");
    }

    void registerRequests()
    {
        QFETCH(bool, rtu);
        QFETCH(QString, frame);

        const Expected<Bytes> request = registerBlockRequest(rtu ? WireForm::Rtu : WireForm::Tcp, 1, 1,
                                                             {QStringLiteral("10"), QStringLiteral("-1")}, false);
        QCOMPARE(hexText(requestOf(request)), frame);
    }

    // 60 registers are 120 data bytes. RTU adds 9 bytes and makes 129; TCP adds 13 and makes 133.
    // The length field, high byte first at index 4, leaves out the six header bytes: 133 - 6 =
    // 127.
    void sixtyRegisters()
    {
        const std::vector<QString> texts(60, QStringLiteral("1"));
        QCOMPARE(requestOf(registerBlockRequest(WireForm::Rtu, 1, 1, texts, false)).size(), std::size_t(129));
        const Bytes tcp = requestOf(registerBlockRequest(WireForm::Tcp, 1, 1, texts, false));
        QCOMPARE(tcp.size(), std::size_t(133));
        QCOMPARE(tcp[4] * 256 + tcp[5], 127);
    }

    // The limit applies to the address sent, which is first - 1. 65537 would send 65536 and 0
    // would send -1, and neither fits in 16 bits; 65536 sends 65535, the last one possible.
    void startBeyondSixteenBitsIsAnOverflow()
    {
        QCOMPARE(coilBlockRequest(WireForm::Rtu, 1, 65537, {true}).failure(), overflowFailure());
        QCOMPARE(registerBlockRequest(WireForm::Rtu, 1, 0, {QStringLiteral("1")}, false).failure(),
                 overflowFailure());
        QVERIFY(coilBlockRequest(WireForm::Rtu, 1, 65536, {true}));
    }

    // With marks 2 and 3 both set, 3 is reported. Clearing must remove both, or the mark at 2
    // would still turn up in the last comparison.
    void markedWindow()
    {
        SharedState state;
        QCOMPARE(multiWriteWindow(state), std::nullopt);
        state.multiWriteOpenedBy[2] = True16;
        state.multiWriteOpenedBy[3] = True16;
        QCOMPARE(multiWriteWindow(state), std::optional<int>(3));
        clearMultiWriteMarks(state);
        QCOMPARE(multiWriteWindow(state), std::nullopt);
    }
};

// The class is defined in a source file, so the moc output has to be included after it.
QTEST_MAIN(MultipleWriteTest)
#include "tst_multiple_write.moc"

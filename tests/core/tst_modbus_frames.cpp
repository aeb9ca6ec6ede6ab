#include "core/ModbusFrames.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

QByteArray wire(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

Bytes bytesOf(const QByteArray& array)
{
    return Bytes(array.begin(), array.end());
}

QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// ModbusCrc16 leaves the last two bytes of its frame out: they are the CRC's place.
QByteArray withCrcPlace(const QByteArray& covered)
{
    return covered + QByteArray(2, '\0');
}

std::uint8_t reversed(std::uint8_t byte)
{
    std::uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (byte & (1 << bit))
            result |= static_cast<std::uint8_t>(0x80 >> bit);
    }
    return result;
}

// The same CRC computed the unreflected way: polynomial 0x8005 fed most
// significant bit first with every byte bit-reversed, the register reversed at
// the end. Low byte first, as on the wire.
QByteArray referenceCrc(const QByteArray& covered)
{
    std::uint16_t reg = 0xFFFF;
    for (const char c : covered) {
        reg ^= static_cast<std::uint16_t>(reversed(static_cast<std::uint8_t>(c)) << 8);
        for (int bit = 0; bit < 8; ++bit)
            reg = static_cast<std::uint16_t>((reg & 0x8000) ? (reg << 1) ^ 0x8005 : reg << 1);
    }
    QByteArray crc;
    crc.append(static_cast<char>(reversed(static_cast<std::uint8_t>(reg >> 8))));
    crc.append(static_cast<char>(reversed(static_cast<std::uint8_t>(reg & 0xFF))));
    return crc;
}

}  // namespace

class TestModbusFrames : public QObject {
    Q_OBJECT

private slots:
    void crcOfKnownFrames_data();
    void crcOfKnownFrames();
    void crcMatchesReference_data();
    void crcMatchesReference();
    void replyCrcCheck_data();
    void replyCrcCheck();
    void requests_data();
    void requests();
};

void TestModbusFrames::crcOfKnownFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("crc");

    QTest::newRow("check value 123456789") << withCrcPlace("123456789") << hex("374B");
    QTest::newRow("read 10 holding registers") << withCrcPlace(hex("01030000000A")) << hex("C5CD");
    QTest::newRow("read 1 holding register") << withCrcPlace(hex("010300000001")) << hex("840A");
    QTest::newRow("read holding registers 108-110 of 17") << withCrcPlace(hex("1103006B0003")) << hex("7687");
    QTest::newRow("read discrete inputs 197-218 of 17") << withCrcPlace(hex("110200C40016")) << hex("BAA9");
    QTest::newRow("empty frame") << QByteArray() << hex("FFFF");
    QTest::newRow("one byte") << hex("01") << hex("FFFF");
    QTest::newRow("only the CRC's place") << hex("0103") << hex("FFFF");
}

void TestModbusFrames::crcOfKnownFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, crc);

    const auto result = ModbusCrc16(bytesOf(frame));
    QCOMPARE(wire(Bytes(result.begin(), result.end())), crc);
}

void TestModbusFrames::crcMatchesReference_data()
{
    QTest::addColumn<QByteArray>("covered");

    QByteArray everyValue;
    for (int value = 0; value < 256; ++value)
        everyValue.append(static_cast<char>(value));
    QTest::newRow("every byte value") << everyValue;
    QTest::newRow("one byte") << hex("5A");
    QTest::newRow("zeros") << QByteArray(100, '\0');
    QTest::newRow("all ones") << QByteArray(100, '\xFF');

    QRandomGenerator random(20240611);
    for (const int length : {2, 3, 7, 64, 253}) {
        QByteArray covered(length, '\0');
        for (char& c : covered)
            c = static_cast<char>(random.bounded(256));
        QTest::addRow("random %d bytes", length) << covered;
    }
}

void TestModbusFrames::crcMatchesReference()
{
    QFETCH(QByteArray, covered);

    const auto result = ModbusCrc16(bytesOf(withCrcPlace(covered)));
    QCOMPARE(wire(Bytes(result.begin(), result.end())), referenceCrc(covered));
}

void TestModbusFrames::replyCrcCheck_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("matches");

    QTest::newRow("good") << hex("01030000000AC5CD") << true;
    QTest::newRow("CRC bytes swapped") << hex("01030000000ACDC5") << false;
    QTest::newRow("data byte changed") << hex("01030000000BC5CD") << false;
    QTest::newRow("equal CRC bytes swapped") << hex("0706001A00056868") << true;
    QTest::newRow("one byte") << hex("FF") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestModbusFrames::replyCrcCheck()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, matches);

    QCOMPARE(rtuCrcMatches(bytesOf(reply)), matches);
}

void TestModbusFrames::requests_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");

    const auto rtu = WireForm::Rtu;
    const auto tcp = WireForm::Tcp;

    QTest::newRow("01 read coils, RTU") << wire(buildReadRequest(rtu, 1, 0x01, 0, 10)) << hex("01010000000ABC0D");
    QTest::newRow("01 read coils, TCP") << wire(buildReadRequest(tcp, 1, 0x01, 0, 10))
                                        << hex("00000000000601010000000A");
    QTest::newRow("02 read discrete inputs, RTU")
        << wire(buildReadRequest(rtu, 0x11, 0x02, 0xC4, 0x16)) << hex("110200C40016BAA9");
    QTest::newRow("02 read discrete inputs, TCP station 17 on unit 1")
        << wire(buildReadRequest(tcp, 0x11, 0x02, 0xC4, 0x16)) << hex("000000000006010200C40016");
    QTest::newRow("03 read holding registers, RTU")
        << wire(buildReadRequest(rtu, 1, 0x03, 2, 7)) << hex("010300020007A5C8");
    QTest::newRow("03 read holding registers, TCP")
        << wire(buildReadRequest(tcp, 1, 0x03, 2, 7)) << hex("000000000006010300020007");
    QTest::newRow("04 read input registers, RTU")
        << wire(buildReadRequest(rtu, 7, 0x04, 0, 8)) << hex("070400000008F1AA");
    QTest::newRow("04 read input registers, TCP station 7 on unit 1")
        << wire(buildReadRequest(tcp, 7, 0x04, 0, 8)) << hex("000000000006010400000008");

    QTest::newRow("05 coil on, RTU") << wire(buildWriteSingleCoil(rtu, 7, 0xAC, true)) << hex("070500ACFF004C7D");
    QTest::newRow("05 coil on, TCP station 7 on unit 1")
        << wire(buildWriteSingleCoil(tcp, 7, 0xAC, true)) << hex("000000000006010500ACFF00");
    QTest::newRow("05 coil off, RTU") << wire(buildWriteSingleCoil(rtu, 7, 0xAC, false)) << hex("070500AC00000D8D");
    QTest::newRow("05 coil off, TCP") << wire(buildWriteSingleCoil(tcp, 7, 0xAC, false))
                                      << hex("000000000006010500AC0000");

    QTest::newRow("06 register, RTU") << wire(buildWriteSingleRegister(rtu, 7, 26, 5)) << hex("0706001A00056868");
    QTest::newRow("06 register, TCP station 7 on unit 1")
        << wire(buildWriteSingleRegister(tcp, 7, 26, 5)) << hex("0000000000060106001A0005");
    QTest::newRow("06 register FFFF, RTU")
        << wire(buildWriteSingleRegister(rtu, 7, 0xFF, 0xFFFF)) << hex("070600FFFFFFB82C");
    QTest::newRow("06 register FFFF, TCP")
        << wire(buildWriteSingleRegister(tcp, 7, 0xFF, 0xFFFF)) << hex("000000000006010600FFFFFF");

    const std::vector<bool> tenCoils{true, false, true, true, false, false, true, true, true, false};
    QTest::newRow("15 ten coils, RTU")
        << wire(buildWriteMultipleCoils(rtu, 7, 0x13, tenCoils)) << hex("070F0013000A02CD01596B");
    QTest::newRow("15 ten coils, TCP on the station's unit")
        << wire(buildWriteMultipleCoils(tcp, 7, 0x13, tenCoils)) << hex("000000000009070F0013000A02CD01");
    const std::vector<bool> tenOn(10, true);
    QTest::newRow("15 ten coils on leave the high bits 0, RTU")
        << wire(buildWriteMultipleCoils(rtu, 7, 0, tenOn)) << hex("070F0000000A02FF03CF69");
    QTest::newRow("15 ten coils on leave the high bits 0, TCP")
        << wire(buildWriteMultipleCoils(tcp, 7, 0, tenOn)) << hex("000000000009070F0000000A02FF03");
    const std::vector<bool> eightCoils{true, false, true, false, true, false, true, false};
    QTest::newRow("15 eight coils fill one byte, RTU")
        << wire(buildWriteMultipleCoils(rtu, 7, 0, eightCoils)) << hex("070F000000080155BE80");
    QTest::newRow("15 eight coils fill one byte, TCP")
        << wire(buildWriteMultipleCoils(tcp, 7, 0, eightCoils)) << hex("000000000008070F000000080155");

    QTest::newRow("16 two registers (float write), RTU")
        << wire(buildWriteMultipleRegisters(rtu, 7, 1, {0x000A, 0x0102})) << hex("07100001000204000A01028CB8");
    QTest::newRow("16 two registers (float write), TCP on the station's unit")
        << wire(buildWriteMultipleRegisters(tcp, 7, 1, {0x000A, 0x0102}))
        << hex("00000000000B07100001000204000A0102");
    QTest::newRow("16 one register at FFFE, RTU")
        << wire(buildWriteMultipleRegisters(rtu, 0xFF, 0xFFFE, {0})) << hex("FF10FFFE0001020000F4E5");
    QTest::newRow("16 one register at FFFE, TCP")
        << wire(buildWriteMultipleRegisters(tcp, 0xFF, 0xFFFE, {0})) << hex("000000000009FF10FFFE0001020000");
}

void TestModbusFrames::requests()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);

    QCOMPARE(built.toHex(' '), expected.toHex(' '));
}

QTEST_GUILESS_MAIN(TestModbusFrames)
#include "tst_modbus_frames.moc"

// What every poll engine and write editor of the program shares: the
// station a write carries, the refusal texts, the record of words read, the
// TCP transaction ids and reply framing, the RTU reply view and the step
// advance.

#include "core/Codecs.h"
#include "core/ModbusReplies.h"
#include "core/ReadRecord.h"
#include "core/WriteRefusals.h"

#include <QTest>

Q_DECLARE_METATYPE(Bytes)

class TestSharedHelpers : public QObject {
    Q_OBJECT

private slots:
    void writeStation_data();
    void writeStation();
    void refusedWriteText_data();
    void refusedWriteText();
    void readRecordByLinkAndStation();
    void transactionIdsCountAndWrap();
    void framerJoinsAndSplits();
    void framerDropsWhatCannotBeFramed_data();
    void framerDropsWhatCannotBeFramed();
    void rtuReplyViewNeverReadsPastItsEnd_data();
    void rtuReplyViewNeverReadsPastItsEnd();
    void tcpReplyView();
    void nextPollStepForEveryValue();
};

void TestSharedHelpers::writeStation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("failure");  // 0: fits
    QTest::addColumn<int>("station");

    QTest::newRow("typed 0 is station 0") << "0" << 0 << 0;
    QTest::newRow("plain") << "17" << 0 << 17;
    QTest::newRow("number then letters") << "5ab" << 0 << 5;
    QTest::newRow("blank then number") << " 3" << 0 << 3;
    QTest::newRow("fraction") << ".6" << 0 << 1;
    QTest::newRow("hex") << "&H1F" << 0 << 31;
    QTest::newRow("empty") << "" << 13 << 0;
    QTest::newRow("blanks only") << "  " << 13 << 0;
    QTest::newRow("letters") << "ab" << 13 << 0;
    QTest::newRow("sign only") << "-" << 13 << 0;
    QTest::newRow("point only") << "." << 13 << 0;
    QTest::newRow("hex prefix only") << "&H" << 13 << 0;
    QTest::newRow("too large") << "300" << 6 << 0;
    QTest::newRow("negative") << "-1" << 6 << 0;
}

void TestSharedHelpers::writeStation()
{
    QFETCH(QString, text);
    QFETCH(int, failure);
    QFETCH(int, station);

    const auto result = writeStationFromText(text);
    QCOMPARE(result.ok(), failure == 0);
    if (result.ok())
        QCOMPARE(int(*result), station);
    else
        QCOMPARE(result.failure().number, failure);
    if (failure == 13)
        QCOMPARE(errorMessageText(result.failure()), QStringLiteral("错误代码: 13;描述:类型不匹配"));
}

void TestSharedHelpers::refusedWriteText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("2") << 2 << QStringLiteral("写入被拒绝，异常码: 02");
    QTest::newRow("0x0A") << 0x0A << QStringLiteral("写入被拒绝，异常码: 0A");
    QTest::newRow("0xFF") << 0xFF << QStringLiteral("写入被拒绝，异常码: FF");
}

void TestSharedHelpers::refusedWriteText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(::refusedWriteText(std::uint8_t(code)), text);
}

void TestSharedHelpers::readRecordByLinkAndStation()
{
    ReadRecord record;
    QVERIFY(!record.readFrom(101, 1));

    record.beginLink();
    record.markRead(104, 1);
    QVERIFY(record.readFrom(104, 1));
    QVERIFY(!record.readFrom(104, 2));
    QVERIFY(!record.readFrom(117, 1));

    // Another station on the same line: the last read decides.
    record.markRead(104, 2);
    QVERIFY(record.readFrom(104, 2));
    QVERIFY(!record.readFrom(104, 1));
    record.markRead(105, 1);

    // A new link: nothing read before counts, whatever the station.
    record.beginLink();
    QVERIFY(!record.readFrom(104, 2));
    QVERIFY(!record.readFrom(105, 1));
    record.markRead(105, 1);
    QVERIFY(record.readFrom(105, 1));
    QVERIFY(!record.readFrom(104, 2));
}

void TestSharedHelpers::transactionIdsCountAndWrap()
{
    TcpTransactionIds ids;
    QVERIFY(!ids.last());
    Bytes request{0, 0, 0, 0, 0, 6, 1, 3, 0, 2, 0, 7};
    ids.stamp(request);
    QCOMPARE(request, (Bytes{0, 1, 0, 0, 0, 6, 1, 3, 0, 2, 0, 7}));
    QCOMPARE(*ids.last(), 1);
    for (int n = 2; n <= 65535; ++n)
        ids.stamp(request);
    QCOMPARE(*ids.last(), 65535);
    QCOMPARE(request[0], 0xFF);
    QCOMPARE(request[1], 0xFF);
    ids.stamp(request);
    QCOMPARE(*ids.last(), 0);
    ids.stamp(request);
    QCOMPARE(*ids.last(), 1);

    ids.restart();
    ids.stamp(request);
    QCOMPARE(*ids.last(), 1);
    // Only the id changes.
    QCOMPARE(request, (Bytes{0, 1, 0, 0, 0, 6, 1, 3, 0, 2, 0, 7}));
}

void TestSharedHelpers::framerJoinsAndSplits()
{
    const Bytes first{0, 7, 0, 0, 0, 5, 1, 3, 2, 0x12, 0x34};
    const Bytes second{0, 8, 0, 0, 0, 3, 1, 0x83, 2};
    TcpReplyFramer framer;

    // Split over three arrivals, the header itself cut.
    framer.append(Bytes(first.begin(), first.begin() + 3));
    QVERIFY(!framer.takeFrame());
    framer.append(Bytes(first.begin() + 3, first.begin() + 8));
    QVERIFY(!framer.takeFrame());
    framer.append(Bytes(first.begin() + 8, first.end()));
    QCOMPARE(*framer.takeFrame(), first);
    QVERIFY(!framer.takeFrame());

    // Two in one arrival, and the start of a third.
    Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    both.insert(both.end(), {0, 9, 0});
    framer.append(both);
    QCOMPARE(*framer.takeFrame(), first);
    QCOMPARE(*framer.takeFrame(), second);
    QVERIFY(!framer.takeFrame());
    QCOMPARE(framer.pendingBytes(), std::size_t(3));
    framer.clear();
    QCOMPARE(framer.pendingBytes(), std::size_t(0));
}

void TestSharedHelpers::framerDropsWhatCannotBeFramed_data()
{
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("protocol id 1") << Bytes{0, 1, 0, 1, 0, 3, 1, 3, 0};
    QTest::newRow("length 0") << Bytes{0, 1, 0, 0, 0, 0, 1, 3, 0};
    QTest::newRow("length 1") << Bytes{0, 1, 0, 0, 0, 1, 1, 3, 0};
    QTest::newRow("length 255") << Bytes{0, 1, 0, 0, 0, 0xFF, 1, 3, 0};
    QTest::newRow("length 65535") << Bytes{0, 1, 0, 0, 0xFF, 0xFF, 1, 3, 0};
}

void TestSharedHelpers::framerDropsWhatCannotBeFramed()
{
    QFETCH(Bytes, bytes);
    TcpReplyFramer framer;
    framer.append(bytes);
    QVERIFY(!framer.takeFrame());
    QCOMPARE(framer.pendingBytes(), std::size_t(0));
    // The next frame is framed again.
    const Bytes good{0, 2, 0, 0, 0, 3, 1, 0x83, 2};
    framer.append(good);
    QCOMPARE(*framer.takeFrame(), good);
}

void TestSharedHelpers::rtuReplyViewNeverReadsPastItsEnd_data()
{
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("crcGood");
    QTest::addColumn<bool>("allData");
    QTest::addColumn<int>("dataSize");

    QTest::newRow("empty") << Bytes{} << false << false << false << 0;
    QTest::newRow("four bytes") << Bytes{1, 3, 2, 0} << false << false << false << 0;
    QTest::newRow("good, two data bytes") << Bytes{1, 3, 2, 0x12, 0x34, 0xB5, 0x33} << true << true << true << 2;
    QTest::newRow("announces 200, carries 2") << Bytes{1, 3, 200, 0x12, 0x34, 0, 0} << true << false << false << 0;
    QTest::newRow("exception: its code is no byte count") << Bytes{1, 0x83, 2, 0xC0, 0xF1} << true << true << false << 0;
}

void TestSharedHelpers::rtuReplyViewNeverReadsPastItsEnd()
{
    QFETCH(Bytes, bytes);
    QFETCH(bool, header);
    QFETCH(bool, crcGood);
    QFETCH(bool, allData);
    QFETCH(int, dataSize);
    const RtuReply reply(bytes);
    QCOMPARE(reply.hasHeader(), header);
    QCOMPARE(reply.crcGood(), crcGood);
    QCOMPARE(reply.holdsAllData(), allData);
    QCOMPARE(int(reply.data().size()), dataSize);
    QCOMPARE(stationAsked(Bytes{}), std::optional<std::uint8_t>());
    QCOMPARE(stationAsked(Bytes{7, 3, 0, 2, 0, 7, 0, 0}), std::optional<std::uint8_t>(7));
}

void TestSharedHelpers::tcpReplyView()
{
    const Bytes exception{0x12, 0x34, 0, 0, 0, 3, 1, 0x86, 2};
    const TcpReply refused(exception);
    QVERIFY(refused.hasHeader());
    QCOMPARE(refused.transactionId(), 0x1234);
    QVERIFY(refused.isException());
    QCOMPARE(refused.exceptionCode(), 2);

    const Bytes eight{0, 1, 0, 0, 0, 2, 1, 3};
    QVERIFY(!TcpReply(eight).hasHeader());
    QVERIFY(TcpReply(eight).data().empty());

    const Bytes cutShort{0, 1, 0, 0, 0, 4, 1, 3, 4, 0};
    QVERIFY(!TcpReply(cutShort).holdsAllData());
    QVERIFY(TcpReply(cutShort).data().empty());
}

void TestSharedHelpers::nextPollStepForEveryValue()
{
    constexpr int lastStep = 7;
    for (int step = 0; step <= 255; ++step) {
        const int next = nextPollStep(std::uint8_t(step), lastStep);
        const int expected = step == lastStep ? 1 : std::min(step + 1, 255);
        QCOMPARE(next, expected);
        QVERIFY(next >= 1);
    }
}

QTEST_GUILESS_MAIN(TestSharedHelpers)
#include "tst_shared_helpers.moc"

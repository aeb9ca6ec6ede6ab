#include "platform/QtTimer.h"

#include <QElapsedTimer>
#include <QTest>

// The reply time-out rests on these: arming a running timer leaves its
// interval alone, and stopping forgets the interval begun.
class TestTimer : public QObject {
    Q_OBJECT

private slots:
    void armingARunningTimerKeepsItsInterval();
    void stopDiscardsTheIntervalBegun();
};

namespace {

constexpr int interval = 400;

// Milliseconds on `clock` at the timer's first tick.
struct FirstTick {
    FirstTick(QtTimer& timer, const QElapsedTimer& clock)
    {
        QObject::connect(&timer, &Timer::tick, &timer, [this, &clock] {
            if (at < 0)
                at = clock.elapsed();
        });
    }
    qint64 at = -1;
};

}  // namespace

void TestTimer::armingARunningTimerKeepsItsInterval()
{
    QtTimer timer;
    timer.setInterval(interval);
    QElapsedTimer clock;
    FirstTick tick(timer, clock);

    clock.start();
    timer.arm();
    QTest::qWait(interval / 2);
    timer.arm();
    QVERIFY(timer.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(tick.at >= 0, 5 * interval);
    // Restarted, it would tick at one and a half intervals.
    QVERIFY2(tick.at < interval * 5 / 4, qPrintable(QString::number(tick.at)));
}

void TestTimer::stopDiscardsTheIntervalBegun()
{
    QtTimer timer;
    timer.setInterval(interval);
    QElapsedTimer clock;
    FirstTick tick(timer, clock);

    clock.start();
    timer.arm();
    QTest::qWait(interval / 2);
    timer.stop();
    QVERIFY(!timer.isRunning());
    const qint64 rearmedAt = clock.elapsed();
    timer.arm();
    QTRY_VERIFY_WITH_TIMEOUT(tick.at >= 0, 5 * interval);
    // Kept, the old interval would end half an interval after the new arming.
    QVERIFY2(tick.at - rearmedAt >= interval - 10, qPrintable(QString::number(tick.at - rearmedAt)));
}

QTEST_GUILESS_MAIN(TestTimer)
#include "tst_timer.moc"

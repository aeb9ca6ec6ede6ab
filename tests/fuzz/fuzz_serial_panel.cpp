// The serial panel's texts, as an operator can type them into the port,
// baud, parity, data and stop boxes and the station box of a real device
// screen: opening the port either succeeds with the line the texts describe
// or shows one message and leaves the port closed; a few send ticks then go
// out with whatever station the box holds. The line's settings are parsed by
// the real parser; only the port itself is a fake.

#include "FuzzSupport.h"

#include "tests/support/Fakes.h"

#include "devices/Models.h"
#include "frame/DeviceScreen.h"
#include "platform/SerialSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ParsingSerialLink : public FakeSerialLink {
public:
    Status setSettings(const QString& settingsText) override
    {
        settings = settingsText;
        const auto parsed = parseSerialSettings(settingsText);
        return parsed ? Status{} : Status{parsed.failure()};
    }
};

class PanelPlatform : public FakePlatform {
public:
    std::unique_ptr<SerialLink> makeSerialLink() override
    {
        auto link = std::make_unique<ParsingSerialLink>();
        serial = link.get();
        return link;
    }
};

struct Panel {
    Panel()
    {
        state.protocolIsRtu = True16;
        state.deviceKey = QStringLiteral("ZarnFPLC");
        screen = new DeviceScreen(state, platform, zarnF());
        screen->show();
        for (int i = 0; i < 5; ++i)
            lists[i] = screen->findChild<QComboBox*>(QStringLiteral("CB%1").arg(i + 1));
        station = screen->findChild<QLineEdit*>(QStringLiteral("TextID"));
        openButton = screen->findChild<QPushButton*>(QStringLiteral("cmdopencom"));
        sendTimer = screen->findChild<FakeTimer*>(QStringLiteral("Timerfs"));
    }

    SharedState state;
    PanelPlatform platform;
    DeviceScreen* screen = nullptr;
    QComboBox* lists[5] = {};
    QLineEdit* station = nullptr;
    QPushButton* openButton = nullptr;
    FakeTimer* sendTimer = nullptr;
};

Panel* panel = nullptr;

// What the lists offer, something near it, or anything.
QString boxText(FuzzedDataProvider& input, QComboBox* list)
{
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return list->itemText(input.ConsumeIntegralInRange<int>(0, list->count() - 1));
    case 1:
        return list->itemText(input.ConsumeIntegralInRange<int>(0, list->count() - 1)) + numberLikeText(input, 3);
    case 2:
        return numberLikeText(input, 8);
    default:
        return anyText(input, 8);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    panel = new Panel;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);

    // The parser alone, on any text at all.
    const QString anySettings = anyText(input, 24);
    if (const auto parsed = parseSerialSettings(anySettings)) {
        FUZZ_CHECK(parsed.value().baudRate > 0);
        FUZZ_CHECK(parsed.value().dataBits >= QSerialPort::Data5 && parsed.value().dataBits <= QSerialPort::Data8);
    }

    for (QComboBox* list : panel->lists)
        list->setEditText(boxText(input, list));
    panel->station->setText(input.ConsumeBool() ? numberLikeText(input, 3) : anyText(input, 3));

    auto& messages = panel->platform.recordedMessages.texts;
    const qsizetype messagesBefore = messages.size();
    panel->openButton->click();
    FakeSerialLink& port = *panel->platform.serial;
    if (port.isOpen()) {
        FUZZ_CHECK(messages.size() == messagesBefore);
        FUZZ_CHECK(panel->openButton->text() == QStringLiteral("断开"));
        FUZZ_CHECK(parseSerialSettings(port.settings).ok());
        // A station the box cannot give closes the port with one message.
        const int ticks = input.ConsumeIntegralInRange<int>(0, 3);
        for (int i = 0; i < ticks; ++i)
            panel->sendTimer->fire();
        if (port.isOpen())
            panel->openButton->click();
    } else {
        FUZZ_CHECK(messages.size() == messagesBefore + 1);
        FUZZ_CHECK(panel->openButton->text() == QStringLiteral("连接"));
    }
    FUZZ_CHECK(!port.isOpen());
    FUZZ_CHECK(panel->openButton->text() == QStringLiteral("连接"));
    messages.clear();
    port.written.clear();
    return 0;
}

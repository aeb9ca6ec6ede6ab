// ZarnJ: 18 digital inputs, 12 relays, 2 analog inputs, two serial ports.

#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnJ()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnJ");
    model.modelSteps = {inputStep(18), relayStep(12), inputRegisterStep(2, QStringLiteral("LBAI"))};

    const QString captions = QStringLiteral("Label4");
    const auto inputs = [&](const QString& name, const QString& title, int first, const QString& byte, int count) {
        return ScreenGroup{name, title, inputRows({captions, first, pointCaptions(byte, count)}, first)};
    };
    std::vector<ScreenColumn> columns{
        inputs(QStringLiteral("Frame4"), QStringLiteral("   I0.X"), 0, QStringLiteral("I0."), 8),
        inputs(QStringLiteral("Frame7"), QStringLiteral("I1.X"), 8, QStringLiteral("I1."), 8),
        inputs(QStringLiteral("Frame9"), QStringLiteral("I2.X"), 16, QStringLiteral("I2."), 2),
    };
    for (ScreenGroup& relays : relayGroupsByByte(12))
        columns.emplace_back(std::move(relays));
    model.relays = RelayButtons{12, QStringLiteral("Shapejdz"), 5};
    model.bands = {{columns}};
    // The two analog inputs stand in the upper half, under the port box.
    model.groupsUnderPorts = {{QStringLiteral("Frame6"), QStringLiteral("AI0X"),
                               valueRows({captions, 20, pointCaptions("AI0", 2, ":")}, QStringLiteral("LBAI"), 0)}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnJ()
{
    static const ModelDescriptor model = describeZarnJ();
    return model;
}

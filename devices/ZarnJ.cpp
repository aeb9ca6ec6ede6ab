// ZarnJ: 18 digital inputs, 12 relays, 2 analog inputs, two serial ports.

#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnJ()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnJ");
    model.modelSteps = {inputStep(18), relayStep(12), inputRegisterStep(2, QStringLiteral("LBAI"))};
    model.relays = RelayButtons{12, QStringLiteral("Shapejdz"), 5};

    const QString captions = QStringLiteral("Label4");
    std::vector<ScreenColumn> columns{
        ScreenGroup{QStringLiteral("Frame4"), QStringLiteral("   I0.X"), inputRows({captions, 0, pointCaptions("I0.", 8)}, 0)},
        ScreenGroup{QStringLiteral("Frame7"), QStringLiteral("I1.X"), inputRows({captions, 8, pointCaptions("I1.", 8)}, 8)},
        ScreenGroup{QStringLiteral("Frame9"), QStringLiteral("I2.X"), inputRows({captions, 16, pointCaptions("I2.", 2)}, 16)},
    };
    for (ScreenGroup& relays : relayGroupsByByte(12))
        columns.emplace_back(std::move(relays));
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

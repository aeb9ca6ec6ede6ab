// ZarnF: 12 digital inputs, 8 relays, 8 analog inputs, 2 analog outputs with
// voltage or current range, three serial ports.

#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnF()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnF");
    model.serialPorts = standardPortRows(3);
    model.portConfigQuantity = 3;

    const ScreenGroup analogOutputs = addAnalogOutputs(model, 2, QStringLiteral("电流"));
    model.modelSteps = {inputStep(12), relayStep(8), inputRegisterStep(8, QStringLiteral("LBAI"))};
    model.relays = RelayButtons{8, QStringLiteral("Shapejdz"), 5};

    const QString captions = QStringLiteral("Label4");
    const ScreenGroup inputs{QStringLiteral("Frame4"), QStringLiteral("IX.X"),
                             inputRows({captions, 0, pointCaptions("I0.", 8) + pointCaptions("I1.", 4)}, 0)};
    const ScreenGroup relays{QStringLiteral("Frame5"), QStringLiteral("Q0.X"),
                             relayRows({captions, 12, pointCaptions("Q0.", 8)}, 0)};
    const ScreenGroup analogInputs{QStringLiteral("Frame6"), QStringLiteral("AI0X"),
                                   valueRows({captions, 20, pointCaptions("AI0", 8)}, QStringLiteral("LBAI"), 0)};
    model.bands = {{{inputs, relays, analogInputs, analogOutputs}}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnF()
{
    static const ModelDescriptor model = describeZarnF();
    return model;
}

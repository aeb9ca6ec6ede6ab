// ZarnL: 14 digital inputs, 12 relays, 4 analog inputs, 2 analog outputs with
// voltage or current range; three serial ports read, two shown.

#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnL()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnL");
    model.tcpErrorCaption = QStringLiteral("寄存器地址错误 ");
    model.serialPorts = {
        {{QStringLiteral("Label11"), QStringLiteral("串口1地址:")}, {QStringLiteral("Label12"), QStringLiteral("串口1波特率")}},
        {{QStringLiteral("Label13"), QStringLiteral("串口2地址:")}, {QStringLiteral("Label14"), QStringLiteral("串口2波特率")}},
        {{QStringLiteral("Label10"), QStringLiteral("串口3地址:")},
         {QStringLiteral("Label9"), QStringLiteral("串口3波特率")},
         true},
    };
    model.portConfigQuantity = 3;

    const ScreenGroup analogOutputs = addAnalogOutputs(model, 2, QStringLiteral("0"));
    model.modelSteps = {inputStep(14), relayStep(12), inputRegisterStep(4, QStringLiteral("LBAI"))};
    // Over TCP the coil replies leave an error shown.
    model.tcpStepsKeepingErrorLabel = {6};
    model.relays = RelayButtons{12, QStringLiteral("Shapejdz"), 5};

    const QString captions = QStringLiteral("Label4");
    const std::vector<ScreenGroup> relays = relayGroupsByByte(12);
    const ScreenGroup analogInputs{
        QStringLiteral("Frame6"), QStringLiteral("AI0X"),
        valueRows({captions, 20, pointCaptions("AI0", 3, ":") << QStringLiteral("AI03")}, QStringLiteral("LBAI"), 0)};
    model.bands = {{{
        ScreenGroup{QStringLiteral("Frame4"), QStringLiteral("I0.X"),
                    inputRows({captions, 0, pointCaptions("I0.", 8)}, 0)},
        ScreenGroup{QStringLiteral("Frame9"), QStringLiteral("I1.X"),
                    inputRows({captions, 8, pointCaptions("I1.", 6)}, 8)},
        relays[0],
        ScreenColumn({relays[1], analogOutputs}),
        analogInputs,
    }}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnL()
{
    static const ModelDescriptor model = describeZarnL();
    return model;
}

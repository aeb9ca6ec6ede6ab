// ZarnM: 8 digital inputs, 6 relays, one analog output with voltage or
// current range, 30 AC measurements, two serial ports.

#include "AcMeasurements.h"
#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnM()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnM");
    model.tcpErrorCaption = QStringLiteral("寄存器地址错误 ");
    model.portConfigQuantity = 3;
    model.modelSteps = {inputStep(8), relayStep(6), inputRegisterStep(30, QStringLiteral("LBJL"))};
    // Over TCP the network replies leave an error shown.
    model.tcpStepsKeepingErrorLabel = {NetworkStep};
    model.relays = RelayButtons{6, QStringLiteral("Shapejdz"), 5};

    // Registers 0 to 23 carry the captions of their own number, 24 to 29
    // those three further on; a few read differently on this model.
    std::vector<int> captionOf;
    for (int n = 0; n < 30; ++n)
        captionOf.push_back(n < 24 ? n : n + 3);
    const std::map<int, QString> ownTexts = {{15, QStringLiteral("功率因数:")},
                                             {16, QStringLiteral("功率因数角:")},
                                             {17, QStringLiteral("零序电压值:")},
                                             {20, QStringLiteral("零序电流:")}};
    model.bands = {{{
        ScreenGroup{QStringLiteral("Frame4"), QStringLiteral("I0.X"),
                    inputRows({QStringLiteral("Label4"), 0, pointCaptions("I0.", 8)}, 0)},
        acMeasurementGroup(captionOf, 10, ownTexts),
        ScreenColumn({relayGroupsByByte(6)[0], addAnalogOutputs(model, 1, QStringLiteral("0"))}),
    }}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnM()
{
    static const ModelDescriptor model = describeZarnM();
    return model;
}

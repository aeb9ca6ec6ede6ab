// ZarnN: 11 digital inputs, 6 relays, one analog output with voltage or
// current range, 37 AC measurements, two serial ports.

#include "AcMeasurements.h"
#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnN()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnN");
    const ScreenGroup analogOutput = addAnalogOutputs(model, 1, QStringLiteral("0"));
    model.modelSteps = {inputStep(11), relayStep(6), inputRegisterStep(37, QStringLiteral("LBJL"))};
    model.relays = RelayButtons{6, QStringLiteral("Shapejdz"), 5};
    model.tcpErrorCaption = QStringLiteral("寄存器地址错误 ");
    model.portConfigQuantity = 3;

    const ScreenGroup inputs{
        QStringLiteral("Frame4"), QStringLiteral("I0.X"),
        inputRows({QStringLiteral("Label4"), 0, pointCaptions("I0.", 8) + pointCaptions("I1.", 3)}, 0)};
    // The caption of each register, in register order: three columns of 13,
    // 13 and 11 rows.
    const ScreenGroup measurements = acMeasurementGroup(
        {0, 1, 2, 24, 3, 4, 5, 20, 6, 7, 8, 9, 10, 25, 11, 12, 13, 14, 26, 15, 16, 33, 34, 17, 18, 19, 35, 21, 22, 23,
         27, 28, 29, 36, 30, 31, 32},
        13);
    model.bands = {{{inputs, measurements, ScreenColumn({relayGroupsByByte(6)[0], analogOutput})}}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnN()
{
    static const ModelDescriptor model = describeZarnN();
    return model;
}

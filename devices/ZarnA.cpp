// ZarnA: 32 digital inputs, two serial ports.

#include "Models.h"

namespace {

ModelDescriptor describeZarnA()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnA");
    model.receiveIntervalDesign = 250;
    model.notConnectedShownAtOpen = false;
    model.modelSteps = {{2, 0, 32, {decode::lamps(0, QStringLiteral("DI"), 0, 32)}}};
    for (int k = 0; k < 4; ++k) {
        ScreenGroup inputs{element(QStringLiteral("Frame4"), k), QStringLiteral("I%1.X").arg(k), {}};
        for (int j = 0; j < 8; ++j) {
            inputs.rows.push_back({element(QStringLiteral("Label4"), 8 * k + j), QStringLiteral("I%1.%2").arg(k).arg(j),
                                   {{ScreenCell::Lamp, element(QStringLiteral("DI"), 8 * k + j), {}}}});
        }
        model.groups.push_back(inputs);
    }
    return model;
}

}  // namespace

const ModelDescriptor& zarnA()
{
    static const ModelDescriptor model = describeZarnA();
    return model;
}

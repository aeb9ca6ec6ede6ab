// ZarnB: 24 relay outputs, two serial ports.

#include "Models.h"

namespace {

ModelDescriptor describeZarnB()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnB");
    model.receiveIntervalDesign = 290;
    model.modelSteps = {{1, 0, 24, {decode::relayStates(QStringLiteral("DI"), 24)}}};
    for (int k = 0; k < 3; ++k) {
        ScreenGroup relays{element(QStringLiteral("Frame4"), k), QStringLiteral("Q%1.X").arg(k), {}};
        for (int j = 0; j < 8; ++j) {
            // The caption labels of the second and third group count from the bottom.
            const int captionIndex = k == 0 ? j : 8 * k + 7 - j;
            relays.rows.push_back({element(QStringLiteral("Label4"), captionIndex), QStringLiteral("Q%1.%2").arg(k).arg(j),
                                   {{ScreenCell::Lamp, element(QStringLiteral("DI"), 8 * k + j), {}},
                                    {ScreenCell::RelayButton, element(QStringLiteral("jdz"), 8 * k + j), {}}}});
        }
        model.groups.push_back(relays);
    }
    // The coils are read back by step 5.
    model.relays = RelayButtons{24, QStringLiteral("DI"), 4};
    return model;
}

}  // namespace

const ModelDescriptor& zarnB()
{
    static const ModelDescriptor model = describeZarnB();
    return model;
}

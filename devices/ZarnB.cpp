// ZarnB: 24 relay outputs, two serial ports.

#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnB()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnB");
    model.receiveIntervalDesign = 290;
    // The input lamps DI are this model's relay state lamps.
    model.modelSteps = {relayStep(24, QStringLiteral("DI"))};
    model.relays = RelayButtons{24, QStringLiteral("DI"), 4};

    // Coil 8k + j is row j of group Qk.X. The caption labels of the first
    // group count down the rows, those of the other two up from the bottom.
    ScreenBand relays;
    for (int k = 0; k < 3; ++k) {
        const QString byte = QStringLiteral("Q%1.").arg(k);
        const RowCaptions captions = k == 0 ? RowCaptions{QStringLiteral("Label4"), 0, pointCaptions(byte, 8)}
                                            : RowCaptions{QStringLiteral("Label4"), 8 * k + 7, pointCaptions(byte, 8), -1};
        relays.columns.push_back(ScreenGroup{element(QStringLiteral("Frame4"), k), byte + QStringLiteral("X"),
                                             relayRows(captions, 8 * k, QStringLiteral("DI")), 0, {2055, 3495}});
    }
    model.bands = {relays};
    return model;
}

}  // namespace

const ModelDescriptor& zarnB()
{
    static const ModelDescriptor model = describeZarnB();
    return model;
}

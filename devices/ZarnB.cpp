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
    model.bands = {byteGroups(QStringLiteral("Q"), 3, {2055, 3495}, [](int k, const QStringList& captions) {
        const QString labels = QStringLiteral("Label4");
        const RowCaptions rows =
            k == 0 ? RowCaptions{labels, 0, captions} : RowCaptions{labels, 8 * k + 7, captions, -1};
        return relayRows(rows, 8 * k, QStringLiteral("DI"));
    })};
    return model;
}

}  // namespace

const ModelDescriptor& zarnB()
{
    static const ModelDescriptor model = describeZarnB();
    return model;
}

// ZarnA: 32 digital inputs, two serial ports.

#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnA()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnA");
    model.receiveIntervalDesign = 250;
    model.notConnectedShownAtOpen = false;
    // The port-1 address caption ends in a full-width colon; its editor's
    // prompt is the caption, so the dialog shows it too.
    model.serialPorts[0].address.text = QStringLiteral("串口1地址：");
    model.serialPorts[0].settings.text = QStringLiteral("串口1波特率:");
    model.serialPorts[1].settings.text = QStringLiteral("串口2波特率:");
    model.modelSteps = {inputStep(32)};
    // Any good reply clears an exception shown before, matched or not.
    model.replyRules.rtuGoodReplyHidesErrorLabel = true;

    // Input 8k + j is row j of group Ik.X.
    model.bands = {byteGroups(QStringLiteral("I"), 4, {2055, 3495}, [](int k, const QStringList& captions) {
        return inputRows({QStringLiteral("Label4"), 8 * k, captions}, 8 * k);
    })};
    return model;
}

}  // namespace

const ModelDescriptor& zarnA()
{
    static const ModelDescriptor model = describeZarnA();
    return model;
}

// ZarnD: 12 resistance-thermometer temperatures, two serial ports.

#include "Models.h"
#include "RowBuilders.h"

namespace {

ModelDescriptor describeZarnD()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnD");
    // Input register k: channel k in tenths of a degree, shown unscaled.
    model.modelSteps = {inputRegisterStep(12, QStringLiteral("LBAI"))};
    // Channel k stands in column k / 4, row k mod 4.
    const ScreenGroup temperatures{QStringLiteral("Frame4"), QStringLiteral("热电阻温度(0.1度)"),
                                   valueRows({QStringLiteral("Label4"), 0, pointCaptions(QStringLiteral("温度"), 12)},
                                             QStringLiteral("LBAI"), 0),
                                   4, {5775, 2295}};
    model.bands = {{{temperatures}}};
    return model;
}

}  // namespace

const ModelDescriptor& zarnD()
{
    static const ModelDescriptor model = describeZarnD();
    return model;
}

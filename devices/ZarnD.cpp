// ZarnD: 12 resistance-thermometer temperatures, two serial ports.

#include "Models.h"

namespace {

ModelDescriptor describeZarnD()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnD");
    // Tenths of a degree, shown unscaled.
    model.modelSteps = {{4, 0, 12, {decode::signedWords(0, QStringLiteral("LBAI"), 0, 12)}}};
    ScreenGroup temperatures{QStringLiteral("Frame4"), QStringLiteral("热电阻温度(0.1度)"), {}};
    for (int k = 0; k < 12; ++k) {
        temperatures.rows.push_back({element(QStringLiteral("Label4"), k), QStringLiteral("温度%1").arg(k),
                                     {{ScreenCell::ValueLabel, element(QStringLiteral("LBAI"), k), QStringLiteral("0")}}});
    }
    model.groups = {temperatures};
    return model;
}

}  // namespace

const ModelDescriptor& zarnD()
{
    static const ModelDescriptor model = describeZarnD();
    return model;
}

#include "AcMeasurements.h"

#include <QStringList>

namespace {

// Lbjlsm(i) reads element i. Some rows carry no colon, and two begin with
// blanks: that is how the controllers' own tool shows them.
const QStringList CaptionTexts = {
    QStringLiteral("A相电压:"), QStringLiteral("B相电压:"), QStringLiteral("C相电压:"),
    QStringLiteral("A相电流:"), QStringLiteral("B相电流:"), QStringLiteral("C相电流:"),
    QStringLiteral("电网频率:"),
    QStringLiteral("A相有功功率:"), QStringLiteral("B相有功功率:"), QStringLiteral("C相有功功率:"), QStringLiteral("总有功功率:"),
    QStringLiteral("A相无功功率:"), QStringLiteral("B相无功功率:"), QStringLiteral("C相无功功率:"), QStringLiteral("总无功功率:"),
    QStringLiteral("三相功率因数:"), QStringLiteral("三相功率因数角:"),
    QStringLiteral("零序电压:"), QStringLiteral("正序电压:"), QStringLiteral("负序电压:"),
    QStringLiteral("零相电流:"),
    QStringLiteral("正序电流:"), QStringLiteral("负序电流:"),
    QStringLiteral("平均电流:"),
    QStringLiteral("零相电压:"), QStringLiteral("零相有功功率:"), QStringLiteral("零相无功功率:"),
    QStringLiteral("A相保护电流"), QStringLiteral("B相保护电流"), QStringLiteral("C相保护电流"),
    QStringLiteral("直流1:"), QStringLiteral("     直流2:"), QStringLiteral("     直流3:"),
    QStringLiteral("零相功率因数:"), QStringLiteral("零相功率因数角:"),
    QStringLiteral("零序电流:"),
    QStringLiteral("直流电阻值"),
};

}  // namespace

ScreenGroup acMeasurementGroup(const std::vector<int>& captionOf, int rowsPerColumn,
                               const std::map<int, QString>& ownTexts)
{
    ScreenGroup group{QStringLiteral("Frame8"), QStringLiteral("交流参数显示"), {}, rowsPerColumn};
    for (int n = 0; n < static_cast<int>(captionOf.size()); ++n) {
        const int caption = captionOf[n];
        const auto own = ownTexts.find(caption);
        group.rows.push_back({element(QStringLiteral("Lbjlsm"), caption),
                              own != ownTexts.end() ? own->second : CaptionTexts.value(caption),
                              {{ScreenCell::ValueLabel, element(QStringLiteral("LBJL"), n), QStringLiteral("0")}}});
    }
    return group;
}

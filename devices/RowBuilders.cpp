#include "RowBuilders.h"

#include <algorithm>

namespace {

const QString InputLamps = QStringLiteral("DI");

template <class CellsOf>
std::vector<ScreenRow> rowsOf(const RowCaptions& captions, CellsOf cellsOf)
{
    std::vector<ScreenRow> rows;
    for (int k = 0; k < captions.texts.size(); ++k)
        rows.push_back({element(captions.array, captions.first + captions.step * k), captions.texts[k], cellsOf(k)});
    return rows;
}

ScreenCell value(const QString& name, const QString& text = QStringLiteral("0"))
{
    return {ScreenCell::ValueLabel, name, text};
}

}  // namespace

QStringList pointCaptions(const QString& prefix, int count, const QString& suffix)
{
    QStringList captions;
    for (int k = 0; k < count; ++k)
        captions << prefix + QString::number(k) + suffix;
    return captions;
}

std::vector<ScreenRow> inputRows(const RowCaptions& captions, int firstInput)
{
    return rowsOf(captions, [&](int k) {
        return std::vector<ScreenCell>{{ScreenCell::Lamp, element(InputLamps, firstInput + k), {}}};
    });
}

std::vector<ScreenRow> relayRows(const RowCaptions& captions, int firstCoil, const QString& lampArray)
{
    return rowsOf(captions, [&](int k) {
        return std::vector<ScreenCell>{{ScreenCell::Lamp, element(lampArray, firstCoil + k), {}},
                                       {ScreenCell::RelayButton, element(QStringLiteral("jdz"), firstCoil + k), {}}};
    });
}

std::vector<ScreenRow> valueRows(const RowCaptions& captions, const QString& valueArray, int firstValue)
{
    return rowsOf(captions, [&](int k) { return std::vector<ScreenCell>{value(element(valueArray, firstValue + k))}; });
}

ScreenBand byteGroups(const QString& prefix, int bytes, QSize size,
                      const std::function<std::vector<ScreenRow>(int byte, const QStringList& captions)>& rowsOfByte)
{
    ScreenBand band;
    for (int k = 0; k < bytes; ++k) {
        const QString byte = prefix + QString::number(k) + QLatin1Char('.');
        band.columns.push_back(ScreenGroup{element(QStringLiteral("Frame4"), k), byte + QLatin1Char('X'),
                                           rowsOfByte(k, pointCaptions(byte, 8)), 0, size});
    }
    return band;
}

std::vector<ScreenGroup> relayGroupsByByte(int count)
{
    const QString captions = QStringLiteral("LbDO");
    std::vector<ScreenGroup> groups{{QStringLiteral("Frame5"), QStringLiteral("Q0.X"),
                                     relayRows({captions, 0, pointCaptions("Q0.", std::min(count, 8), ":")}, 0)}};
    if (count > 8) {
        groups.push_back({QStringLiteral("Frame10"), QStringLiteral("Q1.X"),
                          relayRows({captions, 8, pointCaptions("Q1.", count - 8)}, 8)});
    }
    return groups;
}

std::vector<ScreenRow> valueAndModeRows(const RowCaptions& captions, const QString& valueArray,
                                        const QString& modeArray, int firstValue)
{
    return rowsOf(captions, [&](int k) {
        // A mode label only ever shows "0", "电流" or "电压".
        return std::vector<ScreenCell>{value(element(valueArray, firstValue + k)),
                                       {ScreenCell::ValueLabel, element(modeArray, firstValue + k),
                                        QStringLiteral("0"), QStringLiteral("电压")}};
    });
}

PollStep inputStep(int count)
{
    return {2, 0, static_cast<std::uint16_t>(count), {decode::lamps(0, InputLamps, 0, count)}};
}

PollStep relayStep(int count, const QString& lampArray)
{
    return {1, 0, static_cast<std::uint16_t>(count), {decode::relayStates(lampArray, count)}};
}

PollStep inputRegisterStep(int count, const QString& valueArray)
{
    return {4, 0, static_cast<std::uint16_t>(count), {decode::signedWords(0, valueArray, 0, count)}};
}

ScreenGroup addAnalogOutputs(ModelDescriptor& model, int count, const QString& rangeTextAtOpen)
{
    model.portAddressQuantity = 20;
    ScreenGroup group{QStringLiteral("Frame7"), QStringLiteral("AO"), {}};
    for (int i = 0; i < count; ++i) {
        const QString valueLabel = QStringLiteral("LBAO%1").arg(i + 1);
        const QString rangeLabel = QStringLiteral("LBAOSZ%1").arg(i + 1);
        const auto valueRegister = static_cast<std::uint16_t>(42 + i);
        const auto rangeRegister = static_cast<std::uint16_t>(44 + i);
        group.rows.push_back({QStringLiteral("Label22%1").arg(i + 1), QStringLiteral("AO%1:").arg(i),
                              {value(valueLabel), value(rangeLabel, rangeTextAtOpen)}});
        model.portAddressDecode.push_back(decode::signedWord(valueRegister, valueLabel));
        model.portAddressDecode.push_back(decode::rangeLabel(rangeRegister, rangeLabel));
        // Step 2 reads both registers back after the write.
        model.editors.push_back({valueLabel, EditorDialog::RegisterValue, valueRegister, PortAddressStep - 1,
                                 QStringLiteral("AO%1输出").arg(i), {}});
        model.editors.push_back({rangeLabel, EditorDialog::OutputRange, rangeRegister, PortAddressStep - 1,
                                 QStringLiteral("AO%1输出配置选择").arg(i), {}});
    }
    return group;
}

// ZarnE: sixteen thermocouples, each with a settable type (four bits each of
// holding registers 104 to 107), their thermo-voltages, two cold-junction
// temperatures, two serial ports.

#include "ChannelModes.h"
#include "Models.h"
#include "RowBuilders.h"

namespace {

constexpr int Channels = 16;
constexpr std::uint16_t FirstTypeRegister = 104;
constexpr int ChannelsPerTypeRegister = 4;

// Input registers: temperatures 0 to 15, cold junctions 16 and 17,
// thermo-voltages 18 to 33. Labels: LBAI(0..15) temperatures, LBAI(16..31)
// thermo-voltages, LBAI(32) and LBAI(33) cold junctions.
constexpr std::uint16_t FirstColdJunction = 16;
constexpr std::uint16_t FirstThermoVoltage = 18;
constexpr std::uint16_t InputRegisters = FirstThermoVoltage + Channels;

DecodeAction temperatures() { return decode::signedWords(0, QStringLiteral("LBAI"), 0, Channels); }
DecodeAction thermoVoltages()
{
    return decode::signedWords(FirstThermoVoltage, QStringLiteral("LBAI"), Channels, Channels);
}
DecodeAction coldJunctions()
{
    return decode::signedWords(FirstColdJunction, QStringLiteral("LBAI"), 2 * Channels, 2);
}

ModelDescriptor describeZarnE()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnE");
    // Type code to letter; 0 and 9 to 15 are no thermocouple.
    model.codeTexts = {QStringLiteral("无"), QStringLiteral("K"), QStringLiteral("J"), QStringLiteral("T"),
                       QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("B"),
                       QStringLiteral("N")};
    model.codeTexts.resize(16, QStringLiteral("无"));

    // Step 3 reads on to the type registers.
    model.portConfigQuantity = 7;
    for (int j = 0; j < Channels / ChannelsPerTypeRegister; ++j) {
        const auto reg = static_cast<std::uint16_t>(FirstTypeRegister + j);
        model.portConfigDecode.push_back(decode::keepThermocoupleTypeWord(reg, j));
        model.portConfigDecode.push_back(decode::nibbleTexts(reg, TextTable::CodeTexts, QStringLiteral("Label5"),
                                                             ChannelsPerTypeRegister * j, ChannelsPerTypeRegister));
    }
    // A serial line takes the input registers in two replies, TCP in one.
    model.modelSteps = {
        {4, 0, FirstThermoVoltage, {temperatures(), coldJunctions()}},
        {4, FirstThermoVoltage, Channels, {thermoVoltages()}},
    };
    model.modelStepsOverTcp =
        PollStepTable{{4, 0, InputRegisters, {temperatures(), thermoVoltages(), coldJunctions()}}};

    // Temperatures of channels 0 to 7 and 8 to 15 with their types, then
    // their thermo-voltages; below, the cold junctions and the voltage scale.
    const QString captions = QStringLiteral("Label4");
    const QStringList temperatureCaptions = pointCaptions("温度", Channels);
    const QStringList voltageCaptions = pointCaptions("电压", Channels);
    ScreenBand measurements;
    std::vector<ScreenColumn> voltageBoxes;
    for (int half = 0; half < 2; ++half) {
        const int first = 8 * half;
        measurements.columns.push_back(ScreenGroup{
            QStringLiteral("Frame%1").arg(4 + half), QStringLiteral("热电偶温度(0.1度)"),
            valueAndModeRows({captions, first, temperatureCaptions.mid(first, 8)}, QStringLiteral("LBAI"),
                             QStringLiteral("Label5"), first)});
        voltageBoxes.push_back(ScreenGroup{QStringLiteral("Frame%1").arg(6 + half), QStringLiteral("热电势"),
                                           valueRows({captions, Channels + first, voltageCaptions.mid(first, 8)},
                                                     QStringLiteral("LBAI"), Channels + first)});
    }
    measurements.columns.insert(measurements.columns.end(), voltageBoxes.begin(), voltageBoxes.end());
    // Both cold junctions stand in one row, each behind its own caption.
    const ScreenRow coldJunctionRow{
        QStringLiteral("Label7(0)"),
        QStringLiteral("冷端温度1:"),
        {{ScreenCell::ValueLabel, QStringLiteral("LBAI(32)"), QStringLiteral("0")},
         {ScreenCell::Caption, QStringLiteral("Label7(1)"), QStringLiteral("冷端温度2:")},
         {ScreenCell::ValueLabel, QStringLiteral("LBAI(33)"), QStringLiteral("0")}}};
    const ScreenBand coldJunctions{
        {ScreenGroup{QStringLiteral("Frame8"), QStringLiteral("冷端温度(0.1度)"), {coldJunctionRow}}},
        {{QStringLiteral("Label6"), QStringLiteral("(100mV对应32767)")}}};
    model.bands = {measurements, coldJunctions};

    // After a type write, step 3 reads the type registers back.
    for (int k = 0; k < Channels; ++k) {
        const auto reg = static_cast<std::uint16_t>(FirstTypeRegister + k / ChannelsPerTypeRegister);
        Editor editor{element(QStringLiteral("Label5"), k), EditorDialog::ThermocoupleType, reg, PortConfigStep - 1,
                      {}, {}};
        editor.thermocouple = ThermocoupleTypeSource{k};
        model.editors.push_back(editor);
    }
    return model;
}

}  // namespace

const ModelDescriptor& zarnE()
{
    static const ModelDescriptor model = describeZarnE();
    return model;
}

// ZarnF: 12 digital inputs, 8 relays, 8 analog inputs, 2 analog outputs with
// voltage or current range, three serial ports.

#include "Models.h"

namespace {

ModelDescriptor describeZarnF()
{
    ModelDescriptor model;
    model.name = QStringLiteral("ZarnF");
    model.serialPorts = 3;

    // Step 2 reads on to the analog outputs (42, 43) and their ranges (44, 45).
    model.portAddressQuantity = 20;
    model.portAddressDecode = {
        decode::signedWord(42, QStringLiteral("LBAO1")),
        decode::signedWord(43, QStringLiteral("LBAO2")),
        decode::rangeLabel(44, QStringLiteral("LBAOSZ1")),
        decode::rangeLabel(45, QStringLiteral("LBAOSZ2")),
    };
    model.portConfigQuantity = 3;
    model.modelSteps = {
        {2, 0, 12, {decode::lamps(0, QStringLiteral("DI"), 0, 12)}},
        {1, 0, 8, {decode::relayStates(QStringLiteral("Shapejdz"), 8)}},
        {4, 0, 8, {decode::signedWords(0, QStringLiteral("LBAI"), 0, 8)}},
    };

    ScreenGroup inputs{QStringLiteral("Frame4"), QStringLiteral("IX.X"), {}};
    for (int i = 0; i < 12; ++i) {
        const QString caption = i < 8 ? QStringLiteral("I0.%1").arg(i) : QStringLiteral("I1.%1").arg(i - 8);
        inputs.rows.push_back({element(QStringLiteral("Label4"), i), caption,
                               {{ScreenCell::Lamp, element(QStringLiteral("DI"), i), {}}}});
    }
    ScreenGroup relays{QStringLiteral("Frame5"), QStringLiteral("Q0.X"), {}};
    for (int i = 0; i < 8; ++i) {
        relays.rows.push_back({element(QStringLiteral("Label4"), 12 + i), QStringLiteral("Q0.%1").arg(i),
                               {{ScreenCell::Lamp, element(QStringLiteral("Shapejdz"), i), {}},
                                {ScreenCell::RelayButton, element(QStringLiteral("jdz"), i), {}}}});
    }
    ScreenGroup analogInputs{QStringLiteral("Frame6"), QStringLiteral("AI0X"), {}};
    for (int i = 0; i < 8; ++i) {
        analogInputs.rows.push_back({element(QStringLiteral("Label4"), 20 + i), QStringLiteral("AI0%1").arg(i),
                                     {{ScreenCell::ValueLabel, element(QStringLiteral("LBAI"), i), QStringLiteral("0")}}});
    }
    ScreenGroup analogOutputs{QStringLiteral("Frame7"), QStringLiteral("AO"), {}};
    analogOutputs.rows = {
        {QStringLiteral("Label221"), QStringLiteral("AO0:"),
         {{ScreenCell::ValueLabel, QStringLiteral("LBAO1"), QStringLiteral("0")},
          {ScreenCell::ValueLabel, QStringLiteral("LBAOSZ1"), QStringLiteral("电流")}}},
        {QStringLiteral("Label222"), QStringLiteral("AO1:"),
         {{ScreenCell::ValueLabel, QStringLiteral("LBAO2"), QStringLiteral("0")},
          {ScreenCell::ValueLabel, QStringLiteral("LBAOSZ2"), QStringLiteral("电流")}}},
    };
    model.groups = {inputs, relays, analogInputs, analogOutputs};

    // After a write, step 2 reads registers 26 to 45 back.
    model.editors = {
        {QStringLiteral("LBAO1"), EditorDialog::RegisterValue, 42, 1, QStringLiteral("AO0输出"), {}},
        {QStringLiteral("LBAO2"), EditorDialog::RegisterValue, 43, 1, QStringLiteral("AO1输出"), {}},
        {QStringLiteral("LBAOSZ1"), EditorDialog::OutputRange, 44, 1, QStringLiteral("AO0输出配置选择"), {}},
        {QStringLiteral("LBAOSZ2"), EditorDialog::OutputRange, 45, 1, QStringLiteral("AO1输出配置选择"), {}},
    };
    model.relays = RelayButtons{8, QStringLiteral("Shapejdz"), 5};
    return model;
}

}  // namespace

const ModelDescriptor& zarnF()
{
    static const ModelDescriptor model = describeZarnF();
    return model;
}

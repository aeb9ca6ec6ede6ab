#pragma once

#include "ModeChoiceDialog.h"

// `AOpeizhi`: writes an analog output's range register with function 06:
// ChannelModeVoltage when "电压" is selected, ChannelModeCurrent otherwise.
class OutputRangeDialog : public ModeChoiceDialog {
    Q_OBJECT
public:
    static OutputRangeDialog* open(SharedState& state, Messages& messages, QWidget* owner);

    // The output's range label: "电压" selects voltage, any other text current.
    void preselectFromLabel(const QString& labelText);

protected:
    void commitChoice() override;

private:
    OutputRangeDialog(SharedState& state, Messages& messages);
};

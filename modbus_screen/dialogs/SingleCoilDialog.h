#pragma once

#include "ModbusWriteDialog.h"

class QRadioButton;

// `Formdoxg`: switches one coil on or off (function 05) at pendingAddress.
// The opener writes the caption and preselects the option from the coil's
// lamp; the dialog closes, writing nothing, when it loses the activation.
class SingleCoilDialog : public ModbusWriteDialog {
    Q_OBJECT
public:
    static SingleCoilDialog* open(SharedState& state, Messages& messages, ModbusScreenView& view);

    void preselect(bool on);

private:
    SingleCoilDialog(SharedState& state, Messages& messages, ModbusScreenView& view);

    Expected<Bytes> buildCoilWrite() const;

    QRadioButton* OptON_;
    QRadioButton* OptOFF_;
};

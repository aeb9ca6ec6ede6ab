#pragma once

#include "RowWriteDialog.h"

#include <vector>

class QLabel;
class QRadioButton;

// `Form15`: one "OFF"/"ON" pair per coil of the block, preset from the
// window's lamps and kept in coilWriteStates; "确定" writes them all with
// function 15.
class MultipleCoilDialog : public RowWriteDialog {
    Q_OBJECT
public:
    static MultipleCoilDialog* open(SharedState& state, Messages& messages, ModbusScreenView& view);

private:
    MultipleCoilDialog(SharedState& state, Messages& messages, ModbusScreenView& view);

    void presetRow(int row, int window, int cell) override;
    Expected<Bytes> buildRequest() const override;

    struct Row {
        QLabel* number;
        QRadioButton* off;
        QRadioButton* on;
    };
    std::vector<Row> rows_;
};

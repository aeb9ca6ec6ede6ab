#pragma once

#include "RowWriteDialog.h"

#include <vector>

class QLabel;
class QLineEdit;

// `Form16`: one value box per register of the block, preset from the
// window's value labels in the screen's number format (registerWriteTexts);
// "确定" reads the boxes in that format and writes them with function 16.
// A box that spells no register value fails the whole commit.
class MultipleRegisterDialog : public RowWriteDialog {
    Q_OBJECT
public:
    static MultipleRegisterDialog* open(SharedState& state, Messages& messages, ModbusScreenView& view);

private:
    MultipleRegisterDialog(SharedState& state, Messages& messages, ModbusScreenView& view);

    void presetRow(int row, int window, int cell) override;
    Expected<Bytes> buildRequest() const override;

    struct Row {
        QLabel* number;
        QLineEdit* value;
    };
    std::vector<Row> rows_;
};

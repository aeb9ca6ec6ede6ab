#pragma once

#include "ModbusWriteDialog.h"

class KeyFilterEdit;
class QLineEdit;

// `Form1516`: the first of the two dialogs of a multiple write. The operator
// narrows the marked window's block to a start and a count; a block within
// the window is recorded (pendingAddress 1-based, multiWriteCount) and handed
// to the row dialog of its kind, which keeps the screen disabled and ends the
// multiple write. Any other close ends it here.
class BlockRangeDialog : public ModbusWriteDialog {
    Q_OBJECT
public:
    enum class Kind { Coils, Registers };

    static BlockRangeDialog* open(SharedState& state, Messages& messages, ModbusScreenView& view, Kind kind);

    // The station as decimal text, and the window's start and length box texts.
    void setBoxes(const QString& station, const QString& start, const QString& length);

protected:
    void unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BlockRangeDialog(SharedState& state, Messages& messages, ModbusScreenView& view, Kind kind);

    void confirm();
    void correctCount();

    Kind kind_;
    bool handingOver_ = false;
    QLineEdit* Text1_;
    KeyFilterEdit* Text2_;
    KeyFilterEdit* Text3_;
};

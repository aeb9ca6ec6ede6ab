#pragma once

#include "ModbusWriteDialog.h"

#include <utility>
#include <vector>

class QGroupBox;
class QScrollBar;

// What `Form15` and `Form16` share: one row per coil or register of the
// block that `Form1516` recorded (pendingAddress, multiWriteCount, the marked
// window), eight rows in view at a time under a scroll bar, presets from the
// window's cells, "确定" that stages the request of the rows, "取消". Every
// close ends the multiple write: no window stays marked, the screen is
// enabled. A block whose rows or cells do not exist shows the failure's
// description and closes at the opening, staging nothing.
class RowWriteDialog : public ModbusWriteDialog {
    Q_OBJECT
public:
    struct Design {
        QString objectName;
        QString caption;
        int width;
        int height;
        Place rowArea;
        Place scrollBar;
        Place confirm;
        Place cancel;
        int rowPitch;
    };

protected:
    // A control of a row and its top in the row area when the row is the first in view.
    using RowControl = std::pair<QWidget*, int>;

    RowWriteDialog(SharedState& state, Messages& messages, ModbusScreenView& view, const Design& design);

    // Shows the dialog once its rows are prepared; after a failure the
    // dialog is gone and the result is null.
    template <class Dialog>
    static Dialog* openPrepared(Dialog* dialog)
    {
        if (!dialog->prepareRows())
            return nullptr;
        return shownOverScreen(dialog);
    }

    // Called by the derived dialog for rows 0 to MaxWindowLength - 1, in order.
    void addRow(std::vector<RowControl> controls);
    QGroupBox* rowArea() const { return rowArea_; }

    // The rows' first address (1-based) and count.
    std::int32_t firstAddress() const { return first_; }
    int rowCount() const { return count_; }

    // Fills row i from its window cell.
    virtual void presetRow(int row, int window, int cell) = 0;
    virtual Expected<Bytes> buildRequest() const = 0;

    void unload() override;

private:
    bool prepareRows();
    // The cells of `window` that preset the rows.
    Expected<std::vector<int>> blockCells(int window) const;
    void showRowsFrom(int firstInView);

    QGroupBox* rowArea_;
    QScrollBar* VScroll1_;
    int rowPitch_;
    std::vector<std::vector<RowControl>> rows_;
    std::int32_t first_ = 0;
    int count_ = 0;
};

#pragma once

#include "ModbusScreenView.h"

#include "dialogs/WriteDialog.h"

// The generic screen's own write dialogs: they stand over the screen, read
// it through its view, take the station of their request from its station
// box at the commit, and close when the screen goes. `view` must outlive
// the dialog as long as its screen window lives.
class ModbusWriteDialog : public WriteDialog {
    Q_OBJECT
protected:
    ModbusWriteDialog(SharedState& state, Messages& messages, ModbusScreenView& view, const QString& objectName,
                      const QString& caption, int clientWidth, int clientHeight);

    template <class Dialog>
    static Dialog* shownOverScreen(Dialog* dialog)
    {
        return shownOver(dialog, dialog->view_.screenWindow());
    }

    // The station box as it stands, as a byte; a text that begins with no
    // number is refused rather than read as the broadcast station 0.
    Expected<std::uint8_t> station() const;

    ModbusScreenView& view_;
};

#pragma once

#include "ModeChoiceDialog.h"

// `UIpeizhi`: sets (voltage) or clears (current) channel pendingChannel's bit
// in its mode register, from the register's contents in channelModeBytes
// (channels 0 to 15 in bytes 0 and 1, 16 to 31 in bytes 2 and 3), and writes
// the register with function 06. The other bits keep what the screen last read.
class ChannelModeDialog : public ModeChoiceDialog {
    Q_OBJECT
public:
    static ChannelModeDialog* open(SharedState& state, Messages& messages, QWidget* owner);

    // The channel's mode label: "电流" or "电压" select that option; any other
    // text, as before the first poll, selects neither.
    void preselectFromLabel(const QString& labelText);

protected:
    void commitChoice() override;

private:
    ChannelModeDialog(SharedState& state, Messages& messages);

    Expected<Bytes> buildModeWrite() const;
};

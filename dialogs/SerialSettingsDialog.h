#pragma once

#include "WriteDialog.h"

class QButtonGroup;

// `Formbps`: baud rate and parity of one of the controller's serial ports,
// written as the port's configuration word (parity bits 12-15, baud code
// bits 0-3) with function 06. Opens preselected from serialConfigPreset.
class SerialSettingsDialog : public WriteDialog {
    Q_OBJECT
public:
    static SerialSettingsDialog* open(SharedState& state, Messages& messages, QWidget* owner);

    void setTitle(const QString& text);

private:
    SerialSettingsDialog(SharedState& state, Messages& messages);

    void preselect(std::int32_t word);
    void commitSettings();

    QButtonGroup* baud_;    // id: option index i, standing for baud code i + 1
    QButtonGroup* parity_;  // id: the parity bits of the word
};

#pragma once

#include "WriteDialog.h"

class QButtonGroup;
class QGroupBox;

// `Formrdoxz`: the type of thermocouple channel pendingChannel (0 to 15).
// Channel c is the nibble c mod 4 of type register c / 4, whose contents the
// screen last read are thermocoupleTypeWords(c / 4); the dialog replaces that
// nibble with the chosen type code (none: 0) and writes the register with
// function 06. The other three channels keep their codes.
class ThermocoupleTypeDialog : public WriteDialog {
    Q_OBJECT
public:
    static ThermocoupleTypeDialog* open(SharedState& state, Messages& messages, QWidget* owner);

    void setChannelCaption(int channel);
    // The channel's type label: "K", "J", "T", "E", "R", "S", "B" or "N"
    // selects that type; any other text selects none.
    void preselectFromLabel(const QString& labelText);

private:
    ThermocoupleTypeDialog(SharedState& state, Messages& messages);

    Expected<Bytes> buildTypeWrite();

    QGroupBox* Frame1_;
    QButtonGroup* type_;  // id: option index i, standing for type code i + 1
};

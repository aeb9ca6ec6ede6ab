#pragma once

#include <QString>

class QWidget;

// What the generic screen's write dialogs read of the screen that opened
// them, at their opening and at their commit. Windows are numbered 1 to 4,
// cells 0 to MaxWindowLength - 1; the dialogs ask only for cells that exist.
class ModbusScreenView {
public:
    virtual ~ModbusScreenView() = default;

    // The window the dialogs stand over; they close when it goes.
    virtual QWidget* screenWindow() = 0;
    // The station box `TextID`.
    virtual QString stationText() const = 0;
    // A window's start box `TextqsN` and length box `TextcdN`.
    virtual QString startText(int window) const = 0;
    virtual QString lengthText(int window) const = 0;
    // A coil lamp of `zsdN` as last read: filled RGB(0,250,0).
    virtual bool lampLit(int window, int cell) const = 0;
    // The caption of a value label of `xsN`.
    virtual QString valueText(int window, int cell) const = 0;
    // "十六进制" is the display format.
    virtual bool hexFormat() const = 0;
};

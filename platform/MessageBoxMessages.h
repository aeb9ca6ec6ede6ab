#pragma once

#include "Messages.h"

// A modal box with one OK button, titled with the application's name as the
// program sets it at start (Qt falls back to the executable's name).
//
// The box belongs to no window. Whichever window is active when it comes up
// may be a write dialog that closes when it loses the activation, to this very
// box: a box owned by it would be deleted with it while still open. A box
// owned by the screen would be disabled with it while a dialog is open.
class MessageBoxMessages : public Messages {
public:
    void show(const QString& text) override;
};

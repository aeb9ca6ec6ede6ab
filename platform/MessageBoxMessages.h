#pragma once

#include "Messages.h"

// A modal box with one OK button, titled with the application's name as the
// program sets it at start (Qt falls back to the executable's name).
class MessageBoxMessages : public Messages {
public:
    void show(const QString& text) override;
};

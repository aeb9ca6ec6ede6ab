#pragma once

#include <QString>

// Every message box of the program goes through here: one OK button, the
// program's own text. The real one blocks until the operator confirms.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(const QString& text) = 0;
};

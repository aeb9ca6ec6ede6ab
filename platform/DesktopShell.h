#pragma once

#include "Shell.h"

// Opens documents with the desktop's program for their type.
class DesktopShell : public Shell {
public:
    void openDocument(const QString& absolutePath) override;
};

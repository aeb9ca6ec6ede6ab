#pragma once

#include <QString>

// The desktop's "open this document with its default program".
class Shell {
public:
    virtual ~Shell() = default;
    virtual void openDocument(const QString& absolutePath) = 0;
};

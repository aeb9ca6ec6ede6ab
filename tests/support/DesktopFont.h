#pragma once

#include "platform/DesignFont.h"

#include <QApplication>
#include <QFont>

// The font a desktop hands the program as its application font (Plasma's 10
// points, GNOME's 11, a user's 12), for as long as this lives. Windows built
// meanwhile must still show their own design font.
class DesktopFont {
public:
    explicit DesktopFont(qreal pointSize) : saved_(QApplication::font()) { QApplication::setFont(sansSerif(pointSize)); }
    ~DesktopFont() { QApplication::setFont(saved_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont saved_;
};

#pragma once

#include "LinkControl.h"

#include <array>

class Lamp;
class QComboBox;
class QPushButton;

// The link handling's state on the connection panels every screen has: the
// port button, its lamp and lists, the TCP connect button and lamp, and the
// hidden start button. A screen builds its panels into these controls and
// adds what only it has: its status labels, focus and messages.
class PanelLinkView : public LinkView {
protected:
    void showSerialPort(bool open) override;
    void showTcpLink(TcpShown shown) override;
    void showPolling(bool running) override;

    // The serial panel's texts, for the port button.
    SerialPanelTexts serialPanelTexts() const;

    std::array<QComboBox*, 5> CB_{};
    Lamp* Shape1_ = nullptr;
    QPushButton* cmdopencom_ = nullptr;
    Lamp* Shape2_ = nullptr;
    QPushButton* lianjie_ = nullptr;
    QPushButton* kaishi_ = nullptr;
};

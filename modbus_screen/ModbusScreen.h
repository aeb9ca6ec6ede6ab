#pragma once

#include "GenericPollEngine.h"
#include "PollWindowRules.h"

#include "core/SharedState.h"
#include "frame/PanelLinkView.h"
#include "modbus_screen/dialogs/ModbusScreenView.h"
#include "platform/Platform.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Lamp;
class ValueLabel;

// The generic Modbus master screen "formmodbus": up to four poll windows of
// 60 cells each on one Modbus slave, over the serial port or TCP as the
// launcher chose, with one display format for all windows.
//
// Every control, the 240 cells included, is made when the screen opens; a
// relayout only shows, hides, resizes and captions them. The window deletes
// itself when closed, ending its port, link and timers, and the application
// then shows the launcher again. While it lives it is registered in the
// shared state under "modbus", so that a closing write dialog enables it.
class ModbusScreen : public QWidget, private GenericPollHost, private PanelLinkView, private ModbusScreenView {
    Q_OBJECT
public:
    ModbusScreen(SharedState& state, Platform& platform, QWidget* parent = nullptr);
    ~ModbusScreen() override;

    // Slaves listen on 502; tests point the screen at their own.
    void setTcpPort(quint16 port) { link_->setTcpPort(port); }

signals:
    // The cells' double-clicks, window 1 to 4 and cell 0 to 59, for the
    // write editors: a coil label (over its lamp) and a value label.
    void coilCellDoubleClicked(int window, int cell);
    void valueCellDoubleClicked(int window, int cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls of one poll window; the cells by index 0 to 59.
    struct PollWindow {
        QGroupBox* box = nullptr;
        QLineEdit* start = nullptr;
        QLineEdit* length = nullptr;
        QComboBox* functions = nullptr;
        QLabel* notConnected = nullptr;
        QLabel* timeout = nullptr;
        QLabel* error = nullptr;
        std::array<QLabel*, CellsPerWindow> addresses{};
        std::array<ValueLabel*, CellsPerWindow> values{};
        std::array<Lamp*, CellsPerWindow> lamps{};
        std::array<ValueLabel*, CellsPerWindow> coils{};
    };

    void buildWindow();
    QWidget* buildSerialPanel();
    QWidget* buildTcpPanel();
    void buildOptions();
    void buildPollWindow(int window);
    template <class T> T* add(T* widget, const QString& name, QWidget* parent);

    PollWindow& pollWindow(int window) { return windows_[window - 1]; }
    const PollWindow& pollWindow(int window) const { return windows_[window - 1]; }
    bool floatFormat() const;
    // Sets a box's text only when its correction changed it.
    static void applyCorrection(QLineEdit* box, const std::optional<QString>& newText);

    // The screen's handlers, named after the controls' events.
    void relayout(int window);                 // CbgnmN.Click
    void startKeyUp(int window);               // TextqsN.KeyUp
    void lengthKeyUp(int window);              // TextcdN.KeyUp
    void integerFormatChosen();                // Opt10, Opt10u, Opt16
    void floatFormatChosen();                  // Opfuds
    void chk16Click();
    void cmdzjClick();                         // 增加窗口
    void cmdscClick();                         // 删除窗口
    void fanhuiClick();
    void setCaptions(int window, int start, int functionCode, int length);
    void applyIntegerLayout(int window, int length, int functionCode);
    void applyFloatLayout(int window);
    void applyLayout(int window, int cell, const CellLayout& layout);

    // The write editors of the cells (ModbusScreenEditors.cpp).
    void connectEditors();
    void coilEditor(int window, int cell);      // lbDO1 .. LBDO4 DblClick
    void registerEditor(int window, int cell);  // xs1 .. xs4 DblClick
    // Refuses a write while polling is stopped or the station box holds no station.
    bool writeMayStart(std::uint8_t& station);
    void openBlockRange(int window, bool coils);

    // ModbusScreenView; startText, lengthText and stationText serve the poll cycle too.
    QWidget* screenWindow() override { return this; }
    bool lampLit(int window, int cell) const override;
    QString valueText(int window, int cell) const override;
    bool hexFormat() const override;

    // GenericPollHost
    int activeWindows() const override { return lastWindowIndex_ + 1; }
    QString startText(int window) const override;
    QString lengthText(int window) const override;
    QString stationText() const override;
    ValueFormat valueFormat() const override;
    void setLamp(int window, int cell, bool on) override;
    void setValueText(int window, int cell, const QString& text) override;
    void setTimeoutShown(int window, bool shown) override;
    void setErrorShown(int window, bool shown) override;
    void postMessage(const QString& text) override;
    void stopAfterSendFailure(const Failure& failure) override;

    // LinkView
    void setNotConnectedShown(bool shown) override;
    void moveFocusForLinkButton() override;
    void showMessage(const QString& text) override;

    SharedState& state_;
    Platform& platform_;
    int lastWindowIndex_ = 0;

    std::unique_ptr<SerialLink> MSComm1_;
    TcpLink* Winsock1_ = nullptr;  // owned as a child, like the timers
    Timer* Timerfs_ = nullptr;
    Timer* Timerjs_ = nullptr;
    std::array<Timer*, PollWindowCount> Timercs_{};
    Timer* Timerljcs_ = nullptr;
    std::unique_ptr<LinkControl> link_;
    std::unique_ptr<GenericPollEngine> engine_;

    std::array<PollWindow, PollWindowCount> windows_;
    QLineEdit* TextID_ = nullptr;
    QLineEdit* Tip_ = nullptr;
    QCheckBox* Chk15_ = nullptr;
    QCheckBox* Chk16_ = nullptr;
    QRadioButton* Opt10_ = nullptr;
    QRadioButton* Opt16_ = nullptr;
    QRadioButton* Opt10u_ = nullptr;
    QRadioButton* Opfuds_ = nullptr;
    QPushButton* cmdzj_ = nullptr;
    QPushButton* cmdsc_ = nullptr;
};

#pragma once

#include "ControlSink.h"
#include "ModelDescriptor.h"
#include "PollEngine.h"

#include "core/SharedState.h"
#include "platform/Platform.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class Lamp;

// The window every controller model is shown in: the serial and TCP panels,
// the start and stop of polling with its reply and link time-outs, the status
// labels, the common register map with its editors, the relay buttons and
// the model's own groups and editors, all built from the model's description.
//
// The window deletes itself when closed, ending its port, link and timers;
// the application then shows the launcher again. While it lives it is
// registered in the shared state so that a closing write dialog can enable it.
class DeviceScreen : public QWidget, private PollEngineHost, private ControlSink {
    Q_OBJECT
public:
    DeviceScreen(SharedState& state, Platform& platform, const ModelDescriptor& model, QWidget* parent = nullptr);
    ~DeviceScreen() override;

    // The controllers' Modbus TCP port; tests point the screen at their own slave.
    void setTcpPort(quint16 port) { tcpPort_ = port; }

private:
    // Captions the handlers go by, as the buttons show them.
    static inline const QString Connect = QStringLiteral("连接");
    static inline const QString Disconnect = QStringLiteral("断开");
    static inline const QString StartPolling = QStringLiteral("开始通讯");
    static inline const QString StopPolling = QStringLiteral("停止通讯");

    void buildWindow();
    QWidget* buildSerialPanel();
    QWidget* buildTcpPanel();
    QWidget* buildStatusSpot();
    QLayout* buildColumn(const std::vector<ScreenGroup>& groups);
    QWidget* buildGroup(const ScreenGroup& group);
    QWidget* buildCell(const ScreenCell& cell);
    void connectEditorsAndRelays();
    template <class T> T* add(T* widget, const QString& name);

    // The frame's handlers, named after the controls' events.
    void cmdopencomClick();
    void openSerialPort();
    void closeSerialPort();
    void kaishiClick();
    void lianjieClick();
    void duankaiClick();
    void TimerljcsTick();
    void winsockConnected();
    void winsockError(int number, const QString& description);
    void TimercsTick();
    void fanhuiClick();
    void jdzClick(int index);
    void openEditor(const Editor& editor);
    void copyKeptModeWords(const std::vector<ModeWord>& words);

    void showMessage(const QString& text);
    void setStatusLabels(bool notConnected);
    // Whether a write may be staged now; if not, the operator is told why.
    bool pollingForWrite();

    // PollEngineHost
    QString stationText() const override;
    void setTimeoutLabelVisible(bool visible) override;
    void setErrorLabelVisible(bool visible) override;
    void postMessage(const QString& text) override;
    void stopAfterSendFailure(const Failure& failure) override;

    // ControlSink
    void setCaption(const QString& control, const QString& text) override;
    QString caption(const QString& control) const override;
    void setLamp(const QString& control, bool on) override;
    bool lampLit(const QString& control) const override;

    SharedState& state_;
    Platform& platform_;
    const ModelDescriptor& model_;
    const QString deviceKey_;
    quint16 tcpPort_ = 502;

    std::unique_ptr<SerialLink> MSComm1_;
    TcpLink* Winsock1_ = nullptr;  // owned as a child, like the timers
    Timer* Timerfs_ = nullptr;
    Timer* Timerjs_ = nullptr;
    Timer* Timercs_ = nullptr;
    Timer* Timerljcs_ = nullptr;
    std::unique_ptr<PollEngine> engine_;

    QHash<QString, QWidget*> controls_;
    std::vector<Editor> editors_;

    QComboBox* CB_[5] = {};
    Lamp* Shape1_ = nullptr;
    Lamp* Shape2_ = nullptr;
    QPushButton* cmdopencom_ = nullptr;
    QPushButton* kaishi_ = nullptr;
    QPushButton* lianjie_ = nullptr;
    QLineEdit* TextID_ = nullptr;
    QLineEdit* Tip_ = nullptr;
    QLabel* lbl0_ = nullptr;
    QLabel* lbcs_ = nullptr;
    QLabel* lbyc_ = nullptr;
};

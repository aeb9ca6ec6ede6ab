#pragma once

#include "ControlSink.h"
#include "PanelLinkView.h"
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
class DeviceScreen : public QWidget, private PollEngineHost, private ControlSink, private PanelLinkView {
    Q_OBJECT
public:
    DeviceScreen(SharedState& state, Platform& platform, const ModelDescriptor& model, QWidget* parent = nullptr);
    ~DeviceScreen() override;

    // The controllers' Modbus TCP port; tests point the screen at their own slave.
    void setTcpPort(quint16 port) { link_->setTcpPort(port); }

private:
    void buildWindow();
    QWidget* buildSerialPanel();
    QWidget* buildTcpPanel();
    QWidget* buildStatusSpot();
    QLayout* buildColumn(const std::vector<ScreenGroup>& groups);
    QWidget* buildGroup(const ScreenGroup& group);
    QWidget* buildCell(const ScreenCell& cell);
    void connectEditorsAndRelays();
    template <class T> T* add(T* widget, const QString& name);

    // The frame's handlers, named after the controls' events; the link's are LinkControl's.
    void fanhuiClick();
    void jdzClick(int index);
    void openEditor(const Editor& editor);
    void copyKeptModeWords(const std::vector<ModeWord>& words);


    // PollEngineHost
    QString stationText() const override;
    void setTimeoutLabelVisible(bool visible) override;
    void setErrorLabelVisible(bool visible) override;
    void postMessage(const QString& text) override;
    void stopAfterSendFailure(const Failure& failure) override;

    // LinkView
    void setNotConnectedShown(bool shown) override;
    void setTimeoutShown(int window, bool shown) override;
    void setErrorShown(int window, bool shown) override;
    void showMessage(const QString& text) override;

    // ControlSink
    void setCaption(const QString& control, const QString& text) override;
    QString caption(const QString& control) const override;
    void setLamp(const QString& control, bool on) override;
    bool lampLit(const QString& control) const override;

    SharedState& state_;
    Platform& platform_;
    const ModelDescriptor& model_;
    const QString deviceKey_;

    std::unique_ptr<SerialLink> MSComm1_;
    TcpLink* Winsock1_ = nullptr;  // owned as a child, like the timers
    Timer* Timerfs_ = nullptr;
    Timer* Timerjs_ = nullptr;
    Timer* Timercs_ = nullptr;
    Timer* Timerljcs_ = nullptr;
    std::unique_ptr<LinkControl> link_;
    std::unique_ptr<PollEngine> engine_;

    QHash<QString, QWidget*> controls_;
    std::vector<Editor> editors_;

    QLineEdit* TextID_ = nullptr;
    QLineEdit* Tip_ = nullptr;
    QLabel* lbl0_ = nullptr;
    QLabel* lbcs_ = nullptr;
    QLabel* lbyc_ = nullptr;
};

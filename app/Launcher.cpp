#include "Launcher.h"

#include "AboutBox.h"
#include "ScreenCatalog.h"
#include "platform/WindowRules.h"
#include "core/DeviceKeys.h"
#include "core/SharedState.h"
#include "platform/DesignFont.h"
#include "platform/Twips.h"
#include "platform/Messages.h"
#include "platform/Shell.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

const QString HelpFileName = QStringLiteral("帮助.chm");

// The device options stand in two columns of seven, in the order of the
// device-key table.
constexpr int DeviceRowsPerColumn = 7;
constexpr int DeviceColumnX[] = {720, 3000};
constexpr int DeviceFirstRowY = 360;
constexpr int DeviceRowStep = 360;

QString optionName(const DeviceKeyRow& row)
{
    return QStringLiteral("Option") + (row.key == GenericScreenKey ? GenericScreenKey : row.screenName);
}

QString optionCaption(const DeviceKeyRow& row)
{
    return row.key == GenericScreenKey ? QStringLiteral("MODBUS RTU/TCP") : row.key;
}

QRadioButton* addOption(QWidget* frame, const QString& name, const QString& caption, QPoint place)
{
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(name);
    option->move(place);
    option->adjustSize();
    return option;
}

QPushButton* addButton(QWidget* client, const QString& name, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, client);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

}  // namespace

Launcher::Launcher(SharedState& state, const ScreenCatalog& screens, Messages& messages, Shell& shell,
                   QString programDirectory)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                               | Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      screens_(screens),
      messages_(messages),
      shell_(shell),
      programDirectory_(std::move(programDirectory))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("HalvyrPLC通讯"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFont());

    auto* client = new QWidget(this);
    client->setFixedSize(twipsSize(7005, 5730));
    setCentralWidget(client);
    buildControls(client);
    buildMenu();
    // The window's size is that of its client area below the menu bar.
    setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
    centreWindow(*this, screen()->availableGeometry());

    presetFromState();
}

void Launcher::buildControls(QWidget* client)
{
    auto* protocols = new QGroupBox(QStringLiteral("选择协议"), client);
    protocols->setObjectName(QStringLiteral("Frame1"));
    protocols->setGeometry(twipsRect(720, 240, 5535, 855));
    optionRtu_ = addOption(protocols, QStringLiteral("OptionRTU"), QStringLiteral("串口modbusRTU协议"),
                           twipsPoint(480, 240));
    optionTcp_ = addOption(protocols, QStringLiteral("OptionTCP"), QStringLiteral("网口modbus TCP协议"),
                           twipsPoint(2880, 240));

    auto* deviceFrame = new QGroupBox(QStringLiteral("选择设备"), client);
    deviceFrame->setObjectName(QStringLiteral("Frame2"));
    deviceFrame->setGeometry(twipsRect(720, 1320, 5535, 3255));
    devices_ = new QButtonGroup(this);
    const std::vector<DeviceKeyRow>& rows = deviceKeyTable();
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        const QPoint place = twipsPoint(DeviceColumnX[index / DeviceRowsPerColumn],
                                        DeviceFirstRowY + DeviceRowStep * (index % DeviceRowsPerColumn));
        devices_->addButton(addOption(deviceFrame, optionName(rows[index]), optionCaption(rows[index]), place),
                            index);
    }

    connect(addButton(client, QStringLiteral("jinru"), QStringLiteral("进入"), twipsRect(1560, 4920, 1215, 495)),
            &QPushButton::clicked, this, &Launcher::enterScreen);
    connect(addButton(client, QStringLiteral("Command1"), QStringLiteral("退出"), twipsRect(3720, 4920, 1215, 495)),
            &QPushButton::clicked, this, &QWidget::close);
}

void Launcher::buildMenu()
{
    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("bangzhu"));
    QAction* manual = help->addAction(QStringLiteral("软件说明"), this, &Launcher::openHelp);
    manual->setObjectName(QStringLiteral("shuoming"));
    QAction* about = help->addAction(QStringLiteral("关于"), this, [this] { AboutBox::showOver(*this); });
    about->setObjectName(QStringLiteral("gy"));
}

void Launcher::presetFromState()
{
    (state_.isRtu() ? optionRtu_ : optionTcp_)->setChecked(true);

    // A key that names no device leaves every device option clear, which an
    // exclusive group would not allow.
    const std::optional<DeviceKeyRow> chosen = deviceKeyRowFor(state_.deviceKey);
    devices_->setExclusive(false);
    const std::vector<DeviceKeyRow>& rows = deviceKeyTable();
    for (int index = 0; index < static_cast<int>(rows.size()); ++index)
        devices_->button(index)->setChecked(chosen && chosen->key == rows[index].key);
    devices_->setExclusive(true);
}

void Launcher::enterScreen()
{
    state_.stepInFlight = 0;
    state_.pollStep = 0;
    state_.resumeStepPreset = 0;

    const int chosen = devices_->checkedId();
    if (chosen < 0)
        return;
    const QString& key = deviceKeyTable()[chosen].key;
    // A model whose screen is not part of this build enters nothing.
    if (!screens_.contains(key))
        return;
    // Stored before the screen is built: its opening reads them.
    state_.protocolIsRtu = optionRtu_->isChecked() ? True16 : False16;
    state_.deviceKey = key;
    emit screenEntered(screens_.create(key));
    close();
}

void Launcher::openHelp()
{
    const QString path = QDir(programDirectory_).absoluteFilePath(HelpFileName);
    if (QFileInfo(path).isFile())
        shell_.openDocument(path);
    else
        messages_.show(QStringLiteral("找不到帮助文件"));
}

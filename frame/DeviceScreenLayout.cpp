// How a device screen stands: the connection strip with the back button and
// the status labels, the common register map, and the model's own groups.

#include "DeviceScreen.h"

#include "CommonRegisterMap.h"
#include "ScreenWidgets.h"

#include "platform/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

template <class T>
T* DeviceScreen::add(T* widget, const QString& name)
{
    widget->setObjectName(name);
    controls_.insert(name, widget);
    return widget;
}

void DeviceScreen::buildWindow()
{
    // Tight margins: the largest models fill the fixed window.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 4, 6, 4);
    root->setSpacing(4);

    auto* top = new QHBoxLayout;
    auto* panels = new QGridLayout;
    // Both panels fill the same strip; only the one of the protocol is shown.
    panels->addWidget(buildSerialPanel(), 0, 0);
    panels->addWidget(buildTcpPanel(), 0, 0);
    top->addLayout(panels);
    top->addStretch();

    auto* side = new QVBoxLayout;
    auto* fanhui = add(new QPushButton(QStringLiteral("返回")), QStringLiteral("fanhui"));
    fanhui->setFixedSize(twipsSize(1215, 495));
    connect(fanhui, &QPushButton::clicked, this, &DeviceScreen::fanhuiClick);
    side->addWidget(fanhui);
    side->addWidget(buildStatusSpot());
    top->addLayout(side);

    // Pressed by the frame's own handlers only.
    kaishi_ = add(new QPushButton(QStringLiteral("开始通讯"), this), QStringLiteral("kaishi"));
    kaishi_->setEnabled(false);
    kaishi_->hide();
    root->addLayout(top);

    const std::vector<ScreenGroup> common = commonGroupsFor(model_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildGroup(common[0]), 0, Qt::AlignTop);
    middle->addLayout(buildColumn({common[1], common[2]}));
    std::vector<ScreenGroup> portColumn{common[3]};
    portColumn.insert(portColumn.end(), model_.groupsUnderPorts.begin(), model_.groupsUnderPorts.end());
    middle->addLayout(buildColumn(portColumn));
    root->addLayout(middle);
    for (const QString& name : hiddenPortControlsFor(model_))
        controls_.value(name)->hide();

    for (const ScreenBand& band : model_.bands) {
        auto* row = new QHBoxLayout;
        for (const ScreenColumn& column : band.columns)
            row->addLayout(buildColumn(column.groups));
        for (const ScreenNote& note : band.notes)
            row->addWidget(add(new QLabel(note.text), note.name), 0, Qt::AlignTop);
        root->addLayout(row);
    }
    root->addStretch();
}

// The three status labels lie on one spot of one size, so that showing or
// hiding one moves nothing.
QWidget* DeviceScreen::buildStatusSpot()
{
    // In the window from the start, so that its labels measure themselves in
    // the window's font.
    auto* spot = new QWidget(this);
    auto* stack = new QGridLayout(spot);
    stack->setContentsMargins(0, 0, 0, 0);
    lbl0_ = add(statusLabel(QStringLiteral("未连接")), element(QStringLiteral("lbl"), 0));
    lbcs_ = add(statusLabel(QStringLiteral("数据接收超时")), QStringLiteral("lbcs"));
    // Sized for the longest caption the error label takes on any screen.
    lbyc_ = add(statusLabel(QStringLiteral("寄存器地址或CRC校验错误")), QStringLiteral("lbyc"));
    QSize size;
    for (QLabel* label : {lbl0_, lbcs_, lbyc_}) {
        stack->addWidget(label, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        size = size.expandedTo(label->sizeHint());
    }
    spot->setFixedSize(size);
    lbl0_->setVisible(model_.notConnectedShownAtOpen);
    lbcs_->hide();
    lbyc_->hide();
    return spot;
}

QLayout* DeviceScreen::buildColumn(const std::vector<ScreenGroup>& groups)
{
    auto* column = new QVBoxLayout;
    for (const ScreenGroup& group : groups)
        column->addWidget(buildGroup(group), 0, Qt::AlignTop | Qt::AlignLeft);
    column->addStretch();
    return column;
}

QWidget* DeviceScreen::buildSerialPanel()
{
    auto* panel = add(new QGroupBox, QStringLiteral("Framechuankou"));
    panel->setFixedSize(twipsSize(6735, 735));
    auto* row = new QHBoxLayout(panel);
    // Beside the box's own frame, so that the first list stands 8 pixels in,
    // as on the generic screen's panel.
    row->setContentsMargins(5, 0, 5, 0);
    row->setSpacing(0);
    const QStringList ports = [] {
        QStringList names;
        for (int n = 1; n <= 10; ++n)
            names << QStringLiteral("COM%1").arg(n);
        return names;
    }();
    CB_[0] = add(editableList(QStringLiteral("COM1"), ports), QStringLiteral("CB1"));
    CB_[1] = add(editableList(QStringLiteral("19200"), {"9600", "19200", "38400", "57600"}), QStringLiteral("CB2"));
    CB_[2] = add(editableList(QStringLiteral("E"), {"N", "O", "E"}), QStringLiteral("CB3"));
    CB_[3] = add(editableList(QStringLiteral("8"), {"8", "7"}), QStringLiteral("CB4"));
    CB_[4] = add(editableList(QStringLiteral("1"), {"1", "2"}), QStringLiteral("CB5"));
    // The strip is narrow: the lists stand side by side, each as wide as its
    // longest entry and its arrow need; the lamp, the button and the station
    // box keep the sizes and gaps they have on the generic screen's panel.
    for (QComboBox* list : CB_)
        row->addWidget(list);
    row->addSpacing(twips(105));
    Shape1_ = add(new Lamp, QStringLiteral("Shape1"));
    row->addWidget(Shape1_);
    row->addSpacing(twips(225));
    cmdopencom_ = add(new QPushButton(QStringLiteral("连接")), QStringLiteral("cmdopencom"));
    cmdopencom_->setFixedSize(twipsSize(855, 375));
    connect(cmdopencom_, &QPushButton::clicked, this, [this] {
        link_->toggleSerialPort(serialPanelTexts());
    });
    row->addWidget(cmdopencom_);
    row->addSpacing(twips(225));
    row->addWidget(add(new QLabel(QStringLiteral("ID：")), QStringLiteral("Label2")));
    TextID_ = add(new QLineEdit(QStringLiteral("1")), QStringLiteral("TextID"));
    TextID_->setMaxLength(3);
    TextID_->setFixedWidth(twips(615));
    row->addWidget(TextID_);
    row->addStretch();
    return panel;
}

QWidget* DeviceScreen::buildTcpPanel()
{
    auto* panel = add(new QGroupBox, QStringLiteral("Framewangkou"));
    panel->setFixedSize(twipsSize(6735, 735));
    auto* row = new QHBoxLayout(panel);
    row->addWidget(add(new QLabel(model_.name + QStringLiteral("  IP地址:")), QStringLiteral("Label1")));
    Tip_ = add(new QLineEdit(QStringLiteral("192.168.1.99")), QStringLiteral("Tip"));
    row->addWidget(Tip_);
    Shape2_ = add(new Lamp, QStringLiteral("Shape2"));
    row->addWidget(Shape2_);
    lianjie_ = add(new QPushButton(QStringLiteral("连接")), QStringLiteral("lianjie"));
    connect(lianjie_, &QPushButton::clicked, this, [this] { link_->connectTcp(Tip_->text()); });
    row->addWidget(lianjie_);
    auto* duankai = add(new QPushButton(QStringLiteral("断开")), QStringLiteral("duankai"));
    connect(duankai, &QPushButton::clicked, this, [this] { link_->disconnectTcp(); });
    row->addWidget(duankai);
    return panel;
}

QWidget* DeviceScreen::buildGroup(const ScreenGroup& group)
{
    auto* box = add(new QGroupBox(group.title), group.name);
    if (group.sizeTwips.isValid())
        box->setFixedSize(twipsSize(group.sizeTwips.width(), group.sizeTwips.height()));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    const int rowCount = static_cast<int>(group.rows.size());
    const int rowsPerColumn = group.rowsPerColumn > 0 ? group.rowsPerColumn : rowCount;
    std::size_t cellsPerRow = 0;
    for (const ScreenRow& row : group.rows)
        cellsPerRow = std::max(cellsPerRow, row.cells.size());
    // A wrapped column takes the caption, the cells and a gap.
    const int gridColumnsPerColumn = static_cast<int>(cellsPerRow) + 2;
    for (int r = 0; r < rowCount; ++r) {
        const ScreenRow& row = group.rows[r];
        const int gridRow = r % rowsPerColumn;
        const int firstGridColumn = (r / rowsPerColumn) * gridColumnsPerColumn;
        if (r / rowsPerColumn > 0)
            grid->setColumnMinimumWidth(firstGridColumn - 1, 2);
        grid->addWidget(add(new QLabel(row.caption), row.captionName), gridRow, firstGridColumn);
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c)
            grid->addWidget(buildCell(row.cells[c]), gridRow, firstGridColumn + 1 + c);
    }
    return box;
}

QWidget* DeviceScreen::buildCell(const ScreenCell& cell)
{
    QWidget* widget = nullptr;
    switch (cell.kind) {
    case ScreenCell::Lamp:
        widget = new Lamp;
        break;
    case ScreenCell::RelayButton:
        widget = new RelayButton;
        break;
    case ScreenCell::ValueLabel:
        widget = new ValueLabel(cell.initialText,
                                cell.widestText.isEmpty() ? QStringLiteral("-32768") : cell.widestText);
        break;
    case ScreenCell::Caption:
        widget = new QLabel(cell.initialText);
        break;
    }
    return add(widget, cell.name);
}

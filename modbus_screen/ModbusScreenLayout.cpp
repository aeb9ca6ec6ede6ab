// How the generic screen stands: the connection strip, the check boxes and
// format options, and the four poll windows with their 240 cells, each at
// its design place.

#include "ModbusScreen.h"

#include "dialogs/KeyFilterEdit.h"
#include "frame/ControlSink.h"
#include "frame/ScreenWidgets.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>

namespace {

const QColor WindowColor{64, 128, 128};

// What differs between the four windows: the names the controls of each
// window were given.
struct WindowNames {
    const char* startLabel;
    const char* functionLabel;
    const char* coilArray;
};
constexpr WindowNames NamesOfWindow[PollWindowCount] = {
    {"Label3", "Label5", "lbDO1"},
    {"Label6", "Label7", "LbDO2"},
    {"Label9", "Label8", "LBDo3"},
    {"Label11", "Label10", "LBDO4"},
};
constexpr int WindowLeft[PollWindowCount] = {120, 3600, 7080, 10560};

// Every control stands at its design place and size.
void place(QWidget* widget, const QRect& rect)
{
    widget->setFixedSize(rect.size());
    widget->move(rect.topLeft());
}

// The serial panel's lists stand side by side across their design span, in
// their design order. Each keeps its design width unless its longest entry
// and its arrow need more (the port and baud lists do in the screen's font);
// the lists with width to spare then give it up, a pixel each in turn, so
// that the row still ends where the design ends it.
template <std::size_t Count>
void placeSideBySide(const std::array<QComboBox*, Count>& lists, const std::array<int, Count>& designWidths,
                     const QRect& span)
{
    std::array<int, Count> widths{};
    std::array<int, Count> needed{};
    int total = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        needed[i] = lists[i]->minimumSizeHint().width();
        widths[i] = std::max(twips(designWidths[i]), needed[i]);
        total += widths[i];
    }
    for (bool spared = true; total > span.width() && spared;) {
        spared = false;
        for (std::size_t i = Count; i-- > 0 && total > span.width();) {
            if (widths[i] > needed[i]) {
                --widths[i];
                --total;
                spared = true;
            }
        }
    }
    int left = span.left();
    for (std::size_t i = 0; i < Count; ++i) {
        place(lists[i], QRect(left, span.top(), widths[i], span.height()));
        left += widths[i];
    }
}

// A box that takes typed digits only: no paste or drop can put in a text its
// key filter refuses, so its number never overflows.
QLineEdit* digitBox(const QString& text, int mostTyped)
{
    auto* box = new KeyFilterEdit(text);
    box->setTypedInput(QStringLiteral("0123456789"), mostTyped);
    box->setSelectsAllOnFocus(false);
    return box;
}

void fillWith(QWidget* widget, const QColor& color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

}  // namespace

template <class T>
T* ModbusScreen::add(T* widget, const QString& name, QWidget* parent)
{
    widget->setParent(parent);
    widget->setObjectName(name);
    return widget;
}

void ModbusScreen::buildWindow()
{
    // The design lets the boxes along the top reach one pixel into the poll
    // windows below them, and a few controls into their neighbours; here
    // each stops at its neighbour's edge.
    QWidget* serial = buildSerialPanel();
    QWidget* tcp = buildTcpPanel();
    place(serial, twipsRect(120, 0, 6735, 720));
    place(tcp, twipsRect(120, 0, 6735, 720));

    auto* fanhui = add(new QPushButton(QStringLiteral("返回")), QStringLiteral("fanhui"), this);
    place(fanhui, twipsRect(7080, 120, 975, 480));
    connect(fanhui, &QPushButton::clicked, this, &ModbusScreen::fanhuiClick);

    // Pressed by the link handling only; never shown.
    kaishi_ = add(new QPushButton(QStringLiteral("开始通讯")), QStringLiteral("kaishi"), this);
    place(kaishi_, twipsRect(9120, 240, 495, 375));
    kaishi_->setEnabled(false);
    kaishi_->hide();

    buildOptions();
    for (int window = 1; window <= PollWindowCount; ++window)
        buildPollWindow(window);
}

QWidget* ModbusScreen::buildSerialPanel()
{
    auto* panel = add(new QGroupBox, QStringLiteral("Framechuankou"), this);
    QStringList ports;
    for (int n = 1; n <= 10; ++n)
        ports << QStringLiteral("COM%1").arg(n);
    CB_[0] = add(editableList(QStringLiteral("COM1"), ports), QStringLiteral("CB1"), panel);
    CB_[1] = add(editableList(QStringLiteral("19200"), {"9600", "19200", "38400", "57600"}),
                 QStringLiteral("CB2"), panel);
    CB_[2] = add(editableList(QStringLiteral("E"), {"N", "O", "E"}), QStringLiteral("CB3"), panel);
    CB_[3] = add(editableList(QStringLiteral("8"), {"8", "7"}), QStringLiteral("CB4"), panel);
    CB_[4] = add(editableList(QStringLiteral("1"), {"1", "2"}), QStringLiteral("CB5"), panel);
    // From CB1's design left to CB5's design right edge.
    placeSideBySide(CB_, {855, 855, 735, 735, 735}, twipsRect(120, 240, 3240 + 735 - 120, 315));

    Shape1_ = add(new Lamp, QStringLiteral("Shape1"), panel);
    place(Shape1_, twipsRect(4080, 240, 255, 375));
    cmdopencom_ = add(new QPushButton(QStringLiteral("连接")), QStringLiteral("cmdopencom"), panel);
    place(cmdopencom_, twipsRect(4560, 240, 855, 375));
    connect(cmdopencom_, &QPushButton::clicked, this, [this] {
        link_->toggleSerialPort(serialPanelTexts());
    });
    place(add(new QLabel(QStringLiteral("ID：")), QStringLiteral("Label2"), panel), twipsRect(5640, 360, 360, 255));
    TextID_ = add(new QLineEdit(QStringLiteral("1")), QStringLiteral("TextID"), panel);
    place(TextID_, twipsRect(6000, 240, 615, 420));
    TextID_->setMaxLength(3);
    TextID_->installEventFilter(this);
    return panel;
}

QWidget* ModbusScreen::buildTcpPanel()
{
    auto* panel = add(new QGroupBox, QStringLiteral("Framewangkou"), this);
    place(add(new QLabel(QStringLiteral("设备IP地址:")), QStringLiteral("Label1"), panel),
          twipsRect(240, 240, 1440, 375));
    Tip_ = add(new QLineEdit(QStringLiteral("192.168.1.99")), QStringLiteral("Tip"), panel);
    place(Tip_, twipsRect(1680, 160, 2175, 480));
    Shape2_ = add(new Lamp, QStringLiteral("Shape2"), panel);
    place(Shape2_, twipsRect(4080, 240, 255, 375));
    lianjie_ = add(new QPushButton(QStringLiteral("连接")), QStringLiteral("lianjie"), panel);
    place(lianjie_, twipsRect(4560, 240, 735, 375));
    connect(lianjie_, &QPushButton::clicked, this, [this] { link_->connectTcp(Tip_->text()); });
    auto* duankai = add(new QPushButton(QStringLiteral("断开")), QStringLiteral("duankai"), panel);
    place(duankai, twipsRect(5400, 240, 735, 375));
    connect(duankai, &QPushButton::clicked, this, [this] { link_->disconnectTcp(); });
    return panel;
}

void ModbusScreen::buildOptions()
{
    auto* commands = add(new QGroupBox, QStringLiteral("Frame3"), this);
    place(commands, twipsRect(8280, 0, 1455, 720));
    Chk15_ = add(new QCheckBox(QStringLiteral("15号命令")), QStringLiteral("Chk15"), commands);
    place(Chk15_, twipsRect(120, 160, 1095, 240));
    Chk16_ = add(new QCheckBox(QStringLiteral("16号命令")), QStringLiteral("Chk16"), commands);
    place(Chk16_, twipsRect(120, 400, 1095, 255));
    connect(Chk16_, &QCheckBox::clicked, this, &ModbusScreen::chk16Click);

    auto* formats = add(new QGroupBox, QStringLiteral("Frame2"), this);
    place(formats, twipsRect(9840, 0, 2895, 720));
    Opt10_ = add(new QRadioButton(QStringLiteral("十进制")), QStringLiteral("Opt10"), formats);
    place(Opt10_, twipsRect(120, 120, 855, 240));
    Opt16_ = add(new QRadioButton(QStringLiteral("十六进制")), QStringLiteral("Opt16"), formats);
    place(Opt16_, twipsRect(120, 360, 1080, 255));
    Opt10u_ = add(new QRadioButton(QStringLiteral("无符号十进制")), QStringLiteral("Opt10u"), formats);
    place(Opt10u_, twipsRect(1200, 120, 1455, 240));
    Opfuds_ = add(new QRadioButton(QStringLiteral("单精度浮点数")), QStringLiteral("Opfuds"), formats);
    place(Opfuds_, twipsRect(1200, 360, 1455, 255));
    Opt10_->setChecked(true);
    for (QRadioButton* option : {Opt10_, Opt10u_, Opt16_})
        connect(option, &QRadioButton::clicked, this, &ModbusScreen::integerFormatChosen);
    connect(Opfuds_, &QRadioButton::clicked, this, &ModbusScreen::floatFormatChosen);

    cmdzj_ = add(new QPushButton(QStringLiteral("增加窗口")), QStringLiteral("cmdzj"), this);
    place(cmdzj_, twipsRect(12840, 0, 1095, 360));
    connect(cmdzj_, &QPushButton::clicked, this, &ModbusScreen::cmdzjClick);
    cmdsc_ = add(new QPushButton(QStringLiteral("删除窗口")), QStringLiteral("cmdsc"), this);
    place(cmdsc_, twipsRect(12840, 360, 1095, 360));
    cmdsc_->setEnabled(false);
    connect(cmdsc_, &QPushButton::clicked, this, &ModbusScreen::cmdscClick);
}

void ModbusScreen::buildPollWindow(int window)
{
    const WindowNames& names = NamesOfWindow[window - 1];
    const QString number = QString::number(window);
    const QString caption = QStringLiteral("窗口") + number;
    PollWindow& w = pollWindow(window);

    w.box = add(new QGroupBox(caption), element(QStringLiteral("Frame1"), window - 1), this);
    place(w.box, twipsRect(WindowLeft[window - 1], 720, 3480, 10485));
    fillWith(w.box, WindowColor);
    auto* header = add(new QGroupBox(caption), element(QStringLiteral("Frame4"), window - 1), w.box);
    place(header, twipsRect(0, 0, 3480, 1095));
    // The header keeps the plain window colour over the coloured window box.
    fillWith(header, QApplication::palette().color(QPalette::Window));

    place(add(new QLabel(QStringLiteral("起始地址")), QString::fromLatin1(names.startLabel), header),
          twipsRect(120, 285, 720, 255));
    w.start = add(digitBox(QStringLiteral("1"), 5), QStringLiteral("Textqs") + number, header);
    place(w.start, twipsRect(840, 240, 975, 285));
    w.start->setMaxLength(5);
    w.start->installEventFilter(this);
    place(add(new QLabel(QStringLiteral("长度")), element(QStringLiteral("Label4"), window - 1), header),
          twipsRect(1920, 285, 375, 255));
    // Only window 1's length box filters its keys.
    w.length = add(window == 1 ? digitBox(QStringLiteral("60"), 2) : new QLineEdit(QStringLiteral("60")),
                   QStringLiteral("Textcd") + number, header);
    place(w.length, twipsRect(2400, 240, 735, 285));
    w.length->setMaxLength(2);
    w.length->installEventFilter(this);
    place(add(new QLabel(QStringLiteral("功能码")), QString::fromLatin1(names.functionLabel), header),
          twipsRect(120, 690, 615, 255));
    w.functions = add(new QComboBox, QStringLiteral("Cbgnm") + number, header);
    place(w.functions, twipsRect(840, 645, 2295, 315));
    w.functions->addItems(FunctionEntries);
    connect(w.functions, &QComboBox::activated, this, [this, window] { relayout(window); });

    // The three status labels share one spot.
    w.notConnected = add(statusLabel(QStringLiteral("未连接")), element(QStringLiteral("lbl"), window - 1),
                         w.box);
    w.notConnected->move(twipsPoint(120, 1140));
    w.notConnected->adjustSize();
    w.timeout = add(statusLabel(QStringLiteral("数据接收超时")), QStringLiteral("lbcs") + number, w.box);
    place(w.timeout, twipsRect(120, 1140, 1215, 220));
    w.error = add(statusLabel(QString()), QStringLiteral("lbyc") + number, w.box);
    place(w.error, window == 1 ? twipsRect(120, 1140, 2295, 220) : twipsRect(120, 1140, 2175, 220));
    for (QLabel* label : {w.timeout, w.error}) {
        fillWith(label, WindowColor);
        label->hide();
    }

    const QString addressArray = QStringLiteral("LBck") + number;
    const QString valueArray = QStringLiteral("xs") + number;
    const QString lampArray = QStringLiteral("zsd") + number;
    const QString coilArray = QString::fromLatin1(names.coilArray);
    for (int cell = 0; cell < CellsPerWindow; ++cell) {
        const int left = cell / CellsPerColumn * 1500;
        const int top = cell % CellsPerColumn * 300;

        QLabel* address = add(new QLabel, element(addressArray, cell), w.box);
        // One pixel wider than designed: the widest digits of six reach it.
        place(address, twipsRect(120 + left, 1380 + top, 630, 255));
        fillWith(address, WindowColor);
        w.addresses[cell] = address;

        auto* value = add(new ValueLabel(QStringLiteral("0"), QString()), element(valueArray, cell), w.box);
        value->setFrameStyle(QFrame::Box | QFrame::Plain);
        place(value, twipsRect(800 + left, 1350 + top, 615, 255));
        fillWith(value, WindowColor);
        value->hide();
        connect(value, &ValueLabel::doubleClicked, this, [this, window, cell] { emit valueCellDoubleClicked(window, cell); });
        w.values[cell] = value;

        auto* lamp = add(new Lamp, element(lampArray, cell), w.box);
        place(lamp, twipsRect(780 + left, 1350 + top, 615, 255));
        w.lamps[cell] = lamp;

        // Lies over the whole lamp, without caption: a double-click on the
        // lamp is one on it. It is shown only with its lamp.
        auto* coil = add(new ValueLabel(QString(), QString()), element(coilArray, cell), lamp);
        coil->setFrameStyle(QFrame::NoFrame);
        place(coil, lamp->rect());
        connect(coil, &ValueLabel::doubleClicked, this, [this, window, cell] { emit coilCellDoubleClicked(window, cell); });
        w.coils[cell] = coil;
    }
}

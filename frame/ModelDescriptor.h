#pragma once

#include "PollStepTable.h"
#include "ReplyRules.h"

#include "core/ModeWords.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What a controller model adds to the one device screen frame. A model is
// this description; the frame builds its window, poll cycle and editors from
// it and never calls model code.

// A group box is a column of rows, each a caption followed by its cells.
struct ScreenCell {
    enum Kind { Lamp, RelayButton, ValueLabel, Caption };
    Kind kind;
    QString name;
    QString initialText;  // value labels and captions
    // Value labels keep one size whatever they show: wide enough for this
    // text (empty: any register value, "-32768").
    QString widestText = {};
};

struct ScreenRow {
    QString captionName;
    QString caption;
    std::vector<ScreenCell> cells;
};

struct ScreenGroup {
    QString name;
    QString title;
    std::vector<ScreenRow> rows;
    // More rows than this wrap into further columns, left to right, inside
    // the box; 0 keeps them in one column.
    int rowsPerColumn = 0;
    // The box's design size in 1/1440 inch, where the model gives one;
    // otherwise as large as its rows need.
    QSize sizeTwips = {};
};

// A static text on the window itself, standing in a band beside its groups.
struct ScreenNote {
    QString name;
    QString text;
};

// A column of the lower area: its groups stacked top to bottom.
struct ScreenColumn {
    // Implicit: a lone group is a column of its own.
    ScreenColumn(ScreenGroup group) : groups{std::move(group)} {}
    explicit ScreenColumn(std::vector<ScreenGroup> stacked) : groups(std::move(stacked)) {}
    std::vector<ScreenGroup> groups;
};

// One band of the lower area: columns left to right, then its notes.
struct ScreenBand {
    std::vector<ScreenColumn> columns;
    std::vector<ScreenNote> notes = {};
};

// A double-click editor: which dialog it opens for which register.
enum class EditorDialog { RegisterValue, SerialSettings, OutputRange, ChannelMode, ThermocoupleType };

// What a channel-mode editor hands the dialog. The dialog builds its write
// from the whole mode word, so the editor refuses until the edited register
// has been read on this link from the station the write goes to.
struct ChannelModeSource {
    int channel = 0;  // pendingChannel: its bit is channel mod 16 of the word
    // Kept words copied into channelModeBytes (0, 1), then (2, 3), when the
    // editor opens. None: the decoder keeps channelModeBytes itself, and the
    // dialog takes the bytes as they stand at the commit.
    std::vector<ModeWord> copiedWords;
};

// What a thermocouple-type editor hands the dialog: the channel, whose type
// is nibble channel mod 4 of thermocoupleTypeWords(channel / 4). The dialog
// writes that whole word back, so the editor refuses until the edited
// register has been read on this link from the station the write goes to.
struct ThermocoupleTypeSource {
    int channel = 0;  // pendingChannel
};

struct Editor {
    QString control;  // the label double-clicked; its caption is the value shown in the dialog
    EditorDialog dialog;
    std::uint16_t address;
    std::uint8_t resumeStep;  // the step before the one that re-reads `address`
    // The dialog's prompt (or title): the caption of promptControl, when
    // given, followed by promptText.
    QString promptText;
    QString promptControl;
    int port = 0;  // SerialSettings: the controller port whose word presets the dialog
    std::optional<ChannelModeSource> mode = std::nullopt;  // ChannelMode only
    std::optional<ThermocoupleTypeSource> thermocouple = std::nullopt;  // ThermocoupleType only
};

// Relay buttons jdz(0) .. jdz(count-1) write coils 0 .. count-1; lampArray(i)
// is the state lamp that decides between switching on and off.
struct RelayButtons {
    int count = 0;
    QString lampArray;
    std::uint8_t resumeStep = 0;
};

// The two rows of one of the controller's serial ports in the port box. The
// captions are controls of their own: the address editor takes its prompt
// from the address caption.
struct SerialPortRows {
    struct Caption {
        QString name;
        QString text;
    };
    Caption address;
    Caption settings;
    // Read and decoded like the others, but not shown.
    bool hidden = false;
};

// Ports 1 .. count with the captions most screens use.
std::vector<SerialPortRows> standardPortRows(int count);

struct ModelDescriptor {
    QString name;  // "ZarnF": window "ZarnF", caption "ZarnFPLC 通讯测试"
    std::vector<SerialPortRows> serialPorts = standardPortRows(2);
    int receiveIntervalDesign = 280;
    QString tcpErrorCaption = QStringLiteral("寄存器地址错误");
    bool notConnectedShownAtOpen = true;

    // Registers the model reads in steps 2 and 3 beside the common ones.
    std::uint16_t portAddressQuantity = 3;
    std::uint16_t portConfigQuantity = 2;
    std::vector<DecodeAction> portAddressDecode;
    std::vector<DecodeAction> portConfigDecode;
    // Steps 5 and up; over TCP those of modelStepsOverTcp where the model
    // reads its inputs in other blocks there. The cycle's last step is the
    // last of the table in force.
    PollStepTable modelSteps;
    std::optional<PollStepTable> modelStepsOverTcp;
    // Over TCP an accepted reply hides the error label before it is decoded,
    // except the replies of these steps (common steps included).
    std::vector<int> tcpStepsKeepingErrorLabel;
    // How the engine takes this model's replies where it differs.
    ReplyRules replyRules;

    // Texts the screen puts into the shared tables when it opens, from
    // element 0 on (relay screens without codeTexts get "置1", "置0").
    std::vector<QString> codeTexts;
    std::vector<QString> modeTexts;

    // Groups of the upper half, under the port box.
    std::vector<ScreenGroup> groupsUnderPorts;
    // The lower half, top to bottom.
    std::vector<ScreenBand> bands;
    std::vector<Editor> editors;
    std::optional<RelayButtons> relays;
};

#pragma once

#include "PollStepTable.h"
#include "ReplyRules.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What a controller model adds to the one device screen frame. A model is
// this description; the frame builds its window, poll cycle and editors from
// it and never calls model code.

// The lower half of a screen: group boxes left to right, each a column of
// rows, each row a caption followed by its cells.
struct ScreenCell {
    enum Kind { Lamp, RelayButton, ValueLabel };
    Kind kind;
    QString name;
    QString initialText;  // value labels only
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
};

// A double-click editor: which dialog it opens for which register.
enum class EditorDialog { RegisterValue, SerialSettings, OutputRange };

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
};

// Relay buttons jdz(0) .. jdz(count-1) write coils 0 .. count-1; lampArray(i)
// is the state lamp that decides between switching on and off.
struct RelayButtons {
    int count = 0;
    QString lampArray;
    std::uint8_t resumeStep = 0;
};

struct ModelDescriptor {
    QString name;  // "ZarnF": window "ZarnF", caption "ZarnFPLC 通讯测试"
    int serialPorts = 2;  // rows of the controller's own ports
    bool port3RowsHidden = false;
    int receiveIntervalDesign = 280;
    QString tcpErrorCaption = QStringLiteral("寄存器地址错误");
    bool notConnectedShownAtOpen = true;

    // Registers the model reads in steps 2 and 3 beside the common ones.
    std::uint16_t portAddressQuantity = 3;
    std::uint16_t portConfigQuantity = 2;
    std::vector<DecodeAction> portAddressDecode;
    std::vector<DecodeAction> portConfigDecode;
    // Steps 5 and up.
    PollStepTable modelSteps;
    // How the engine takes this model's replies where it differs.
    ReplyRules replyRules;

    std::vector<ScreenGroup> groups;
    std::vector<Editor> editors;
    std::optional<RelayButtons> relays;
};

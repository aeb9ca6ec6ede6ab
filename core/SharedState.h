#pragma once

#include "Bytes.h"
#include "NamedValues.h"
#include "ReadRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

// The open screens, by device key, as enableScreenByKey() and
// screenByKeyPolls() find them. A screen registers itself while it lives;
// only one is ever open.
class ScreenRegistry {
public:
    using EnableFunction = std::function<void()>;
    // Whether the screen's send tick runs, so that a staged write goes out.
    using PollingFunction = std::function<bool()>;

    void add(const QString& deviceKey, EnableFunction enable, PollingFunction polling);
    void remove(const QString& deviceKey);
    void enable(const QString& deviceKey) const;
    // False for a key no open screen has.
    bool polls(const QString& deviceKey) const;
    bool contains(const QString& deviceKey) const { return screens_.count(deviceKey) != 0; }

private:
    struct Screen {
        EnableFunction enable;
        PollingFunction polling;
    };
    std::map<QString, Screen> screens_;
};

// Everything the screens and dialogs of one run share. All of it starts zero
// or empty and nothing is saved. The application owns one instance and hands
// it to every screen and dialog; tests make their own.
struct SharedState {
    // Written by the launcher only.
    Bool16 protocolIsRtu = False16;  // -1: Modbus RTU on the serial port; 0: Modbus TCP
    QString deviceKey;               // key of the open screen (DeviceKeys.h)

    // Presets a double-click editor leaves for its write dialog.
    std::uint8_t pendingStation = 0;
    std::int32_t pendingAddress = 0;  // 0-based as sent; 1-based start after the generic range dialog
    std::int32_t pendingValue = 0;
    std::int16_t pendingChannel = 0;
    std::uint8_t resumeStepPreset = 0;
    std::int32_t serialConfigPreset = 0;
    std::uint8_t editValueFormat = EditFormatDecimal;

    // The poll cycle of the open screen and the one request buffer.
    std::uint8_t pollStep = 0;
    std::uint8_t stepInFlight = 0;
    std::uint8_t stagedResumeStep = 0;
    Bytes requestFrame;
    std::array<std::uint8_t, 2> crcBytes{};  // last CRC computed: low byte, high byte

    // Tables the screens fill.
    std::array<QString, 16> codeTexts;
    std::array<QString, 2> modeTexts;                  // "电流", "电压"
    std::array<std::uint8_t, 4> channelModeBytes{};    // mode registers, high byte first
    // Mode registers a screen keeps for its editors (ModeWords.h), high byte
    // first. They outlive the screen, but an editor takes them only once
    // they have been read again on the link in use (ReadRecord).
    std::array<std::uint8_t, 2> aiModeBytes{};
    std::array<std::uint8_t, 2> aoModeBytes{};
    std::array<std::uint8_t, 4> modeRegisterCopy{};
    std::array<std::int32_t, 4> thermocoupleTypeWords{};
    std::int32_t newThermocoupleWord = 0;
    std::array<std::int32_t, 3> serialConfigWords{};   // ports 1 to 3, unsigned words
    QString floatHexText;

    // Link supervision.
    std::uint8_t tcpTimeoutCount = 0;
    std::uint8_t connectWaitTicks = 0;

    // The generic screen's windows and multiple writes.
    std::array<std::uint8_t, 4> windowFunctionCodes{};
    std::array<std::int32_t, 4> windowLengths{};
    std::array<std::uint8_t, 4> windowTcpTimeoutCounts{};
    std::array<Bool16, 4> multiWriteOpenedBy{};
    std::uint8_t multiWriteCount = 0;
    std::array<Bool16, MaxWindowLength + 1> coilWriteStates{};
    std::array<QString, MaxWindowLength + 1> registerWriteTexts;

    ScreenRegistry openScreens;
    // Where each word the editors rewrite whole was last read from.
    ReadRecord wordsRead;

    bool isRtu() const { return protocolIsRtu != False16; }
};

// Enables the open screen that deviceKey names (an empty key names ZarnF);
// it neither shows nor focuses it. Every write dialog runs it when it closes.
void enableScreenByKey(const SharedState& state);

// Whether the open screen that deviceKey names polls now. Every write dialog
// asks at its commit: the link may have dropped since its editor opened it.
bool screenByKeyPolls(const SharedState& state);

// Leaves a complete request for the next send tick of the open screen.
void stageWrite(SharedState& state, Bytes request, std::uint8_t resumeStep);

#pragma once

// Analog channels whose voltage or current mode is one bit of a mode word:
// the word's decoders, the captions of the channels, and the mode labels'
// editors.

#include "frame/ModeDecoders.h"
#include "frame/ModelDescriptor.h"

#include <QStringList>

#include <initializer_list>

// "电流" and "电压": the texts of mode bits 0 and 1.
std::vector<QString> currentAndVoltageTexts();

// A mode register a step reads: kept in `word` of the shared state, its bits
// 0 .. count-1 shown in modeArray(firstLabel) ..
struct ModeRegister {
    std::uint16_t reg;
    ModeWord word;
    QString modeArray;
    int firstLabel;
    int count;
};
// The decoders of these registers, their bits shown as texts of `table`.
std::vector<DecodeAction> modeWordDecoders(TextTable table, std::initializer_list<ModeRegister> registers);

// Channels 0 .. count-1 as "AI", the block k / 8, `separator` and the row
// k mod 8, then `suffix`: AI00 .. AI37, or AI0.0 .. AI1.7.
QStringList analogInputCaptions(int count, const QString& separator = {}, const QString& suffix = {});

// Analog inputs 0 .. channels-1 in group boxes of eight, "AI0X", "AI1X" ..
// (Frame4, Frame5 ..): caption Label4(k) "AI00" .., value LBAI(k) and mode
// label Label5(k) on row k.
std::vector<ScreenColumn> analogInputBlocks(int channels);

// The multi-function models' relay group "Q0.X" (Frame5) and analog input
// group "AI0X" (Frame6), whose row captions are fixed texts of the caption
// array LbDO: "Q0.0:" .. for the relays, then "AI00:" .. for the inputs,
// each input with its value LBAI(k) and mode label Label5(k).
struct RelaysAndInputs {
    ScreenGroup relays;
    ScreenGroup inputs;
};
RelaysAndInputs relaysAndModeInputs(int relays, int inputs);

// The editors of modeArray(0), modeArray(1) ..: channel i opens the
// channel-mode dialog with the prompt promptTexts[i] for its bit of the mode
// register; the tick after the write reads step 3 back.
struct ModeEditors {
    QString modeArray;
    QStringList promptTexts;  // one per channel
    // Channels 0 to 15 are bits of this register, 16 to 31 of the next.
    std::uint16_t firstRegister;
    // ChannelModeSource::copiedWords of every channel.
    std::vector<ModeWord> copiedWords;
};
std::vector<Editor> channelModeEditors(const ModeEditors& editors);

#pragma once

#include "frame/ModeDecoders.h"
#include "frame/ModelDescriptor.h"

#include <functional>

// Analog channels whose voltage or current mode is one bit of a mode word:
// the value row with its mode label, and the mode labels' editors.

// "AI", the block k / 8 and the row k mod 8, with `separator` between:
// AI00 .. AI37, or AI0.0 .. AI1.7.
QString analogInputName(int channel, const QString& separator = {});

// A row: its caption, then value label valueArray(index) and mode label
// modeArray(index), both "0" until the first reply.
ScreenRow valueAndModeRow(const QString& captionName, const QString& caption, const QString& valueArray,
                          const QString& modeArray, int index);

// The editors of modeArray(0) .. modeArray(count-1): channel i opens the
// channel-mode dialog for bit i of the register `addressOf(i)`, with the
// prompt `promptOf(i)`; the tick after the write reads step 3 back.
struct ModeEditors {
    QString modeArray;
    int count = 0;
    std::function<std::uint16_t(int channel)> addressOf;
    std::function<QString(int channel)> promptOf;
    std::function<ChannelModeSource(int channel)> sourceOf;
};
std::vector<Editor> channelModeEditors(const ModeEditors& editors);

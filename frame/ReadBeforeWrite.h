#pragma once

#include "core/ReadRecord.h"
#include "platform/Messages.h"

#include <QString>

#include <cstdint>

// The one refusal of an editor that builds its write from a whole word its
// screen read (a port's configuration word, a channel-mode or
// thermocouple-type word): until the word has been read, the editor opens no
// dialog, stages nothing, and the operator reads NotReadYetWriteText.
enum class ReadScope {
    ThisOpening,  // read since this screen opened
    ThisRun,      // read by this model's screen at any time in the run
};

// True when `reg` has been read in `scope` and, where the word is kept in
// `sharedStore` (bytes other models' screens fill too), the store still holds
// this screen's reading; otherwise shows the refusal through `messages` and
// returns false.
bool wordReadOrRefuse(const ReadRecord& record, Messages& messages, std::uint16_t reg, ReadScope scope,
                      const QString& sharedStore = {});

#pragma once

#include "core/ReadRecord.h"
#include "platform/Messages.h"

#include <cstdint>

// The one refusal of an editor that builds its write from a whole word its
// screen read (a port's configuration word, a channel-mode or
// thermocouple-type word): until the word has been read on this link from the
// station the write goes to, the editor opens no dialog, stages nothing, and
// the operator reads NotReadYetWriteText.
//
// True when `reg` was last read on this link from `station`; otherwise shows
// the refusal through `messages` and returns false.
bool wordReadOrRefuse(const ReadRecord& record, Messages& messages, std::uint16_t reg, std::uint8_t station);

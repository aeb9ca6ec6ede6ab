/*
 * Refuses an edit when the word was last read from another station, or never.
 */
#include "ReadBeforeWrite.h"

#include "core/WriteRefusals.h"

bool wordReadOrRefuse(const ReadRecord& record, Messages& messages, std::uint16_t reg, std::uint8_t station)
{
    const bool read = record.readFrom(reg, station);
    if (!read)
        messages.show(NotReadYetWriteText);
    return read;
}

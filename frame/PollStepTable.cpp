/*
 * Works out reply sizes: 10 bits take 2 bytes, 10 registers 20.
 */
#include "PollStepTable.h"

int PollStep::expectedByteCount() const
{
    const bool bits = functionCode == 1 || functionCode == 2;
    return bits ? (quantity + 7) / 8 : 2 * quantity;
}

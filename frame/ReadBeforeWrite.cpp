#include "ReadBeforeWrite.h"

#include "core/WriteRefusals.h"

bool wordReadOrRefuse(const ReadRecord& record, Messages& messages, std::uint16_t reg, ReadScope scope,
                      const QString& sharedStore)
{
    const bool read = (scope == ReadScope::ThisOpening ? record.readThisOpening(reg) : record.readThisRun(reg))
                      && (sharedStore.isEmpty() || record.holdsOwnRead(sharedStore));
    if (!read)
        messages.show(NotReadYetWriteText);
    return read;
}

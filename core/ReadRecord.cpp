#include "ReadRecord.h"

void ReadRecord::beginOpening(const QString& deviceKey)
{
    screenKey_ = deviceKey;
    ++opening_;
}

void ReadRecord::markRead(std::uint16_t reg)
{
    lastRead_[{screenKey_, reg}] = opening_;
}

bool ReadRecord::readThisOpening(std::uint16_t reg) const
{
    const auto found = lastRead_.find({screenKey_, reg});
    return found != lastRead_.end() && found->second == opening_;
}

bool ReadRecord::readThisRun(std::uint16_t reg) const
{
    return lastRead_.count({screenKey_, reg}) != 0;
}

void ReadRecord::markHeld(const QString& store)
{
    holders_[store] = screenKey_;
}

bool ReadRecord::holdsOwnRead(const QString& store) const
{
    const auto found = holders_.find(store);
    return found != holders_.end() && found->second == screenKey_;
}

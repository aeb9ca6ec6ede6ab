#include "ReadRecord.h"

void ReadRecord::beginLink()
{
    ++link_;
}

void ReadRecord::markRead(std::uint16_t reg, std::uint8_t station)
{
    lastRead_[reg] = {link_, station};
}

bool ReadRecord::readFrom(std::uint16_t reg, std::uint8_t station) const
{
    const auto found = lastRead_.find(reg);
    return found != lastRead_.end() && found->second.link == link_ && found->second.station == station;
}

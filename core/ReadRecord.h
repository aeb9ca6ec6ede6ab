#pragma once

#include <cstdint>
#include <map>

// Where each word that an editor rewrites whole (a port's configuration word,
// a mode or type word) was last read from. Such an editor writes the word back
// with one field changed, so the word must be this controller's: read on the
// link in use, from the station the write goes to. A word read from another
// controller (before the operator connected anew, on another IP address or COM
// port, or from another station on the line) would overwrite this
// controller's settings.
//
// A new link begins when a connection opens (a TCP connection made, a serial
// port opened) and when a screen opens; the decoders call markRead() for each
// such register they decode.
class ReadRecord {
public:
    // Nothing read before counts from now on.
    void beginLink();
    // Register `reg` was decoded from the reply to a request addressed to
    // `station`: the station byte over RTU, the unit identifier over TCP.
    void markRead(std::uint16_t reg, std::uint8_t station);
    // `reg` was last read on this link, and from `station`.
    bool readFrom(std::uint16_t reg, std::uint8_t station) const;

private:
    struct Read {
        int link;
        std::uint8_t station;
    };
    int link_ = 0;
    std::map<std::uint16_t, Read> lastRead_;
};

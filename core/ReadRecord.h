#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

// Which screen read which controller register in this run. An editor that
// builds its write from a whole word the screen read (a port's configuration
// word, a mode or type word) must not write a word its screen has not read:
// the word another controller's screen left would overwrite this
// controller's settings.
//
// Only one screen is open at a time. Its opening calls beginOpening(); its
// decoders call markRead() for each such register they decode.
class ReadRecord {
public:
    // The screen of `deviceKey` opens; from now on reads are its own, of this opening.
    void beginOpening(const QString& deviceKey);
    // The open screen decoded register `reg`.
    void markRead(std::uint16_t reg);

    // Read by the open screen since this opening.
    bool readThisOpening(std::uint16_t reg) const;
    // Read by a screen of the open screen's device key at any time in this
    // run, an earlier opening included.
    bool readThisRun(std::uint16_t reg) const;

    // Shared bytes that the screens of several models fill (channelModeBytes):
    // the open screen has just put what it read into `store`.
    void markHeld(const QString& store);
    // `store` holds what a screen of the open screen's device key put there.
    bool holdsOwnRead(const QString& store) const;

private:
    QString screenKey_;
    int opening_ = 0;
    // (device key, register) -> the opening that last read it.
    std::map<std::pair<QString, std::uint16_t>, int> lastRead_;
    // store -> the device key of the screen that filled it last.
    std::map<QString, QString> holders_;
};

#pragma once

#include <cstdint>
#include <vector>

// Raw request and reply bytes, as they go on the wire.
using Bytes = std::vector<std::uint8_t>;

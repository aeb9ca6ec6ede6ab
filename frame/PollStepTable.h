#pragma once

#include "StepDecoder.h"

#include <cstdint>
#include <vector>

// One read request of a screen's poll cycle and what its reply shows.
struct PollStep {
    std::uint8_t functionCode = 3;  // 01 coils, 02 inputs, 03 holding, 04 input registers
    std::uint16_t start = 0;
    std::uint16_t quantity = 0;
    std::vector<DecodeAction> decode;
    // Over TCP an accepted reply hides the error label before it is decoded.
    bool clearsErrorLabelOverTcp = true;

    // The byte count a correct reply carries.
    int expectedByteCount() const;
};

// Step n of the cycle is element n - 1; the last step is the table's size.
using PollStepTable = std::vector<PollStep>;

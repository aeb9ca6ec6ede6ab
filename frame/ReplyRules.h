#pragma once

// Where a model's screen takes RTU replies otherwise than the others. Data
// only: the one engine reads these flags; by default every rule is off.
struct ReplyRules {
    // A reply that passed the station, CRC and exception checks and does not
    // answer a staged write hides the error label before it is matched
    // against the step table, so a good reply that matches no step hides it too.
    bool rtuGoodReplyHidesErrorLabel = false;
    // Once enough bytes wait to hold a reply, the reply time-out stops,
    // before the station byte is tested: a frame from another station stops
    // it too and leaves the time-out label as it is.
    bool rtuLengthTestStopsTimeout = false;
};

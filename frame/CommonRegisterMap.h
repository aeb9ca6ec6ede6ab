#pragma once

#include "ModelDescriptor.h"

// The registers every controller keeps alike: firmware version and clock
// (2 to 8), its serial ports' station addresses (26 to 28) and settings (101
// to 103), and its network settings (80 to 95). Every screen polls them in
// steps 1 to 4 and edits them with the same editors.

// The whole poll cycle of a model over one protocol: the four common steps,
// then the model's, each with the model's rule for the error label over TCP.
PollStepTable pollStepTableFor(const ModelDescriptor& model, bool overRtu);

// The frame's editors of the common registers on this model's screen.
std::vector<Editor> commonEditorsFor(const ModelDescriptor& model);

// The upper half of every screen: clock, firmware, network and port groups.
std::vector<ScreenGroup> commonGroupsFor(const ModelDescriptor& model);

// The captions and value labels of the port rows the model does not show.
std::vector<QString> hiddenPortControlsFor(const ModelDescriptor& model);

#pragma once

// The block of AC measurements some controllers keep in their input
// registers (phase voltages and currents, frequency, powers, power factors,
// sequence components, protection currents, DC values): register n is shown
// in LBJL(n), beside a caption label Lbjlsm(i) whose number i names the
// quantity the same way on every such screen.

#include "frame/ModelDescriptor.h"

#include <map>
#include <vector>

// The group "交流参数显示" (Frame8): register n captioned by
// Lbjlsm(captionOf[n]), the texts as listed in AcMeasurements.cpp unless
// `ownTexts` gives the model's own; rows wrap into columns of rowsPerColumn.
ScreenGroup acMeasurementGroup(const std::vector<int>& captionOf, int rowsPerColumn,
                               const std::map<int, QString>& ownTexts = {});

#pragma once

// The pieces the model descriptions are built of: the rows of inputs, relays
// and values, and the analog outputs with their editors.

#include "frame/ModelDescriptor.h"

#include <QStringList>

// "I1.0" .. "I1.5": prefix, the point's number, suffix.
QStringList pointCaptions(const QString& prefix, int count, const QString& suffix = {});

// The caption labels of a group's rows, top to bottom: array(first),
// array(first + step) .., reading these texts.
struct RowCaptions {
    QString array;
    int first;
    QStringList texts;
    int step = 1;  // -1: a group whose captions are numbered from the bottom
};

// Lamp DI(firstInput + k) beside each caption.
std::vector<ScreenRow> inputRows(const RowCaptions& captions, int firstInput);
// State lamp lampArray(coil) and relay button jdz(coil), coils from firstCoil.
std::vector<ScreenRow> relayRows(const RowCaptions& captions, int firstCoil,
                                 const QString& lampArray = QStringLiteral("Shapejdz"));
// Value label valueArray(firstValue + k), reading "0" until the first reply.
std::vector<ScreenRow> valueRows(const RowCaptions& captions, const QString& valueArray, int firstValue);
// The same followed by mode label modeArray(firstValue + k), also "0" at first.
std::vector<ScreenRow> valueAndModeRows(const RowCaptions& captions, const QString& valueArray,
                                        const QString& modeArray, int firstValue);

// Steps 5 and up as most models poll them: inputs 0 .. count-1 into DI, coils
// 0 .. count-1 into the relay lamps and buttons, input registers into values.
PollStep inputStep(int count);
PollStep relayStep(int count, const QString& lampArray = QStringLiteral("Shapejdz"));
PollStep inputRegisterStep(int count, const QString& valueArray);

// Analog outputs AO0 .. AO(count-1): value in holding register 42 + i, range
// (current or voltage) in 44 + i, both read by the port-address step and
// written back through its editors, in the group "AO".
struct AnalogOutputs {
    ScreenGroup group;
    std::vector<DecodeAction> portAddressDecode;  // needs step 2 to read up to register 45
    std::vector<Editor> editors;
};
AnalogOutputs analogOutputs(int count, const QString& rangeTextAtOpen);

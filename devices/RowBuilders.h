#pragma once

// The pieces the model descriptions are built of: the rows of inputs, relays
// and values, and the analog outputs with their editors.

#include "frame/ModelDescriptor.h"

#include <QSize>
#include <QStringList>

#include <functional>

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

// A band of one group per byte of points, side by side, for the models whose
// points come eight to a byte: group k is Frame4(k) of `size` (1/1440 inch),
// titled prefix + "k.X", its rows built by rowsOfByte(k, captions) with the
// captions prefix + "k.0" .. prefix + "k.7".
ScreenBand byteGroups(const QString& prefix, int bytes, QSize size,
                      const std::function<std::vector<ScreenRow>(int byte, const QStringList& captions)>& rowsOfByte);

// The relay groups of the screens that caption their relays LbDO(coil):
// "Q0.X" (Frame5) with "Q0.0:" .., then "Q1.X" (Frame10) with "Q1.0" ..
// for coils from 8 on.
std::vector<ScreenGroup> relayGroupsByByte(int count);

// Steps 5 and up as most models poll them: inputs 0 .. count-1 into DI, coils
// 0 .. count-1 into the relay lamps and buttons, input registers into values.
PollStep inputStep(int count);
PollStep relayStep(int count, const QString& lampArray = QStringLiteral("Shapejdz"));
PollStep inputRegisterStep(int count, const QString& valueArray);

// Adds analog outputs AO0 .. AO(count-1) to the model: value in holding
// register 42 + i, range (current or voltage) in 44 + i, both read by the
// port-address step, which therefore reads on to register 45, and written
// through their editors. Returns their group "AO" for the model to place.
ScreenGroup addAnalogOutputs(ModelDescriptor& model, int count, const QString& rangeTextAtOpen);

#pragma once

#include "core/Bytes.h"

#include <QByteArray>

// Bytes as "01 03 04 ..." text, so that QCOMPARE shows both sides of a
// mismatch; and bytes written that way in a test.
inline QByteArray hexOf(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
        .toHex(' ');
}

inline Bytes bytesOf(const char* hexText)
{
    const QByteArray raw = QByteArray::fromHex(hexText);
    return Bytes(raw.begin(), raw.end());
}

#pragma once

// What every fuzz target shares: a check that turns a broken promise into a
// crash the fuzzer keeps, operator text made from raw input, and replies
// put right where the fuzzer could hardly guess them.

#include "core/Bytes.h"
#include "core/FrameLayout.h"
#include "core/ModbusFrames.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <cstdio>
#include <cstdlib>

// A failed check aborts, so that libFuzzer saves the input that broke it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Any UTF-16 text, unpaired surrogates included, as an operator could
// paste it; the input's bytes taken two at a time.
inline QString anyText(FuzzedDataProvider& input, std::size_t maxUnits = 64)
{
    const std::size_t units = input.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
    QString text;
    for (std::size_t i = 0; i < units && input.remaining_bytes() > 0; ++i)
        text += QChar(input.ConsumeIntegral<char16_t>());
    return text;
}

// Mostly the characters numbers are typed with, so that the fuzzer spends
// its time where the codecs branch; now and then anything at all.
inline QString numberLikeText(FuzzedDataProvider& input, std::size_t maxUnits = 40)
{
    static const char16_t alphabet[] = u"0123456789+-.eEdD&hHaAbBcCfF \t\n,xX";
    const std::size_t units = input.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
    QString text;
    for (std::size_t i = 0; i < units && input.remaining_bytes() > 0; ++i) {
        const auto pick = input.ConsumeIntegral<std::uint8_t>();
        const std::size_t alphabetSize = sizeof(alphabet) / sizeof(alphabet[0]) - 1;
        text += pick < 240 ? QChar(alphabet[pick % alphabetSize]) : QChar(char16_t(pick * 131u + 0x4E00u));
    }
    return text;
}

// A reply with what the fuzzer could hardly find by itself put right, when
// the input asks for it: over RTU the station the request asked and a good
// CRC, over TCP the request's transaction id and a length field that frames
// the reply as it stands.
inline Bytes shapedReply(Bytes reply, bool rtu, bool fixAddress, bool fixCheck, const Bytes& request)
{
    if (rtu) {
        if (fixAddress && !reply.empty() && !request.empty())
            reply[RtuFrame::Station] = request[RtuFrame::Station];
        if (fixCheck && reply.size() >= 3) {
            const auto crc = ModbusCrc16(reply);
            reply[reply.size() - 2] = crc[0];
            reply[reply.size() - 1] = crc[1];
        }
        return reply;
    }
    if (fixAddress && reply.size() >= 2 && request.size() >= 2) {
        reply[TcpFrame::TransactionId] = request[TcpFrame::TransactionId];
        reply[TcpFrame::TransactionId + 1] = request[TcpFrame::TransactionId + 1];
    }
    if (fixCheck && reply.size() >= static_cast<std::size_t>(TcpFrame::HeaderLength)) {
        const std::size_t length = reply.size() - TcpFrame::Unit;
        reply[TcpFrame::Length] = static_cast<std::uint8_t>(length >> 8);
        reply[TcpFrame::Length + 1] = static_cast<std::uint8_t>(length & 0xFF);
    }
    return reply;
}

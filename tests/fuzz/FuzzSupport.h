#pragma once

// What every fuzz target shares: a check that turns a broken promise into a
// crash the fuzzer keeps, and operator text made from raw input.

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

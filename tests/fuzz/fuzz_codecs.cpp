// The number and text codecs on any operator text and any word: no crash, no
// undefined behaviour, and the shape every caller relies on.

#include "FuzzSupport.h"

#include "core/Codecs.h"

#include <cmath>

namespace {

// An empty text passes, so a caller has to check the length first.
bool isUpperHexDigits(const QString& text)
{
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

void checkLeadingNumber(const QString& text)
{
    const auto number = LeadingNumber(text);
    if (!number)
        return;
    FUZZ_CHECK(std::isfinite(*number));
    const auto rounded = roundToInt32(*number);
    // Half a unit is the widest gap allowed, so 2.5 may round to 2 or to 3. A number that
    // roundToInt32 refuses ends without this check.
    if (rounded)
        FUZZ_CHECK(std::fabs(*rounded - *number) <= 0.5);
    const auto station = stationFromText(text);
    // Only success or failure is compared here, not the station value itself.
    FUZZ_CHECK(station.ok() == roundToByte(*number).ok());
}

void checkFloatCodecs(const QString& text, const QString& hexDigits)
{
    // Text that gives no single is skipped. A result needs 8 digits: 32 bits at 4 bits a digit.
    if (const auto hex = SingleTextToHex(text)) {
        FUZZ_CHECK(hex.value().size() == 8);
        FUZZ_CHECK(isUpperHexDigits(*hex));
        // What the register dialog writes reads back as a number again.
        FUZZ_CHECK(!HexToSingleText(*hex).isEmpty());
    }
    FUZZ_CHECK(!HexToSingleText(hexDigits).isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto word = input.ConsumeIntegral<std::int32_t>();
    const auto low = input.ConsumeIntegral<std::int32_t>();
    const auto high = input.ConsumeIntegral<std::int32_t>();
    const bool anyCharacters = input.ConsumeBool();
    const QString text = anyCharacters ? anyText(input) : numberLikeText(input);
    const QString hexDigits = input.ConsumeBool() ? numberLikeText(input, 10) : anyText(input, 10);

    checkLeadingNumber(text);
    checkFloatCodecs(text, hexDigits);

    FUZZ_CHECK(!SerialConfigText(word).isEmpty());
    const QString hex4 = FormatHex4(hexDigits);
    FUZZ_CHECK(hex4.isEmpty() || hex4.size() == 5);
    const auto bytes = BitCountToByteCount(word);
    // 2040 bits fill 255 bytes, the most a one-byte count can hold; 2041 would need 256.
    FUZZ_CHECK(bytes.ok() == (word >= 0 && word <= 2040));
    // Together the two bounds allow only the smallest sufficient count: for 9 bits, 2 bytes pass
    // (16 >= 9, 16 < 17), while 1 and 3 fail.
    if (bytes)
        FUZZ_CHECK(*bytes * 8 >= word && *bytes * 8 < word + 8);
    const std::int32_t clamped = ClampToRange(word, low, high);
    // The limits are drawn independently and may be crossed; then the call only has to return.
    if (low <= high)
        FUZZ_CHECK(clamped >= low && clamped <= high);
    // The cast keeps the low 16 bits, so 65536 counts as 0.
    FUZZ_CHECK(BoolToBit(static_cast<std::int16_t>(word)) == (static_cast<std::int16_t>(word) != 0 ? 1 : 0));
    return 0;
}

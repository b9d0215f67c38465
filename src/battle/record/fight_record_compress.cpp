/*
 * Converts a fight record between its plain form and a packed one. Packing rearranges the step
 * inputs into delta-coded planes and compresses the whole record with LZ4 behind a magic and the
 * plain length; unpacking does the same in reverse order. The rearrangement touches only the bytes
 * after the step block's tag, count and width, so the block is found the same way in filtered
 * bytes as in plain ones. For that reason the packed form needs no flag to say whether it was
 * filtered.
 */
#include "battle/record/fight_record_compress.h"

#include <lz4.h>

#include <climits>
#include <cstring>
#include <vector>

#include "battle/record/fight_record_bytes.h"
#include "battle/record/fight_record_format.h"

namespace {

// With the slack below, this caps the plain length a packed block may claim: 100 packed bytes
// allow at most 100 * 256 + 64 = 25664.
constexpr std::uint64_t kLz4MostGrowth = 256;
constexpr std::uint64_t kLz4GrowthSlack = 64;

// Each input byte m XOR the same byte of the input before, gathered into plane m.
void filter_steps(std::string& record, const FightRecordSteps& steps)
{
    const std::size_t s = steps.count;
    const std::size_t w = steps.width;
    // A copy is needed because the planes are written over the very bytes they are made from.
    const std::vector<unsigned char> source(record.begin() + std::ptrdiff_t(steps.offset),
                                            record.begin() + std::ptrdiff_t(steps.offset + s * w));
    unsigned char* planes = reinterpret_cast<unsigned char*>(record.data()) + steps.offset;
    for (std::size_t i = 0; i < s; ++i) {
        for (std::size_t m = 0; m < w; ++m) {
            // The first step has nothing before it and is kept as it is. Three steps of two bytes,
            // (1,5) (1,6) (3,6), become plane 0 = 1 0 2 and plane 1 = 5 3 0. Inputs that don't
            // change turn into runs of zeros, which LZ4 packs well.
            const unsigned char before = i > 0 ? source[(i - 1) * w + m] : 0;
            planes[m * s + i] = source[i * w + m] ^ before;
        }
    }
}

void unfilter_steps(std::string& record, const FightRecordSteps& steps)
{
    const std::size_t s = steps.count;
    const std::size_t w = steps.width;
    const std::vector<unsigned char> planes(record.begin() + std::ptrdiff_t(steps.offset),
                                            record.begin() + std::ptrdiff_t(steps.offset + s * w));
    unsigned char* inputs = reinterpret_cast<unsigned char*>(record.data()) + steps.offset;
    for (std::size_t i = 0; i < s; ++i) {
        for (std::size_t m = 0; m < w; ++m) {
            // Reads the step before from the bytes already restored, so steps must be handled in
            // rising order. Plane 0 = 1 0 2 gives back 1, 1, 3.
            const unsigned char before = i > 0 ? inputs[(i - 1) * w + m] : 0;
            inputs[i * w + m] = planes[m * s + i] ^ before;
        }
    }
}

} // namespace

FightRecordSteps fight_record_find_steps(std::string_view record)
{
    FightRecordSteps steps;
    if (record.size() < 12 || record.substr(0, kFightRecordMagicSize) != kFightRecordMagic)
        return steps;
    // This word is the length of everything ahead of the step block, and so the offset of its tag.
    const std::size_t length = record_word_at<std::uint32_t>(record, kFightRecordLengthAt);
    // The first test keeps the subtraction from wrapping. The 12 bytes are the tag, the step count
    // and the step width.
    if (length > record.size() || record.size() - length < 12 ||
        record.substr(length, kFightRecordStepTag.size()) != kFightRecordStepTag)
        return steps;
    steps.count = record_word_at<std::uint32_t>(record, length + 4);
    steps.width = record_word_at<std::uint32_t>(record, length + 8);
    steps.offset = length + 12;
    // Divides instead of multiplying count by width, so large words can't overflow, and tests for
    // zero width before dividing. With 1000 bytes left and a width of 268, at most 3 steps fit.
    steps.found = steps.width != 0 && (record.size() - steps.offset) / steps.width >= steps.count;
    return steps;
}

std::string fight_record_compress(std::string_view record)
{
    // LZ4 takes its sizes as int; this limit also keeps the casts below in range.
    if (record.size() > std::size_t(LZ4_MAX_INPUT_SIZE))
        return {};
    std::string filtered(record);
    const FightRecordSteps steps = fight_record_find_steps(filtered);
    if (steps.found)
        filter_steps(filtered, steps);
    const int bound = LZ4_compressBound(int(filtered.size()));
    if (bound <= 0)
        return {};
    // Sized for LZ4's worst case, so even bytes that don't compress fit; the unused tail is cut
    // off after packing.
    std::string out(kFightRecordPackedHeaderSize + std::size_t(bound), '\0');
    std::memcpy(out.data(), kFightRecordPackedMagic.data(), kFightRecordMagicSize);
    const std::uint32_t plain = std::uint32_t(filtered.size());
    std::memcpy(out.data() + kFightRecordMagicSize, &plain, sizeof plain);
    const int n = LZ4_compress_default(filtered.data(), out.data() + kFightRecordPackedHeaderSize,
                                       int(filtered.size()), bound);
    if (n <= 0)
        return {};
    out.resize(kFightRecordPackedHeaderSize + std::size_t(n));
    return out;
}

bool unpack_fight_record(std::string_view input, std::string& output, std::string& error)
{
    if (input.size() >= kFightRecordMagicSize &&
        input.substr(0, kFightRecordMagicSize) == kFightRecordMagic) {
        // When input already views the whole of output there is nothing to copy.
        if (input.data() != output.data() || input.size() != output.size())
            output.assign(input);
        return true;
    }
    if (input.size() >= kFightRecordPackedHeaderSize &&
        input.substr(0, kFightRecordMagicSize) == kFightRecordPackedMagic) {
        const std::uint32_t plain = record_word_at<std::uint32_t>(input, kFightRecordMagicSize);
        // Besides limiting the allocation, this keeps int(plain) below in range.
        if (plain > kFightRecordMaxPlainLength) {
            error = "the record says it is bigger than any fight";
            return false;
        }
        const std::size_t packed = input.size() - kFightRecordPackedHeaderSize;
        // An LZ4 block never grows more than about 255-fold: a claim past that is refused
        // before anything is allocated for it.
        if (std::uint64_t(plain) > std::uint64_t(packed) * kLz4MostGrowth + kLz4GrowthSlack) {
            error = "the record says it is bigger than its packed bytes can hold";
            return false;
        }
        std::string plain_bytes(plain, '\0');
        // A block too long for LZ4's int length is treated as a failed unpack.
        const int n = packed > std::size_t(INT_MAX)
                          ? -1
                          : LZ4_decompress_safe(input.data() + kFightRecordPackedHeaderSize,
                                                plain_bytes.data(), int(packed), int(plain));
        // A block that unpacks to fewer bytes than the header claims is refused too.
        if (n < 0 || std::uint32_t(n) != plain) {
            error = "the record doesn't unpack (LZ4)";
            return false;
        }
        const FightRecordSteps steps = fight_record_find_steps(plain_bytes);
        if (steps.found)
            unfilter_steps(plain_bytes, steps);
        // output is replaced only here, after input has been read for the last time, so input may
        // view output's bytes, and a failure leaves output as it was.
        output = std::move(plain_bytes);
        return true;
    }
    error = "not a fight record";
    return false;
}

#include "packs/pack_entry_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string le32(std::uint32_t v)
{
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}

} // namespace

TEST(PackEntryReader, ReadsLittleEndianScalars)
{
    const std::string bytes = le32(0x01020304) + le32(0xfffffffe) + le32(0x3f800000) + "\x7f";
    PackEntryReader reader(bytes.data(), bytes.size());
    EXPECT_EQ(reader.read_u32(), 0x01020304u);
    EXPECT_EQ(reader.read_i32(), -2);
    EXPECT_EQ(reader.read_f32(), 1.0f);
    EXPECT_EQ(reader.read_u8(), 0x7f);
    EXPECT_TRUE(reader.ok);
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(reader.read_u8(), 0);
    EXPECT_FALSE(reader.ok);
}

TEST(PackEntryReader, ShortScalarMovesToEndAndStaysFailed)
{
    const std::string bytes = "abc" + le32(5);
    PackEntryReader reader(bytes.data(), 3);
    EXPECT_EQ(reader.read_u32(), 0u);
    EXPECT_FALSE(reader.ok);
    EXPECT_EQ(reader.cursor, reader.end);
    char block[4] = {1, 2, 3, 4};
    reader.read_block(block, 4);
    EXPECT_EQ(std::string(block, 4), std::string(4, '\0'));
    EXPECT_FALSE(reader.ok);
}

TEST(PackEntryReader, Strings)
{
    const std::string good = le32(0) + le32(2) + "hi" + "!";
    PackEntryReader reader(good.data(), good.size());
    EXPECT_EQ(reader.read_string(), "");
    EXPECT_EQ(reader.read_string(), "hi");
    EXPECT_TRUE(reader.ok);

    const std::string bad = le32(9) + "abc";
    PackEntryReader short_bytes(bad.data(), bad.size());
    EXPECT_EQ(short_bytes.read_string(), "");
    EXPECT_FALSE(short_bytes.ok);
    EXPECT_EQ(short_bytes.remaining(), 3u); // left just after the count

    PackEntryReader short_count(bad.data(), 2);
    EXPECT_EQ(short_count.read_string(), "");
    EXPECT_FALSE(short_count.ok);
    EXPECT_EQ(short_count.cursor, short_count.end);
}

TEST(PackEntryReader, Arrays)
{
    const std::string good = le32(2) + le32(7) + le32(8) + le32(1);
    PackEntryReader reader(good.data(), good.size());
    std::vector<std::uint32_t> values{99};
    reader.read_array(values);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{7, 8}));
    EXPECT_EQ(reader.read_u32(), 1u);
    EXPECT_TRUE(reader.ok);

    // A count beyond the bytes: empty, failed, and the next field is read right after the count.
    const std::string bad = le32(3) + le32(5) + le32(6);
    PackEntryReader short_array(bad.data(), bad.size());
    short_array.read_array(values);
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(short_array.ok);
    EXPECT_EQ(short_array.read_u32(), 5u);

    // count x size is formed in 64 bits.
    const std::string huge = le32(0xffffffffu);
    PackEntryReader wrap(huge.data(), huge.size());
    std::vector<std::uint64_t> wide;
    wrap.read_array(wide);
    EXPECT_TRUE(wide.empty());
    EXPECT_FALSE(wrap.ok);
}

TEST(PackEntryReader, RecordCounts)
{
    std::string bytes = le32(1000) + std::string(999, 'x');
    PackEntryReader too_many(bytes.data(), bytes.size());
    EXPECT_EQ(too_many.read_record_count(), 0u);
    EXPECT_FALSE(too_many.ok);

    bytes += "x";
    PackEntryReader enough(bytes.data(), bytes.size());
    EXPECT_EQ(enough.read_record_count(), 1000u);
    EXPECT_TRUE(enough.ok);

    PackEntryReader empty(bytes.data(), 0);
    EXPECT_EQ(empty.read_record_count(), 0u);
    EXPECT_FALSE(empty.ok);
}

// After one read fails, each later read is decided on its own fit: a string and an
// array that fit are read whole, and the fields after them come from the right place.
TEST(PackEntryReader, ReadsAfterAFailureStillReadWhatFits)
{
    const std::string bytes = le32(50) + le32(2) + "hi" + le32(1) + le32(7) + le32(9);
    PackEntryReader reader(bytes.data(), bytes.size());
    std::vector<std::uint32_t> missing{1};
    reader.read_array(missing); // 50 elements do not fit: fails, cursor after the count
    EXPECT_TRUE(missing.empty());
    EXPECT_FALSE(reader.ok);
    EXPECT_EQ(reader.read_string(), "hi");
    std::vector<std::uint32_t> values;
    reader.read_array(values);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(reader.read_u32(), 9u);
    EXPECT_FALSE(reader.ok); // never set true again
}

// With the least size of a record the count needs count x least bytes, formed without wrapping.
TEST(PackEntryReader, RecordCountsWithALeastSize)
{
    struct Case {
        std::uint32_t count;
        std::uint32_t least;
        std::size_t left; // bytes after the count
        std::uint32_t expected;
    };
    const Case cases[] = {
        {10, 122, 1219, 0},     {10, 122, 1220, 10}, {0, 122, 0, 0}, {0xFFFFFFFF, 0xFFFFFFFF, 64, 0},
        {0x80000000, 2, 64, 0}, {3, 1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " x " + std::to_string(c.least));
        const std::string bytes = le32(c.count) + std::string(c.left, '\0');
        PackEntryReader reader(bytes.data(), bytes.size());
        EXPECT_EQ(reader.read_record_count(c.least), c.expected);
        EXPECT_EQ(reader.ok, c.expected == c.count);
        EXPECT_EQ(reader.remaining(), c.left);
    }
}

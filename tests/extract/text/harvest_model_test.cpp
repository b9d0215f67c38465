/*
 * Builds small random executables in memory, harvests their strings, and compares the result with
 * what a separate Python model prints for the same section bytes. Both sides are reduced to one
 * text form, a line per string with key, byte length, missing count and references, so a change to
 * that form here needs the same change in the model. The seed fixes the random draws, so a failing
 * case repeats under the seed shown in its trace.
 */
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/text/glyph_map.h"
#include "extract/text/harvest_xbe_strings.h"
#include "font_image.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

constexpr std::uint32_t kModelText = 0x11000;
constexpr std::uint32_t kModelRdata = 0x600000;
constexpr std::uint32_t kModelData = 0x700000;

// Shift-JIS pairs to draw from: half of them have glyphs.
const std::uint16_t kModelPairs[] = {0x82a0, 0x82a2, 0x82a4, 0x889f, 0x88a0, 0x9fa0, 0xe040, 0xfcfc};

std::string model_hex(const std::uint8_t* bytes, std::size_t n)
{
    std::string out;
    char two[3];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        out += two;
    }
    return out;
}

TEST(HarvestXbeStrings, AgreesWithAnIndependentModelOnRandomSections)
{
    std::size_t kept = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        text_test::MemoryXbe image;
        image.add_section(".text", kModelText, 0x800);
        image.add_section(".rdata", kModelRdata, 0x400);
        image.add_section(".data", kModelData, 0x400);
        // Only the code lookup is filled; map.glyphs stays empty, and the comparison below leaves
        // the decoded text out. The four codes must stay the same as those on the "glyphs" line
        // given to the model.
        extract::GlyphMap map;
        for (std::size_t k = 0; k < 4; ++k)
            map.by_sjis[kModelPairs[k]] = static_cast<std::int32_t>(k);
        // Runs of pairs, some ASCII, NULs, and random bytes; pointers to likely run starts.
        std::vector<std::uint32_t> starts;
        for (const std::uint32_t base : {kModelRdata, kModelData}) {
            std::uint32_t at = base + (random() % 2) * 4;
            // One round moves at most 28 bytes: 8 pairs, a NUL, a gap of 8 and 3 for alignment.
            // The margin of 40 therefore keeps the writes inside the section.
            while (at + 40 < base + 0x400) {
                starts.push_back(at);
                const int pairs = 1 + static_cast<int>(random() % 8);
                for (int k = 0; k < pairs; ++k) {
                    // About one unit in ten is the ASCII pair "AB", which mixes plain letters into
                    // a run.
                    const std::uint16_t code = random() % 10 == 0 ? 0x4142 : kModelPairs[random() % 8];
                    image.at(at++) = static_cast<std::uint8_t>(code >> 8);
                    image.at(at++) = static_cast<std::uint8_t>(code);
                }
                // Without the NUL and with a gap of 0, the next run can join this one.
                if (random() % 6 != 0)
                    image.at(at++) = 0;
                at += random() % 9;
                if (random() % 4 != 0)
                    at = (at + 3) & ~3u; // most runs start on the word grid
            }
        }
        for (int k = 0; k < 60; ++k) {
            const std::uint32_t target = starts[random() % starts.size()];
            std::uint32_t at;
            if (random() % 2 == 0) {
                // The highest operand starts at offset 0x7F8 and ends at 0x7FB, inside the 0x800
                // bytes of .text.
                at = kModelText + 1 + random() % (0x800 - 8);
                // 0x68 pushes a 32-bit value and 0xB8 to 0xBF load one, while 0xB0 to 0xB7 take a
                // single byte, so some pointers follow an opcode that has no 32-bit operand.
                image.at(at - 1) = random() % 2 == 0 ? 0x68 : static_cast<std::uint8_t>(0xB0 + random() % 16);
            } else {
                // Takes one of the last 32 words of .data; this can overwrite runs laid there
                // above.
                at = kModelData + 0x380 + 4 * (random() % 0x20);
            }
            for (int b = 0; b < 4; ++b)
                image.at(at + static_cast<std::uint32_t>(b)) = static_cast<std::uint8_t>(target >> (8 * b));
        }

        std::vector<extract::HarvestedString> out;
        std::string error;
        ASSERT_TRUE(extract::harvest_xbe_strings(image.xbe, map, out, error)) << error;
        std::string ours;
        for (const extract::HarvestedString& s : out) {
            ours += s.key + " " + std::to_string(xbe_read_cstring(image.xbe, s.address).size()) + " " +
                    std::to_string(s.missing);
            for (const std::string& ref : s.used_by)
                ours += " " + ref;
            ours += "\n";
        }

        qt_test::TempDir dir;
        std::string input = "glyphs 82a0 82a2 82a4 889f\n";
        for (const XbeSection& section : image.xbe.sections) {
            char head[64];
            std::snprintf(head, sizeof head, "section %s %x ", section.name.c_str(), section.virtual_address);
            input += head + model_hex(image.xbe.bytes.data() + section.raw_offset, section.raw_size) + "\n";
        }
        qt_test::write_file(dir / "sections.txt", input);
        int status = 0;
        const std::string model = disc_test::command_output(
            std::string(QT_SYSTEM_PYTHON3) + " " + QT_HARVEST_MODEL + " " + (dir / "sections.txt").string(),
            status);
        ASSERT_EQ(status, 0) << model;
        EXPECT_EQ(ours, model);
        kept += out.size();
    }
    // Stops the test from passing on two empty results that agree.
    EXPECT_GT(kept, 50u);
}

} // namespace

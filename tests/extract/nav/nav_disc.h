#pragma once

// A made-up copy for the route-graph family: one container Media/binlink/<name>.bin and
// loose files in a temporary folder, the catalogue filled by hand, the data folder beside.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "setup/extract_context.h"
#include "setup/family_manifest.h"
#include "setup/game_disc.h"
#include "setup/game_source.h"
#include "support/test_support.h"

namespace nav_disc_test {

// Little-endian bytes, appended or written in place.
struct LeBytes {
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void put_u32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};

// The executable's words the stage asset families read all lie here.
inline constexpr std::uint32_t kXbeBase = 0x200000;
inline constexpr std::uint32_t kXbeEnd = 0x210000;

struct NavDisc {
    qt_test::TempDir dir;
    GameDisc disc;
    std::string out_dir;
    std::string container_name = "stage";
    std::vector<std::uint8_t> container;

    // The asset's number.
    int contained(std::uint32_t kind, const std::vector<std::uint8_t>& bytes)
    {
        AssetRecord record;
        record.kind = kind;
        record.binlink = 0;
        record.offset = static_cast<std::uint32_t>(container.size());
        record.size = static_cast<std::uint32_t>(bytes.size());
        record.values = {0, 0, 0};
        container.insert(container.end(), bytes.begin(), bytes.end());
        disc.assets.push_back(record);
        return static_cast<int>(disc.assets.size() - 1);
    }
    int loose(std::uint32_t kind, const std::string& catalogue_path, const std::string& file,
              const std::vector<std::uint8_t>& bytes)
    {
        qt_test::write_file(dir / "game" / file, std::string(bytes.begin(), bytes.end()));
        AssetRecord record;
        record.kind = kind;
        record.path = catalogue_path;
        record.size = static_cast<std::uint32_t>(bytes.size());
        disc.assets.push_back(record);
        return static_cast<int>(disc.assets.size() - 1);
    }
    // Writes the container and opens the folder as the game source.
    void open()
    {
        qt_test::write_file(dir / "game/Media/binlink" / (container_name + ".bin"),
                            std::string(container.begin(), container.end()));
        disc.binlinks[0] = container_name;
        SourceFailure failure = SourceFailure::none;
        std::string error;
        EXPECT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
        out_dir = (dir / "data").string();
    }
    // A word of the executable, in one section over kXbeBase to kXbeEnd made on first use.
    void xbe_u32(std::uint32_t va, std::uint32_t value)
    {
        if (disc.xbe.sections.empty()) {
            XbeSection section;
            section.name = ".data";
            section.virtual_address = kXbeBase;
            section.virtual_size = kXbeEnd - kXbeBase;
            section.raw_size = kXbeEnd - kXbeBase;
            disc.xbe.sections.push_back(section);
            disc.xbe.bytes.assign(kXbeEnd - kXbeBase, 0);
        }
        ASSERT_TRUE(va >= kXbeBase && va + 4 <= kXbeEnd);
        LeBytes word;
        word.u32(value);
        std::copy(word.bytes.begin(), word.bytes.end(), disc.xbe.bytes.begin() + (va - kXbeBase));
    }
    std::string label(int asset) const
    {
        char text[64];
        std::snprintf(text, sizeof text, "%s+0x%x", container_name.c_str(),
                      static_cast<unsigned>(disc.assets[static_cast<std::size_t>(asset)].offset));
        return text;
    }
    std::string file_stem(int asset) const
    {
        char text[16];
        std::snprintf(text, sizeof text, "%04d_", asset);
        return text + container_name;
    }
};

// One family run with its standard output and error caught.
struct AssetRun {
    bool result = false;
    std::string out;
    std::string err;
};

template <typename Family>
AssetRun run_asset_family(Family family, NavDisc& d, ExtractContext& context, FamilyManifest& manifest)
{
    AssetRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.result = family(d.disc, context, manifest);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

} // namespace nav_disc_test

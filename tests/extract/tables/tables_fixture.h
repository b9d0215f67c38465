#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/tables_context.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace tables_test {

// An executable held in memory with one section of the given bytes at va; the section may
// claim more memory than it stores (those bytes read 0).
inline XbeImage memory_xbe(std::uint32_t va, std::vector<std::uint8_t> bytes, std::uint32_t virtual_size = 0)
{
    XbeImage xbe;
    XbeSection section;
    section.name = ".data";
    section.virtual_address = va;
    section.raw_offset = 0;
    section.raw_size = static_cast<std::uint32_t>(bytes.size());
    section.virtual_size = virtual_size != 0 ? virtual_size : section.raw_size;
    xbe.sections.push_back(section);
    xbe.bytes = std::move(bytes);
    return xbe;
}

// A tables context over a made-up copy, writing into a fresh folder's "tables".
struct TablesRun {
    explicit TablesRun(XbeImage xbe = XbeImage())
    {
        disc.xbe = std::move(xbe);
        std::filesystem::create_directories(dir / "tables");
    }

    GameDisc disc;
    FamilyManifest manifest;
    qt_test::TempDir dir;
    extract::TablesContext context{disc, disc.xbe, (dir / "tables").string(), manifest, {}, 0, 0};
};

// The output of the Python model of the value texts with the arguments.
inline std::string table_texts_model(const std::string& args)
{
    int status = 0;
    const std::string out = disc_test::command_output(
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_TABLE_TEXTS_MODEL + "' " + args, status);
    EXPECT_EQ(status, 0) << "model failed: " << args;
    return out;
}

inline std::string tables_hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex.push_back(digits[static_cast<std::uint8_t>(c) >> 4]);
        hex.push_back(digits[static_cast<std::uint8_t>(c) & 15]);
    }
    return hex;
}

} // namespace tables_test

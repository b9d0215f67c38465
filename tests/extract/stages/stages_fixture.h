#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "setup/xbe_image.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace stages_test {

// One zero-filled section over every address the stage tables read, 0x200000 to 0x420000.
constexpr std::uint32_t kStagesBase = 0x200000;
constexpr std::uint32_t kStagesEnd = 0x420000;
// Free room for the rows, points and names the tables are pointed at.
constexpr std::uint32_t kStagesRoom = 0x300000;

inline XbeImage stages_section_xbe(std::vector<std::uint8_t> bytes)
{
    XbeImage xbe;
    XbeSection section;
    section.name = ".data";
    section.virtual_address = kStagesBase;
    section.raw_size = static_cast<std::uint32_t>(bytes.size());
    section.virtual_size = kStagesEnd - kStagesBase;
    xbe.sections.push_back(section);
    xbe.bytes = std::move(bytes);
    return xbe;
}

// The executable with typed pokes at virtual addresses and a bump allocator in free room.
struct StagesXbe {
    XbeImage xbe = stages_section_xbe(std::vector<std::uint8_t>(kStagesEnd - kStagesBase, 0));
    std::uint32_t next = kStagesRoom;

    void bytes(std::uint32_t va, const void* data, std::size_t size)
    {
        ASSERT_GE(va, kStagesBase);
        ASSERT_LE(va + size, kStagesEnd);
        std::memcpy(xbe.bytes.data() + (va - kStagesBase), data, size);
    }
    void u8(std::uint32_t va, std::uint8_t value) { bytes(va, &value, 1); }
    void u32(std::uint32_t va, std::uint32_t value)
    {
        const std::uint8_t le[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                    static_cast<std::uint8_t>(value >> 16),
                                    static_cast<std::uint8_t>(value >> 24)};
        bytes(va, le, 4);
    }
    void i32(std::uint32_t va, std::int32_t value) { u32(va, static_cast<std::uint32_t>(value)); }
    void f32(std::uint32_t va, float value)
    {
        std::uint32_t b = 0;
        std::memcpy(&b, &value, 4);
        u32(va, b);
    }
    void point(std::uint32_t va, float x, float y, float z)
    {
        f32(va, x);
        f32(va + 4, y);
        f32(va + 8, z);
    }
    void text(std::uint32_t va, const std::string& raw) { bytes(va, raw.c_str(), raw.size() + 1); }
    // 8-aligned room of the size, still zero.
    std::uint32_t room(std::uint32_t size)
    {
        const std::uint32_t at = next;
        next += (size + 7) & ~7u;
        return at;
    }
};

// The executable as a file: the disc builder's XBE from a description of the same section
// and its non-zero bytes, read back through xbe_parse.
inline XbeImage stages_built_xbe(const StagesXbe& x)
{
    static const char digits[] = "0123456789abcdef";
    std::string runs;
    const std::vector<std::uint8_t>& bytes = x.xbe.bytes;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] == 0) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < bytes.size() && (bytes[end] != 0 || (end + 1 < bytes.size() && bytes[end + 1] != 0)))
            ++end;
        runs += std::string(runs.empty() ? "" : ",") + "{\"va\": " + std::to_string(kStagesBase + at) +
                ", \"hex\": \"";
        for (std::size_t k = at; k < end; ++k) {
            runs.push_back(digits[bytes[k] >> 4]);
            runs.push_back(digits[bytes[k] & 15]);
        }
        runs += "\"}";
        at = end;
    }
    const std::string description =
        "{\"sections\": [{\"name\": \".data\", \"va\": " + std::to_string(kStagesBase) +
        ", \"vsize\": " + std::to_string(kStagesEnd - kStagesBase) +
        ", \"raw\": 4096, \"rsize\": " + std::to_string(bytes.size()) + "}], \"bytes\": [" + runs + "]}";
    qt_test::TempDir dir;
    disc_test::disc_build("xbe", dir / "default.xbe", description);
    XbeImage parsed;
    std::string error;
    EXPECT_TRUE(xbe_parse(parsed, disc_test::file_bytes(dir / "default.xbe"), "default.xbe", error)) << error;
    return parsed;
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> stages_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

// The first line that starts with the prefix and the one after it; empty when none does.
inline std::vector<std::string> stages_lines_from(const std::string& text, const std::string& prefix,
                                                  std::size_t count)
{
    const std::vector<std::string> lines = stages_lines(text);
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].rfind(prefix, 0) == 0)
            return std::vector<std::string>(
                lines.begin() + static_cast<std::ptrdiff_t>(k),
                lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), k + count)));
    return {};
}

inline std::size_t stages_count_starting(const std::string& text, const std::string& prefix)
{
    std::size_t count = 0;
    for (const std::string& line : stages_lines(text))
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// The text without its comments: ";;" lines left out, "  ; ..." tails cut.
inline std::string stages_without_comments(const std::string& text)
{
    std::string out;
    for (std::string line : stages_lines(text)) {
        if (line.rfind(";;", 0) == 0)
            continue;
        const std::size_t tail = line.find("  ; ");
        if (tail != std::string::npos)
            line.erase(tail);
        out += line + "\n";
    }
    return out;
}

} // namespace stages_test

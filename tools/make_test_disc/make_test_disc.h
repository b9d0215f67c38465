#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make_test_disc/test_disc.h"

// The largest --scale: about 750 MB of image, well inside the containers' 32-bit offsets.
inline constexpr std::uint32_t kTestDiscMostScale = 100;

struct TestDiscOptions {
    std::string folder;
    std::uint32_t seed = 1;
    std::uint32_t scale = 1;  // 1: the small copy; more adds large texture sets (disc_textures.h)
    bool write_folder = true; // <folder>/game/
    bool write_xiso = true;   // <folder>/disc.xiso
    bool write_full = true;   // <folder>/disc-full.iso
    std::uint64_t full_offset = 0x18300000;
};

// The made-up copy of one seed: every family's content, the catalogue, every file; and the
// record of placed values (disc_placements.h).
bool build_test_disc(std::uint32_t seed, std::vector<TestDiscFile>& files, std::string& placements,
                     std::string& error);
bool build_test_disc(std::uint32_t seed, std::vector<TestDiscFile>& files, std::string& error);
// The copy at a scale from 1 (the same as above) to kTestDiscMostScale.
bool build_test_disc(std::uint32_t seed, std::uint32_t scale, std::vector<TestDiscFile>& files,
                     std::string& placements, std::string& error);

// The GRAVELSTORM_DEV_RELEASE value that accepts this default.xbe: "%08X:%016llX" of its title
// id and digest.
std::string test_disc_release_key(const std::vector<std::uint8_t>& xbe);

// Builds the copy and writes the forms asked for, and placements.sexp beside them. On
// success report holds the key line and the summary, one line each.
bool make_test_disc(const TestDiscOptions& options, std::string& report, std::string& error);

// What pins a default.xbe in a release record: its title id, size and digest, and the key.
bool describe_xbe_release(const std::string& path, std::string& text, std::string& error);

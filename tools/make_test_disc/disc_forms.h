#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make_test_disc/test_disc.h"

// The three forms the setup reads. Every file is written whole to a temporary name and
// renamed into place.

// The game folder: each file under folder by its stored path. The folder must be missing
// or empty.
bool write_game_folder(const std::string& folder, const std::vector<TestDiscFile>& files, std::string& error);

// A disc image with the game partition at partition_offset: 0 for an XISO image; for a full
// image the bytes before the partition are left as a hole, so the file is sparse.
bool write_disc_image(const std::string& path, const std::vector<TestDiscFile>& files,
                      std::uint64_t partition_offset, std::string& error);

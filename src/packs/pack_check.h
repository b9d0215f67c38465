#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct PackFile;

// A pack carries no check of its own bytes, so one is kept beside it: a file
// "<pack path>.check" holding, in 16 hex digits, the hash of every byte of the pack but its
// source table (the freshness check rewrites the source times in place). The pack writer
// writes it after the pack; the pack library and the cook take a pack whose check is
// missing or differs for one to cook again.

std::string pack_check_path(const std::string& pack_path);
// The hash of a pack file's bytes, its source table (as its header places it) left out.
std::uint64_t pack_image_hash(std::string_view image);
// Writes the check of the pack image just written to pack_path, unsynced as the pack is;
// false with error.
bool write_pack_check(const std::string& pack_path, std::string_view image, std::string& error);
// true when the open pack's check file is there and holds the pack's hash.
bool pack_check_matches(const PackFile& pack);

#pragma once

#include <cstdint>
#include <span>
#include <string>

struct Ui;

// Glyph codes of a kept machine's name that make its file stem.
inline constexpr std::size_t kVsStemNameCodes = 9;

// The file stem a kept machine is stored under: its name (at most nine glyph codes, the
// first -1 ending it) as text through the Ui's font, then " for VS"; "Gantrek for VS" for
// an empty name. Full-width ASCII and the ideographic space are folded to ASCII first, and
// only then is every character a file name must not hold replaced by "_", so that typed
// full-width dots and slashes cannot make a path.
std::string vs_machine_file_stem(const Ui& ui, std::span<const std::int16_t> name);

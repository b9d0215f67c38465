#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One machine kept for versus play. The name is the file's stem and is not written.
struct VsSave {
    static constexpr int kWeapons = 4;
    static constexpr int kOptions = 10;
    static constexpr int kMechCodes = 9;
    static constexpr int kChipNameCodes = 9;
    static constexpr int kPilotCodes = 10;
    static constexpr int kButtons = 11;

    // A catalogue row (-1 none) and its tune level.
    struct Part {
        std::int16_t row = 0;
        std::int8_t tune = 0;
        friend bool operator==(const Part&, const Part&) = default;
    };

    std::string name;
    bool valid = false; // the file was accepted whole; not written
    std::int64_t written = 0;
    Part body;
    Part leg;
    std::array<Part, kWeapons> weapons{}; // arm A, arm B, back A, back B
    Part chip;
    std::int16_t colour = 0;
    std::int16_t sticker = 0;
    std::array<std::int16_t, kOptions> option{};
    // Glyph codes: the first -1 ends the name and every later place holds -1.
    std::array<std::int16_t, kMechCodes> mech;
    std::array<std::int16_t, kChipNameCodes> chip_name;
    std::array<std::int16_t, kPilotCodes> pilot;
    // Control, view change, beginner, then the pad button (0..7) of the eight actions.
    std::array<std::int32_t, kButtons> buttons{0, 0, 0, 5, 4, 1, 3, 7, 6, 0, 2};

    VsSave();
    friend bool operator==(const VsSave&, const VsSave&) = default;
};

// The machine's text, version 1.
std::string write_vs_save(const VsSave& save);
// " (KEY C0 C1 ...)": the codes up to the first -1, at most max_codes of them.
void vs_write_codes(std::string& out, std::string_view key, const std::int16_t* codes, int max_codes);
// " (KEY A B)".
void vs_write_pair(std::string& out, std::string_view key, std::int64_t a, std::int64_t b);
// Reads a machine's text over the record (from the defaults, name kept): true and valid
// when the text holds a whole machine; false at the first fault, with the fields read
// before it kept.
bool vs_read_text(std::string_view text, VsSave& save);

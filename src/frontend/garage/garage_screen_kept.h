#pragma once

#include <array>
#include <cstdint>

#include "ui/sprites/kept_quads.h"
#include "world/game_state/garage_build.h"
#include "world/game_state/owned_part.h"

// The parts of the garage screen that stand still between updates, each with its quads and
// what they were drawn from, compared byte for byte (no padding). The catalogue (loaded with
// the front end), the texture sizes, the glyph atlas and the layout files are read once for
// the run.
struct GarageScreenKept {
    // The boxes at the top: the day, the money, the garage's plate and the socket counts.
    struct Boxes {
        std::int32_t day = 0;
        std::int32_t money = 0;
        std::int32_t plate = 0;
        std::int32_t option_sockets = 0;
        std::int32_t body_sockets = 0;
    };
    // The command grid with its slide rows standing, and the machine's name and pictures.
    struct Grid {
        std::array<std::int32_t, 6> top_x{};
        std::array<std::int32_t, 6> bottom_x{};
        std::int32_t column = 0;
        std::int32_t row = 0;
        std::int32_t mode = 0;
        std::int32_t machine_class = 0;
        std::array<std::uint8_t, 12> enabled{};
        GarageBuild build{};
        OwnedPart chip{};                     // the part at the build's chip place, or an empty one
        std::array<std::uint8_t, 2> unused{}; // fills what would be padding
    };

    Boxes boxes;
    KeptQuads boxes_drawn;
    Grid grid;
    KeptQuads grid_drawn;
};

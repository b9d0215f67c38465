#pragma once

#include <cstdint>
#include <vector>

// A mesh's vertex bytes and its uint16 index bytes (none for a mesh drawn without), made
// ready before the renderer is handed them: a load's thread builds them while the game
// thread draws, and the hand-over moves the vectors rather than copying their bytes.
struct MeshBytes {
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint8_t> indices;
};

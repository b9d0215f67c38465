#pragma once

#include <array>
#include <cstdint>

namespace extract {

// One record of the game's event scripts: word 0 the opcode, words 1 to 12 its operands.
struct EventCommand {
    std::array<std::uint32_t, 13> words{};

    std::uint32_t opcode() const { return words[0]; }
};
static_assert(sizeof(EventCommand) == 52);

// The opcodes a recognised array may hold.
inline constexpr std::uint32_t event_op_text = 1;
inline constexpr std::uint32_t event_op_wait = 2;
inline constexpr std::uint32_t event_op_sprite = 3;
inline constexpr std::uint32_t event_op_portrait = 4;
inline constexpr std::uint32_t event_op_delay = 5;
inline constexpr std::uint32_t event_op_page_wait = 10;
inline constexpr std::uint32_t event_op_end = 13;

} // namespace extract

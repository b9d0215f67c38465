#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "world/flow/battle_slot_entry.h"
#include "world/flow/rumble_context.h"
#include "world/game_state/garages.h"
#include "world/game_state/music_state.h"
#include "world/game_state/owned_part.h"
#include "world/game_state/story_progress.h"

// The numbers of a story save that pick a place in a record, and the values the cheat
// rules may take: the one table the reader refuses by and the writer holds itself to, so
// that every save the writer makes reads back. Numbers our screens and simulation only
// compare or look up through checked rows (the selected garage, a build's slots, colour
// and sticker rows, an item's part, tune and garage, the line-up, the area, the pad
// buttons, a queue's drawable, out and ready counters) are carried as they are.

// An index: 0 <= value < bound, else "name value out of range".
struct SaveIndexRange {
    std::string_view name;
    std::int64_t bound;
};

inline constexpr SaveIndexRange kSaveEventRows{"event row", StoryProgress::kEventWords * 32};
inline constexpr SaveIndexRange kSaveSongs{"song", StoryProgress::kSongs};
inline constexpr SaveIndexRange kSavePools{"pool", StoryProgress::kPoolRows};
inline constexpr SaveIndexRange kSaveGarageBits{"garage bit", 32};
inline constexpr SaveIndexRange kSaveColorsOwned{"colors-owned", Garages::kColors};
inline constexpr SaveIndexRange kSaveStickersOwned{"stickers-owned", Garages::kStickers};
inline constexpr SaveIndexRange kSaveGarages{"garage", Garages::kBuilds};
inline constexpr SaveIndexRange kSaveItems{"item", kOwnedPartSlotCount};
inline constexpr SaveIndexRange kSavePlaylists{"playlist", MusicState::kPlaylists};
inline constexpr SaveIndexRange kSaveContexts{"rumble", 4};
inline constexpr SaveIndexRange kSaveQueues{"queue", 3};
inline constexpr SaveIndexRange kSaveRosters{"roster", 6};
// A queue's ticket forms: at most this many, and exactly as many as its count.
inline constexpr SaveIndexRange kSaveTickets{"ticket", RumbleContext::Queue::kTickets};

// The longest roster name the reader takes: the field less its terminator.
inline constexpr std::size_t kSaveRosterNameBytes = sizeof(BattleSlotEntry::name) - 1;

// A cheat rule's choices; `retail` is the value of a game without cheats.
struct SaveChoices {
    std::string_view key;
    std::array<std::int32_t, 6> values;
    std::size_t count;
    std::int32_t retail;
};

inline constexpr SaveChoices kSaveTuneDivisors{"tune-divisor", {0, 1, 10, 20, 100, 200}, 6, 1};
inline constexpr SaveChoices kSaveShopDivisors{"shop-divisor", {1, 2, 4}, 3, 1};
inline constexpr SaveChoices kSaveMoneyWon{"money-won", {1, 2, 5, 10}, 4, 1};

constexpr bool save_index_holds(const SaveIndexRange& range, std::int64_t value)
{
    return value >= 0 && value < range.bound;
}

constexpr bool save_choice_holds(const SaveChoices& choices, std::int64_t value)
{
    for (std::size_t i = 0; i < choices.count; ++i) {
        if (choices.values[i] == value)
            return true;
    }
    return false;
}

// Unpacks the input as a fight record (either form) and reads it; a record that reads
// must carry no pointers and pass the World check, and a plain one must pack back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "battle/record/fight_record_compress.h"
#include "battle/record/fight_record_reader.h"
#include "battle/record/loaded_fight_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string plain;
    std::string error;
    if (!unpack_fight_record(input, plain, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const std::string packed = fight_record_compress(plain);
    std::string back;
    if (packed.empty() || !unpack_fight_record(packed, back, error) || back != plain)
        std::abort();
    LoadedFightRecord loaded;
    if (!read_fight_record(plain, loaded, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const World& world = *loaded.world;
    if (world.battle_data || world.stage.tables != nullptr || world.schedule != nullptr ||
        world.roster != nullptr || !fight_record_world_valid(world, error))
        std::abort();
    for (const FighterSlot& fighter : world.fighters) {
        for (const WeaponSlot& slot : fighter.combat.slots) {
            if (slot.row != nullptr)
                std::abort();
        }
    }
    if (loaded.weapon_rows.size() != 30)
        std::abort();
    return 0;
}

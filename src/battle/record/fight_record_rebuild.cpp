/*
 * Joins a loaded record's World to live data again. battle_data_build makes the data from the
 * packs, then the record's bark values and scene texts replace those in it, and last the World's
 * pointers are set. The weapon rows must come after the build, since they point into the tables it
 * returns.
 */
#include <cstring>

#include "battle/record/fight_record_format.h"
#include "battle/record/fight_record_reader.h"
#include "battle/record/loaded_fight_record.h"
#include "world/data/battle_data.h"
#include "world/world.h"
#include "world_loaders/battle_data_build.h"

namespace {

const BattleWeaponRow* row_from_ref(const WeaponTables& tables, std::uint64_t ref)
{
    // Undoes the reader's packing: 30064771073 gives kind 1 and index 7, so back_weapons[7]. A
    // negative half, such as kWeaponRowNone, or an index past the table gives null.
    const std::int32_t kind = std::int32_t(std::uint32_t(ref));
    const std::int32_t index = std::int32_t(std::uint32_t(ref >> 32));
    if (kind < 0 || index < 0)
        return nullptr;
    const std::vector<BattleWeaponRow>& rows =
        kind == kWeaponRowArm ? tables.arm_weapons : tables.back_weapons;
    return std::size_t(index) < rows.size() ? &rows[std::size_t(index)] : nullptr;
}

} // namespace

bool fight_record_rebuild(World& world, const LoadedFightRecord& record, PackLibrary& packs,
                          const StagePropTables* stage, const BattleSchedule* schedule,
                          const BattleRoster* roster, std::string& error)
{
    FightRoster fight_roster;
    fight_roster.build_ids = record.build_ids;
    fight_roster.first_build = record.first_build;
    fight_roster.records = record.build_records;
    const std::shared_ptr<BattleData> data = battle_data_build(world, fight_roster, packs, error);
    // Returns before any pointer below is set.
    if (!data)
        return false;
    static_assert(sizeof data->bark_values == sizeof record.bark_low + sizeof record.bark_high);
    unsigned char* bark = reinterpret_cast<unsigned char*>(data->bark_values);
    // The low part fills the first bytes of bark_values and the high part the rest; the assert
    // above ensures that they cover it exactly.
    std::memcpy(bark, &record.bark_low, sizeof record.bark_low);
    std::memcpy(bark + sizeof record.bark_low, &record.bark_high, sizeof record.bark_high);
    data->scene_texts = record.scene_texts;

    // World keeps these as plain pointers, so the caller's objects must outlive its use of them.
    world.stage.tables = stage;
    world.schedule = schedule;
    world.roster = roster;
    for (int slot = 0; slot < World::kFighters; ++slot) {
        for (int k = 0; k < kWeaponRowsPerSlot; ++k) {
            const std::size_t at = std::size_t(slot * kWeaponRowsPerSlot + k);
            // Slot 2, row 3 reads reference 2 * 5 + 3 = 13. A reference missing from a short list
            // becomes all ones, so both halves are -1 and the row is null.
            const std::uint64_t ref = at < record.weapon_rows.size() ? record.weapon_rows[at] : ~0ull;
            // The pointer aims into data's vectors and holds only while data lives and they aren't
            // resized.
            world.fighters[slot].combat.slots[k].row = row_from_ref(data->weapons, ref);
        }
    }
    return true;
}

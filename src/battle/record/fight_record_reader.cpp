/*
 * Reads a plain fight record in one forward pass and checks a World's counts and indexes. The
 * fields must be taken in file order: header words, builds, barks, scene texts, weapon rows,
 * hashes, World parts, steps, checkpoints and the end state. Sizes are compared with this build's
 * because structs are copied as raw bytes. Some reads are not tested singly; reader.ok is tested
 * after a group of them. The range check comes last, so only a true result means the World has
 * passed it.
 */
#include "battle/record/fight_record_reader.h"

#include <cstring>
#include <memory>

#include "battle/record/fight_record_format.h"
#include "battle/record/loaded_fight_record.h"
#include "battle/record/record_reader.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

constexpr std::string_view kNotARecord = "not a fight record";
constexpr std::string_view kBuildsDontRead = "the record's builds don't read";
constexpr std::string_view kNoSteps = "the record has no steps";
constexpr std::string_view kStepsCutShort = "the record's steps are cut short";
constexpr std::string_view kCutShort = "the record is cut short";

template <class Word>
Word read_word(RecordReader& reader)
{
    // Starts at zero and does not pass on the read's result, so callers have to look at reader.ok
    // before they rely on the word.
    Word value{};
    record_read_bytes(reader, &value, sizeof value);
    return value;
}

std::string part_message(std::string_view part)
{
    return "the record's " + std::string(part) + " doesn't fit this build's";
}

// The pointer fields of a World read from a file hold no address of this process.
void clear_world_pointers(World& world)
{
    // fight_record_rebuild later points these fields, and the weapon rows below, at live data.
    world.stage.tables = nullptr;
    world.schedule = nullptr;
    world.roster = nullptr;
    for (FighterSlot& fighter : world.fighters) {
        for (WeaponSlot& slot : fighter.combat.slots)
            std::memset(static_cast<void*>(&slot.row), 0, sizeof slot.row);
    }
}

bool read_parts(RecordReader& reader, World& world, std::string& error)
{
    // Parts follow the table's order, not their order in World: player_controls comes last though
    // its offset, 256376, is below that of random, 256380. Bytes between parts are not in the file
    // and keep what world held, such as offsets 28 to 47 between camera and fighters.
    unsigned char* image = reinterpret_cast<unsigned char*>(&world);
    for (const FightRecordPart& part : kFightRecordPartTable) {
        // Each part's length word must equal this build's size exactly. On a mismatch the parts
        // before it have already been copied into world.
        std::uint32_t length = 0;
        if (!record_read_bytes(reader, &length, sizeof length) || length != part.size) {
            set_error_text(error, part_message(part.name));
            return false;
        }
        record_read_bytes(reader, image + part.offset, part.size);
    }
    return true;
}

// One value to check; low and high are both allowed.
struct Range {
    const char* name;
    std::int64_t value;
    std::int64_t low;
    std::int64_t high;
};

} // namespace

void set_error_text(std::string& error, std::string_view message)
{
    error.assign(message);
}

bool fight_record_world_valid(const World& world, std::string& error)
{
    // A count may equal its array's capacity, meaning full, while an index stops one short: the
    // event count goes up to kEvents, the shot cursor to kShots - 1. Fields that may mean none
    // start at -1, as the newest entrant does.
    std::vector<Range> ranges = {
        {"random", world.random, 0, kRandTableSize - 1},
        {"combat shot cursor", world.combat.shot_cursor, 0, CombatBlock::kShots - 1},
        {"combat event count", world.combat.event_count, 0, CombatBlock::kEvents},
        {"stage prop count", world.stage.prop_count, 0, StageState::kProps},
        {"stage event count", world.stage.event_count, 0, StageState::kEvents},
        {"battle cue count", world.battle_state.cue_count, 0, BattleState::kCues},
        {"battle group", world.battle_state.rumble_group, 0, 3},
        {"newest entrant", world.battle_state.pending_entrant, -1, World::kFighters - 1},
    };
    for (const ThreatRecord& threat : world.combat.threats) {
        ranges.push_back(
            {"threat locks", threat.locked_at_me_count, 0, std::int64_t(std::size(threat.locked_at_me))});
        ranges.push_back(
            {"threat shots", threat.incoming_count, 0, std::int64_t(std::size(threat.incoming))});
        ranges.push_back({"threat melee", threat.melee_count, 0, std::int64_t(std::size(threat.melee))});
        ranges.push_back({"threat lasers", threat.laser_count, 0, std::int64_t(std::size(threat.lasers))});
    }
    for (const RumbleContext& group : world.rumble) {
        ranges.push_back({"group entrants", group.entrants, 0, std::int64_t(std::size(group.roster))});
        for (const RumbleContext::Queue& queue : group.queues) {
            ranges.push_back({"ticket count", queue.count, 0, RumbleContext::Queue::kTickets});
            ranges.push_back({"tickets out", queue.out, 0, RumbleContext::Queue::kTickets});
        }
    }
    // With 6 fighters and 4 seats, an index runs from 0 to 5 and a seat from -1 to 3.
    for (const FighterSlot& fighter : world.fighters) {
        ranges.push_back({"fighter index", fighter.index, 0, World::kFighters - 1});
        ranges.push_back({"fighter seat", fighter.seat, -1, World::kSeats - 1});
        ranges.push_back({"lock candidates", fighter.combat.candidate_count, 0,
                          std::int64_t(std::size(fighter.combat.candidates))});
    }
    // Checks in the order the ranges were added, so the first one out of range is the one named in
    // error.
    for (const Range& range : ranges) {
        if (range.value < range.low || range.value > range.high) {
            set_error_text(error, std::string("the record's ") + range.name + " is out of range (" +
                                      std::to_string(range.value) + ")");
            return false;
        }
    }
    return true;
}

bool read_fight_record(std::string_view record, LoadedFightRecord& out, std::string& error)
{
    if (record.size() < kFightRecordMagicSize ||
        record.substr(0, kFightRecordMagicSize) != kFightRecordMagic) {
        set_error_text(error, kNotARecord);
        return false;
    }
    RecordReader reader{record, kFightRecordMagicSize, true};
    read_word<std::uint32_t>(reader); // the length word tells a reader nothing it checks
    const std::uint32_t world_size = read_word<std::uint32_t>(reader);
    const std::uint32_t step_size = read_word<std::uint32_t>(reader);
    const std::uint32_t fighters = read_word<std::uint32_t>(reader);
    const std::uint32_t seats = read_word<std::uint32_t>(reader);
    // Must pass before anything is copied, since the World parts and step inputs below are laid
    // out as this build's structs.
    if (!reader.ok || world_size != kFightRecordWorldSize || step_size != kFightRecordStepSize ||
        fighters != kFightRecordFighters || seats != kFightRecordSeats) {
        set_error_text(error, "the record is from a build whose world differs (World " +
                                  std::to_string(world_size) + " bytes, this build's " +
                                  std::to_string(kFightRecordWorldSize) +
                                  "): replay it on the build the report names");
        return false;
    }

    std::uint32_t count = 0;
    if (!record_read_bytes(reader, &count, sizeof count) || count > kFightRecordMaxListEntries) {
        out.build_ids.clear();
        set_error_text(error, kBuildsDontRead);
        return false;
    }
    // Compares the count with the bytes really left before resizing, so a short file can't cause a
    // large allocation. With 10 bytes left, 2 ids fit and a count of 3 fails.
    if (record_bytes_left(reader) / sizeof(std::int32_t) < count) {
        reader.ok = false;
        set_error_text(error, kBuildsDontRead);
        return false;
    }
    out.build_ids.resize(count);
    record_read_bytes(reader, out.build_ids.data(), std::size_t(count) * sizeof(std::int32_t));
    std::int32_t first_build = 0;
    std::uint32_t build_size = 0;
    // The record size has to match because build records are copied straight into
    // FighterBuildRecord.
    if (!record_read_bytes(reader, &first_build, sizeof first_build) ||
        !record_read_bytes(reader, &build_size, sizeof build_size) || build_size != kFightRecordBuildSize) {
        set_error_text(error, kBuildsDontRead);
        return false;
    }
    out.first_build = first_build;
    std::uint32_t build_count = 0;
    // A cut here does not return at once: the list is emptied, the World is still replaced, and
    // the reader.ok test after the hashes decides.
    if (!record_read_bytes(reader, &build_count, sizeof build_count)) {
        out.build_records.clear();
    } else if (build_count > kFightRecordMaxBuildRecords) {
        set_error_text(error, kBuildsDontRead);
        return false;
    } else {
        // The cap of 64 records keeps this to 6656 bytes, so it is not measured against the bytes
        // left.
        out.build_records.resize(build_count, FighterBuildRecord{});
    }

    // Past the build header: whatever follows, the old World goes.
    out.world = std::make_unique<World>();
    record_read_bytes(reader, out.build_records.data(),
                      out.build_records.size() * sizeof(FighterBuildRecord));
    // Read into a local array first, so the two bark fields change only when all 12 bytes are
    // there.
    std::uint8_t bark[kFightRecordBarkBytes] = {};
    if (record_read_bytes(reader, bark, sizeof bark)) {
        std::memcpy(&out.bark_low, bark, sizeof out.bark_low);
        std::memcpy(&out.bark_high, bark + sizeof out.bark_low, sizeof out.bark_high);
    }
    // A text count that doesn't fit is remembered rather than returned at once; the test after the
    // hashes turns it into the error.
    bool texts_fit = true;
    const std::uint32_t texts = read_word<std::uint32_t>(reader);
    if (texts > kFightRecordMaxListEntries || record_bytes_left(reader) / sizeof(std::int32_t) < texts) {
        out.scene_texts.clear();
        texts_fit = false;
        reader.ok = false;
    } else {
        out.scene_texts.resize(texts);
        record_read_bytes(reader, out.scene_texts.data(), std::size_t(texts) * sizeof(std::int32_t));
    }
    // Each reference packs its kind into the low 32 bits and its index into the high 32. Kind 1
    // with index 7 is stored as 7 * 2^32 + 1 = 30064771073, which row_from_ref takes apart again.
    out.weapon_rows.assign(kWeaponRowRefs, 0);
    for (std::uint64_t& ref : out.weapon_rows) {
        const std::uint32_t kind = read_word<std::uint32_t>(reader);
        const std::uint32_t index = read_word<std::uint32_t>(reader);
        ref = std::uint64_t(kind) | (std::uint64_t(index) << 32);
    }
    // Both start hashes are only stored here, not compared with the World.
    out.start_full_hash = read_word<std::uint64_t>(reader);
    out.start_sim_hash = read_word<std::uint64_t>(reader);
    if (!reader.ok || !texts_fit) {
        set_error_text(error, part_message("step"));
        return false;
    }

    // The pointers are cleared before the result is tested, because out keeps the World even on
    // failure and a part already copied may have filled them with the file's bytes.
    const bool parts_fit = read_parts(reader, *out.world, error);
    clear_world_pointers(*out.world);
    if (!parts_fit)
        return false;

    char tag[4] = {};
    if (!record_read_bytes(reader, tag, sizeof tag) ||
        std::string_view(tag, sizeof tag) != kFightRecordStepTag) {
        set_error_text(error, kNoSteps);
        return false;
    }
    const std::uint32_t steps = read_word<std::uint32_t>(reader);
    read_word<std::uint32_t>(reader); // inputs are this build's size whatever the width word says
    // Measured in this build's 268-byte inputs, and by division, so a huge step count can't
    // overflow.
    if (record_bytes_left(reader) / kFightRecordStepSize < steps) {
        set_error_text(error, kStepsCutShort);
        return false;
    }
    out.steps.resize(steps);
    record_read_bytes(reader, out.steps.data(), std::size_t(steps) * sizeof(StepInput));

    // The count needs no limit up front: the list grows by one entry per successful read, so it
    // can't outgrow the file.
    out.checkpoints.clear();
    const std::uint32_t checkpoints = read_word<std::uint32_t>(reader);
    for (std::uint32_t k = 0; k < checkpoints && reader.ok; ++k) {
        FightRecordCheckpoint point;
        // Step and hash are read one by one because the file packs them into 12 bytes, while the
        // struct may have padding between them.
        if (!record_read_bytes(reader, &point.step, sizeof point.step) ||
            !record_read_bytes(reader, &point.hash, sizeof point.hash))
            break;
        out.checkpoints.push_back(point);
    }
    out.end_step = read_word<std::int64_t>(reader);
    out.end_hash = read_word<std::uint64_t>(reader);
    if (!reader.ok) {
        set_error_text(error, kCutShort);
        return false;
    }
    if (!fight_record_world_valid(*out.world, error)) {
        // Puts a fresh World in place of the one that failed, so its bad counts don't reach the
        // caller; the other fields of out stay as read.
        out.world = std::make_unique<World>();
        return false;
    }
    return true;
}

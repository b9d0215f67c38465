/*
 * Converts the stage table between its packed payload and a StageTable in memory. Loading finds
 * the entry by its kind and gives it to decode_pack_entry, which works through StageTableCodec and
 * so reaches the payload functions. Those read two floats and then the stages in array order. The
 * encode functions mirror the decode ones, so a field added or moved on one side must change in
 * the same place on the other.
 */
#include "packs/stage_table.h"

#include "packs/entry_loader.h"

namespace {

// Ids are resolved through their own lookups, which fail cleanly, so there is nothing to cross-check.
struct StageTableCodec {
    // A reused table returns to its defaults, so nothing of an earlier load stays in it.
    static void reset(StageTable& out) { out = StageTable{}; }
    static void decode(PackEntryReader& reader, StageTable& out) { decode_stage_table_payload(reader, out); }
    static bool validate(const StageTable&, std::string&) { return true; }
};

} // namespace

void decode_stage_entry_payload(PackEntryReader& reader, StageEntry& out)
{
    out.name = reader.read_string();
    out.model_set = reader.read_i32();
    out.collision = reader.read_i32();
    reader.read_array(out.entry_points);
    reader.read_array(out.objects);
}

void encode_stage_entry_payload(PackEntryWriter& writer, const StageEntry& stage)
{
    writer.str(stage.name).i32(stage.model_set).i32(stage.collision);
    writer.array(stage.entry_points).array(stage.objects);
}

void decode_stage_table_payload(PackEntryReader& reader, StageTable& out)
{
    out.mid = reader.read_f32();
    out.far = reader.read_f32();
    // The payload stores no stage count: both directions walk the fixed array, so changing
    // kStageSelectorCount changes the layout.
    for (StageEntry& stage : out.stages) {
        decode_stage_entry_payload(reader, stage);
    }
}

void encode_stage_table_payload(PackEntryWriter& writer, const StageTable& table)
{
    writer.f32(table.mid).f32(table.far);
    for (const StageEntry& stage : table.stages) {
        encode_stage_entry_payload(writer, stage);
    }
}

bool decode_stage_table(const PackFile& pack, const PackEntryRecord* entry, StageTable& out,
                        std::string& error)
{
    return decode_pack_entry<StageTable, StageTableCodec>(pack, entry, "stage table", kPackNoId, out, error);
}

bool pack_load_stage_table(const PackFile& pack, StageTable& out, std::string& error)
{
    return decode_stage_table(pack, pack_file_find_by_id(pack, pack_kind_stage_table, kPackNoId), out, error);
}

// Runs all six entry decoders and their checks over arbitrary payload bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "packs/asset_manifest.h"
#include "packs/collision_grid.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/stage_table.h"

// Gives each of the six decoders its own reader over the same bytes and a fresh output value, so
// neither a read position nor a half-filled result carries over to the next. The four checks run
// whatever the decoder made of the bytes, so they have to cope with partly filled values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string what;
    {
        PackEntryReader reader(data, size);
        CookedModelSet out;
        decode_model_set_payload(reader, out);
        validate_model_set(out, what);
    }
    {
        PackEntryReader reader(data, size);
        MotionSet out;
        decode_motion_set_payload(reader, out);
        validate_motion_set(out, what);
    }
    {
        PackEntryReader reader(data, size);
        CollisionGrid out;
        decode_collision_grid_payload(reader, out);
        validate_collision_grid(out, what);
    }
    {
        PackEntryReader reader(data, size);
        StageTable out;
        // No check follows this decode or the manifest's: these two blocks exercise the decoder
        // alone.
        decode_stage_table_payload(reader, out);
    }
    {
        PackEntryReader reader(data, size);
        FighterTable out;
        decode_fighter_table_payload(reader, out);
        validate_fighter_table(out, what);
    }
    {
        PackEntryReader reader(data, size);
        AssetManifest out;
        decode_manifest_payload(reader, out);
    }
    return 0;
}

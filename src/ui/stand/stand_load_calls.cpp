#include "ui/stand/stand_load_calls.h"

#include "model/fighter_load.h"

StandLoadCalls stand_scene_load_calls()
{
    StandLoadCalls calls;
    calls.plan = build_report_and_parts;
    calls.read = fighter_assets_read;
    calls.upload = fighter_meshes_upload;
    calls.release = fighter_packs_release;
    calls.start = [](std::function<bool()> task) { return std::async(std::launch::async, std::move(task)); };
    return calls;
}

#pragma once

#include <string>

#include "tables/resolved_build.h"

struct ModelStand;
struct SceneFighter;
struct Ui;

// Body and leg set, and the chip too when need_chip.
bool stand_build_whole(const ResolvedBuild& build, bool need_chip);
// "%d %d %d %d %d %d %d %d%s": the six parts' classes, colour, sticker, " parts" unless whole.
std::string stand_load_key(const ModelStand& stand, const ResolvedBuild& build, bool whole);
// The cached machine of a build, or null: loading false when the build shows nothing, the
// stand is not ready or the key failed before; loading true while it loads or was just
// queued (the newest queued request wins). Either out flag may be null.
SceneFighter* model_stand_machine_for_build(Ui& ui, ModelStand& stand, const ResolvedBuild& build,
                                            bool need_chip, bool* whole = nullptr, bool* loading = nullptr);
// Moves the running load on and, once none runs, starts the queued one: one load at a
// time. The load's thread plans (opening and checking the packs), reads, makes the meshes'
// bytes ready and closes its packs; a plan it could not make is made again here, with the
// library that can cook; a finished read goes to the renderer upload_budget bytes a step,
// one step a Ui tick, and shows once whole.
void model_stand_begin_load(Ui& ui, ModelStand& stand);
// Waits for the running load (and its plan made again, if need be), uploads the rest at
// once or fails it, and ends the job.
void finish_stand_load(Ui& ui, ModelStand& stand);
// Drops the queued request and waits for the running load to end and complete.
void model_stand_wait(Ui& ui, ModelStand& stand);

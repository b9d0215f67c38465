#pragma once

#include "battle/effects/emitter_handle.h"
#include "battle/effects/emitter_set_start.h"
#include "model/mat4.h"
#include "model/vec3f.h"

struct FxState;
struct World;

// Starts the break sequence of weapon part 0..3 of fighter 0..5; nothing for others.
void break_start(FxState& fx, int fighter, int part);

// One update of the part breaks. GRAVELSTORM_DEV_BREAK="fighter,part,update" (defaults 0, 0,
// 30) starts a break in the effects update of that number.
void break_fx_update(FxState& fx, const World& world);
void break_fx_update(FxState& fx, const World& world, const EmitterSetStart& starts);

// Keeps a follower emitter at offset on p, starting it (and choosing the offset) when handle
// is none; false when the follower has died (handle then none).
bool break_follow(FxState& fx, EmitterHandle& handle, Vec3f& offset, const Mat4& p, const Mat4& q, int mode,
                  bool wide);
bool break_follow(FxState& fx, EmitterHandle& handle, Vec3f& offset, const Mat4& p, const Mat4& q, int mode,
                  bool wide, const EmitterSetStart& starts);

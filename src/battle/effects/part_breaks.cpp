/*
 * Drives the effects of broken weapon parts as a small state machine per fighter and part. A
 * started break bursts while a timer runs, fires one blast, waits for its emitters to end and then
 * arcs between parts 0 and 2 or 1 and 3 for as long as the fighter lives. The state, timer,
 * emitter handles and restart delays sit in the fighter's entry of FxState and carry over between
 * updates. In each update the pass looks up the part's placement first, then acts on the state, so
 * a part without a placement stays frozen where it was.
 */
#include "battle/effects/part_breaks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/effects/emitter_handles.h"
#include "battle/effects/fighter_fx_speed.h"
#include "battle/effects/fx_debris_draw.h"
#include "battle/effects/fx_fighter_fields.h"
#include "battle/effects/fx_frame_matrix.h"
#include "battle/effects/fx_orientation.h"
#include "battle/effects/fx_random.h"
#include "battle/effects/fx_state.h"
#include "model/mat4_transform.h"
#include "model/vec3_ops.h"
#include "world/world.h"

namespace {

enum BreakState : std::int32_t {
    kBreakIdle = 0,
    kBreakBursting = 1,
    kBreakBlast = 2,
    kBreakBlastRunning = 3,
    kBreakArcing = 4,
};

constexpr std::int32_t kBreakTimer = 15;
constexpr std::int32_t kBreakDelay = 10;
constexpr std::int32_t kPhaseBreaksShown = 3;
constexpr float kArcSpeedLimit = 350.0f; // km/h
constexpr int kBreakFollower = 3;

// Columns are stored one after another, so column c starts at element 4 * c.
Vec3f break_axis(const Mat4& m, int c)
{
    return Vec3f{m[std::size_t(4 * c)], m[std::size_t(4 * c + 1)], m[std::size_t(4 * c + 2)]};
}

Mat4 break_matrix(const Vec3f& x, const Mat4& p, const Vec3f& t)
{
    // Only the x axis and the translation are replaced. The y and z axes of p stay, so the frame
    // may be stretched along x and need not be square.
    Mat4 m = p;
    m[0] = x.x;
    m[1] = x.y;
    m[2] = x.z;
    m[3] = 0.0f;
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    m[15] = 1.0f;
    return m;
}

std::int32_t break_delay(FxState& fx, float limit, std::int32_t extra)
{
    // The draw is cut to whole updates before extra is added: a draw of 7.9 with an extra of 5
    // waits 12 updates.
    return std::int32_t(std::trunc(fx_rand_between(fx.random, 0.0f, limit))) + extra;
}

void break_dev_switch(FxState& fx)
{
    const char* value = std::getenv("GRAVELSTORM_DEV_BREAK");
    if (value == nullptr)
        return;
    int fighter = 0;
    int part = 0;
    int update = 30;
    // Fields that do not parse keep their defaults, so "1,2" breaks part 2 of fighter 1 in update
    // 30.
    std::sscanf(value, "%d,%d,%d", &fighter, &part, &update);
    if (fx.update_count == update)
        break_start(fx, fighter, part);
}

class PartBreaksPass {
public:
    PartBreaksPass(FxState& fx, const World& world, const EmitterSetStart& starts)
        : fx_(fx), system_(fx.emitter_system), world_(world), starts_(starts)
    {
    }

    void run(int i);

private:
    // An emitter of set that runs at point: started when none, moved while live; an ended one
    // becomes none and, with a delay, waits before it may start again.
    void keep(EmitterHandle& h, std::int32_t set, const Vec3f& point, std::int32_t* delay, float limit,
              std::int32_t extra)
    {
        // A new emitter already starts at point, so it is moved only from the next update on.
        if (h == kNoEmitter) {
            h = starts_(system_, set, point, point);
        } else if (emitter_get(system_, h) == nullptr) {
            h = kNoEmitter;
            if (delay != nullptr)
                *delay = break_delay(fx_, limit, extra);
        } else {
            emitter_set_position(system_, h, point);
        }
    }

    void part(const FighterSlot& f, FighterFx& r, int p, float speed);
    void arcs(FighterFx& r, int p, const Mat4& a_matrix, const Mat4& b_matrix, float speed);

    FxState& fx_;
    EmitterSystem& system_;
    const World& world_;
    const EmitterSetStart& starts_;
};

void PartBreaksPass::part(const FighterSlot& f, FighterFx& r, int p, float speed)
{
    std::int32_t& state = r.break_state[p];
    // A part found broken in this phase goes straight to the arcs, without burst or blast. The
    // idle test keeps this from cutting short a sequence that break_start began.
    if (world_.battle_phase == kPhaseBreaksShown && fx_fighter_part_broken(f, p) && state == kBreakIdle)
        state = kBreakArcing;

    Mat4 a_matrix;
    Mat4 b_matrix = kMat4Identity;
    if (p < 2) {
        // Parts 0 and 1 need their partner two places on as the far end of the arcs. Without it
        // the update ends here and the timer and delays do not run.
        if (!fx_fighter_part_present(f, p) || !fx_fighter_part_present(f, p + 2))
            return;
        a_matrix = fixed_frame_to_draw(fx_fighter_mount(f, p));
        b_matrix = fixed_frame_to_draw(fx_fighter_mount(f, p + 2));
    } else {
        // The pose holds at most 16 nodes per part, whatever the count says.
        const std::int32_t count = debris_part_node_count(fx_fighter_part_node_count(f, p));
        const std::int32_t node = fx_fighter_break_node(f, p);
        if (node < 0 || node >= count)
            return;
        a_matrix = fixed_frame_to_draw(fx_fighter_part_node(f, p, node));
    }
    const Vec3f a = mat4_translation_of(a_matrix);
    BreakSlot& slot = r.breaks[p];

    switch (state) {
    case kBreakBursting: {
        // Repeated in each burst update, so a muzzle emitter stored here in the meantime goes as
        // well.
        emitter_kill(system_, r.muzzle_emitters[p], false);
        r.muzzle_emitters[p] = kNoEmitter;
        if (p < 2) {
            for (int j = 0; j < kBreakFollower; ++j)
                keep(slot.arcs_a[j], 38, a, nullptr, 0.0f, 0);
            // The result is ignored: a follower that died is simply started again in the next
            // burst update, without a delay.
            break_follow(fx_, slot.arcs_a[kBreakFollower], slot.follower_offset, b_matrix, a_matrix, p + 2,
                         false, starts_);
        }
        // The value before the decrement is tested. Starting from 15, fifteen updates see 15 down
        // to 1 and the sixteenth sees 0 and ends the burst; the blast itself starts one update
        // later.
        const std::int32_t before = r.break_timer[p];
        r.break_timer[p] -= 1;
        if (before <= 0) {
            state = kBreakBlast;
            for (int j = 0; j < 4; ++j) {
                if (slot.arcs_a[j] == kNoEmitter)
                    continue;
                // The slots must be emptied here because the blast starts only when slots 0 and 1
                // are free. The delay set beside them is counted down later, in the arcing state.
                emitter_stop(system_, slot.arcs_a[j]);
                slot.arcs_a[j] = kNoEmitter;
                slot.delays_a[j] = kBreakDelay;
            }
        }
        break;
    }
    case kBreakBlast:
        if (slot.arcs_a[0] == kNoEmitter && slot.arcs_a[1] == kNoEmitter) {
            // Slots 0 and 1 are borrowed for the two blast emitters whose end the next state waits
            // for. The handle of set 42 is dropped, so that one is neither moved nor waited for.
            slot.arcs_a[0] = starts_(system_, 43, a, a);
            slot.arcs_a[1] = starts_(system_, 44, a, a);
            starts_(system_, 42, a, a);
        }
        state = kBreakBlastRunning;
        break;
    case kBreakBlastRunning:
        for (int j = 0; j < 2; ++j) {
            EmitterHandle& h = slot.arcs_a[j];
            if (h == kNoEmitter)
                continue;
            if (emitter_get(system_, h) == nullptr) {
                h = kNoEmitter;
                continue;
            }
            // The blast stays attached to the part, so both its position and its orientation are
            // renewed from the part's current place.
            emitter_set_position(system_, h, a);
            Mat4 o;
            emitter_set_matrix(system_, h, fx_orientation(o, 0, a));
        }
        // The arcs reuse these slots, so they may begin only when both blast emitters are gone.
        if (slot.arcs_a[0] == kNoEmitter && slot.arcs_a[1] == kNoEmitter)
            state = kBreakArcing;
        break;
    case kBreakArcing:
        if (p < 2)
            arcs(r, p, a_matrix, b_matrix, speed);
        break;
    default:
        break;
    }
}

// Runs four arcs at each end of the pair. In arcs_a, slot 0 sits at b, slots 1 and 2 at the
// midpoint and slot 3 stretches from b towards a; in arcs_b, slots 0 to 2 sit at b and slot 3 is
// the wide follower. An empty slot first counts its delay down to 0, so a delay of 10 skips ten
// updates and starts the arc in the eleventh.
void PartBreaksPass::arcs(FighterFx& r, int p, const Mat4& a_matrix, const Mat4& b_matrix, float speed)
{
    BreakSlot& slot = r.breaks[p];
    const Vec3f a = mat4_translation_of(a_matrix);
    const Vec3f b = mat4_translation_of(b_matrix);
    const Vec3f m = vec3_scale(vec3_add(a, b), 0.5f);
    const float(&delays_a)[4] = fx_.tables.arc_delays[p];
    const float(&delays_b)[4] = fx_.tables.arc_delays[p + 2];
    for (int j = 0; j < 4; ++j) {
        EmitterHandle& ha = slot.arcs_a[j];
        if (ha == kNoEmitter && slot.delays_a[j] != 0) {
            slot.delays_a[j] -= 1; // a negative delay keeps falling: that arc never returns
        } else if (j == kBreakFollower) {
            if (!break_follow(fx_, ha, slot.follower_offset, b_matrix, a_matrix, p + 2, false, starts_))
                slot.delays_a[j] = break_delay(fx_, delays_a[j], 5);
        } else if (j == 0) {
            if (speed < kArcSpeedLimit) {
                keep(ha, 40, b, &slot.delays_a[j], delays_a[j], 5);
            } else {
                // The delay is left alone. It was used up before the arc started, so the arc
                // returns in the first update below the limit.
                emitter_stop(system_, ha);
                ha = kNoEmitter;
            }
        } else {
            keep(ha, 38, m, &slot.delays_a[j], delays_a[j], 5);
        }

        EmitterHandle& hb = slot.arcs_b[j];
        if (hb == kNoEmitter && slot.delays_b[j] != 0) {
            slot.delays_b[j] -= 1;
        } else if (j == kBreakFollower) {
            if (!break_follow(fx_, hb, slot.wide_offset, b_matrix, a_matrix, p + 2, true, starts_))
                slot.delays_b[j] = break_delay(fx_, delays_b[j], 0);
        } else {
            keep(hb, 38, b, &slot.delays_b[j], delays_b[j], 5);
        }
    }
}

void PartBreaksPass::run(int i)
{
    const FighterSlot& f = world_.fighters[i];
    if (!fx_fighter_present(f))
        return;
    FighterFx& r = fx_.fighters[i];
    const float speed = fighter_fx_ground_speed(fx_fighter_velocity_x(f), fx_fighter_velocity_z(f));
    // The parts run even for a fighter that is no longer alive; whatever they start in this update
    // is stopped again below.
    for (int p = 0; p < FighterFx::kParts; ++p)
        part(f, r, p, speed);
    if (fx_fighter_alive(f))
        return;
    for (BreakSlot& slot : r.breaks) {
        for (int j = 0; j < 4; ++j) {
            if (slot.arcs_a[j] != kNoEmitter) {
                emitter_stop(system_, slot.arcs_a[j]);
                slot.arcs_a[j] = kNoEmitter;
                // Counting down from -1 moves away from 0, the value the arcing state needs before
                // it starts an emitter again.
                slot.delays_a[j] = -1;
            }
            if (slot.arcs_b[j] != kNoEmitter) {
                emitter_stop(system_, slot.arcs_b[j]);
                slot.arcs_b[j] = kNoEmitter;
                slot.delays_b[j] = -1;
            }
        }
    }
}

} // namespace

void break_start(FxState& fx, int fighter, int part)
{
    // As unsigned, a negative index becomes a huge number, so one comparison rejects both ends of
    // the range.
    if (unsigned(fighter) > 5u || unsigned(part) > 3u)
        return;
    fx.fighters[fighter].break_state[part] = kBreakBursting;
    fx.fighters[fighter].break_timer[part] = kBreakTimer;
}

void break_fx_update(FxState& fx, const World& world)
{
    break_fx_update(fx, world, emitter_set_start_default());
}

void break_fx_update(FxState& fx, const World& world, const EmitterSetStart& starts)
{
    break_dev_switch(fx);
    PartBreaksPass pass(fx, world, starts);
    for (int i = 0; i < FxState::kFighters; ++i)
        pass.run(i);
}

bool break_follow(FxState& fx, EmitterHandle& handle, Vec3f& offset, const Mat4& p, const Mat4& q, int mode,
                  bool wide)
{
    return break_follow(fx, handle, offset, p, q, mode, wide, emitter_set_start_default());
}

// Places the follower in the frame of p. The narrow form points its x axis at q, while the wide
// form ignores q and draws a new direction around p's own x axis in every call, which makes it
// flicker.
bool break_follow(FxState& fx, EmitterHandle& handle, Vec3f& offset, const Mat4& p, const Mat4& q, int mode,
                  bool wide, const EmitterSetStart& starts)
{
    EmitterSystem& system = fx.emitter_system;
    if (handle == kNoEmitter) {
        // Drawn in the order z, y, x; another order would give other offsets from the same random
        // state.
        const float rz = fx_rand_between(fx.random, -1.0f, 1.0f);
        const float ry = fx_rand_between(fx.random, -1.0f, 1.0f);
        const float rx = fx_rand_between(fx.random, -1.0f, 1.0f);
        offset = Vec3f{0.1f * rx, 0.1f * ry, 0.1f * rz};
        handle = starts(system, wide ? 41 : 39, offset, offset);
    } else if (emitter_get(system, handle) == nullptr) {
        handle = kNoEmitter;
        // The caller gets one update without a follower and can choose a delay before the next
        // call starts a new one.
        return false;
    }
    // The offset is kept in p's own frame, so the follower turns and moves along with p.
    const Vec3f at = point_transform_project(offset, p);
    Mat4 m;
    if (!wide) {
        // The x axis spans 0.7 of the gap: with q 2 units away along x it becomes (1.4, 0, 0).
        const Vec3f x = vec3_scale(vec3_sub(mat4_translation_of(q), mat4_translation_of(p)), 0.7f);
        m = break_matrix(x, p, at);
    } else {
        Vec3f d = break_axis(p, 0);
        d.x += fx_rand_between(fx.random, -0.8f, 0.8f);
        d.y += fx_rand_between(fx.random, -0.8f, 0.8f);
        d.z += fx_rand_between(fx.random, -0.8f, 0.8f);
        d = vec3_scale(vec3_normalize(d), fx_rand_between(fx.random, 0.3f, 0.7f));
        if (mode == 2)
            d = vec3_scale(d, -1.0f);
        // The centre is pushed out along the new direction too: a length of 0.5 and a draw of 0.8
        // move it by 0.4.
        m = break_matrix(d, p, vec3_add(at, vec3_scale(d, fx_rand_between(fx.random, 0.7f, 1.0f))));
    }
    emitter_set_matrix(system, handle, m);
    return true;
}

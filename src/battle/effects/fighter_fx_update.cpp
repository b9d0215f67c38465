/*
 * Turns what changed about a fighter since the previous update into particle effects.
 * FighterFxPass::run places the attachment points, derives event bits from the old and new state
 * and sets the timers; feet, nozzles, exhausts and hover then start or steer emitters. Lasting
 * data sits in the fighter's FighterFx row, so a pass object serves a single call. The order in
 * run matters: old values are compared before they are replaced, and nozzle emitters are started
 * before they are moved to their points.
 */
#include "battle/effects/fighter_fx_update.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/effects/emitter.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/fighter_fx_speed.h"
#include "battle/effects/fx_fighter_fields.h"
#include "battle/effects/fx_orientation.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "model/vec3_ops.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kEventTakeOff = 0x02;
constexpr std::uint32_t kEventLift = 0x04;
constexpr std::uint32_t kEventDust = 0x08;
constexpr std::uint32_t kEventFall = 0x10;
constexpr std::uint32_t kEventRise = 0x20;
constexpr std::uint32_t kEventEnterDash = 0x100;
constexpr std::uint32_t kEventLeaveDash = 0x200;
// Moves the contact bits above the highest event bit, 0x200, so foot 0 lands at 0x400 and cannot
// read as an event.
constexpr int kFighterFxContactShift = 10;

constexpr std::int32_t kFighterFxTakeOff = 4;
constexpr std::int32_t kFighterFxAir = 6;
constexpr int kThrustPoint = 4; // and 5
constexpr int kLiftPoint = 6;   // and 7
constexpr int kFirstExhaustPoint = 8;
constexpr float kFighterFxSkidSpeed = 35.0f; // km/h
constexpr int kFighterFxHovers = 4;

constexpr Vec3f kFighterFxUp{0.0f, 1.0f, 0.0f};

// The attachment points of this update in drawing space.
struct FighterFxPoints {
    bool present[kFxAttachPoints] = {};
    Vec3f position[kFxAttachPoints];
    Vec3f previous[kFxAttachPoints];
    Vec3f direction[kFxAttachPoints];
    // Read by the trace line only.
    bool any = false;
};

int fighter_fx_leg_group(std::int32_t leg_class)
{
    // Classes up to 2 give group 0, 3 to 6 group 1, and 7 upwards group 2. Skids belong to group
    // 0, dust to groups 0 and 1, and hover emitters to group 2.
    return leg_class <= 2 ? 0 : leg_class <= 6 ? 1 : 2;
}

bool fighter_fx_dashing(std::int32_t s)
{
    return s == 2 || s == 3;
}

Mat4 fighter_fx_oriented(std::int32_t mode, const Vec3f& direction)
{
    Mat4 m;
    return fx_orientation(m, mode, direction);
}

// The skid and landing direction: up, leaning back against the foot's motion by lean.
Vec3f fighter_fx_lean(const Vec3f& p, const Vec3f& prev, float lean)
{
    // A foot moving along +x with lean 1.5 gives (-1.5, 1, 0) before the last normalise, about
    // (-0.83, 0.55, 0) after it.
    return vec3_normalize(vec3_sub(kFighterFxUp, vec3_scale(vec3_normalize(vec3_sub(p, prev)), lean)));
}

// Keeps references only, so the effects state, the world and the starter must outlive it.
class FighterFxPass {
public:
    FighterFxPass(FxState& fx, const World& world, const EmitterSetStart& starts)
        : fx_(fx), system_(fx.emitter_system), world_(world), starts_(starts)
    {
    }

    void run(int i);

private:
    EmitterHandle start(std::int32_t set, const Vec3f& p, const Vec3f& prev, const Mat4& matrix)
    {
        const EmitterHandle h = starts_(system_, set, p, prev);
        // The orientation has to follow the start, since starting an emitter resets its matrix to
        // identity. It goes to the emitter whose handle came back; kNoEmitter is ignored.
        emitter_set_matrix(system_, h, matrix);
        return h;
    }

    void absent(FighterFx& r);
    void points(const FighterSlot& f, FighterFx& r, FighterFxPoints& pts);
    std::uint32_t events(const FighterSlot& f, FighterFx& r, bool was);
    void feet(const FighterSlot& f, FighterFx& r, std::uint32_t contact, int group);
    void nozzles(FighterFx& r, std::uint32_t e, const FighterFxPoints& pts);
    void exhausts(const FighterSlot& f, FighterFx& r, std::uint32_t e, const FighterFxPoints& pts);
    void nozzles_follow(FighterFx& r, const FighterFxPoints& pts);
    void hover(const FighterSlot& f, FighterFx& r, int group);

    FxState& fx_;
    EmitterSystem& system_;
    const World& world_;
    const EmitterSetStart& starts_;
};

void FighterFxPass::absent(FighterFx& r)
{
    // Runs once, on the first update that misses the fighter, since active drops below.
    if (r.active) {
        for (EmitterHandle& h : r.wreck_emitters) {
            // Not forced, so a slot that has passed to another emitter is left running.
            emitter_kill(system_, h, false);
            h = kNoEmitter;
        }
        r.wrecked = false;
    }
    r.active = false;
    // Without this a fighter that comes back would have its foot motion measured from where it was
    // last seen.
    for (bool& seen : r.foot_seen)
        seen = false;
    r.contact_bits = 0;
}

// Reads r.active as the previous update left it, so run must call this before it sets the flag. On
// a fighter's first update the previous positions equal the present ones, and no motion shows.
void FighterFxPass::points(const FighterSlot& f, FighterFx& r, FighterFxPoints& pts)
{
    for (int k = 0; k < kFxAttachPoints; ++k) {
        const FighterPose::AttachPoint& a = fx_fighter_point(f, k);
        // A negative kind means there is no such point; it stays marked not present and its stored
        // position is not touched.
        if (a.kind < 0)
            continue;
        const Vec3f p = fixed_to_draw_vec3(a.position);
        pts.present[k] = true;
        pts.any = true;
        pts.position[k] = p;
        pts.previous[k] = r.active ? r.point_prev[k] : p;
        r.point_prev[k] = p;
        // Kinds 1 and 2 bring their own direction; any other kind points up.
        pts.direction[k] = a.kind == 1 || a.kind == 2 ? fixed_to_draw_vec3(a.direction) : kFighterFxUp;
    }
}

// Compares the present state with the stored one and returns the changes as bits. It writes
// nothing to the row, so run can store the new state afterwards. A fighter that was absent before
// yields no events, as there is no current state to compare with.
std::uint32_t FighterFxPass::events(const FighterSlot& f, FighterFx& r, bool was)
{
    const std::int32_t s = fx_fighter_state(f);
    const std::int32_t v = r.prev_state;
    std::uint32_t e = 0;
    if (was) {
        const bool newly_lifted = fx_fighter_lift_flag(f) && !r.prev_lift;
        if (s == kFighterFxTakeOff) {
            // Entering take-off counts once; staying in it gives nothing.
            e = v != kFighterFxTakeOff ? kEventTakeOff | kEventDust : 0;
        } else if (s == kFighterFxAir && v != kFighterFxAir) {
            // A vertical speed of exactly 0 counts as rising.
            e = fx_fighter_vertical_speed(f) >= 0 ? kEventRise : kEventFall;
        }
        // Added after the branches above, because they assign the whole word and would wipe it.
        if (newly_lifted)
            e |= kEventLift;
        if (fighter_fx_dashing(s) && !fighter_fx_dashing(v))
            e |= kEventEnterDash;
        // Leaving the dash in the air gives no event, so the stop burst and the settle time need
        // ground contact.
        if (!fighter_fx_dashing(s) && fighter_fx_dashing(v) && fx_fighter_on_ground(f))
            e |= kEventLeaveDash;
    }
    return e;
}

// Treats each foot in turn: skid, landing, then dust. The skid test is made once for the whole
// fighter, while landing and dust go by each foot's own contact bit and timer.
void FighterFxPass::feet(const FighterSlot& f, FighterFx& r, std::uint32_t contact, int group)
{
    const std::int32_t count = fx_fighter_foot_count(f);
    if (count < 1)
        return;
    const int n = count < kFxFeet ? int(count) : kFxFeet;
    const std::int32_t s = fx_fighter_state(f);
    const bool skid =
        fx_fighter_on_ground(f) && group == 0 &&
        fighter_fx_ground_speed(fx_fighter_velocity_x(f), fx_fighter_velocity_z(f)) > kFighterFxSkidSpeed;
    for (int k = 0; k < n; ++k) {
        const Vec3f p = fixed_to_draw_vec3(fx_fighter_foot(f, k).position);
        // A foot not seen before counts as unmoved.
        const Vec3f prev = r.foot_seen[k] ? r.foot_prev[k] : p;
        r.foot_prev[k] = p;
        r.foot_seen[k] = true;
        // A contact value of 0b101 means that feet 0 and 2 came down.
        const bool landed = (contact >> k & 1u) != 0;

        if (skid) {
            // Leg class 0 skids heavily once the air timer has run out and while the settle timer
            // runs. The other classes do so in the air state or while the settle timer runs.
            const bool heavy_skid = f.leg_class == 0 ? r.air_timer < 0 && r.settle_timer >= 0
                                                     : s == kFighterFxAir || r.settle_timer >= 0;
            if (f.leg_class == 0 && r.air_timer >= 0) {
                // This skid keeps one emitter per foot and starts another only after that one has
                // ended, while the heavy skid below starts a set on every update it holds.
                if (emitter_get(system_, r.skid_emitters[k]) == nullptr)
                    r.skid_emitters[k] =
                        start(33, p, prev, fighter_fx_oriented(2, fighter_fx_lean(p, prev, 1.5f)));
            } else if (heavy_skid) {
                start(32, p, prev, fighter_fx_oriented(2, fighter_fx_lean(p, prev, 2.5f)));
            }
        }

        // A negative motion state would index before the table.
        if (landed && s >= 0 && s < EffectsTables::kFootStates) {
            // The table is read by motion state, then by leg group; -1 means no landing effect.
            const std::int32_t set = fx_.tables.foot_landings[s][group];
            if (set != -1) {
                // Set 32 is also the heavy skid's set, so it leans against the motion here too;
                // other sets point straight up.
                const Mat4 o = set == 32 ? fighter_fx_oriented(2, fighter_fx_lean(p, prev, 2.0f))
                                         : fighter_fx_oriented(0, kFighterFxUp);
                const EmitterHandle h = start(set, p, prev, o);
                emitter_set_offset(system_, h, vec3_add(prev, Vec3f{0.0f, 2.8f, 0.0f}));
            }
        }

        std::int32_t& timer = r.dust_timers[k];
        // Take-off sets the timer to 0 just before this runs, so 30 calls count it up to 30 and
        // the 31st stops the emitter and leaves the timer idle at -1.
        if (timer >= 0) {
            // The emitter_follow below turns an ended emitter's handle into kNoEmitter, so a foot
            // whose dust ended early gets a new emitter while the timer runs.
            if (group <= 1 && r.dust_emitters[k] == kNoEmitter)
                r.dust_emitters[k] = start(26, p, prev, fighter_fx_oriented(0, kFighterFxUp));
            if (timer > 29) {
                timer = -1;
                emitter_stop(system_, r.dust_emitters[k]);
            } else {
                timer += 1;
            }
        }
        // This runs after the stop as well, so the emitter stays with the foot until its slot
        // retires.
        emitter_follow(system_, r.dust_emitters[k], p);
    }
}

// Starts flames at the thrust and lift points for this update's events. Take-off is handled before
// lift, so when both come at once the lift switches off the flame just started on that side.
void FighterFxPass::nozzles(FighterFx& r, std::uint32_t e, const FighterFxPoints& pts)
{
    auto nozzle = [&](int k, std::int32_t set, std::int32_t mode) {
        // The start is one whole direction length out from the point; nozzles_follow brings the
        // emitter in to a tenth of that in the same update.
        const Vec3f p = vec3_add(pts.position[k], pts.direction[k]);
        return start(set, p, pts.previous[k], fighter_fx_oriented(mode, pts.direction[k]));
    };
    if ((e & kEventTakeOff) != 0) {
        for (int side = 0; side < 2; ++side) {
            if (!pts.present[kThrustPoint + side])
                continue;
            // The old emitter goes first, since its handle is about to be overwritten and could
            // not steer it after that.
            emitter_kill(system_, r.flame_emitters[side], true);
            r.flame_emitters[side] = nozzle(kThrustPoint + side, 23, 0);
        }
    }
    // Indexed by side, so rising lights point 4 and falling lights point 5.
    const std::uint32_t air_events[2] = {kEventRise, kEventFall};
    for (int side = 0; side < 2; ++side) {
        if ((e & air_events[side]) == 0 || !pts.present[kThrustPoint + side])
            continue;
        emitter_kill(system_, r.flame_emitters[side], true);
        emitter_kill(system_, r.thrust_emitters[side], true);
        r.thrust_emitters[side] = nozzle(kThrustPoint + side, 24, 0);
        r.flame_emitters[side] = nozzle(kThrustPoint + side, 24, 1);
    }
    if ((e & kEventLift) != 0) {
        for (int side = 0; side < 2; ++side) {
            if (!pts.present[kLiftPoint + side])
                continue;
            emitter_kill(system_, r.lift_emitters[side], true);
            emitter_kill(system_, r.flame_emitters[side], true);
            // Cleared so that nozzles_follow has no flame to move on this side.
            r.flame_emitters[side] = kNoEmitter;
            r.lift_emitters[side] = nozzle(kLiftPoint + side, 24, 0);
        }
    }
}

// Runs a small sequence for each exhaust: two bursts on entering the dash, a delayed run of set
// 19, and a stop burst on leaving it. The bursts are moved along with the exhaust on every update;
// set 19 is left where it started.
void FighterFxPass::exhausts(const FighterSlot& f, FighterFx& r, std::uint32_t e, const FighterFxPoints& pts)
{
    for (int j = 0; j < FighterFx::kExhausts; ++j) {
        const int k = kFirstExhaustPoint + j;
        // Skipping a point also holds its timer still until the point is back.
        if (!pts.present[k] || (j == 0 && f.body_class == 1))
            continue;
        const Vec3f& q = pts.position[k];
        const Vec3f& q_prev = pts.previous[k];
        const Mat4 o = fighter_fx_oriented(0, pts.direction[k]);
        FxExhaust& x = r.exhausts[j];
        std::int32_t& timer = r.exhaust_timers[j];
        if ((e & kEventEnterDash) != 0) {
            emitter_kill(system_, x.burst_a, true);
            emitter_kill(system_, x.burst_b, true);
            timer = 0;
            x.burst_a = start(17, q, q_prev, o);
            x.burst_b = start(18, q, q_prev, o);
        }
        if (timer >= 0) {
            // Entering the dash sets the timer to 0 and this runs in the same update, so c counts
            // from 0 to 34. Set 19 starts for c from 5 to 33, 29 times in all, and c = 34 makes
            // the timer idle.
            const std::int32_t c = timer;
            timer = c + 1;
            if (c >= 5 && c <= 33)
                start(19, q, q_prev, o);
            if (c + 1 > 34)
                timer = -1;
        }
        // Comes after the timer step, so set 19 may still start once in the update that ends the
        // dash.
        if ((e & kEventLeaveDash) != 0) {
            timer = -1;
            emitter_kill(system_, x.stop_burst, true);
            x.stop_burst = start(25, q, q_prev, o);
        }
        emitter_follow(system_, x.burst_a, q);
        emitter_follow(system_, x.burst_b, q);
        emitter_follow(system_, x.stop_burst, q);
    }
}

// Moves the running flames to their points. When a point is not present, its emitters stay where
// they were last put.
void FighterFxPass::nozzles_follow(FighterFx& r, const FighterFxPoints& pts)
{
    auto tip = [&](int k) { return vec3_add(pts.position[k], vec3_scale(pts.direction[k], 0.1f)); };
    for (int side = 0; side < 2; ++side) {
        if (pts.present[kThrustPoint + side]) {
            const Vec3f p = tip(kThrustPoint + side);
            emitter_follow(system_, r.flame_emitters[side], p);
            // Unlike emitter_follow, this leaves a refused handle as it is.
            emitter_set_position(system_, r.thrust_emitters[side], p);
        }
        if (pts.present[kLiftPoint + side])
            emitter_follow(system_, r.lift_emitters[side], tip(kLiftPoint + side));
    }
}

// Keeps emitters just above the position of a living, grounded fighter of leg group 2: four from
// motion state 4 upwards, else one. When the conditions fail, n stays 0 and all four are asked to
// stop.
void FighterFxPass::hover(const FighterSlot& f, FighterFx& r, int group)
{
    const std::int32_t before = r.hover_count;
    // Held at the maximum, as counting past it would overflow a signed integer.
    if (r.hover_count < INT32_MAX)
        r.hover_count += 1;
    int n = 0;
    // With a count begun at 0, before is 11 on the 12th call, the first that may hover.
    if (group == 2 && fx_fighter_alive(f) && fx_fighter_on_ground(f) && before > 10)
        n = fx_fighter_state(f) >= 4 ? kFighterFxHovers : 1;
    const Vec3f source = vec3_add(fixed_to_draw_vec3(f.position), Vec3f{0.0f, 0.13f, 0.0f});
    for (int k = 0; k < kFighterFxHovers; ++k) {
        EmitterHandle& h = r.hover_emitters[k];
        if (k >= n) {
            // Asked again on each update, so an emitter that had not yet released a particle is
            // stopped by a later call.
            emitter_stop(system_, h);
        } else if (emitter_get(system_, h) != nullptr) {
            // A stopped emitter whose particles are still live is woken, not replaced.
            emitter_resume(system_, h);
            emitter_set_position(system_, h, source);
        } else {
            h = start(30, source, source, kMat4Identity);
        }
    }
}

// Does one fighter's whole update. An absent fighter only has its row reset, and no emitter is
// started for it.
void FighterFxPass::run(int i)
{
    const FighterSlot& f = world_.fighters[i];
    FighterFx& r = fx_.fighters[i];
    if (!fx_fighter_present(f)) {
        absent(r);
        return;
    }
    FighterFxPoints pts;
    points(f, r, pts);
    // The old flag is kept for events, which must know whether the stored state is from the
    // previous update.
    const bool was = r.active;
    r.active = true;
    const int group = fighter_fx_leg_group(f.leg_class);
    const std::int32_t s = fx_fighter_state(f);

    const std::uint32_t contact = std::uint32_t(r.contact_bits);
    const std::uint32_t e = events(f, r, was) | contact << kFighterFxContactShift;
    // Cleared once copied, so a landing is acted on in one update only.
    r.contact_bits = 0;
    if (e != 0 && fx_.switches.trace) {
        std::printf("fx step %lld fighter %d: events %x state %d attachments %s feet %d\n",
                    static_cast<long long>(world_.step_count), i, e, s, pts.any ? "yes" : "no",
                    fx_fighter_foot_count(f));
    }
    // Stored only now, after events has compared the old values.
    r.prev_state = s;
    r.prev_lift = fx_fighter_lift_flag(f);

    // The timers count down before this update's events set them, so a fresh value holds in full:
    // settle time 10 covers 11 updates, from 10 down to 0, and air time 1 covers two.
    if (r.settle_timer >= 0)
        r.settle_timer -= 1;
    if (r.air_timer >= 0)
        r.air_timer -= 1;
    if ((e & kEventLeaveDash) != 0)
        r.settle_timer = 10;
    if ((e & (kEventFall | kEventRise)) != 0)
        r.air_timer = 1;
    if ((e & kEventDust) != 0) {
        for (std::int32_t& t : r.dust_timers)
            t = 0;
    }

    // Feet come after the timers, which decide skid and dust. nozzles_follow comes after nozzles,
    // so an emitter started now is already moved to its tip.
    feet(f, r, contact, group);
    nozzles(r, e, pts);
    exhausts(f, r, e, pts);
    nozzles_follow(r, pts);
    hover(f, r, group);
}

} // namespace

void fighter_fx_update(FxState& fx, const World& world)
{
    fighter_fx_update(fx, world, emitter_set_start_default());
}

void fighter_fx_update(FxState& fx, const World& world, const EmitterSetStart& starts)
{
    // Without battle data no row is touched, so contact bits already gathered stay for a later
    // update.
    if (world.battle_data == nullptr)
        return;
    FighterFxPass pass(fx, world, starts);
    // Absent fighters are visited too, since that is where their rows are reset.
    for (int i = 0; i < FxState::kFighters; ++i)
        pass.run(i);
}

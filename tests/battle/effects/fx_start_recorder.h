#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/effects/emitter.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitter_set_start.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/fx_state.h"
#include "model/vec3f.h"
#include "world/data/battle_data.h"
#include "world/world.h"

// Records the effect-set starts of the fighter passes instead of running the emitters: each
// start takes the next pool slot as a live emitter (one that has released a particle), so the
// handle operations of the pass work on it, or gives none while `full` is set.
struct FxStartRecord {
    std::int32_t set = 0;
    Vec3f position;
    Vec3f previous;
    EmitterHandle handle = kNoEmitter;
};

struct FxStartRecorder {
    std::vector<FxStartRecord> starts;
    std::int32_t next_serial = 0;
    bool full = false;

    EmitterSetStart seam()
    {
        return [this](EmitterSystem& system, std::int32_t set, const Vec3f& position, const Vec3f& previous) {
            return record(this, system, set, position, previous);
        };
    }

    static EmitterHandle record(void* context, EmitterSystem& system, std::int32_t set, const Vec3f& position,
                                const Vec3f& previous)
    {
        FxStartRecorder& r = *static_cast<FxStartRecorder*>(context);
        EmitterHandle h = kNoEmitter;
        if (!r.full) {
            const std::int32_t slot = r.next_serial % EmitterSystem::kEmitters;
            Emitter& e = system.pool[slot];
            e.active = true;
            e.state = 3;
            e.serial = r.next_serial;
            e.age = 0;
            e.matrix = kMat4Identity;
            e.position = position;
            e.previous_position = previous;
            h = emitter_handle_make(slot, r.next_serial);
            r.next_serial += 1;
        }
        r.starts.push_back(FxStartRecord{set, position, previous, h});
        return h;
    }

    int count(std::int32_t set) const
    {
        return int(std::count_if(starts.begin(), starts.end(),
                                 [set](const FxStartRecord& s) { return s.set == set; }));
    }

    std::vector<std::int32_t> sets() const
    {
        std::vector<std::int32_t> out;
        for (const FxStartRecord& s : starts)
            out.push_back(s.set);
        return out;
    }
};

// Ends the emitter of a handle as the emitter system would when its particles are gone.
inline void fx_recorder_retire(FxState& fx, EmitterHandle h)
{
    if (Emitter* e = emitter_get(fx.emitter_system, h))
        e->active = false;
}

// A World with BattleData whose six fighters are absent, every model point absent.
inline std::unique_ptr<World> fx_recorder_world()
{
    auto world = std::make_unique<World>();
    world->battle_data = std::make_shared<BattleData>();
    for (FighterSlot& f : world->fighters) {
        for (FighterPose::AttachPoint& p : f.pose.attach_points)
            p.kind = -1;
        f.seat = kComputerSeat;
        f.combat.alive = 1;
    }
    return world;
}

/*
 * Starts an effect set by walking its effects and their emitter rows, taking one pool slot for
 * each usable row. A cursor that moves round the pool says where to look next, and choosing a slot
 * may end a running emitter. Each start gets the next serial, which goes into both the handle and
 * the random seed, so the same seed and the same order of starts repeat the same streams.
 */
#include "battle/effects/emitters_start.h"

#include "battle/effects/effects_tables.h"
#include "battle/effects/emitter_flags.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitter_start.h"
#include "battle/effects/emitter_system.h"

namespace {

constexpr int kStartScanGiveUp = 99;  // a running slot met after this many visits ends the scan
constexpr int kStartScanLength = 142; // visits before the last pass
constexpr std::int32_t kStartNoSlot = -1;

void emitters_start_cursor_step(EmitterSystem& system)
{
    system.spawn_cursor = (system.spawn_cursor + 1) % EmitterSystem::kEmitters;
}

// A replaceable running emitter gives up its slot.
std::int32_t emitters_start_take_over(Emitter& e, std::int32_t slot)
{
    e.state &= ~kEmitterEmitting;
    e.active = false;
    return slot;
}

// Looks at the cursor's slot, then at the ones after it, for a slot that is idle or held by a
// replaceable emitter. On kStartNoSlot the row is not started.
std::int32_t emitters_start_choose_slot(EmitterSystem& system)
{
    std::int32_t c = system.spawn_cursor;
    Emitter& first = system.pool[c];
    if (!first.active)
        return c;
    // The cursor's own slot is taken if replaceable even when it is marked passed over; the scan
    // below is stricter.
    if (first.flags & kEmitterReplaceable)
        return emitters_start_take_over(first, c);

    for (int n = 1;; ++n) {
        emitters_start_cursor_step(system);
        c = system.spawn_cursor;
        Emitter& e = system.pool[c];
        if (!e.active)
            return c;
        if (!(e.flags & kEmitterPassedOver)) {
            if (e.flags & kEmitterReplaceable)
                return emitters_start_take_over(e, c);
            // From the 100th visit on, the first running emitter that is neither replaceable nor
            // passed over ends the search.
            if (n > kStartScanGiveUp)
                return kStartNoSlot;
        }
        // Visit 143 reaches the last of the other 143 slots, so the whole pool has then been seen
        // once.
        if (n > kStartScanLength)
            break;
    }

    // Every slot of the late scan is passed over: go on to the first one that is not, or
    // take the one reached after a whole turn although it runs.
    for (int step = 0; step < EmitterSystem::kEmitters; ++step) {
        emitters_start_cursor_step(system);
        if (!(system.pool[system.spawn_cursor].flags & kEmitterPassedOver))
            break;
    }
    c = system.spawn_cursor;
    Emitter& e = system.pool[c];
    // A slot still marked passed over here was reached by a full turn; the start that follows
    // overwrites its running emitter.
    if (!e.active || (e.flags & kEmitterPassedOver))
        return c;
    if (e.flags & kEmitterReplaceable)
        return emitters_start_take_over(e, c);
    return kStartNoSlot;
}

} // namespace

std::uint32_t emitter_stream_seed(std::uint32_t seed, std::int32_t serial)
{
    // Unsigned arithmetic wraps, so this is defined for any serial; the shifts below carry high
    // bits down to part neighbouring serials.
    std::uint32_t x = std::uint32_t(serial) * 0x9E3779B9u;
    x ^= seed;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    return x;
}

EmitterHandle emitters_start_effect(EmitterSystem& system, std::int32_t effect, const Vec3f& position,
                                    const Vec3f& previous)
{
    if (!system.tables || effect < 0 || std::size_t(effect) >= system.tables->effects.size())
        return kNoEmitter;
    EmitterHandle result = kNoEmitter;
    for (const EffectEmitter& row : system.tables->effects[std::size_t(effect)].emitters) {
        if (!(row.flags & kEmitterRow) || row.particle < 0 ||
            std::size_t(row.particle) >= system.records.size())
            continue;
        const std::int32_t slot = emitters_start_choose_slot(system);
        if (slot == kStartNoSlot) {
            // An earlier row's handle is dropped, so the result speaks for the last row tried.
            result = kNoEmitter;
        } else {
            Emitter& e = system.pool[slot];
            e.flags = row.flags;
            e.record = row.particle;
            e.effect = effect;
            e.active = true;
            e.serial = system.spawn_serial;
            system.spawn_serial += 1;
            e.rate_override = -1.0f;
            // The stream must be seeded before emitter_start, which may already draw from it.
            e.random.state = emitter_stream_seed(system.seed, e.serial);
            emitter_start(system, e);
            // Set after emitter_start, which would otherwise put the record's position over both.
            // Their difference becomes the velocity at the first update.
            e.position = position;
            e.previous_position = previous;
            result = emitter_handle_make(slot, e.serial);
            system.last_started.push_back(result);
        }
        // The cursor moves on even when no slot was found, so the next row begins one slot
        // further.
        emitters_start_cursor_step(system);
    }
    return result;
}

EmitterHandle emitters_start_effect_set(EmitterSystem& system, std::int32_t set, const Vec3f& position,
                                        const Vec3f& previous)
{
    // Cleared before the checks, so a refused set leaves the list empty; the effects below then
    // append to it.
    system.last_started.clear();
    if (!system.tables || set < 0 || std::size_t(set) >= system.tables->effect_sets.size())
        return kNoEmitter;
    EmitterHandle result = kNoEmitter;
    for (const std::int32_t effect : system.tables->effect_sets[std::size_t(set)].effects)
        result = emitters_start_effect(system, effect, position, previous);
    return result;
}

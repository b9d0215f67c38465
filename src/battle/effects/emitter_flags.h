/*
 * Gives the bits of two separate words of an emitter: its state, which changes while it runs, and
 * its flags, copied from the effect's row when it starts. The same value can stand in both sets,
 * as 0x2 and 0x4 do, so a bit must be tested against its own word.
 */
#pragma once

#include <cstdint>

// Emitter state bits.
inline constexpr std::uint32_t kEmitterEmitting = 0x1;
inline constexpr std::uint32_t kEmitterReleased = 0x2;
inline constexpr std::uint32_t kEmitterStopping = 0x4;

// Flags of an effect's emitter row, read by the emitter and by its particles.
inline constexpr std::uint32_t kEmitterRow = 0x2;
inline constexpr std::uint32_t kEmitterReplaceable = 0x4;
inline constexpr std::uint32_t kEmitterTrailBack = 0x8;
inline constexpr std::uint32_t kEmitterExactSpread = 0x10;
inline constexpr std::uint32_t kEmitterRing = 0x20;
inline constexpr std::uint32_t kEmitterSphere = 0x40;
inline constexpr std::uint32_t kEmitterSpin = 0x80;
inline constexpr std::uint32_t kEmitterStreakLong = 0x100;
inline constexpr std::uint32_t kEmitterStreakWide = 0x200;
inline constexpr std::uint32_t kEmitterStreakShort = 0x400;
inline constexpr std::uint32_t kEmitterBurstOffset = 0x800;
inline constexpr std::uint32_t kEmitterBurstLine = 0x1000;
inline constexpr std::uint32_t kEmitterNoFollow = 0x2000;
inline constexpr std::uint32_t kEmitterRandomSpeed = 0x4000;
inline constexpr std::uint32_t kEmitterSwirl = 0x8000;
inline constexpr std::uint32_t kEmitterSink = 0x10000;
inline constexpr std::uint32_t kEmitterHopper = 0x20000;
inline constexpr std::uint32_t kEmitterKindNine = 0x40000;
// Past the cursor's own slot, the start scan steps over a running emitter with this bit, even a
// replaceable one, short of its last resort.
inline constexpr std::uint32_t kEmitterPassedOver = 0x80000;
inline constexpr std::uint32_t kEmitterHidden = 0x100000;

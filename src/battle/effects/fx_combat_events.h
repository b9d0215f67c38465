#pragma once

struct FxCombatCalls;
struct FxState;
struct World;
struct CombatEvent;

// The effects of one combat event of the step.
void fx_combat_event(FxState& fx, const World& world, const CombatEvent& event);
void fx_combat_event(FxState& fx, const World& world, const CombatEvent& event, const FxCombatCalls& calls);

// A hit: the burst along the hit direction, its lamp flash and its scorch mark or decal.
void fx_impact(FxState& fx, const CombatEvent& event);
void fx_impact(FxState& fx, const CombatEvent& event, const FxCombatCalls& calls);

// A shot leaving a weapon mount: the casing, the flash model and lamp, the mount's emitter.
void fx_muzzle(FxState& fx, const World& world, const CombatEvent& event);
void fx_muzzle(FxState& fx, const World& world, const CombatEvent& event, const FxCombatCalls& calls);

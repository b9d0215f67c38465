#pragma once

struct FxState;
struct World;
struct CombatEvent;

// The effects of one combat event of the step.
void fx_combat_event(FxState& fx, const World& world, const CombatEvent& event);

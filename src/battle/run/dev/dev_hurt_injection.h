#pragma once

struct World;

inline constexpr const char* kHurtVariable = "GRAVELSTORM_HURT";

// Books the damage of the entries of list ("step:slot:damage", comma-separated) that are
// due at the coming step against their slots, and prints a line for each. Nothing
// without fight data; entries that do not parse are skipped.
void hurt_injection_apply(World& world, const char* list);
// hurt_injection_apply with GRAVELSTORM_HURT, read on the first call and kept.
void dev_hurt_injection(World& world);

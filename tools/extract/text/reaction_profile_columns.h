#pragma once

namespace extract {

// What makes a pilot bark, one column of the reaction-profile table each, column 0 first.
inline constexpr const char* reaction_profile_columns[35] = {"boss-defeated",
                                                             "killed-new-boss",
                                                             "lost-to-boss",
                                                             "armor-25-by-boss",
                                                             "final-boss-defeated",
                                                             "lost",
                                                             "weapon-broken-last",
                                                             "rear-hit",
                                                             "kill-at-25",
                                                             "door-at-25",
                                                             "shield",
                                                             "armor-pickup-at-25",
                                                             "weapon-broken-at-25",
                                                             "ammo-50-at-25",
                                                             "armor-25",
                                                             "weapon-broken",
                                                             "camo-ending",
                                                             "crit",
                                                             "enemy-lost",
                                                             "ammo-pickup-low",
                                                             "ammo-50",
                                                             "kill",
                                                             "hit-flying",
                                                             "locked-on",
                                                             "armor-50",
                                                             "hit",
                                                             "laser-hit",
                                                             "blast-taken",
                                                             "door",
                                                             "armor-pickup",
                                                             "ammo-pickup",
                                                             "hit-flammable",
                                                             "fired",
                                                             "idle",
                                                             "camo-on"};

} // namespace extract

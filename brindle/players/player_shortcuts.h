#pragma once

#include <cstdint>

struct BrindleContext;
class BindsProfile;
struct UserProfile;

// One-line shortcuts over the local players that the framework pages use.

// i when it names a player view, else the index add_local_player gives.
std::int32_t player_index_or_add(BrindleContext& context, std::int32_t i);
void remove_local_player_cb(BrindleContext& context, std::int32_t i);
bool set_player_user_profile_cb(BrindleContext& context, std::int32_t i, std::int32_t id);
// The user profile copy of view i, or null.
UserProfile* player_view_user_profile(BrindleContext& context, std::int32_t i);
// The first loaded binds profile whose id is the one view i's profile copy remembers.
BindsProfile* player_view_binds_profile(BrindleContext& context, std::int32_t i);

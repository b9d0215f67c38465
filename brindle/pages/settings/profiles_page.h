#pragma once

#include <cstdint>

struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kProfilesPage = 0x100002;

// The user profiles, four a page, with a search and a "New Profile" row; a profile
// chosen or made opens the "Profiles" settings list page for the page's player.
void register_profiles_page(BrindleContext& ctx);
PageView build_profiles_page(const PageContext& context);
// The value is the profile's index in the context's user profiles.
void open_profile_row(PageContext* context, std::uint32_t value);
// Gives the page's player the profile (whatever the setter answers) and pushes the
// "Profiles" settings list page with the page's argument.
void open_user_profile(PageContext* context, std::int32_t profile_id);
// Makes "Profile N" (the smallest free N to 999, else "Profile"), saves it, lists it
// last and opens it; a refused save is reported, the profile opened all the same.
void create_user_profile(PageContext* context, std::uint32_t value);

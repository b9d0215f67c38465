#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BindsProfile;
struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kBindsProfilesPageId = 0x100003;

// Adds the paging, open and create handlers, then the page over a profile list's state.
void register_binds_profiles_page(BrindleContext& ctx);
PageView build_binds_profiles_page(const PageContext& context);
// Opens the profile at that index of the whole loaded list on the Binds Profile page.
void open_binds_profile_row(PageContext* context, std::uint32_t value);
// Makes an empty profile with a free "Binds N" name, saves, lists and opens it.
void create_binds_profile(PageContext* context, std::uint32_t value);
// "Binds N" for the smallest N from 1 to 999 no profile is named (exact bytes), else "Binds".
std::string new_binds_profile_name(const std::vector<BindsProfile>& profiles);

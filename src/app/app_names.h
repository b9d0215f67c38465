#pragma once

// The names the program goes by towards SDL and the framework.
inline constexpr const char* app_name = "Quarrytide";
inline constexpr const char* app_org_name = "Quarrytide";
inline constexpr const char* app_identifier = "org.quarrytide.Quarrytide";

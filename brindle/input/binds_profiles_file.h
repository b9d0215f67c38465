#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brindle/api/action_registry.h"
#include "brindle/api/binds_profile.h"
#include "brindle/input/binds_profiles_load.h"
#include "sexp/sexp_file.h"

// The binds-profiles file: "default.lisp" in the binds folder ("binds_profiles" under
// the framework data root), read and written whole on every operation, no caching.
// Loading validates in memory and never writes: binds to actions this build does not
// know stay in the file for a build that does.

inline constexpr std::string_view kBindsProfilesFolderName = "binds_profiles";
inline constexpr std::string_view kBindsProfilesFileName = "default.lisp";

// The file in the given binds folder.
std::string binds_profiles_file_path(const std::string& folder);

// The file's bytes, read as every settings file is (regular files only, bounded);
// error says why when it is there but unreadable.
bsexp::TextFileRead read_binds_file_text(const std::string& path, std::string& text, std::string& error);
// Writes the text whole (parents created, a temporary of its own renamed over the file),
// so a failed write leaves the old file as it was.
bool write_binds_file_text(const std::string& path, std::string_view text, std::string& error);
bool save_binds_profiles_file(const std::string& path, const std::vector<BindsProfile>& profiles,
                              std::string_view root_name, std::string& error);

// No file (or none that opens) is an empty, successful read.
BindsProfilesLoad read_binds_profiles_file(const std::string& path, std::string_view root_name);
// The read, then, when it succeeded, validation of its profiles.
BindsProfilesLoad load_and_validate_binds_profiles(const std::string& path, const ActionRegistry& registry,
                                                   std::string_view root_name);
BindsProfilesLoad parse_binds_profiles_text(std::string_view text, const ActionRegistry& registry,
                                            std::string_view root_name);

// The load every caller uses: the folder's file validated against the process-wide
// registry, written back without the binds validation removed; empty when the file does
// not parse.
std::vector<BindsProfile> load_binds_profiles_file(const std::string& folder);

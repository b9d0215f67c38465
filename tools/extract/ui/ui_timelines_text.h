#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "setup/extract_context.h"
#include "setup/family_manifest.h"
#include "setup/xbe_image.h"

namespace extract {

// The render registry: one 8-byte row per sprite id, its first word the sheet record.
inline constexpr std::uint32_t kRenderRegistry = 0x276598;
inline constexpr std::int32_t kRenderRegistryRows = 3763;

// Sheet-record address to sprite id; of rows with the same address the highest id wins.
std::unordered_map<std::uint32_t, std::int32_t> render_registry_lookup(const XbeImage& xbe);

// " %.9g" of each of the four floats at the address.
std::string format_four_floats(const XbeImage& xbe, std::uint32_t address);

// One "(place ...)" form of the place record at the address.
std::string write_timeline_place(const XbeImage& xbe, std::uint32_t address);

// The whole text of one timeline file in out. False, out empty and the timeline's name with
// the count in the error, when its frames or a frame's commands don't fit the executable or
// the text passes 4 MiB; false with an empty error once the context's cancel is raised
// (null: no cancel).
bool write_timeline(const XbeImage& xbe, const std::string& name, std::uint32_t timeline, std::uint32_t parts,
                    const std::unordered_map<std::uint32_t, std::int32_t>& registry, std::string& out,
                    std::string& error, const ExtractContext* context = nullptr);

// Writes both level-meter timelines under data_dir/ui/timelines (the folder exists) with a
// manifest line each; false after "ui: <error>" for a timeline the writer refuses, or after
// "ui: can't write %s" with the relative name, or silently at a cancel.
bool write_ui_timelines(const XbeImage& xbe, const std::string& data_dir, FamilyManifest& manifest,
                        const ExtractContext* context = nullptr);

} // namespace extract

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "packs/cook_plan.h"
#include "packs/cooked_model_set.h"

// A section index past this fills nothing; the game's model check refuses such a node.
inline constexpr long kModelSectionLimit = 65535;

// Bounds on one model's files: the glTF text, each buffer it names, and how deeply its
// JSON may nest (the parser slows with the square of the depth).
inline constexpr std::uint64_t kModelFileBytesMax = 64ull << 20;
inline constexpr std::uint64_t kModelBufferBytesMax = 256ull << 20;
inline constexpr int kModelNestingMax = 64;

// The parser makes a record for each element of the document's arrays (accessors, nodes,
// meshes, buffers...) before anything checks them: their counts are bounded first.
inline constexpr std::uint64_t kModelArrayCountMax = 65536;

// Whether no bracket of the JSON text opens deeper than max_depth (strings skipped).
bool json_nesting_within(std::string_view text, int max_depth);
// The first array of the document's top object holding more than max elements, as
// "10000000 accessors"; empty when none does (strings skipped).
std::string json_array_over(std::string_view text, std::uint64_t max);

// Reads data_folder + "/" + asset.name, one extracted glTF file, into set: its objects are
// replaced and asset and first_slot set. A file that cannot be read, or that cgltf's
// check refuses (an accessor or view outside its buffer), fails with "can't read " and
// the path and the reason, leaving set as it was. Only regular files are read; a buffer
// whose name leaves the model's folder, one larger than kModelBufferBytesMax or a file
// nested deeper than kModelNestingMax is refused.
bool cook_model(const std::string& data_folder, const PackPlanItem& asset, CookedModelSet& set,
                std::string& error);

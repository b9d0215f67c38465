#pragma once

#include <filesystem>
#include <string>

#include "packs/pack_builder.h"

namespace qt_test {

// Adds a cook plan that names the core pack alone to builder and writes it as
// cooked/core.pack, its sources relative to data. The smallest core pack a
// PackLibrary opens.
bool write_core_pack(PackBuilder& builder, const std::filesystem::path& cooked,
                     const std::filesystem::path& data, std::string& error);

} // namespace qt_test

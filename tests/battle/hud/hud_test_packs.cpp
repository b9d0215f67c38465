/*
 * Cooks the given name-to-text entries into a core pack inside a temporary folder, opens that pack
 * in a library and wires a Ui to it; a failure on the way leaves opened() false and the Ui without
 * its library.
 */
#include "battle/hud/hud_test_packs.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "packs/pack_builder.h"
#include "packs/pack_format.h"
#include "support/core_pack.h"
#include "ui/sprites/ui_images.h"

HudTestPacks::HudTestPacks(std::initializer_list<std::pair<const std::string, std::string>> entries)
    : HudTestPacks(std::map<std::string, std::string>(entries))
{
}

HudTestPacks::HudTestPacks(const std::map<std::string, std::string>& entries)
{
    const std::filesystem::path data = dir_ / "data";
    const std::filesystem::path cooked = dir_ / "packs";
    std::filesystem::create_directories(data);
    PackBuilder builder;
    for (const auto& [name, text] : entries)
        builder.add_entry(pack_kind_sexp, kPackNoId, name,
                          std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!qt_test::write_core_pack(builder, cooked, data, error_))
        return;
    opened_ = library_.open(data.string(), cooked.string(), error_);
    if (!opened_)
        return;
    // The Ui holds a pointer to this object's own library_, so it is good only while this object
    // lives.
    ui_.packs = &library_;
    ui_.data_folder = data.string();
    ui_build_file_index(ui_, library_);
}

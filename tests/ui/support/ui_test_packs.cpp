/*
 * Turns in-memory entries into pack files in a temporary folder and opens them through the library
 * that the Ui then reads. The UiPacks constructor plans all the packs first, writes them one by
 * one and opens the library last. Filling the Ui's file index is a separate step, which
 * LayoutPacks takes by itself and other users of UiPacks must ask for.
 */
#include "ui/support/ui_test_packs.h"

#include <cstdint>

#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_builder.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_writer.h"

namespace ui_test {

namespace {

std::vector<TestPack> with_layouts(const std::map<std::string, std::string>& layouts)
{
    TestPack core{"core", {}, {}};
    for (const auto& [name, text] : layouts) {
        // A layout named msg becomes the entry ui/layouts/msg.sexp.
        core.entries["ui/layouts/" + name + ".sexp"] = text;
    }
    return {core};
}

} // namespace

UiPacks::UiPacks(const std::vector<TestPack>& packs)
{
    const std::filesystem::path cooked = dir_ / "packs";
    std::filesystem::create_directories(cooked);
    std::filesystem::create_directories(data());
    // The plan must cover every pack before the first is written: core carries the whole of it,
    // and each file is written with a hash of its own part.
    CookPlan plan;
    for (const TestPack& pack : packs) {
        PackPlan& planned = plan.packs.emplace_back();
        planned.name = pack.name;
        for (const std::string& asset : pack.assets) {
            planned.items.push_back(PackPlanItem{0, 0, asset, 0});
        }
    }
    for (std::size_t i = 0; i < packs.size(); ++i) {
        PackBuilder builder;
        for (const auto& [name, text] : packs[i].entries) {
            builder.add_entry(pack_kind_sexp, kPackNoId, name,
                              std::vector<std::uint8_t>(text.begin(), text.end()));
        }
        if (packs[i].name == "core") {
            builder.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
        }
        std::uint64_t size = 0;
        if (!write_pack_file(builder, pack_file_path(cooked.string(), packs[i].name), data().string(),
                             pack_plan_hash(plan, plan.packs[i]), size, error_)) {
            // Leaves opened_ false with the reason in error_, and the Ui not yet tied to the
            // library.
            return;
        }
    }
    opened_ = library_.open(data().string(), cooked.string(), error_);
    ui_.packs = &library_;
    ui_.data_folder = data().string();
}

void UiPacks::index_entries(const std::vector<TestPack>& packs)
{
    for (const TestPack& pack : packs) {
        for (const auto& entry : pack.entries) {
            ui_.file_packs.emplace(entry.first, pack.name);
        }
    }
}

LayoutPacks::LayoutPacks(std::initializer_list<std::pair<const std::string, std::string>> layouts)
    : packs_(with_layouts(layouts))
{
    // The list is built a second time because UiPacks keeps no copy of the one it was made from.
    packs_.index_entries(with_layouts(layouts));
}

} // namespace ui_test

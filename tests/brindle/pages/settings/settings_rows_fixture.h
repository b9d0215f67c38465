#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/widget.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/settings/settings_page_state.h"
#include "brindle/support/data_folder.h"

namespace brindle_test {

// About twenty entries of every kind and value type in six categories, the four video
// keys among them.
std::vector<SettingSchemaEntry> settings_rows_schema();
// What a settings list page does at the start of each build: refresh the state from the
// player's view, rebuild the rows and filter them.
void build_settings_state(BrindleContext& ctx, SettingsPageState& state, std::int32_t player,
                          const std::string& category);

// A framework context without video on a fresh data folder, holding a schema of every
// kind and value type in six categories and the settings handlers, with one settings
// page state for player 0 and the PageContext its handlers receive.
class SettingsRowsTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void build(const std::string& category);
    void build() { build(state().category); }
    // The item of that key in the last build, or -1.
    std::int32_t item(const std::string& key) const;
    SettingValue& value(const std::string& key);
    // The widget of item i, built into slot 0 (id 500, layout object 420).
    Widget widget(std::int32_t i);
    Widget widget(const std::string& key) { return widget(item(key)); }
    void press(std::uint32_t handler, std::int32_t index);
    void press(std::uint32_t handler, const std::string& key) { press(handler, item(key)); }
    // The notifications' texts in order, or those of one kind.
    std::vector<std::string> notes() const;
    std::vector<std::string> notes(std::int32_t kind) const;
    std::int32_t count_notes(const std::string& text) const;

    SettingsPageState& state() { return *reinterpret_cast<SettingsPageState*>(storage_); }
    const SettingsPageState& state() const { return *reinterpret_cast<const SettingsPageState*>(storage_); }

    BrindleContext ctx;
    PageContext page;

private:
    alignas(SettingsPageState) unsigned char storage_[sizeof(SettingsPageState)];
};

// Stable categories of the fixture schema.
inline constexpr const char* kRowsAudio = "Rows Audio";
inline constexpr const char* kRowsVideo = "Rows Video";
inline constexpr const char* kRowsCamera = "Rows Camera";
inline constexpr const char* kRowsPlay = "Rows Play";
inline constexpr const char* kRowsStops = "Rows Stops";

} // namespace brindle_test

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brindle/api/binds_profile.h"
#include "brindle/pages/support/page_host.h"
#include "support/file_write_counter.h"

namespace brindle_test {

// The binds pages over the framework's own registrations, a registry of three button
// actions, one 1D axis (id 1) and one 2D axis (id 3), and a binds-profiles file in the
// test's data folder whose whole-file writes are counted.
class BindsPages : public PageHost {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the profile into the loaded list and the file.
    void add_profile(const BindsProfile& profile);
    BindsProfile& loaded(std::int32_t id);
    // The file read again by the framework's own reader.
    std::vector<BindsProfile> stored() const;
    // The stored profile of that id, or one with id -1.
    BindsProfile stored_profile(std::int32_t id) const;
    std::string binds_file() const;
    int writes() { return counter_->take(); }

    // Empties the stack, pushes the page with the argument and runs a frame.
    void open(std::uint32_t page, std::int32_t arg = 0);
    std::uint32_t top();
    std::int32_t top_arg();
    // The last build's widget of that id (a test failure without one).
    const Widget& widget(std::uint32_t id);
    bool has_widget(std::uint32_t id);
    std::string label(std::uint32_t id);
    std::string help(std::uint32_t id);
    // The labels of the four row slots from first.
    std::vector<std::string> slot_labels(std::uint32_t first);
    // Runs the widget's on_activate as the page machinery would, then a frame.
    void activate(std::uint32_t id);
    // The notifications' texts of that kind, oldest first.
    std::vector<std::string> notes(std::int32_t kind);

private:
    std::unique_ptr<qt_test::FileWriteCounter> counter_;
};

// A profile with these button binds (code, action) and no axis binds.
BindsProfile binds_profile_with(std::int32_t id, const std::string& name,
                                const std::vector<std::pair<std::int32_t, std::int32_t>>& buttons = {});

} // namespace brindle_test

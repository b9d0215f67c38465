/*
 * Runs pages made from tables, one frame at a time, and records the UI sounds they play. The
 * tables and the record are file-level variables because the build callback and the mixer factory
 * are plain functions that carry no pointer to the fixture; SetUp empties both for each test. A
 * test adds pages, sets the pointer, calls frame() and then reads the widgets or takes the sounds.
 */
#include "brindle/pages/support/page_host.h"

#include <map>
#include <sstream>
#include <string_view>

#include "brindle/audio/audio_mixer.h"
#include "brindle/audio/mixer_format.h"
#include "brindle/audio/ui_sounds.h"
#include "brindle/core/page_stack.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/widget_lookup.h"
#include "brindle/support/test_sounds.h"
#include "support/test_support.h"

namespace brindle_test {
namespace {

// Filled by the mixer and emptied by take_sounds(). It lives outside the mixer because the factory
// gives the mixer away.
std::vector<std::string> page_host_played;
// Keyed by page id. A map leaves its elements in place when others are added, so a reference from
// page() stays good until the tables are cleared.
std::map<std::uint32_t, FixturePage> page_host_pages;

// A mixer that only remembers what each play was: the sound's file stem.
class RecordingMixer : public AudioMixer {
public:
    MixerTrack create_track() override
    {
        // Tracks run from 0 to kMixerVoiceCount - 1 and none is given out twice, as
        // destroy_track() returns nothing to the count.
        return static_cast<std::size_t>(next_track_) < kMixerVoiceCount ? next_track_++ : kNoMixerTrack;
    }
    void destroy_track(MixerTrack) override {}
    MixerAudio load_audio(const std::string& path, std::string&) override
    {
        const MixerAudio audio = ++next_audio_;
        // The path alone is used and the file is not opened: "sounds/ui_left.wav" is kept as
        // "ui_left".
        stems_[audio] = std::filesystem::path(path).stem().string();
        return audio;
    }
    void destroy_audio(MixerAudio audio) override { stems_.erase(audio); }
    // No track ever counts as playing, so one play cannot hold up another however short the time
    // between them.
    bool track_playing(MixerTrack) const override { return false; }
    void stop_track(MixerTrack) override {}
    bool set_track_audio(MixerTrack track, MixerAudio audio) override
    {
        track_audio_[track] = audio;
        return true;
    }
    void set_track_gain(MixerTrack, float) override {}
    bool play_track(MixerTrack track, std::int32_t loops) override
    {
        // A single play of "ui_left" is recorded as "base:ui_left", and a loop count other than 0
        // adds " looped".
        page_host_played.push_back("base:" + stems_[track_audio_[track]] + (loops == 0 ? "" : " looped"));
        return true;
    }
    MixerAudio track_audio(MixerTrack track) const override
    {
        // Looked up with find because operator[] would insert an entry, which a const method
        // cannot do.
        const auto it = track_audio_.find(track);
        return it == track_audio_.end() ? kNoMixerAudio : it->second;
    }
    float track_gain(MixerTrack) const override { return 1.0f; }

private:
    MixerTrack next_track_ = 0;
    MixerAudio next_audio_ = 0;
    std::map<MixerAudio, std::string> stems_;
    std::map<MixerTrack, MixerAudio> track_audio_;
};

std::unique_ptr<AudioMixer> open_recording_mixer()
{
    return std::make_unique<RecordingMixer>();
}

PageView build_fixture_page(const PageContext& context)
{
    // The fixture pages share this one build function, and the page id picks the table.
    const FixturePage& page = page_host_pages.at(context.page_id);
    PageView view;
    // The view borrows the table's arrays and copies nothing, so they must not change while the
    // view is in use. A table changed between frames is picked up by the next build.
    view.widgets = page.widgets.data();
    view.widget_count = page.widgets.size();
    view.actions = page.actions.data();
    view.action_count = page.actions.size();
    view.default_focus = page.default_focus;
    return view;
}

} // namespace

void PageHost::SetUp()
{
    DataFolderTest::SetUp();
    page_host_played.clear();
    page_host_pages.clear();
    brindle_create(&handle_);
    BrindleStartConfig config;
    config.data_dir = data().string();
    ASSERT_TRUE(brindle_start(&handle_, config));
    // The factory puts the recording mixer in place, so playing a sound needs no audio device.
    ASSERT_TRUE(ui_audio_init(ctx().ui_sounds, open_recording_mixer));
    const auto wav = qt_test::wav_bytes(qt_test::sine_samples(440.0, 0.5, kMixerRate, 64), kMixerRate);
    for (const char* stem : {"ui_cant", "ui_left", "ui_right", "ui_confirm", "ui_cursor_move"}) {
        const std::filesystem::path path = data() / "sounds" / (std::string(stem) + ".wav");
        qt_test::write_file(path, wav);
        // The id has the same form as the entries play_track() records, so a test can compare the
        // two directly.
        ASSERT_TRUE(load_ui_sound(ctx().ui_sounds.get(), std::string("base:") + stem, path.string()));
    }
    // put_object() works on the front layout, so this one has to be the first in the list.
    ctx().ui_layouts.push_back(
        make_ui_layout(static_cast<std::int32_t>(kLayout), "fixture", kViewSize, kViewSize));
}

void PageHost::TearDown()
{
    // The framework goes first, while the tables behind its pages still exist, and the data folder
    // goes last.
    brindle_shutdown(&handle_);
    brindle_destroy(ctx());
    page_host_pages.clear();
    DataFolderTest::TearDown();
}

void PageHost::add_page(FixturePage page)
{
    PageDesc desc;
    desc.id = page.id;
    desc.layout_id = kLayout;
    desc.state_size = page.state_size;
    desc.init = page.init;
    desc.destroy = page.destroy;
    desc.build = build_fixture_page;
    // The fields for the description are copied out above because this empties the page. The id in
    // the brackets is still good, as the move happens in the assignment itself. Adding an id again
    // replaces its table.
    page_host_pages[page.id] = std::move(page);
    register_page(ctx().pages, desc);
}

void PageHost::add_page(std::uint32_t id, std::vector<Widget> widgets)
{
    FixturePage page;
    page.id = id;
    page.widgets = std::move(widgets);
    add_page(std::move(page));
}

FixturePage& PageHost::page(std::uint32_t id)
{
    return page_host_pages.at(id);
}

void PageHost::put_object(std::uint32_t slot, float x, float y, float w, float h)
{
    layout_put_object(ctx().ui_layouts.front(), static_cast<std::int32_t>(slot), "object", x, y, w, h);
}

void PageHost::set_pointer(std::int32_t x, std::int32_t y, bool down)
{
    InputSnapshot& snapshot = ctx().input_devices.snapshot;
    snapshot.mouse_x = x;
    snapshot.mouse_y = y;
    // Bit 0 is the left button, and false releases all the others too.
    snapshot.mouse_buttons = down ? 1u : 0u;
    snapshot.pointer_over_render_target = false;
}

void PageHost::frame(const PageInputs& inputs, float dt)
{
    // The inputs are set before the update that acts on them.
    brindle_set_page_cursor(&handle_, &inputs);
    brindle_update_pages(&handle_, dt, kViewSize, kViewSize);
}

std::vector<std::string> PageHost::take_sounds()
{
    std::vector<std::string> out;
    // The swap hands over the record and leaves it empty, so the next call starts from here.
    out.swap(page_host_played);
    return out;
}

std::string PageHost::widget_table()
{
    std::ostringstream out;
    for (const Widget& widget : ui().widgets) {
        // The cast makes the kind print as a number, where a byte type would print as a character.
        out << widget.id << ' ' << int(widget.kind);
        if (widget.id == ui().focus)
            out << " focus";
        // The id counts only during an edit, so one that stays behind afterwards is not shown.
        if (ui().editing && widget.id == ui().edit_widget)
            out << " edit";
        out << '\n';
    }
    return out.str();
}

PageInputs page_inputs(std::initializer_list<const char*> names)
{
    PageInputs inputs;
    for (const std::string_view name : names) {
        // A name outside this list also sets next_tab, so a misspelt one does not fail here.
        std::uint8_t* flag = name == "up"             ? &inputs.up
                             : name == "down"         ? &inputs.down
                             : name == "left"         ? &inputs.left
                             : name == "right"        ? &inputs.right
                             : name == "confirm"      ? &inputs.confirm
                             : name == "back"         ? &inputs.back
                             : name == "previous_tab" ? &inputs.previous_tab
                                                      : &inputs.next_tab;
        *flag = 1;
    }
    return inputs;
}

} // namespace brindle_test

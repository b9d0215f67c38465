#include "frontend/pc_config/music_pages.h"

#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "frontend/state_music.h"
#include "ui/ui_feedback.h"

namespace {

constexpr std::int32_t kMusicItem = 4; // MUSIC on the SOUND page
} // namespace

void music_page_sync_cursor(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

void music_page_open(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    s.music_only = false;
    s.music_from_options = false;
    s.page = kPageSound;
    s.items_focus = true;
    s.cursor = kMusicItem;
    s.scroll = 0;
    if (s.restore_state_music) {
        s.restore_state_music = false;
        front_end_play_state_music(front_end, ui, state_number(StateId::kOptions));
    }
    ui_restart_pulse(ui);
}

void music_page_open_picker(FrontEnd& front_end, Ui& ui, bool from_options)
{
    OptionsScreenState& s = front_end.options;
    s.music_only = true;
    s.music_from_options = from_options;
    s.page = kPageMusic;
    s.items_focus = true;
    s.cursor = 0;
    s.scroll = 0;
    s.status.clear();
    s.picker_cursor = -1;
    music_page_sync_cursor(front_end, ui);
    ui_restart_pulse(ui);
}

OptionsItemText music_page_item_text(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t item)
{
    (void)front_end;
    (void)ui;
    (void)page;
    (void)item;
    OptionsItemText text;
    text.arrows = false;
    return text;
}

bool music_page_update(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t item, std::int32_t step)
{
    (void)front_end;
    (void)ui;
    (void)page;
    (void)item;
    (void)step;
    return false;
}

bool music_picker_update(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t item)
{
    (void)front_end;
    (void)ui;
    (void)page;
    (void)item;
    return false;
}

std::string music_page_help_text(FrontEnd& front_end, std::int32_t page)
{
    (void)front_end;
    (void)page;
    return {};
}

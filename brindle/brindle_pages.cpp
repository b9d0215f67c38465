#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/page_draw.h"
#include "brindle/pages/page_mode.h"
#include "brindle/pages/page_ui.h"
#include "brindle/pages/update_pages.h"

namespace {

constexpr std::uint32_t kFacadeMainMenuPage = 0x80000;
constexpr std::uint32_t kFacadeSessionMenuPage = 0x80001;
constexpr std::uint32_t kFacadePauseMenuPage = 0x8000b;

// Every page state goes; the page UI lets go of what it borrowed from them first.
void facade_clear_pages(BrindleContext& context)
{
    if (!context.pages.stack.empty())
        release_page_ui_borrows(context.page_ui);
    clear_page_stack(context.pages);
}

bool facade_open_menu(BrindleHandle* handle, std::uint8_t mode, std::uint32_t page)
{
    BrindleContext& context = brindle_context(handle);
    facade_clear_pages(context);
    context.page_mode = mode;
    return push_page(context.pages, page);
}

} // namespace

bool brindle_push_page(BrindleHandle* handle, std::uint32_t id)
{
    return push_page(brindle_context(handle).pages, id);
}

void brindle_pop_page(BrindleHandle* handle)
{
    BrindleContext& context = brindle_context(handle);
    if (context.pages.stack.empty())
        return;
    release_page_ui_borrows(context.page_ui);
    pop_page(context.pages);
}

void brindle_clear_pages(BrindleHandle* handle)
{
    facade_clear_pages(brindle_context(handle));
}

bool brindle_has_page(const BrindleHandle* handle, std::uint32_t id)
{
    return find_page_desc(brindle_context_const(handle).pages, id) != nullptr;
}

bool brindle_open_main_menu(BrindleHandle* handle)
{
    return facade_open_menu(handle, kPageModeMainMenu, kFacadeMainMenuPage);
}

bool brindle_open_session_menu(BrindleHandle* handle)
{
    return facade_open_menu(handle, kPageModeSessionMenu, kFacadeSessionMenuPage);
}

bool brindle_open_pause_menu(BrindleHandle* handle)
{
    return facade_open_menu(handle, kPageModePauseOverlay, kFacadePauseMenuPage);
}

void brindle_close_pause_menu(BrindleHandle* handle)
{
    BrindleContext& context = brindle_context(handle);
    if (context.page_mode != kPageModePauseOverlay)
        return;
    facade_clear_pages(context);
    context.page_mode = kPageModeNone;
}

bool brindle_pause_menu_open(const BrindleHandle* handle)
{
    const BrindleContext& context = brindle_context_const(handle);
    return context.page_mode == kPageModePauseOverlay && !context.pages.stack.empty();
}

void brindle_set_page_cursor(BrindleHandle* handle, const PageInputs* inputs)
{
    if (inputs != nullptr)
        set_page_ui_input_area(brindle_context(handle), *inputs);
}

bool brindle_text_input_active(const BrindleHandle* handle)
{
    return brindle_context_const(handle).page_ui.editing != 0;
}

void brindle_update_pages(BrindleHandle* handle, float dt, std::int32_t width, std::int32_t height)
{
    brindle_update(handle, dt);
    update_pages(brindle_context(handle), width, height, dt);
}

void brindle_draw_pages(BrindleHandle* handle, SDL_Renderer* renderer, std::int32_t width,
                        std::int32_t height)
{
    draw_pages(brindle_context(handle), renderer, width, height);
}

/*
 * Calls the public page functions and feeds SDL events to the handle, then checks the page stack,
 * the mode, the focus and the text editing state. The fixture registers small pages, such as a
 * single button or one whose widgets point into a state made when the page is pushed. Some tests
 * close a page in the middle of an edit: the edit has to be committed while the state exists, and
 * the pointers into it dropped before later keys arrive. The last test checks the table of
 * built-in pages and that registering them again adds no file.
 */
#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "brindle/builtin_pages.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/support/page_host.h"
#include "brindle/pages/text_edit.h"
#include "brindle/support/imgui_layer_window.h"

namespace {

using brindle_test::page_inputs;

// A page state holding what its text field and slider edit; destroy records what the
// slider's value was when the state went.
struct FacadeState {
    std::string name;
    std::string amount;
    // Starts at 0.25 while facade_init sets the text to 0.75, so a 0.75 here means that the
    // slider's edit was committed.
    float value = 0.25f;
};
// Shared by the tests, so a test that reads it clears it first.
std::vector<float> facade_destroyed_values;

void facade_init(void* state)
{
    // The object is built in storage the caller provides, which must hold the state_size bytes
    // given in the page table.
    new (state) FacadeState{"abc", "0.75", 0.25f};
}

void facade_destroy(void* state)
{
    auto* s = static_cast<FacadeState*>(state);
    // Recorded before the destructor ends the object. There is no delete, since the storage was
    // not allocated here.
    facade_destroyed_values.push_back(s->value);
    s->~FacadeState();
}

class PageFacade : public brindle_test::PageHost {
protected:
    void stub(std::uint32_t id)
    {
        Widget widget;
        widget.id = 1;
        widget.kind = kWidgetButton;
        add_page(id, {widget});
    }
    std::uint32_t top()
    {
        const auto& stack = ctx().pages.stack;
        // An empty stack gives 0, because back() on it would be undefined.
        return stack.empty() ? 0 : stack.back().desc->id;
    }
    void key_event(SDL_Keycode key, SDL_Keymod mod)
    {
        // Zeroed first, so the fields not set below have a defined value.
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.key = key;
        event.key.mod = mod;
        brindle_handle_event(handle(), &event);
    }
    void text_event(const char* text)
    {
        SDL_Event event{};
        event.type = SDL_EVENT_TEXT_INPUT;
        // Only the pointer is stored, so the text must live until the handler returns, which the
        // literals passed in do.
        event.text.text = text;
        brindle_handle_event(handle(), &event);
    }
    // A page whose state holds a text field's name and a slider's value and text.
    void stateful_page(std::uint32_t id)
    {
        // The table has no widgets yet: they need addresses inside the state, which exists only
        // once the page has been pushed.
        brindle_test::FixturePage table;
        table.id = id;
        table.state_size = sizeof(FacadeState);
        table.init = facade_init;
        table.destroy = facade_destroy;
        add_page(std::move(table));
    }
    // Builds its widgets from the top page's state, as a page would.
    void point_widgets_at_state()
    {
        // Needs the stateful page on top of the stack, and must run before the frame that is to
        // show the widgets. They borrow addresses inside the state and may not be used once it is
        // destroyed.
        auto* state = static_cast<FacadeState*>(ctx().pages.stack.back().state);
        Widget field;
        field.id = 1;
        field.kind = kWidgetTextField;
        field.edit_text = &state->name;
        field.edit_max_len = 16;
        field.nav_down = 2;
        Widget slider;
        slider.id = 2;
        slider.kind = kWidgetSlider;
        slider.value_ptr = &state->value;
        slider.edit_text = &state->amount;
        slider.edit_max_len = 8;
        page(ctx().pages.stack.back().desc->id).widgets = {field, slider};
    }
};

TEST_F(PageFacade, TheMenusSetTheirModes)
{
    // 0x80003 is opened by none of the menu functions below; it is pushed before each of them so
    // that there is a page to clear.
    for (const std::uint32_t id : {0x80000u, 0x80001u, 0x8000bu, 0x80003u})
        stub(id);
    EXPECT_TRUE(brindle_has_page(handle(), 0x80001));
    EXPECT_FALSE(brindle_has_page(handle(), 0x90000));
    EXPECT_FALSE(brindle_push_page(handle(), 0x90000));
    struct ModeCase {
        bool (*open)(BrindleHandle*);
        std::uint8_t mode;
        std::uint32_t page;
    };
    const ModeCase cases[] = {
        {brindle_open_main_menu, 1, 0x80000},
        {brindle_open_session_menu, 2, 0x80001},
        {brindle_open_pause_menu, 3, 0x8000b},
    };
    for (const ModeCase& c : cases) {
        ASSERT_TRUE(brindle_push_page(handle(), 0x80003));
        EXPECT_TRUE(c.open(handle()));
        EXPECT_EQ(ctx().page_mode, c.mode);
        EXPECT_EQ(ctx().pages.stack.size(), 1u) << "the stack is cleared first";
        EXPECT_EQ(top(), c.page);
        // Of the three modes only 3 counts as the pause menu being open.
        EXPECT_EQ(brindle_pause_menu_open(handle()), c.mode == 3);
    }
    brindle_close_pause_menu(handle());
    EXPECT_EQ(ctx().page_mode, 0);
    EXPECT_TRUE(ctx().pages.stack.empty());
    EXPECT_FALSE(brindle_pause_menu_open(handle()));
    // Outside the pause overlay closing it changes nothing.
    brindle_open_main_menu(handle());
    brindle_close_pause_menu(handle());
    EXPECT_EQ(ctx().page_mode, 1);
    EXPECT_EQ(top(), 0x80000u);
    // One page is open, so two pops also cover popping with nothing left.
    brindle_pop_page(handle());
    brindle_pop_page(handle());
    EXPECT_TRUE(ctx().pages.stack.empty());
}

TEST_F(PageFacade, AnUnregisteredMenuStillClearsAndSetsTheMode)
{
    stub(0x80003);
    ASSERT_TRUE(brindle_push_page(handle(), 0x80003));
    // Start registers the session page; taken out again for a menu without its page.
    ctx().pages.registry.erase(0x80001);
    // A false result does not undo the rest: the old page is gone and mode 2 is set, though no
    // page is open.
    EXPECT_FALSE(brindle_open_session_menu(handle()));
    EXPECT_EQ(ctx().page_mode, 2);
    EXPECT_TRUE(ctx().pages.stack.empty());
    EXPECT_FALSE(brindle_pause_menu_open(handle()));
}

TEST_F(PageFacade, APopDuringAnEditCommitsFirstAndLeavesNothingBorrowed)
{
    facade_destroyed_values.clear();
    stub(0x80000);
    stateful_page(0x80003);
    ASSERT_TRUE(brindle_push_page(handle(), 0x80000));
    ASSERT_TRUE(brindle_push_page(handle(), 0x80003));
    point_widgets_at_state();
    frame();
    // Down follows nav_down from the field to the slider, and confirm then opens the slider's text
    // box.
    frame(page_inputs({"down"}));
    frame(page_inputs({"confirm"})); // the slider's box: "0.75"
    ASSERT_TRUE(brindle_text_input_active(handle()));
    ASSERT_EQ(ui().edit_widget, 2u);
    brindle_pop_page(handle());
    // Committing turns the text 0.75 into the value before the state is destroyed. Destroying
    // first would record 0.25, and the commit would then write through a dead pointer.
    EXPECT_EQ(facade_destroyed_values, std::vector<float>{0.75f}) << "committed while the state lived";
    EXPECT_FALSE(brindle_text_input_active(handle()));
    EXPECT_EQ(ui().edit_target, nullptr);
    EXPECT_TRUE(ui().widgets.empty());
    EXPECT_EQ(ui().focus, 0u);
    // The game's next keys reach no freed state.
    key_event(SDLK_BACKSPACE, SDL_KMOD_NONE);
    key_event(SDLK_BACKSPACE, SDL_KMOD_LCTRL);
    text_event("x");
    EXPECT_FALSE(brindle_text_input_active(handle()));
    // The pop left no widgets, and this frame builds the page beneath.
    frame();
    EXPECT_EQ(ui().page_id, 0x80000u);
}

TEST_F(PageFacade, ClearingAndReopeningDuringAnEditAreSafeToo)
{
    facade_destroyed_values.clear();
    stateful_page(0x80000);
    stateful_page(0x8000b);
    // The second round opens the pause menu while the main menu's field is still being edited,
    // which destroys the first state. The clear after the loop does the same to the second.
    for (bool (*open)(BrindleHandle*) : {brindle_open_main_menu, brindle_open_pause_menu}) {
        ASSERT_TRUE(open(handle()));
        point_widgets_at_state();
        frame();
        key_event(SDLK_BACKSPACE, SDL_KMOD_RCTRL); // the focused field: "abc" emptied
        ASSERT_TRUE(brindle_text_input_active(handle()));
    }
    brindle_clear_pages(handle());
    key_event(SDLK_BACKSPACE, SDL_KMOD_NONE);
    text_event("y");
    // One entry for each of the two states, so neither was destroyed twice or left behind.
    EXPECT_EQ(facade_destroyed_values.size(), 2u);
    EXPECT_FALSE(brindle_text_input_active(handle()));
    frame();
    EXPECT_FALSE(ui().pages_updated);
}

TEST_F(PageFacade, BackLeavesAPageWithoutWidgets)
{
    stub(0x100004);
    add_page(0x100005); // a build that gives nothing (a missing profile)
    ASSERT_TRUE(brindle_push_page(handle(), 0x100004));
    ASSERT_TRUE(brindle_push_page(handle(), 0x100005));
    frame();
    EXPECT_EQ(ui().focus, 0u);
    // No widget has the focus, so Back has to work without one.
    frame(page_inputs({"back"}));
    EXPECT_EQ(top(), 0x100004u);
    EXPECT_EQ(ui().page_id, 0x100004u);
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"base:ui_cursor_move"});
    // The only page stays.
    brindle_clear_pages(handle());
    ASSERT_TRUE(brindle_push_page(handle(), 0x100005));
    frame();
    frame(page_inputs({"back"}));
    EXPECT_EQ(top(), 0x100005u);
    // The sound of the first Back was taken above, so an empty list shows that a Back which cannot
    // pop is silent.
    EXPECT_TRUE(take_sounds().empty());
}

TEST_F(PageFacade, TextAndBackspaceWithNoPageChangeNothing)
{
    std::string text = "keep";
    Widget field;
    field.id = 1;
    field.kind = kWidgetTextField;
    field.edit_text = &text;
    field.edit_max_len = 8;
    // Registered but not pushed, so keys must not reach the field. An open page's focused field
    // would lose its whole text to Backspace with Ctrl.
    add_page(0x80000, {field});
    key_event(SDLK_BACKSPACE, SDL_KMOD_LCTRL);
    text_event("x");
    EXPECT_FALSE(brindle_text_input_active(handle()));
    EXPECT_FALSE(ui().text_input_on);
    EXPECT_EQ(text, "keep");
    // With the page closed again, nothing of it is left to edit.
    ASSERT_TRUE(brindle_push_page(handle(), 0x80000));
    frame();
    brindle_clear_pages(handle());
    // The field had been shown by the frame above, so this checks that closing the page also ends
    // its hold on the text.
    key_event(SDLK_BACKSPACE, SDL_KMOD_LCTRL);
    EXPECT_EQ(text, "keep");
}

TEST_F(PageFacade, TheTextHooksStandAsideWhileImGuiHasTheKeyboard)
{
    std::string text = "ab";
    Widget field;
    field.id = 1;
    field.kind = kWidgetTextField;
    field.edit_text = &text;
    field.edit_max_len = 8;
    add_page(0x80000, {field});
    ASSERT_TRUE(brindle_push_page(handle(), 0x80000));
    frame();
    frame(page_inputs({"confirm"}));
    ASSERT_TRUE(brindle_text_input_active(handle()));
    // Held by pointer so that the layer can be destroyed in the middle of the test.
    auto layer = std::make_unique<brindle_test::ImguiLayerWindow>();
    QT_SKIP_WITHOUT_LAYER(*layer);
    ASSERT_TRUE(layer->init());
    // GetIO needs a current ImGui context, so the flags are set only after init. Here the typed c
    // is dropped and Backspace cuts ab to a; had the c gone in, ab would be left.
    ImGui::GetIO().WantTextInput = true;
    text_event("c");
    key_event(SDLK_BACKSPACE, SDL_KMOD_NONE); // text input only: Backspace still goes through
    EXPECT_EQ(text, "a");
    ImGui::GetIO().WantTextInput = false;
    // With the whole keyboard claimed both events are dropped, so the a stays.
    ImGui::GetIO().WantCaptureKeyboard = true;
    text_event("c");
    key_event(SDLK_BACKSPACE, SDL_KMOD_NONE);
    EXPECT_EQ(text, "a");
    layer.reset();
    // With the layer gone typing reaches the field again, and its edit is still active.
    text_event("c");
    EXPECT_EQ(text, "ac");
}

using PagesAtStart = brindle_test::DataFolderTest;

TEST_F(PagesAtStart, TheRegistrationsRunInOrderAndWriteNoFile)
{
    std::vector<std::uint32_t> ids;
    for (const BuiltinPageSlot& slot : builtin_page_slots())
        ids.push_back(slot.page_id);
    // The position in the list is part of the check, as is the slot with id 0 in the middle.
    const std::vector<std::uint32_t> order = {
        0x80000,  0x8000b,  0x80001,  0x80002,  0x8000e,  0x80003,  0x80004,  0x80005,
        0x80006,  0x80007,  0x8000c,  0x80009,  0x8000d,  0x80008,  0x8000a,  0,
        0x100001, 0x100002, 0x100003, 0x100004, 0x100005, 0x100006, 0x100000,
    };
    EXPECT_EQ(ids, order);
    // The slot of 0x100000 is the single one that needs mods; feature_mods is switched on for the
    // start below.
    for (const BuiltinPageSlot& slot : builtin_page_slots())
        EXPECT_EQ(slot.needs_mods, slot.page_id == 0x100000) << slot.page_id;

    BrindleHandle handle;
    brindle_create(&handle);
    BrindleStartConfig config;
    config.data_dir = data().string();
    config.feature_mods = true;
    ASSERT_TRUE(brindle_start(&handle, config));
    BrindleContext& context = brindle_context(&handle);
    // The page stack points at the handlers of this same context, not at a copy.
    EXPECT_EQ(context.pages.handlers, &context.handlers);
    EXPECT_TRUE(context.pages.stack.empty());
    EXPECT_EQ(context.page_mode, 0);
    // Taken after the start, so files the start itself makes do not count. Names are compared, not
    // contents.
    const std::vector<std::string> files = names_in(data());
    register_builtin_pages(context);
    EXPECT_EQ(names_in(data()), files);
}

} // namespace

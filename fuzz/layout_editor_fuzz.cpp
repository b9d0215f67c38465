// Fuzzed layouts, view sizes and input scripts through the layout selection, the editor
// core and the overlay on SDL's software renderer. The selection only ever names
// objects of the layout, once each, and the two history stacks together never hold
// more than the undo limit.
#include <SDL3/SDL_render.h>
#include <SDL3/SDL_surface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>

#include "brindle/core/brindle_context.h"
#include "brindle/layouts/layout_editor.h"
#include "brindle/layouts/layout_overlay.h"
#include "brindle/layouts/layout_runtime.h"
#include "fuzz_check.h"

namespace {

// Hands out the input front to back through one shared cursor, so the order of calls decides which
// bytes each value gets. Past the end every read gives zero bytes, so callers need no length
// check. It only borrows the bytes.
class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // The first byte read ends up highest: 01 02 03 04 gives 0x01020304. An input that ends midway
    // leaves the low bytes zero.
    std::uint32_t word()
    {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | byte();
        return bits;
    }
    float number()
    {
        const std::uint32_t bits = word();
        float value = 0.0f;
        // Copying the bits keeps every pattern possible, NaN and infinities included, without an
        // aliasing cast.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Any width at all, negative and huge ones too.
    std::int32_t integer()
    {
        const std::uint32_t bits = word();
        std::int32_t value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Mostly plain fractions, sometimes any float at all (NaN, huge, negative).
    float fraction() { return byte() < 32 ? number() : static_cast<float>(byte()) / 200.0f; }
    bool done() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Follows the o + 1 numbering of the fuzzed objects: a layout of three objects gives 4.
std::int32_t fuzz_id(const UiLayout& layout, void*)
{
    return static_cast<std::int32_t>(layout.objects.size()) + 1;
}

void fuzz_check_selection(const LayoutEditorState& state, const UiLayout& layout)
{
    std::set<std::int32_t> seen;
    for (std::int32_t index : state.selection) {
        CHECK(index >= 0 && static_cast<std::size_t>(index) < layout.objects.size());
        // The insert reports false for an index already in the set, so a duplicate fails here.
        CHECK(seen.insert(index).second);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzBytes in(data, size);
    BrindleContext context;
    const int layouts = 1 + in.byte() % 3;
    for (int l = 0; l < layouts; ++l) {
        UiLayout layout;
        layout.id = 10000000 + l;
        layout.width = in.integer();
        layout.height = 100 * in.byte();
        const int objects = in.byte() % 12;
        // Braced initialisers are evaluated left to right, so the four fractions take their bytes
        // in a fixed order.
        for (int o = 0; o < objects; ++o)
            layout.objects.push_back(UiLayoutObject{o + 1, o % 2 ? "x" : "", in.fraction(), in.fraction(),
                                                    in.fraction(), in.fraction()});
        context.ui_layouts.push_back(layout);
    }
    // Bytes from 128 up turn negative and others can exceed the layout count, so the selection
    // below also starts from indices that name no layout.
    context.layout_editor.selected_layout = static_cast<std::int8_t>(in.byte());
    context.layout_editor.editor_enabled = true;
    context.layout_editor.editor.snap = in.byte() & 1;
    context.layout_editor.editor.grid_step = in.fraction();
    // Runs from -8 to 1012 in steps of 4; a byte of 2 gives an empty view and smaller ones a
    // negative size.
    const std::int32_t w = in.byte() * 4 - 8;
    const std::int32_t h = in.byte() * 4 - 8;
    const float x = in.fraction() * 100.0f;
    const float y = in.fraction() * 100.0f;

    SDL_Surface* surface = SDL_CreateSurface(64, 48, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;

    select_ui_layout(context, 0.0f);
    // An input used up by the setup runs no frame; a frame begun on the last byte finishes on
    // zeros.
    for (int frame = 0; frame < 64 && !in.done(); ++frame) {
        UiLayout* layout = current_ui_layout(context);
        CHECK(layout != nullptr);
        const std::uint8_t keys = in.byte();
        LayoutEditorInput input;
        // A plain fraction reaches 255 / 200, so the pointer can also land beyond the view's far
        // edge.
        input.pointer_x = x + in.fraction() * static_cast<float>(w);
        input.pointer_y = y + in.fraction() * static_cast<float>(h);
        input.pointer_down = keys & 1;
        input.ctrl = keys & 2;
        input.shift = keys & 4;
        // Two bits choose one of undo, redo and delete, so no frame asks for two of them.
        input.undo = (keys & 0x18) == 0x08;
        input.redo = (keys & 0x18) == 0x10;
        input.delete_selection = (keys & 0x18) == 0x18;
        input.copy = keys & 0x20;
        input.paste = keys & 0x40;
        if (keys & 0x80)
            input.nudge_x = in.fraction() - 0.5f;
        // The extra byte is consumed only when the paste bit is set.
        input.id_function = (keys & 0x40) && (in.byte() & 1) ? fuzz_id : nullptr;
        layout_editor_update(context.layout_editor.editor, *layout, input, x, y, static_cast<float>(w),
                             static_cast<float>(h));
        fuzz_check_selection(context.layout_editor.editor, *layout);
        // Undo and redo only move snapshots between the stacks; an edit trims the undo one.
        CHECK(context.layout_editor.editor.undo_stack.size() +
                  context.layout_editor.editor.redo_stack.size() <=
              kLayoutUndoMax);
        draw_layout_overlay(context, renderer, w, h, x, y);
    }
    // The software renderer draws into the surface, so it goes first.
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (surface != nullptr)
        SDL_DestroySurface(surface);
    return 0;
}

/*
 * Prints which anchor kind the quads of a draw list resolve to, for one chosen call.
 * ui_dump_anchors hands the same static AnchorDump to anchor_dump_frame every time; that counts
 * the call and returns early unless its number is the chosen one. The kinds come from
 * anchor_rule_match, and the draw list itself is left unchanged.
 */
#include "ui/anchors/anchor_dump.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "render/renderer_views.h"
#include "ui/anchors/anchor_placement.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"

namespace {

const char* anchor_kind_word(std::uint8_t kind)
{
    static constexpr const char* kWords[] = {"centre", "left", "right", "free", "extend", "blur"};
    // A kind past the end of the table prints as centre, the kind a quad without a matching rule
    // gets.
    return kind < std::size(kWords) ? kWords[kind] : "centre";
}

} // namespace

AnchorDump anchor_dump_from_text(const char* text)
{
    AnchorDump dump;
    if (text == nullptr)
        return dump;
    const long n = std::strtol(text, nullptr, 10);
    // Clamping before the cast keeps a large number in range, and every negative number becomes
    // -1. Text that does not begin with a number reads as 0, which picks the first call.
    dump.frame = std::int32_t(std::clamp<long>(n, -1, std::numeric_limits<std::int32_t>::max()));
    return dump;
}

void anchor_dump_frame(AnchorDump& dump, std::FILE* out, const AnchorScreen* screen, const Renderer& renderer,
                       const std::vector<SpriteQuad>& draw_list)
{
    if (dump.frame < 0)
        return;
    // Calls are numbered from 0, so a frame of 2 prints on the third call. The count stops at its
    // top value instead of overflowing.
    const std::int32_t call = dump.calls;
    if (dump.calls < std::numeric_limits<std::int32_t>::max())
        ++dump.calls;
    if (call != dump.frame)
        return;
    std::fprintf(out, "anchors: screen %s, %zu quads\n", screen != nullptr ? screen->name.c_str() : "-",
                 draw_list.size());
    const int views = renderer_view_count(renderer);
    for (const SpriteQuad& quad : draw_list) {
        const bool in_view = quad.view >= 0 && quad.view < views;
        const float* view_rect = in_view ? renderer_view_rect(renderer, quad.view) : nullptr;
        float rx = 0.0f;
        float ry = 0.0f;
        anchor_placed_centre(quad, rx, ry);
        const std::int32_t image = quad.key >= kSpriteKeyBase ? quad.key - kSpriteKeyBase : -1;
        // The rectangle has the quad's own size but sits around its turned centre, so area rules
        // judge a rotated quad by where it ends up.
        const std::uint8_t kind = anchor_rule_match(
            screen, image, quad.key, {rx - quad.w * 0.5f, ry - quad.h * 0.5f, quad.w, quad.h}, view_rect);
        std::fprintf(
            out, "anchors: id %d slot %d at %.0f %.0f size %.0f %.0f layer 0x%x view %d %s%s mid %.0f %.0f\n",
            image, quad.key, double(quad.x), double(quad.y), double(quad.w), double(quad.h),
            unsigned(quad.blend), quad.view, anchor_kind_word(kind),
            (quad.flags & kSpriteWholeScreen) != 0 ? " full" : "", double(rx), double(ry));
    }
}

void ui_dump_anchors(const AnchorScreen* screen, const Renderer& renderer,
                     const std::vector<SpriteQuad>& draw_list)
{
    // Read once; the count lives for the run.
    static AnchorDump dump = anchor_dump_from_text(std::getenv("GRAVELSTORM_DEV_ANCHORS"));
    anchor_dump_frame(dump, stderr, screen, renderer, draw_list);
}

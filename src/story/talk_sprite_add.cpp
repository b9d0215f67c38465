/*
 * Builds one SpriteQuad from a sheet image and appends it: the image's rectangle gives both the
 * source corners and the drawn size, so nothing is scaled.
 */
#include "story/talk_sprite_add.h"

void talk_sprite_add(std::vector<SpriteQuad>& draws, const std::vector<SheetImage>& images,
                     std::int32_t image_id, std::int32_t order, std::uint32_t colour,
                     std::int32_t slot_offset, float x, float y, float alpha)
{
    if (image_id < 0 || static_cast<std::size_t>(image_id) >= images.size())
        return;
    const SheetImage& image = images[static_cast<std::size_t>(image_id)];
    if (image.slot < 0)
        return;
    SpriteQuad q;
    q.key = image.slot + slot_offset;
    q.src_x0 = image.rect[0];
    q.src_y0 = image.rect[1];
    q.src_x1 = image.rect[2];
    q.src_y1 = image.rect[3];
    q.sheet_w = image.sheet[0];
    q.sheet_h = image.sheet[1];
    q.x = x;
    q.y = y;
    q.w = image.rect[2] - image.rect[0];
    q.h = image.rect[3] - image.rect[1];
    q.color = colour;
    q.alpha = alpha;
    q.blend = order;
    // Taken before the append, so the number equals the quad's own index in draws.
    q.sequence = static_cast<std::int32_t>(draws.size());
    draws.push_back(q);
}

#include "battle/scene/constant_blocks.h"

#include "render/scene_draw_list.h"

void ff_mesh_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void fog_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                     SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void cockpit_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void point_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                       SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void bump_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                      SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void reflect_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void seabump_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void skinned_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void shadow_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                        SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void rainbow_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                         SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void effopt_block_write(const DrawContext& ctx, const DrawItem& item, const ModelSection& section,
                        SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)section;
    (void)list;
    (void)draw;
}

void optical_block_write(const DrawContext& ctx, const DrawItem& item, const std::array<float, 4>& rect,
                         float strength, SceneDrawList& list, SceneDraw& draw)
{
    (void)ctx;
    (void)item;
    (void)rect;
    (void)strength;
    (void)list;
    (void)draw;
}

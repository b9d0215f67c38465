#include "battle/scene/stage_objects_load.h"

bool stage_objects_load(StageObjects& objects, const StagePropTables& tables, std::int32_t selector,
                        std::int32_t day, const AssetManifest& manifest, PackLibrary& packs,
                        Renderer& renderer, SceneTextureCache& cache, std::string& error)
{
    (void)manifest;
    (void)packs;
    (void)renderer;
    (void)cache;
    (void)error;
    objects = StageObjects{};
    objects.tables = &tables;
    objects.selector = selector;
    objects.night = selector % 2;
    objects.day = day;
    return true;
}

bool stage_objects_add_model_set(StageObjects& objects, std::int32_t id, const AssetManifest& manifest,
                                 PackLibrary& packs, Renderer& renderer, SceneTextureCache& cache,
                                 std::string& error)
{
    (void)objects;
    (void)id;
    (void)manifest;
    (void)packs;
    (void)renderer;
    (void)cache;
    (void)error;
    return true;
}

std::int32_t stage_texture_by_number(const AssetManifest& manifest, PackLibrary& packs, Renderer& renderer,
                                     SceneTextureCache& cache, std::int32_t number)
{
    (void)manifest;
    (void)packs;
    (void)renderer;
    (void)cache;
    (void)number;
    return -1;
}

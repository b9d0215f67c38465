#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/loaded_model_set.h"
#include "model/model_meshes.h"
#include "model/scene_texture_cache.h"
#include "packs/cooked_model_set.h"
#include "render/mesh_bytes.h"

struct Renderer;

// One renderer mesh per object of the set (its vertex and index bytes as they are; -1 for an
// object without vertices) and one texture id per section through the cache, whose pack in
// use the caller sets to the set's pack. Always true: a failure is only a -1 in the lists.
bool model_meshes_upload(Renderer& renderer, SceneTextureCache& cache, const CookedModelSet& set,
                         ModelMeshes& out);
// model_meshes_upload in steps: the set's objects from first on, appended to out (emptied
// when first is 0), while spent (each object's vertex and index bytes added) is below
// budget. The next object to upload; the object count once all are up. With staged (one
// entry per object, from model_mesh_bytes) the renderer takes each object's prepared bytes,
// leaving its entry empty, instead of copying them out of the set.
std::size_t model_meshes_upload_some(Renderer& renderer, SceneTextureCache& cache, const CookedModelSet& set,
                                     ModelMeshes& out, std::size_t first, std::size_t& spent,
                                     std::size_t budget, std::span<MeshBytes> staged = {});
// The vertex and index bytes of every object, as model_meshes_upload hands them over; made
// on any thread (it only reads the set).
std::vector<MeshBytes> model_mesh_bytes(const CookedModelSet& set);
// Frees the memory of a loaded set. Its renderer meshes and textures go with their scope.
void model_meshes_destroy(LoadedModelSet& loaded);

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/frame_params.h"
#include "render/mesh_bytes.h"
#include "render/scene_draw_list.h"

// What a Renderer that was never started does with its resource and frame calls when it is
// given a recorder: it keeps them here and hands out ids as a device would, so that the
// loaders and draws above the renderer can be tested headless. Without a recorder such a
// Renderer makes nothing (every creation gives -1).

struct RecordedMesh {
    std::int32_t id = -1;
    std::int32_t scope = 0;
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint8_t> indices;
};

struct RecordedBufferUpdate {
    std::int32_t id = -1;
    std::vector<std::uint8_t> bytes;
};

// code: 0 BC1, 1 BC3, 2 BC7 with levels cooked levels; kRecordedRgba8 for an RGBA8 texture.
struct RecordedTexture {
    static constexpr std::uint8_t kRecordedRgba8 = 255;
    std::int32_t id = -1;
    std::int32_t scope = 0;
    std::uint8_t code = kRecordedRgba8;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t levels = 1;
    std::vector<std::uint8_t> bytes;
};

struct RecordedFrame {
    FrameParams params;
    SceneDrawList list;
    std::string capture_path;
};

struct RendererRecorder {
    std::vector<RecordedMesh> meshes; // by id
    std::vector<RecordedBufferUpdate> buffer_updates;
    std::vector<RecordedTexture> textures; // in creation order; ids from 1 (0 is the white texture)
    std::vector<RecordedTexture> texture_updates;
    std::vector<RecordedFrame> frames;
    std::vector<std::int32_t> released_scopes;
    std::int32_t scope = 0;
    // Set to have every later creation fail as a device failure would.
    bool refuse_meshes = false;
    bool refuse_textures = false;
};

std::int32_t recorder_create_mesh(RendererRecorder& recorder, std::span<const std::uint8_t> vertices,
                                  std::span<const std::uint8_t> indices);
// recorder_create_mesh keeping the given vectors as the record's own, with no copy.
std::int32_t recorder_take_mesh(RendererRecorder& recorder, MeshBytes&& bytes);
bool recorder_update_buffer(RendererRecorder& recorder, std::int32_t id, std::span<const std::uint8_t> bytes);
std::int32_t recorder_create_texture(RendererRecorder& recorder, std::uint8_t code, std::int32_t width,
                                     std::int32_t height, std::int32_t levels,
                                     std::span<const std::uint8_t> bytes);
bool recorder_update_texture(RendererRecorder& recorder, std::int32_t id,
                             std::span<const std::uint8_t> pixels);
// The recorded texture of that id, or null.
const RecordedTexture* recorder_texture(const RendererRecorder& recorder, std::int32_t id);

#pragma once

#include <cstdint>
#include <span>

#include "render/mesh_bytes.h"

struct Renderer;

// A mesh of device-local vertex bytes and, when any are given, uint16 index bytes, in the
// current scope; reused ids go last freed first. -1 for no vertices, a failure (SDL error
// text set) or a renderer that was never started.
std::int32_t renderer_create_mesh(Renderer& renderer, std::span<const std::uint8_t> vertices,
                                  std::span<const std::uint8_t> indices);
// renderer_create_mesh over bytes the renderer takes, with the same ids and results: a
// recorder keeps the vectors themselves, so the call costs the same for any size. bytes is
// left empty.
std::int32_t renderer_create_mesh_taking(Renderer& renderer, MeshBytes&& bytes);
// Rewrites the first bytes of a live mesh's vertex buffer before the next frame draws; false,
// with nothing changed, for an unknown id, no bytes or more bytes than the buffer holds.
bool renderer_update_buffer(Renderer& renderer, std::int32_t id, std::span<const std::uint8_t> bytes);

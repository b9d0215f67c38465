#pragma once

#include <string>

struct Renderer;
struct SDL_Window;

// The start-up sequence: the core, instance and surface, the device choice and description,
// the device, pools and synchronisation, then the other start-up steps and the first
// swapchain build. On false the core stays, partly built, for renderer_destroy.
bool vk_init(Renderer& renderer, SDL_Window* window, std::string& error);

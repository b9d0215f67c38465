#pragma once

struct Renderer;

// The aspect a 3D view drawn into a rectangle of the 640 x 480 screen has on the scene
// target: 4/3 for the whole screen when the picture is fitted to 4:3, else the target's
// own shape. 1 when the target or the rectangle has no height.
float renderer_ui_scale(const Renderer& renderer, float x, float y, float width, float height);

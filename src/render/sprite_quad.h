#pragma once

// The record lives below the renderer so the talk code can build it without the renderer.
#include "base/sprite_quad.h"

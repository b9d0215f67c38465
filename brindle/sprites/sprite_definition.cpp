/*
 * Wraps a plain image in a one-frame sprite, leaving the other fields at their defaults.
 */
#include "brindle/sprites/sprite_definition.h"

SpriteDefinition sprite_from_image(const std::string& name, const std::string& image)
{
    SpriteDefinition sprite;
    sprite.name = name;
    sprite.image = image;
    sprite.frames.push_back(SpriteFrame{});
    return sprite;
}

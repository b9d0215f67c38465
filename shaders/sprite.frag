#version 450

// The 2D sprites: the texel tinted by the vertex colour, written with premultiplied alpha.
// A softness blurs the texture over that many texture-coordinate units; the line pair
// (value over the width, period over the height) dims every other band of rows.
layout(set = 0, binding = 0) uniform sampler2D sprite_texture;

layout(location = 0) in vec2 in_uv;
layout(location = 1) in vec4 in_colour;
layout(location = 2) flat in float in_mode;
layout(location = 3) flat in float in_softness;
layout(location = 4) flat in vec2 in_lines;

layout(location = 0) out vec4 out_colour;

void main()
{
    vec4 texel = texture(sprite_texture, in_uv);
    if (in_softness > 0.0) {
        float r = in_softness;
        texel = texel * 0.4;
        texel += texture(sprite_texture, in_uv + vec2(r, 0.0)) * 0.15;
        texel += texture(sprite_texture, in_uv - vec2(r, 0.0)) * 0.15;
        texel += texture(sprite_texture, in_uv + vec2(0.0, r)) * 0.15;
        texel += texture(sprite_texture, in_uv - vec2(0.0, r)) * 0.15;
    }
    // Mode 0 keeps the vertex colour and takes only the texture's coverage.
    vec4 colour = in_mode > 0.5 ? texel * in_colour : vec4(in_colour.rgb, in_colour.a * texel.a);
    if (in_lines.y > 0.0 && mod(in_uv.y, 2.0 * in_lines.y) >= in_lines.y)
        colour.a *= clamp(1.0 - in_lines.x, 0.0, 1.0);
    out_colour = vec4(colour.rgb * colour.a, colour.a);
}

// The draw storage buffer (set 1, binding 1): 1 MiB, read by vertex stages only.
layout(set = 1, binding = 1) readonly buffer DrawStorage {
    vec4 items[];
} draw_storage;

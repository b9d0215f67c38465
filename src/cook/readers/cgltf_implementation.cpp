// The one definition of the glTF reader the cook links.
#define CGLTF_IMPLEMENTATION
#include <cgltf.h>

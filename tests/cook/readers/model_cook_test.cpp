/*
 * Cooks small glTF models from a temporary data folder into a CookedModelSet and compares the
 * encoded payload, as Python prints it, with expected lines. A model test fills a GltfParts,
 * gltf_text joins it with fixed buffer views and accessors, and ModelFolder writes the text, its
 * buffer and a texture and runs cook_model on them. The offsets in gltf_text follow the layout
 * that buffer_bytes writes, so the two must change together. A refused model must leave the
 * caller's set as it was and name the file at fault. The last tests call the JSON and extras
 * scanners directly.
 */
#include "cook/readers/model_cook.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cook/readers/gltf_extras.h"
#include "cook/support/payload_dump.h"
#include "support/test_support.h"

namespace {

// Both the Python dump and the C++ decoder are given these bytes, so the two are held to one
// encoding.
std::vector<std::uint8_t> model_set_payload(const CookedModelSet& set)
{
    PackEntryWriter writer;
    encode_model_set_payload(writer, set);
    return writer.bytes;
}

// Positions, normals, RGBA float colours and uvs of three vertices, then 16-bit indices.
std::string buffer_bytes()
{
    // The parts start at bytes 0, 36, 72 and 120, and the floats end at 144. Seven indices of two
    // bytes bring the whole to 158, the byteLength gltf_text declares.
    const float floats[] = {0,    0, 0, 1, 0, 0, 0, 1,     0,          // positions
                            0,    0, 1, 0, 0, 1, 0, 0,     1,          // normals
                            0.5f, 1, 0, 1, 1, 1, 1, 0.25f, 0, 0, 0, 1, // colours
                            0,    0, 1, 0, 0, 1};                      // uvs
    const std::uint16_t indices[] = {0, 1, 2, 2, 1, 0, 7};             // the 7 only for a view of odd length
    std::string out(sizeof floats + sizeof indices, '\0');
    // glTF buffers are little-endian, so copying the arrays as they lie in memory needs a
    // little-endian host.
    std::memcpy(out.data(), floats, sizeof floats);
    std::memcpy(out.data() + sizeof floats, indices, sizeof indices);
    return out;
}

constexpr const char* kPng =
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d49444154789c63f8"
    "cfc0f01f00050001ff89993d1d0000000049454e44ae426082";

// Each pair of digits becomes one byte, so "89" gives 0x89, and an odd digit at the end is
// dropped. Zero bytes are kept, since the string carries its own length.
std::string from_hex(const char* hex)
{
    std::string out;
    for (std::size_t i = 0; hex[i] != '\0' && hex[i + 1] != '\0'; i += 2) {
        out.push_back(static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    }
    return out;
}

// Pieces of JSON that gltf_text pastes in unchanged, so the counts are text too. The defaults make
// a valid model with one root and no mesh. An empty piece leaves its key out altogether, except
// for nodes, which is written in any case.
struct GltfParts {
    std::string scenes = R"([{"nodes":[0]}])";
    std::string nodes = R"([{"name":"root"}])";
    std::string meshes;
    std::string materials;
    std::string extras;
    std::string accessor_count = "3";
    std::string index_view_length = "12";
};

// A glTF file over buffer_bytes(): accessors 0 to 3 are the vertex attributes, 4 the six
// indices, 5 the last three of them.
std::string gltf_text(const GltfParts& p)
{
    std::string out = R"({"asset":{"version":"2.0"},)";
    if (!p.extras.empty()) {
        out += R"("extras":)" + p.extras + ",";
    }
    if (!p.scenes.empty()) {
        out += R"("scene":0,"scenes":)" + p.scenes + ",";
    }
    out += R"("nodes":)" + p.nodes + ",";
    if (!p.meshes.empty()) {
        out += R"("meshes":)" + p.meshes + ",";
    }
    // Textures and images come with the materials, and every texture reference uses index 0. From
    // models/a the uri climbs two folders, which is the data folder's top, and ends at
    // textures/t/00.png.
    if (!p.materials.empty()) {
        out += R"("materials":)" + p.materials + R"(,"textures":[{"source":0}],)" +
               R"("images":[{"uri":"../../textures/t/00.png"}],)";
    }
    // The index view starts at 144, and its default 12 bytes hold the six indices without the
    // spare 7. Accessor 5 starts 6 bytes in, three indices of two bytes, so it covers 2 1 0.
    out += R"("buffers":[{"uri":"b.bin","byteLength":158}],"bufferViews":[)"
           R"({"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":36},)"
           R"({"buffer":0,"byteOffset":72,"byteLength":48},{"buffer":0,"byteOffset":120,"byteLength":24},)"
           R"({"buffer":0,"byteOffset":144,"byteLength":)" +
           p.index_view_length +
           R"(,"target":34963}],"accessors":[)"
           R"({"bufferView":0,"componentType":5126,"count":)" +
           p.accessor_count +
           R"(,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},)"
           R"({"bufferView":1,"componentType":5126,"count":3,"type":"VEC3"},)"
           R"({"bufferView":2,"componentType":5126,"count":3,"type":"VEC4"},)"
           R"({"bufferView":3,"componentType":5126,"count":3,"type":"VEC2"},)"
           R"({"bufferView":4,"componentType":5123,"count":6,"type":"SCALAR"},)"
           R"({"bufferView":4,"byteOffset":6,"componentType":5123,"count":3,"type":"SCALAR"}]})";
    return out;
}

// A data folder with one model, its buffer and its texture. The temporary folder belongs to this
// object, so the object has to outlive the cook and any later look at the files.
struct ModelFolder {
    qt_test::TempDir dir;
    explicit ModelFolder(const std::string& gltf)
    {
        qt_test::write_file(dir / "models/a/b.gltf", gltf);
        qt_test::write_file(dir / "models/a/b.bin", buffer_bytes());
        qt_test::write_file(dir / "textures/t/00.png", from_hex(kPng));
    }
    bool cook(CookedModelSet& set, std::string& error) const
    {
        PackPlanItem item;
        item.kind = 2;
        item.name = "models/a/b.gltf";
        return cook_model(dir.path().string(), item, set, error);
    }
};

// The reference validator's verdict on a file; empty when it is valid, "skip" without it.
std::string validator_errors(const std::filesystem::path& file)
{
    // The environment variable wins over the path built in, and setting it to an empty text turns
    // the validator off.
    const char* node_path = std::getenv("QT_GLTF_VALIDATOR_PATH");
    std::string modules = node_path != nullptr ? node_path : QT_GLTF_VALIDATOR_MODULES;
    if (modules.empty() || !std::filesystem::exists(std::filesystem::path(modules) / "gltf-validator")) {
        return "skip";
    }
    // The paths are in single quotes so that the shell keeps blanks in them. Both output streams
    // go to a log beside the model, which becomes the failure text.
    const std::string command = "NODE_PATH='" + modules + "' node '" + QT_GLTF_VALIDATE + "' '" +
                                file.string() + "' > '" + file.string() + ".log' 2>&1";
    if (std::system(command.c_str()) == 0) {
        return {};
    }
    const std::string log = qt_test::read_file(file.string() + ".log");
    // An empty log must not be returned as it is, because an empty result means the file is valid.
    return log.empty() ? "failed" : log;
}

// Node 0 is a root above node 1, which is above node 2; node 3 is a root above node 4. Roots
// become models, and the nodes below them are numbered again within their model: node 1 gets
// parent -1 and node 2 parent 0.
const char* const kTwoModels = R"([{"name":"r0","children":[1],"extras":{"slot":3,"centre":[1,2,3]}},
  {"mesh":0,"children":[2],"translation":[4,5,6],"extras":{"first_section":0,"euler":[0.5,0,-1],"flags":7,"opaque_count":1}},
  {"scale":[2,2,2],"extras":{"middle_count":0,"flags":9,"center":[1,1,1],"half":[0.5,0.5,0.5],
   "nested":{"first_section":40}}},
  {"name":"r1","children":[4]},
  {"mesh":1,"extras":{"first_section":1}}])";
// Mesh 1 starts with accessor 5, the second half of the index view. The model keeps all six
// indices of the view, and the section gets its place in them: 6 bytes are three indices, so it
// starts at triangle 1 and has a count of 1. The second primitive has neither indices nor material
// and ends with no triangles.
const char* const kTwoMeshes =
    R"([{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"COLOR_0":2,"TEXCOORD_0":3},
  "indices":4,"material":0}]},
  {"primitives":[{"attributes":{"POSITION":0},"indices":5,"material":1},{"attributes":{"POSITION":0}}]}])";
// The first material's extras fill its section's numbers. The plain one leaves them at 0 but sets
// tex to -1, while a primitive without a material has 0 in tex too.
const char* const kMaterials = R"([{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}},
  "extras":{"flags":5,"layer":[1,2,3,4],"tex":[7,-1,8,9],"ambient":4294967295,"power":0.5,
            "center":[0.25,0,0],"half":[1,2,3]}},
  {"name":"plain"}])";

// Float colours are scaled to bytes and rounded: 0.5 * 255 = 127.5 gives 128, and 0.25 * 255 =
// 63.75 gives 64. Vertices without the other attributes get a zero normal, white and a zero uv.
// Sections are placed by number, not appended: model 1 has first_section 1, so its two primitives
// take sections 1 and 2, and section 0 is an empty filler.
TEST(ModelCook, TwoModelsFromOneFile)
{
    GltfParts p;
    p.scenes = R"([{"nodes":[0,3]}])";
    p.nodes = kTwoModels;
    p.meshes = kTwoMeshes;
    p.materials = kMaterials;
    p.extras = R"({"asset":77,"first_slot":12})";
    const ModelFolder folder(gltf_text(p));
    const std::string verdict = validator_errors(folder.dir / "models/a/b.gltf");
    EXPECT_TRUE(verdict.empty() || verdict == "skip") << verdict;
    CookedModelSet set;
    std::string error;
    ASSERT_TRUE(folder.cook(set, error)) << error;
    const std::vector<std::uint8_t> bytes = model_set_payload(set);
    EXPECT_TRUE(cook_test::holds_in_order(
        cook_test::python_dump("model", bytes),
        {"asset 77 first_slot 12", "model 0 slot 3 centre 1 2 3",
         "vertex 0 0 0 normal 0 0 1 colour 128 255 0 255 uv 0 0",
         "vertex 1 0 0 normal 0 0 1 colour 255 255 255 64 uv 1 0", "indices 0 1 2 2 1 0",
         "section flags 5 layer 1 2 3 4 tex 7 -1 8 9 ambient 4294967295 power 0.5 triangles 0 2 texture "
         "'textures/t/00.png' center 0.25 0 0 half 1 2 3",
         "node parent -1 t 4 5 6 e 0.5 0 -1 s 1 1 1 sections 0 1 opaque 1 middle 0 flags 7 center 0 0 0 half "
         "0 0 0",
         // the first "first_section" of its extras is a nested one
         "node parent 0 t 0 0 0 e 0 0 0 s 2 2 2 sections 40 0 opaque 0 middle 0 flags 9 center 1 1 1 half "
         "0.5 0.5 0.5",
         "model 1 slot -1 centre 0 0 0", "vertex 0 1 0 normal 0 0 0 colour 255 255 255 255 uv 0 0",
         "indices 0 1 2 2 1 0",
         "section flags 0 layer 0 0 0 0 tex 0 0 0 0 ambient 0 power 0 triangles 0 0 texture '' center 0 0 0 "
         "half 0 0 0",
         "section flags 0 layer 0 0 0 0 tex -1 -1 -1 -1 ambient 0 power 0 triangles 1 1 texture '' center 0 "
         "0 0 half "
         "0 0 0",
         "section flags 0 layer 0 0 0 0 tex 0 0 0 0 ambient 0 power 0 triangles 0 0 texture '' center 0 0 0 "
         "half 0 0 0",
         "node parent -1 t 0 0 0 e 0 0 0 s 1 1 1 sections 1 2 opaque 0 middle 0 flags 0 center 0 0 0 half 0 "
         "0 0"}));
    PackEntryReader reader(bytes.data(), bytes.size());
    CookedModelSet decoded;
    decode_model_set_payload(reader, decoded);
    EXPECT_TRUE(reader.ok);
    // The decoded set is compared by its encoding, so a field the decoder drops or alters shows as
    // different bytes.
    EXPECT_EQ(model_set_payload(decoded), bytes);
    std::string what;
    EXPECT_TRUE(validate_model_set(decoded, what)) << what;
}

// The set's head takes 12 bytes and a root with nothing below it 32 more, so a bare root gives 44.
// Missing extras are -1 for asset, first_slot and slot, and 0 for the centre.
TEST(ModelCook, SmallAndOddFiles)
{
    struct Case {
        const char* name;
        GltfParts parts;
        std::vector<std::string> expected;
    };
    GltfParts no_roots;
    no_roots.scenes = R"([{"name":"empty"}])";
    no_roots.extras = R"({"asset":5})";
    GltfParts no_scene;
    no_scene.scenes.clear();
    GltfParts bare_root;
    GltfParts spaced_key;
    // The scan wants the quoted key and its colon with nothing between them. So slot counts as
    // missing here and stays -1, while centre beside it is found.
    spaced_key.nodes = R"([{"extras":{"slot" : 4, "centre":[9,8,7]}}])";
    GltfParts negative_section;
    negative_section.nodes = R"([{"children":[1]},{"mesh":0,"extras":{"first_section":-1}}])";
    negative_section.meshes = R"([{"primitives":[{"attributes":{"POSITION":0}}]}])";
    // The copy takes over the mesh set just above, so it must stay below those lines. One
    // primitive at section 65535 ends its run at 65536, past the limit, and no section is filled,
    // but the node still carries 65535 and 1.
    GltfParts high_section = negative_section;
    high_section.nodes = R"([{"children":[1]},{"mesh":0,"extras":{"first_section":65535}}])";
    GltfParts odd_view = negative_section;
    odd_view.nodes = R"([{"children":[1]},{"mesh":0}])";
    odd_view.meshes = R"([{"primitives":[{"attributes":{"POSITION":0},"indices":5}]}])";
    // 13 bytes hold six whole 16-bit values and one byte over, which is dropped. Accessor 5 names
    // just three of them, yet all six are expected, because the indices are taken from the view.
    odd_view.index_view_length = "13";
    const Case cases[] = {
        {"a scene without roots: 12 bytes", no_roots, {"bytes 12", "asset 5 first_slot -1"}},
        {"no scene at all", no_scene, {"bytes 12", "asset -1 first_slot -1"}},
        {"a root without extras: a 32-byte model", bare_root, {"bytes 44", "model 0 slot -1 centre 0 0 0"}},
        {"a key with a blank before its colon is not found", spaced_key, {"model 0 slot -1 centre 9 8 7"}},
        {"a negative first section fills nothing",
         negative_section,
         {"indices ",
          "node parent -1 t 0 0 0 e 0 0 0 s 1 1 1 sections -1 1 opaque 0 middle 0 flags 0 center 0 0 0 "
          "half 0 0 0"}},
        {"a section run past 65,535 fills nothing",
         high_section,
         {"indices ",
          "node parent -1 t 0 0 0 e 0 0 0 s 1 1 1 sections 65535 1 opaque 0 middle 0 flags 0 center 0 0 0 "
          "half 0 0 0"}},
        {"an index view of odd length gives its whole values", odd_view, {"indices 0 1 2 2 1 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelFolder folder(gltf_text(c.parts));
        const std::string verdict = validator_errors(folder.dir / "models/a/b.gltf");
        EXPECT_TRUE(verdict.empty() || verdict == "skip") << verdict;
        CookedModelSet set;
        std::string error;
        ASSERT_TRUE(folder.cook(set, error)) << error;
        const std::vector<std::uint8_t> bytes = model_set_payload(set);
        EXPECT_TRUE(cook_test::holds_in_order(cook_test::python_dump("model", bytes), c.expected));
        // A first section is a place in this list, so taking 65535 at its word would grow it to
        // 65,536 entries for one primitive.
        for (const ModelObject& object : set.objects) {
            EXPECT_TRUE(object.sections.empty() || object.sections.size() == 1u);
        }
    }
}

TEST(ModelCook, RefusedFiles)
{
    GltfParts long_accessor;
    long_accessor.nodes = R"([{"children":[1]},{"mesh":0}])";
    long_accessor.meshes = R"([{"primitives":[{"attributes":{"POSITION":0}}]}])";
    // A hundred positions of three floats need 1200 bytes, and their view has 36.
    long_accessor.accessor_count = "100";
    GltfParts long_view = long_accessor;
    // The count goes back to 3 so that the view is the only fault: it would run from byte 144 to
    // 1144 in a buffer of 158.
    long_view.accessor_count = "3";
    long_view.index_view_length = "1000";
    for (const GltfParts* parts : {&long_accessor, &long_view}) {
        const ModelFolder folder(gltf_text(*parts));
        const std::string verdict = validator_errors(folder.dir / "models/a/b.gltf");
        // "skip" passes as well, so this tells something only where the validator is installed.
        EXPECT_NE(verdict, "") << "the validator refuses it too";
        CookedModelSet set;
        // A cook that filled the set before its checks were done would overwrite this 9.
        set.asset = 9;
        std::string error;
        EXPECT_FALSE(folder.cook(set, error));
        EXPECT_EQ(error, "can't read " + folder.dir.path().string() + "/models/a/b.gltf: data too short");
        EXPECT_EQ(set.asset, 9);
    }
    qt_test::TempDir empty;
    CookedModelSet set;
    std::string error;
    // A file that isn't there gets the message without a reason after it.
    EXPECT_FALSE(cook_model(empty.path().string(), PackPlanItem{2, 1, "models/none.gltf", 0}, set, error));
    EXPECT_EQ(error, "can't read " + empty.path().string() + "/models/none.gltf");
}

// From models/a two steps up reach the top of the data folder and a third leaves it. That doesn't
// fail the cook: the texture is reported on stderr, and the section is kept with an empty texture
// name.
TEST(ModelCook, TextureOutsideTheDataFolder)
{
    GltfParts p;
    p.nodes = R"([{"children":[1]},{"mesh":0}])";
    p.meshes = R"([{"primitives":[{"attributes":{"POSITION":0},"material":0}]}])";
    p.materials = R"([{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}])";
    std::string text = gltf_text(p);
    const std::string uri = "../../textures/t/00.png";
    text.replace(text.find(uri), uri.size(), "../../../outside.png");
    const ModelFolder folder(text);
    CookedModelSet set;
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(folder.cook(set, error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "cook: model models/a/b.gltf: texture ../../../outside.png is outside the data folder\n");
    ASSERT_EQ(set.objects.size(), 1u);
    ASSERT_EQ(set.objects[0].sections.size(), 1u);
    EXPECT_EQ(set.objects[0].sections[0].texture_name, "");
}

TEST(ModelCook, HostileBuffersAndNesting)
{
    struct Case {
        const char* name;
        std::string from; // replaced in the good file's text, or in the setup below
        std::string to;
        std::string reason; // after "can't read <gltf>: "; <dir> stands for the data folder
    };
    const std::string deep = std::string(64, '[') + std::string(64, ']');
    std::string empty_accessors;
    // These empty objects go in front of the six accessors gltf_text writes, so the count is 65536
    // + 6 = 65542, as in the expected message.
    for (std::uint64_t i = 0; i < kModelArrayCountMax; ++i) {
        empty_accessors += "{},";
    }
    // The model has no mesh, so nothing in it draws from the buffer or the accessors, and the
    // refusals come from checks of the file as a whole. "%2E%2E" is ".." in percent form, so
    // looking for plain dots in the uri would miss it. Offset 5 is odd, and 16-bit indices need an
    // even one.
    const Case cases[] = {
        {"a buffer above its folder", R"("uri":"b.bin")", R"("uri":"../../secret.bin")",
         R"(buffer 0 names "../../secret.bin", not a plain name inside its folder)"},
        {"an absolute buffer", R"("uri":"b.bin")", R"("uri":"/etc/passwd")",
         R"(buffer 0 names "/etc/passwd", not a plain name inside its folder)"},
        {"an escaped climb", R"("uri":"b.bin")", R"("uri":"%2E%2E/b.bin")",
         R"(buffer 0 names "%2E%2E/b.bin", not a plain name inside its folder)"},
        {"a huge declared buffer", R"("byteLength":158)", R"("byteLength":1000000000000)",
         "buffer 0 declares 1000000000000 bytes (at most 268435456)"},
        {"a cut buffer", "cut", "", "<dir>/models/a/b.bin: holds 100 of the 158 bytes the model declares"},
        {"a FIFO buffer", "fifo bin", "", "<dir>/models/a/b.bin: not a regular file"},
        {"a folder as buffer", "folder bin", "", "<dir>/models/a/b.bin: not a regular file"},
        {"a FIFO model", "fifo gltf", "", "not a regular file"},
        {"an index accessor off its alignment", R"("bufferView":4,"byteOffset":6,)",
         R"("bufferView":4,"byteOffset":5,)", "accessor 5 is not aligned to its component size"},
        {"65 levels", R"("asset":{)", R"("extras":[)" + deep + R"(],"asset":{)",
         "nested deeper than 64 levels"},
        {"more accessors than the parser is given", R"("accessors":[)", R"("accessors":[)" + empty_accessors,
         "65542 accessors (at most 65536)"},
    };
    for (const Case& c : cases) {
        std::string text = gltf_text(GltfParts{});
        // A leading quote marks JSON text to replace; the other words pick a change to the files
        // on disk further down.
        if (c.from.front() == '"') {
            // If gltf_text's wording changes, this fails with the case's name, where replace would
            // throw for a position of npos.
            ASSERT_NE(text.find(c.from), std::string::npos) << c.name;
            text.replace(text.find(c.from), c.from.size(), c.to);
        }
        const ModelFolder folder(text);
        const std::filesystem::path bin = folder.dir / "models/a/b.bin";
        const std::filesystem::path gltf = folder.dir / "models/a/b.gltf";
        // These changes need the files ModelFolder has just written. mkfifo fails on a path that
        // exists, so the regular file is removed first. Nothing writes to the FIFO, so a cook that
        // opened it and waited would hang the test.
        if (c.from == "cut") {
            std::filesystem::resize_file(bin, 100);
        } else if (c.from == "fifo bin" || c.from == "folder bin") {
            std::filesystem::remove(bin);
            if (c.from == "fifo bin") {
                ASSERT_EQ(::mkfifo(bin.c_str(), 0600), 0);
            } else {
                std::filesystem::create_directory(bin);
            }
        } else if (c.from == "fifo gltf") {
            std::filesystem::remove(gltf);
            ASSERT_EQ(::mkfifo(gltf.c_str(), 0600), 0);
        }
        std::string reason = c.reason;
        // The folder's name isn't known until it has been made, so the table holds a
        // five-character mark that is replaced here.
        if (reason.starts_with("<dir>")) {
            reason.replace(0, 5, folder.dir.path().string());
        }
        CookedModelSet set;
        set.asset = 9;
        std::string error;
        EXPECT_FALSE(folder.cook(set, error)) << c.name;
        EXPECT_EQ(error, "can't read " + gltf.string() + ": " + reason) << c.name;
        EXPECT_EQ(set.asset, 9) << c.name;
    }
    // 64 levels are still read.
    std::string text = gltf_text(GltfParts{});
    // 9 is the length of "asset":{, which the new text puts back at its end. The outer object is
    // level 1 and the 63 arrays bring the depth to 64.
    text.replace(text.find(R"("asset":{)"), 9,
                 R"("extras":)" + std::string(63, '[') + std::string(63, ']') + R"(,"asset":{)");
    const ModelFolder folder(text);
    CookedModelSet set;
    std::string error;
    EXPECT_TRUE(folder.cook(set, error)) << error;
}

// The buffer's bytes are at fault, so its file is the one named.
TEST(ModelCook, AnIndexPastTheVerticesNamesTheBuffer)
{
    // The file's structure is in order, and the fault is a value in the buffer. The indices begin
    // 0 1 2, and with two vertices 2 is the first too high. In the message "index 2" is the place
    // in the list, and "vertex 2 of 2" is the value found there and the vertex count.
    GltfParts parts;
    parts.meshes = R"([{"primitives":[{"attributes":{"POSITION":0},"indices":4}]}])";
    parts.accessor_count = "2";
    const ModelFolder folder(gltf_text(parts));
    CookedModelSet set;
    std::string error;
    EXPECT_FALSE(folder.cook(set, error));
    EXPECT_EQ(error, "can't read " + (folder.dir / "models/a/b.bin").string() + " (a buffer of " +
                         (folder.dir / "models/a/b.gltf").string() +
                         "): mesh 0 primitive 0 index 2 names vertex 2 of 2");
}

// Only elements of arrays directly in the outer object count, and the result is empty when none
// has more than max. Commas inside strings don't separate elements, so "a,b" and "[c,d" are two
// nodes. The four primitives belong to one mesh, and an array with just a blank has none. Text
// that breaks off is still counted.
TEST(JsonArrays, TopLevelCountsAreBounded)
{
    struct Case {
        const char* text;
        std::uint64_t max;
        const char* over;
    };
    const Case cases[] = {
        {R"({"accessors":[{},{},{}]})", 2, "3 accessors"},
        {R"({"accessors":[{},{},{}]})", 3, ""},
        {R"({"nodes":["a,b","[c,d"],"x":1})", 1, "2 nodes"},
        {R"({"meshes":[{"primitives":[1,2,3,4]}]})", 1, ""},
        {R"({"buffers":[ ]})", 0, ""},
        {R"({"extras":{"a":[1,2,3]},"scenes":[1, 2])", 1, "2 scenes"},
        {R"({"nodes":[{},{},{})", 2, "3 nodes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json_array_over(c.text, c.max), c.over) << c.text;
    }
}

// The outer brace is a level too, so {"a":[[1]]} needs 3. In the third text an escaped quote
// leaves the string open, so its brackets are skipped. In the fourth the string ends, and the
// brace and two brackets make 3, over the limit of 2.
TEST(JsonNesting, BracketsInStringsDoNotCount)
{
    EXPECT_TRUE(json_nesting_within(R"({"a":[[1]]})", 3));
    EXPECT_FALSE(json_nesting_within(R"({"a":[[1]]})", 2));
    EXPECT_TRUE(json_nesting_within(R"({"a":"[[[[\"[[["})", 1));
    EXPECT_FALSE(json_nesting_within(R"({"a":"\\",[[]})", 2)) << "an escaped backslash ends the string";
    EXPECT_TRUE(json_nesting_within("]]]][[", 2)) << "stray closers don't go below zero";
}

// The scan works on text and not on parsed JSON: the first matching key wins even inside a nested
// object, and a blank is accepted after the colon but not before it. The default is for a missing
// key only; a key followed by no number gives 0.
TEST(GltfExtras, NumbersAndArrays)
{
    EXPECT_EQ(extras_number(R"({"slot": 12.9})", "slot", -1), 12.9);
    EXPECT_EQ(extras_number(R"({"slot" :12})", "slot", -1), -1);
    EXPECT_EQ(extras_number(R"({"a":{"slot":3},"slot":4})", "slot", -1), 3);
    EXPECT_EQ(extras_number(R"({"slot":x})", "slot", -1), 0);
    EXPECT_EQ(extras_number(R"({"power":-2.5e-1})", "power", 0), -0.25);
    struct Case {
        const char* text;
        double expected[4];
    };
    // After each number exactly one character is stepped over. In [ 1, -2 ,3,4] that is the blank
    // behind -2, so the third read meets the comma and gives 0, and the fourth gives 3. In
    // [a,2,3,4] the letter and the comma each cost a 0 before 2 and 3 are read. Here the bracket
    // must follow the colon directly.
    const Case cases[] = {
        {R"("tex":[1,2,3,4]})", {1, 2, 3, 4}}, {R"("tex":[ 1, -2 ,3,4])", {1, -2, 0, 3}},
        {R"("tex":[1,2,3])", {1, 2, 3, 0}},    {R"("tex":[1,2)", {1, 2, 0, 0}},
        {R"("tex":[1)", {1, 0, 0, 0}},         {R"("tex":[)", {0, 0, 0, 0}},
        {R"("tex":[a,2,3,4])", {0, 0, 2, 3}},  {R"("tex": [1,2,3,4])", {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 9s show what was written: if the key isn't found all four stay, and once it is
        // found, places without a number become 0.
        double out[4] = {9, 9, 9, 9};
        extras_array(c.text, "tex", 4, out);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(out[i], c.expected[i]) << i;
        }
    }
}

} // namespace

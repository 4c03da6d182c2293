/*
 * Checks the runtime through its public functions in three groups: world transforms of a two-bone
 * rig, refusal of bad skeleton JSON, and reading of texture atlases. The pose tests set local bone
 * values, run the world update and compare with hand-worked positions. The atlas tests share a
 * fixture that installs two texture hooks, which log their calls in static counters, and gives
 * each test a scratch folder. The y direction and the hooks are process-wide, so a guard object
 * restores the first and the fixture's teardown clears the second.
 */
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/spine/spine.h"
#include "platform/spine/test_util.h"

namespace {

using spine::test::Owned;
using spine::test::readData;

// Switches the process-wide y direction for one scope. The member initializer reads the old value
// before the constructor body overwrites it, and the destructor puts it back even when a failed
// ASSERT leaves the test early.
struct YDown {
  explicit YDown(bool on) : was(spBone_isYDown()) { spBone_setYDown(on); }
  ~YDown() { spBone_setYDown(was); }
  bool was;
};

// Root at (10, 20); child 100 units along the root's x axis.
const char* kTwoBones = R"({
  "bones": [ {"name": "root", "x": 10, "y": 20},
             {"name": "arm", "parent": "root", "x": 100} ],
  "slots": [ {"name": "hand", "bone": "arm", "attachment": "box"} ],
  "skins": [ {"name": "default", "attachments": {
    "hand": { "box": {"type": "boundingbox", "vertices": [0,0, 10,0, 10,20]} } } } ]
})";

// One pose and its hand-worked result, with rotations in degrees. A root scaled by 2 in x puts the
// arm at 10 + 2 * 100 = 210 and, since the arm inherits the scale, its tip at 210 + 2 * 10 = 230.
struct PoseCase {
  bool yDown;
  float rootRotation, armRotation, rootScaleX;
  float armX, armY, armWorldRotation;
  float tipX, tipY;  // world position of the point (10, 0) in the arm's frame
};

class TwoBonePose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(TwoBonePose, WorldTransform) {
  const PoseCase& c = GetParam();
  YDown mode(c.yDown);
  auto data = readData(kTwoBones);
  Owned<spSkeleton> skeleton(spSkeleton_create(data.get()));
  spBone* root = spSkeleton_findBone(skeleton.get(), "root");
  spBone* arm = spSkeleton_findBone(skeleton.get(), "arm");
  root->rotation = c.rootRotation;
  root->scaleX = c.rootScaleX;
  arm->rotation = c.armRotation;
  spSkeleton_updateWorldTransform(skeleton.get());

  EXPECT_FLOAT_EQ(root->worldX, 10);
  EXPECT_FLOAT_EQ(root->worldY, 20);
  EXPECT_NEAR(arm->worldX, c.armX, 1e-3);
  EXPECT_NEAR(arm->worldY, c.armY, 1e-3);
  EXPECT_NEAR(arm->worldRotation, c.armWorldRotation, 1e-3);
  const float tip = 10;
  EXPECT_NEAR(arm->m00 * tip + arm->worldX, c.tipX, 1e-3);
  EXPECT_NEAR(arm->m10 * tip + arm->worldY, c.tipY, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, TwoBonePose,
    ::testing::Values(
        // y up: counter-clockwise rotations
        PoseCase{false, 0, 0, 1, 110, 20, 0, 120, 20}, PoseCase{false, 90, 0, 1, 10, 120, 90, 10, 130},
        PoseCase{false, 90, 90, 1, 10, 120, 180, 0, 120}, PoseCase{false, 0, 0, 2, 210, 20, 0, 230, 20},
        // y down: the same poses mirrored below the root
        PoseCase{true, 0, 0, 1, 110, 20, 0, 120, 20}, PoseCase{true, 90, 0, 1, 10, -80, 90, 10, -90},
        PoseCase{true, 90, 90, 1, 10, -80, 180, 0, -80},
        PoseCase{true, 30, 60, 1, 10 + 100 * std::cos(0.5235988f), 20 - 100 * std::sin(0.5235988f), 90,
                 10 + 100 * std::cos(0.5235988f), 20 - 100 * std::sin(0.5235988f) - 10}));

TEST(Skeleton, BoundingBoxWorldVerticesAddSkeletonPositionAndFollowFlip) {
  YDown mode(true);
  auto data = readData(kTwoBones);
  // No update call follows, so the first check relies on create leaving the world transforms and
  // the setup attachment in place. The y direction must therefore be set before this line.
  Owned<spSkeleton> skeleton(spSkeleton_create(data.get()));
  spSlot* hand = spSkeleton_findSlot(skeleton.get(), "hand");
  ASSERT_TRUE(hand->attachment);
  ASSERT_EQ(hand->attachment->type, SP_ATTACHMENT_BOUNDING_BOX);
  auto* box = static_cast<spBoundingBoxAttachment*>(hand->attachment);
  float out[6];
  // The bone sits at (110, 20), so the point (10, 20) gives x 1000 + 110 + 10 = 1120 and y 2000 +
  // 20 - 20 = 2000.
  spBoundingBoxAttachment_computeWorldVertices(box, 1000, 2000, hand->bone, out);
  // y down mirrors the box's y: (10, 20) lands 20 above the bone.
  const float expected[6] = {1110, 2020, 1120, 2020, 1120, 2000};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;

  // A detached bone with the flip set keeps its frame upright.
  hand->bone->parent = nullptr;
  hand->bone->x = 0;
  hand->bone->y = 0;
  hand->bone->flipY = true;
  spSkeleton_updateWorldTransform(skeleton.get());
  spBoundingBoxAttachment_computeWorldVertices(box, 0, 0, hand->bone, out);
  // out[5] is the y of the third point, (10, 20). The y-down mode and flipY each negate it, and
  // the two cancel to +20.
  EXPECT_FLOAT_EQ(out[5], 20);
}

TEST(Skeleton, UpdateResetsIkRotationToRotation) {
  auto data = readData(kTwoBones);
  Owned<spSkeleton> skeleton(spSkeleton_create(data.get()));
  spBone* arm = spSkeleton_findBone(skeleton.get(), "arm");
  arm->rotation = 45;
  // The update overwrites this 10 with the 45 of rotation, so an IK angle written before an update
  // does not reach the world pose.
  arm->rotationIK = 10;
  spSkeleton_updateWorldTransform(skeleton.get());
  EXPECT_FLOAT_EQ(arm->rotationIK, 45);
  EXPECT_NEAR(arm->worldRotation, 45, 1e-4);
}

TEST(SkeletonJson, RejectsBadInputWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // After the first, each input is readable JSON with one fault, so the reason can only come from
  // that fault. For example, vertices [1, 2] make a single point where a box needs three.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {R"({"bones": []})", "no bones"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "parent bone not found"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone named twice"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "bone not found: x"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "blend": "screen"}]})",
       "unknown blend"},
      {R"({"bones": [{"name": "a"}], "skins": [{"name": "default", "attachments": {"s": {}}}]})",
       "slot not found: s"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": [{"name": "default", "attachments": {"s": {"b": {"type": "boundingbox", "vertices": [1, 2]}}}}]})",
       "three or more"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": [{"name": "default", "attachments": {"s": {"b": {"type": "spline"}}}}]})",
       "unknown type spline"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"q": {}}}}})", "bone not found: q"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "boom"}]}}})",
       "event not found: boom"},
  };
  for (const Case& c : cases) {
    Owned<spSkeletonJson> reader(spSkeletonJson_create(nullptr));
    Owned<spSkeletonData> data(spSkeletonJson_readSkeletonData(reader.get(), c.json));
    EXPECT_FALSE(data) << c.json;
    EXPECT_NE(reader->error.find(c.reason), std::string::npos) << reader->error;
  }
}

TEST(SkeletonJson, MissingFileNamesThePath) {
  Owned<spSkeletonJson> reader(spSkeletonJson_create(nullptr));
  EXPECT_EQ(spSkeletonJson_readSkeletonDataFile(reader.get(), "/nonexistent/skeleton.json"), nullptr);
  EXPECT_EQ(reader->error, "Unable to read skeleton file: /nonexistent/skeleton.json");
}

// ---------------------------------------------------------------- atlas

struct HookLog {
  // The hooks are plain function pointers with no context argument, so what they record has to
  // live in statics. SetUp zeroes the counts but not path, which keeps the last page's path.
  static inline int created = 0, disposed = 0;
  static inline std::string path;
};

void createPage(spAtlasPage* page, const char* path) {
  ++HookLog::created;
  HookLog::path = path;
  page->width = 64;  // the renderer knows the real size
  page->height = 32;
  // Any non-null pointer will do: a page without a renderer object gets no dispose call, and the
  // disposed counts would stay 0.
  page->rendererObject = page;
}

void disposePage(spAtlasPage* page) {
  ++HookLog::disposed;
  page->rendererObject = nullptr;
}

class AtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HookLog::created = HookLog::disposed = 0;
    spAtlas_setTextureHooks(createPage, disposePage);
    // The process id keeps test programs running at the same time apart; tests within one process
    // reuse the name, so TearDown removes the folder.
    dir = std::filesystem::temp_directory_path() / ("spine_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    spAtlas_setTextureHooks(nullptr, nullptr);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

// createPage replaces the 128 by 128 size with 64 by 32, so coordinates worked out from the file's
// size would fail the checks. The width and height of "turned" are those of the upright picture.
const char* kAtlas = R"({"pages": [{"file": "page.png", "width": 128, "height": 128, "regions": [
  {"name": "flat", "x": 16, "y": 8, "width": 16, "height": 8},
  {"name": "turned", "x": 32, "y": 0, "width": 16, "height": 8, "rotate": true} ]}]})";

TEST_F(AtlasTest, HooksRunPerPageAndTheirSizeGivesTheTextureCoordinates) {
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(dir / "skeleton.atlas") << kAtlas;
  Owned<spAtlas> atlas(spAtlas_createFromFile((dir / "skeleton.atlas").c_str()));
  ASSERT_TRUE(atlas) << spAtlas_lastError();
  EXPECT_EQ(HookLog::created, 1);
  EXPECT_EQ(HookLog::path, (dir / "page.png").generic_string());
  const spAtlasRegion* flat = spAtlas_findRegion(atlas.get(), "flat");
  ASSERT_TRUE(flat);
  EXPECT_FLOAT_EQ(flat->u, 16.0f / 64);
  EXPECT_FLOAT_EQ(flat->v, 8.0f / 32);
  EXPECT_FLOAT_EQ(flat->u2, 32.0f / 64);
  EXPECT_FLOAT_EQ(flat->v2, 16.0f / 32);
  const spAtlasRegion* turned = spAtlas_findRegion(atlas.get(), "turned");
  ASSERT_TRUE(turned);  // 8 wide and 16 high on the page
  // A rotated region swaps its sides on the page: u2 is (32 + 8) / 64 and v2 is (0 + 16) / 32.
  EXPECT_FLOAT_EQ(turned->u2, 40.0f / 64);
  EXPECT_FLOAT_EQ(turned->v2, 16.0f / 32);
  EXPECT_EQ(spAtlas_findRegion(atlas.get(), "other"), nullptr);
  atlas.reset();
  EXPECT_EQ(HookLog::disposed, 1);
}

TEST_F(AtlasTest, RegionAttachmentCornersAndUvs) {
  Owned<spAtlas> atlas(spAtlas_create(kAtlas, static_cast<int>(std::strlen(kAtlas)), ""));
  ASSERT_TRUE(atlas);
  const char* json =
      R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
    "skins": [{"name": "default", "attachments": {"s": {
      "a": {"path": "flat", "x": 5, "width": 20, "height": 10},
      "b": {"path": "turned", "width": 20, "height": 10}}}}]})";
  // Attachments keep pointers into the atlas and the reader does not own it, so the atlas is
  // declared first and destroyed last.
  Owned<spSkeletonJson> reader(spSkeletonJson_create(atlas.get()));
  Owned<spSkeletonData> data(spSkeletonJson_readSkeletonData(reader.get(), json));
  ASSERT_TRUE(data) << reader->error;
  auto* a = static_cast<spRegionAttachment*>(spSkin_getAttachment(data->defaultSkin, 0, "a"));
  auto* b = static_cast<spRegionAttachment*>(spSkin_getAttachment(data->defaultSkin, 0, "b"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->page, atlas->pages[0].get());
  const float corners[8] = {-5, -5, -5, 5, 15, 5, 15, -5};
  const float uvs[8] = {0.25f, 0.5f, 0.25f, 0.25f, 0.5f, 0.25f, 0.5f, 0.5f};
  // Turned clockwise, the picture's bottom-left corner lies at the top-left of its page area, (32
  // / 64, 0), and its top-left corner at the top-right, (40 / 64, 0).
  const float turnedUvs[8] = {0.5f, 0, 40.0f / 64, 0, 40.0f / 64, 0.5f, 0.5f, 0.5f};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(a->offset[i], corners[i]) << i;
    EXPECT_FLOAT_EQ(a->uvs[i], uvs[i]) << i;
    EXPECT_FLOAT_EQ(b->uvs[i], turnedUvs[i]) << i;
  }

  const char* missing = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
    "skins": [{"name": "default", "attachments": {"s": {"a": {"path": "nowhere"}}}}]})";
  EXPECT_EQ(spSkeletonJson_readSkeletonData(reader.get(), missing), nullptr);
  EXPECT_EQ(reader->error, "Invalid skeleton JSON: region not found in atlas: nowhere");
}

TEST_F(AtlasTest, BadAtlasFailsAndFreesPagesAlreadyMade) {
  const char* bad = R"({"pages": [{"file": "p.png", "regions": [{"x": 1}]}]})";
  EXPECT_EQ(spAtlas_create(bad, static_cast<int>(std::strlen(bad)), ""), nullptr);
  EXPECT_NE(spAtlas_lastError().find("no \"name\""), std::string::npos);
  // The page and its texture exist before the nameless region is reached, so the failed read has
  // one page to give back.
  EXPECT_EQ(HookLog::created, 1);
  EXPECT_EQ(HookLog::disposed, 1);
  EXPECT_EQ(spAtlas_createFromFile((dir / "none.atlas").c_str()), nullptr);
  EXPECT_NE(spAtlas_lastError().find("Unable to read atlas file"), std::string::npos);
}

// Numbers past any real one are held at a bound where a cast to a whole
// number would be undefined.
TEST_F(AtlasTest, NumbersPastAnyRealOneAreHeldAtABound) {
  const std::string huge = "1" + std::string(60, '3');
  const std::string text = R"({"pages": [{"file": "p.png", "width": )" + huge + R"(, "height": -)" + huge +
                           R"(, "regions": [{"name": "r", "x": )" + huge + R"(, "y": -1e300, "width": )" +
                           huge + R"(, "height": 2, "rotate": true}]}]})";
  Owned<spAtlas> atlas(spAtlas_create(text.c_str(), static_cast<int>(text.size()), ""));
  ASSERT_TRUE(atlas) << spAtlas_lastError();
  const spAtlasRegion* r = spAtlas_findRegion(atlas.get(), "r");
  ASSERT_TRUE(r);
  // The bound is 16777216 either way from zero, so even x plus width, 33554432, still fits an int.
  EXPECT_EQ(r->x, 1 << 24);
  EXPECT_EQ(r->y, -(1 << 24));
  EXPECT_EQ(r->width, 1 << 24);
}

// Files nested past the parser's stack are refused with a reason; a skeleton
// at the limit still parses.
TEST_F(AtlasTest, DeepSkeletonAndAtlasFilesAreRefused) {
  const std::string deepSkeleton =
      R"({"bones": [{"name": "a"}], "x": )" + std::string(300000, '[') + std::string(300000, ']') + "}";
  { std::ofstream(dir / "skeleton.json") << deepSkeleton; }
  Owned<spSkeletonJson> reader(spSkeletonJson_create(nullptr));
  EXPECT_EQ(spSkeletonJson_readSkeletonDataFile(reader.get(), (dir / "skeleton.json").c_str()), nullptr);
  EXPECT_EQ(reader->error, "Invalid skeleton JSON: nests deeper than 64 levels");

  // The file's object is one of the bound's levels: 64 are read, 65 refused.
  for (const int depth : {64, 65}) {
    SCOPED_TRACE(depth);
    // The outer object is one level, so 63 nested arrays make 64 levels. That read must also clear
    // the error left by the 300000-level one.
    const std::string text = R"({"bones": [{"name": "a"}], "x": )" + std::string(depth - 1, '[') +
                             std::string(depth - 1, ']') + "}";
    Owned<spSkeletonData> data(spSkeletonJson_readSkeletonData(reader.get(), text.c_str()));
    EXPECT_EQ(data != nullptr, depth == 64) << reader->error;
    EXPECT_EQ(reader->error, depth == 64 ? "" : "Invalid skeleton JSON: nests deeper than 64 levels");
    const std::string atlas = R"({"pages": [{"file": "p.png", "regions": []}], "x": )" +
                              std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    Owned<spAtlas> read(spAtlas_create(atlas.c_str(), static_cast<int>(atlas.size()), ""));
    EXPECT_EQ(read != nullptr, depth == 64) << spAtlas_lastError();
    EXPECT_EQ(spAtlas_lastError(), depth == 64 ? "" : "atlas nests deeper than 64 levels");
  }
  HookLog::created = HookLog::disposed = 0;

  std::string deepAtlas = R"({"pages": [{"file": "p.png", "regions": [{"name": )";
  for (int i = 0; i < 200000; ++i) deepAtlas += R"({"a":)";
  deepAtlas += "1" + std::string(200000, '}') + "}]}]}";
  { std::ofstream(dir / "skeleton.atlas") << deepAtlas; }
  EXPECT_EQ(spAtlas_createFromFile((dir / "skeleton.atlas").c_str()), nullptr);
  EXPECT_EQ(spAtlas_lastError(), "atlas nests deeper than 64 levels");
  // The page's file name comes before the deep value in the text, yet no texture was made: the
  // depth is checked before any page is created.
  EXPECT_EQ(HookLog::created, 0);
}

}  // namespace

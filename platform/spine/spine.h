// Skeleton animation runtime: skeleton data read from our JSON schema, an atlas
// of texture pages, posed skeletons and animation states. C-style entry points
// and plain structs, so drawables read and write the pose directly.
#pragma once

#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------- atlas

struct spAtlas;

struct spAtlasPage {
  std::string name;  // picture file name as written in the atlas
  int width = 0;     // page size in pixels; the create hook may overwrite it
  int height = 0;
  void* rendererObject = nullptr;  // whatever the create hook stores (the page texture)
};

struct spAtlasRegion {
  std::string name;
  spAtlasPage* page = nullptr;
  int x = 0, y = 0, width = 0, height = 0;  // pixels on the page, y from the top
  bool rotate = false;                      // stored turned 90 degrees clockwise on the page
  float u = 0, v = 0, u2 = 0, v2 = 0;       // texture coordinates from the page size
};

struct spAtlas {
  std::vector<std::unique_ptr<spAtlasPage>> pages;
  std::vector<spAtlasRegion> regions;
};

// Texture hooks the renderer provides: create is called for every page as the
// atlas is read (path = atlas folder + "/" + page file), before the regions'
// texture coordinates are derived from the page size; dispose, when the atlas
// is freed, for every page that has a renderer object. Process-wide; null hooks are skipped.
using spAtlasPageCreateTexture = void (*)(spAtlasPage* page, const char* path);
using spAtlasPageDisposeTexture = void (*)(spAtlasPage* page);
void spAtlas_setTextureHooks(spAtlasPageCreateTexture create, spAtlasPageDisposeTexture dispose);

// Reads an atlas from text; dir is the folder page paths are relative to. Null
// on a malformed atlas (spAtlas_lastError tells why).
spAtlas* spAtlas_create(const char* data, int length, const char* dir);
spAtlas* spAtlas_createFromFile(const char* path);
const std::string& spAtlas_lastError();
void spAtlas_dispose(spAtlas* atlas);
spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name);

// ---------------------------------------------------------------- attachments

enum spAttachmentType { SP_ATTACHMENT_REGION, SP_ATTACHMENT_BOUNDING_BOX, SP_ATTACHMENT_MESH };

struct spAttachment {
  spAttachment() = default;
  spAttachment(const spAttachment&) = delete;
  spAttachment& operator=(const spAttachment&) = delete;
  virtual ~spAttachment() = default;  // the data frees every kind through the base
  std::string name;
  spAttachmentType type = SP_ATTACHMENT_REGION;
};

struct spBone;

// Corner order of offset and uvs: bottom-left, top-left, top-right, bottom-right
// (in the bone's y-up frame), x and y pairs.
struct spRegionAttachment : spAttachment {
  std::string path;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  float offset[8] = {};
  float uvs[8] = {};
  spAtlasRegion* region = nullptr;  // null when the atlas has no region of that path
  spAtlasPage* page = nullptr;      // the region's page
};

struct spBoundingBoxAttachment : spAttachment {
  std::vector<float> vertexStore;
  float* vertices = nullptr;  // local x, y pairs in the bone's frame
  int verticesCount = 0;      // floats, twice the points
};

struct spMeshAttachment : spAttachment {
  std::string path;
  int verticesCount = 0;  // floats
};

// World corners: the bone's matrix applied to the offsets, plus the bone's world
// position plus (x, y) (normally the skeleton's position). out holds 8 floats.
void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, float x, float y,
                                             const spBone* bone, float* out);
// out holds verticesCount floats.
void spBoundingBoxAttachment_computeWorldVertices(const spBoundingBoxAttachment* self, float x, float y,
                                                  const spBone* bone, float* out);

// ---------------------------------------------------------------- setup data

struct spBoneData {
  int index = 0;
  std::string name;
  spBoneData* parent = nullptr;  // the game may clear it
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct spSlotData {
  int index = 0;
  std::string name;
  spBoneData* boneData = nullptr;
  std::string attachmentName;  // setup attachment; empty for none
  float a = 1;                 // drawing takes only the alpha of a colour
  bool additiveBlending = false;
};

// A skin's entries in order; lookups return the first entry with the slot and
// name. Entries point at attachments the skeleton data owns.
struct spSkinEntry {
  int slotIndex = 0;
  std::string name;
  spAttachment* attachment = nullptr;
};

struct spSkin {
  std::string name;
  std::vector<spSkinEntry> entries;
};

void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment);
spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name);
// Working-skin operations: drop every entry (the attachments stay with their
// owners), and append copies of all entries of another skin in its order.
void spSkin_clearEntries(spSkin* self);
void spSkin_appendEntries(spSkin* self, const spSkin* other);

struct spEventData {
  std::string name;
  float floatValue = 0;
  std::string stringValue;
  bool hasString = false;
};

struct spEvent {
  const spEventData* data = nullptr;
  float time = 0;
  float floatValue = 0;
  const char* stringValue = nullptr;  // null when neither key nor event data set one
  std::string stringStore;
};

enum spTimelineType {
  SP_TIMELINE_ROTATE,
  SP_TIMELINE_TRANSLATE,
  SP_TIMELINE_SCALE,
  SP_TIMELINE_ATTACHMENT,
  SP_TIMELINE_ALPHA
};

// One keyed property: keys are (time, value[, value]) packed flat; attachment
// keys index names (-1: none).
struct spTimeline {
  spTimelineType type = SP_TIMELINE_ROTATE;
  int index = 0;   // bone or slot index
  int stride = 2;  // floats per key, time first
  std::vector<float> keys;
  std::vector<std::string> names;  // attachment names
};

struct spAnimation {
  std::string name;
  float duration = 0;
  std::vector<spTimeline> timelines;
  std::vector<spEvent> events;  // sorted by time
};

struct spSkeletonData {
  std::vector<std::unique_ptr<spBoneData>> bones;
  std::vector<std::unique_ptr<spSlotData>> slots;
  std::vector<std::unique_ptr<spSkin>> skins;
  std::vector<std::unique_ptr<spAttachment>> attachmentStore;  // owns every attachment of every skin
  std::vector<std::unique_ptr<spEventData>> events;
  std::vector<std::unique_ptr<spAnimation>> animations;

  spSkin* defaultSkin = nullptr;
  spSkin* workingSkin = nullptr;  // the skin named "custom" or "armatort", if any
};

spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* name);
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* name);
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* name);
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* name);
spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* name);
void spSkeletonData_dispose(spSkeletonData* self);

// ---------------------------------------------------------------- reader

struct spSkeletonJson {
  spAtlas* atlas = nullptr;  // not owned
  std::string error;         // empty after a successful read
};

spSkeletonJson* spSkeletonJson_create(spAtlas* atlas);
void spSkeletonJson_dispose(spSkeletonJson* self);
// Null on failure, with the reason in error.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json);
spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path);

// ---------------------------------------------------------------- pose

// World coordinates have y growing downward when on (the game's choice); the
// setting is process-wide and read by every world-transform update.
void spBone_setYDown(bool yDown);
bool spBone_isYDown();

struct spBone {
  spBoneData* data = nullptr;
  spBone* parent = nullptr;  // the game may clear it
  float x = 0, y = 0, rotation = 0, rotationIK = 0, scaleX = 1, scaleY = 1;
  bool flipY = false;  // mirrors this bone's world frame vertically
  // World transform: matrix [m00 m01; m10 m11] and position, skeleton space.
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
  float worldX = 0, worldY = 0, worldRotation = 0, worldScaleX = 1, worldScaleY = 1;
};

struct spSlot {
  spSlotData* data = nullptr;
  spBone* bone = nullptr;
  float a = 1;
  spAttachment* attachment = nullptr;
  float attachmentTime = 0;  // skeleton time when the attachment was set
  int deformCount = 0;       // deformation vertex count; no timeline writes one yet
};

struct spSkeleton {
  spSkeleton() = default;
  spSkeleton(const spSkeleton&) = delete;  // the pointer lists point into the stores
  spSkeleton& operator=(const spSkeleton&) = delete;
  spSkeletonData* data = nullptr;
  std::vector<spBone> boneStore;
  std::vector<spSlot> slotStore;
  std::vector<spBone*> boneList;
  std::vector<spSlot*> slotList;
  std::vector<spSlot*> drawOrderList;

  spBone** bones = nullptr;
  int bonesCount = 0;
  spSlot** slots = nullptr;
  int slotsCount = 0;
  spSlot** drawOrder = nullptr;  // slots in drawing order
  spSkin* skin = nullptr;
  float a = 1;
  float x = 0, y = 0;
  float time = 0;  // seconds; advanced by the owner
};

spSkeleton* spSkeleton_create(spSkeletonData* data);
void spSkeleton_dispose(spSkeleton* self);
void spSkeleton_updateWorldTransform(spSkeleton* self);
void spSkeleton_setToSetupPose(spSkeleton* self);
void spSkeleton_setBonesToSetupPose(spSkeleton* self);
void spSkeleton_setSlotsToSetupPose(spSkeleton* self);
spBone* spSkeleton_findBone(const spSkeleton* self, const char* name);
spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* name);
// Sets the skin; with a skin, every slot whose setup names an attachment shows
// that skin's attachment of the name, or none. Null: no skin, slots untouched.
void spSkeleton_setSkin(spSkeleton* self, spSkin* skin);
// From the skeleton's skin, else from the default skin; null for an empty name.
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex, const char* name);
void spSlot_setAttachment(spSlot* self, spAttachment* attachment, float skeletonTime);

// ---------------------------------------------------------------- animation state

struct spAnimationStateData {
  spSkeletonData* skeletonData = nullptr;
  float defaultMix = 0;
  struct Mix {
    const spAnimation* from;
    const spAnimation* to;
    float duration;
  };
  std::vector<Mix> mixes;
};

spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData);
void spAnimationStateData_dispose(spAnimationStateData* self);
void spAnimationStateData_setMix(spAnimationStateData* self, const spAnimation* from, const spAnimation* to,
                                 float duration);
// False when a name is not an animation of the data.
bool spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName,
                                       float duration);
float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from,
                                  const spAnimation* to);

struct spTrackEntry {
  spAnimation* animation = nullptr;
  bool loop = false;
  float time = 0;     // seconds, not wrapped: grows past endTime while looping
  float endTime = 0;  // the animation's duration
  float lastTime = 0;
  float mixTime = 0, mixDuration = 0;
  spTrackEntry* previous = nullptr;  // the entry being faded out, while mixing
  bool applied = false;              // applied at least once (its start time fires events)
  bool advanced = false;             // updated since the last apply
};

enum spEventType { SP_ANIMATION_START, SP_ANIMATION_END, SP_ANIMATION_COMPLETE, SP_ANIMATION_EVENT };

struct spAnimationState;
using spAnimationStateListener = void (*)(spAnimationState* state, int trackIndex, spEventType type,
                                          spEvent* event);

inline constexpr int SP_MAX_TRACKS = 4;

struct spAnimationState {
  spAnimationState() = default;
  spAnimationState(const spAnimationState&) = delete;  // tracks point into the entry store
  spAnimationState& operator=(const spAnimationState&) = delete;
  spAnimationStateData* data = nullptr;
  spAnimationStateListener listener = nullptr;  // receives keyed events (SP_ANIMATION_EVENT)
  spTrackEntry* tracks[SP_MAX_TRACKS] = {};     // tracksCount entries, null where a track is empty
  static constexpr int tracksCount = SP_MAX_TRACKS;
  // Two entries per track (current and the one fading out), reused.
  spTrackEntry entryStore[SP_MAX_TRACKS][2];
};

spAnimationState* spAnimationState_create(spAnimationStateData* data);
void spAnimationState_dispose(spAnimationState* self);
// Advances every track by delta seconds;
// a negative delta runs the tracks backwards.
void spAnimationState_update(spAnimationState* self, float delta);
// Poses the skeleton from every track and fires the keyed events whose time the
// track passed since the previous apply, each once.
void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton);
spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation,
                                            bool loop);
// Nothing (null) when the data has no animation of the name.
spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* animationName, bool loop);
spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex);
void spAnimationState_clearTrack(spAnimationState* self, int trackIndex);

// Poses the skeleton from one animation at time (wrapped when loop), mixed in
// by alpha (1 sets the keyed values). No events.
void spAnimation_mix(const spAnimation* self, spSkeleton* skeleton, float time, bool loop, float alpha);

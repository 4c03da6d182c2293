/*
 * Plays Spine skeletons and draws them as textured quads. The atlas hooks give each page its
 * texture, play calls pick animations by number from the drawable's table, update advances and
 * applies them and recomputes the bones, and the draw methods turn the slots' region attachments
 * into vertices. Copies share the loaded assets, but each has its own skeleton and animation
 * states. Quads are gathered in the shared quadBatching buffers, so a draw sets the counts to zero
 * before it collects and again when it is done. Skeleton coordinates have y down and are divided
 * by 368, with the sign of y turned for world units.
 */
#include "game/render/spine_drawable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/render/draw_state.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/sprite_drawable.h"
#include "game/render/texture.h"
#include "platform/win32/crt.h"

namespace spineDraw {

namespace {

// What a page's renderer object points at.
struct PageTexture {
  spAtlasPage* page = nullptr;
  std::shared_ptr<Texture> texture;
  std::string name;
};

// Hangs a PageTexture on the page. The path is lower-cased to look up the page's size; when it is
// not listed, the page keeps the size it has. Without a texture the holder is freed here and the
// page's rendererObject is not touched.
void createAtlasPageTexture(spAtlasPage* page, const char* path) {
  auto holder = std::make_unique<PageTexture>();
  holder->page = page;
  loadTextureRaw(holder->texture, path);
  holder->name = path;
  for (char& c : holder->name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto* dims =
      textureDims && textureDims->count(holder->name) ? &textureDims->at(holder->name) : nullptr;
  if (!dims) {
    logf("WARNING: Spine texture dims not found for: %s", holder->name);
  } else {
    page->width = static_cast<int>(dims->first);
    page->height = static_cast<int>(dims->second);
  }
  if (!holder->texture) {
    logf("TEXERROR: Spine texture is zero for: %s", holder->name);
    return;
  }
  // From here the page owns the holder, until disposePageTexture deletes it.
  page->rendererObject = holder.release();
}

void disposePageTexture(spAtlasPage* page) {
  delete static_cast<PageTexture*>(page->rendererObject);
  page->rendererObject = nullptr;
}

// Each track is an animation state of its own. The largest answer, 10, is also the bound that
// entry() and the copy constructor use for the states array.
unsigned tracksOf(int instanceKind) {
  switch (instanceKind) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 6;
    case 4: return 10;
    default: return 1;
  }
}

// Twice the signed area of the points from index from on, by the shoelace sum; callers use only
// the sign. It is positive for counter-clockwise order with y up: (0,0), (1,0), (1,1) gives 0 + 1
// + 0 = 1. With no points the loop does not run, so the remainder by n is never taken with 0.
float signedArea(const PointList& p, std::size_t from) {
  float a = 0;
  const std::size_t n = p.size() - from;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& u = p[from + i];
    const Vec2& v = p[from + (i + 1) % n];
    a += u.x * v.y - u.y * v.x;
  }
  return a;
}

// A positive angle, in radians, turns clockwise with y up: (1, 0) turned by a quarter turn becomes
// (0, -1).
Vec2 turned(Vec2 p, float angle) {
  if (angle == 0) return p;
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * p.x + s * p.y, c * p.y - s * p.x};
}

// The region a slot shows on screen: none for other attachments and for the
// placeholder region "512".
const spRegionAttachment* shownRegion(const spSlot& slot) {
  if (!slot.attachment || slot.attachment->type != SP_ATTACHMENT_REGION || slot.attachment->name == "512")
    return nullptr;
  return static_cast<const spRegionAttachment*>(slot.attachment);
}

// The corners of a slot's region attachment in skeleton space; the hand bone
// ("bone21") also gives the drawable's reference point.
const spRegionAttachment* regionCorners(const spSkeleton& skeleton, const spSlot& slot, float scaleX,
                                        float scaleY, bool flipX, float v[8], Vec2& reference) {
  // The cast is unchecked, so callers must have made sure that the slot holds a region attachment.
  const auto* region = static_cast<const spRegionAttachment*>(slot.attachment);
  spRegionAttachment_computeWorldVertices(region, skeleton.x, skeleton.y, slot.bone, v);
  // The reference is half the bone's position times the scale, not divided by 368: worldX 100 with
  // scaleX 2 and flipX gives -100. Without this bone the caller's value stays.
  if (slot.bone && slot.bone->data->name == "bone21")
    reference = {slot.bone->worldX * 0.5f * scaleX * (flipX ? -1.0f : 1.0f),
                 slot.bone->worldY * -0.5f * scaleY};
  return region;
}
}  // namespace

std::shared_ptr<Texture> pageTexture(const spAtlasPage* page) {
  // A texture that is still loading counts as none, so callers must cope with null until it is
  // loaded.
  const auto* holder = page ? static_cast<const PageTexture*>(page->rendererObject) : nullptr;
  return holder && holder->texture && holder->texture->isLoaded() ? holder->texture : nullptr;
}

// The hooks belong together: pageTexture casts a page's rendererObject to PageTexture, which holds
// only if createAtlasPageTexture filled it.
void installAtlasTextureHooks() { spAtlas_setTextureHooks(createAtlasPageTexture, disposePageTexture); }

// Each one refers to the ones after it: the crossfades name the skeleton's
// animations, its attachments the atlas's regions, and the atlas's pages hold
// their textures until it goes.
SkeletonAssets::~SkeletonAssets() {
  if (crossfadeData) spAnimationStateData_dispose(crossfadeData);
  if (skeletonData) spSkeletonData_dispose(skeletonData);
  if (skeletonReader) spSkeletonJson_dispose(skeletonReader);
  if (atlas) spAtlas_dispose(atlas);
}

SpineDrawable::SpineDrawable(spSkeletonData* skeletonData, spAnimationStateData* crossfadeData,
                             spAtlas* atlas, spSkeletonJson* skeletonReader, int instanceKind) {
  kind = 0;
  // The y direction is a setting of the whole Spine runtime, not of one skeleton, so both
  // constructors set it before they create a skeleton.
  spBone_setYDown(true);
  trackCount = tracksOf(instanceKind);
  // A hollow drawable has no skeleton or states; the other methods test for that before they use
  // them.
  if (!skeletonData) {
    hollow = true;
    return;
  }
  // Takes over all four objects. They are disposed of when the last copy sharing them goes.
  assets = std::make_shared<const SkeletonAssets>(atlas, skeletonReader, skeletonData, crossfadeData);
  skeleton = spSkeleton_create(skeletonData);
  for (unsigned t = 0; t < trackCount; ++t) {
    states[t] = spAnimationState_create(crossfadeData);
    states[t]->listener = &SpineDrawable::onSpineEvent;
    // Update counts in milliseconds and Spine in seconds, so 0.001 is normal speed: 16 ms advance
    // the track by 0.016 s.
    timeFactors[t] = 0.001f;
  }
}

// Makes a drawable with a fresh skeleton and fresh states on the same shared assets. The animation
// table, track count and additive flag are copied; the pose, track times and time scales are not.
SpineDrawable::SpineDrawable(const SpineDrawable& p, int) : GameDrawable() {
  kind = 0;
  spBone_setYDown(true);
  if (p.hollow || !p.skeleton) {
    hollow = true;
    trackCount = p.trackCount;
    return;
  }
  assets = p.assets;
  skeleton = spSkeleton_create(p.skeleton->data);
  for (unsigned t = 0; t < 10; ++t) {
    if (!p.states[t]) continue;
    states[t] = spAnimationState_create(p.states[t]->data);
    states[t]->listener = &SpineDrawable::onSpineEvent;
    timeFactors[t] = 0.001f;
  }
  // Only the number is set. No animation starts here, so entry(0) is null until playAnimationIndex
  // or playDefaultIfIdle starts one.
  currentAnimations[0] = 2;
  additive = p.additive;
  trackCount = p.trackCount;
  animationTable = p.animationTable;
}

SpineDrawable::~SpineDrawable() {
  // States and skeleton point into the shared assets, so they must go first; the assets member is
  // released only after this body has run.
  if (!hollow) {
    for (auto*& s : states)
      if (s) spAnimationState_dispose(s), s = nullptr;
    if (skeleton) spSkeleton_dispose(skeleton);
    animationTable.clear();
  }
  freeVertexBuffers();
}

// Index 0 is the track inside the Spine state, where each state uses only that one; t picks the
// state. Null means that nothing plays there.
spTrackEntry* SpineDrawable::entry(unsigned t) const {
  return t < 10 && states[t] ? spAnimationState_getCurrent(states[t], 0) : nullptr;
}

spBone* SpineDrawable::bone(const char* name) const {
  return skeleton && name ? spSkeleton_findBone(skeleton, name) : nullptr;
}

// Starts a numbered animation on one track, restarting it if it already plays. With keepTime the
// new animation goes on from the old one's time, as for swapping variants of one movement. Answers
// false, with nothing changed, for number 0, a number not in the table, a track out of range or a
// hollow drawable.
bool SpineDrawable::playAnimationIndex(int number, bool keepTime, unsigned t) {
  if (t >= trackCount || number == 0 || hollow || !animationTable.count(number) || !states[t]) return false;
  spTrackEntry* e = entry(t);
  const bool keep = keepTime && e;
  const float kept = e ? e->time : 0;
  currentAnimations[t] = number;
  // Number 86 is recorded but starts no Spine animation; update reports it by answering true.
  if (number == 86) return true;
  const AnimationEntry& a = animationTable.at(number);
  spAnimationState_setAnimationByName(states[t], 0, a.name, a.loop);
  // The entry is fetched again because setting an animation replaces the current one; the old time
  // was read before that.
  if (keep && (e = entry(t))) e->time = kept;
  return true;
}

// Works on track 0 only and leaves an animation that already has this number running, so it can be
// called every frame.
bool SpineDrawable::playAnimationIndexIfNew(int number, bool keepTime) {
  if (currentAnimations[0] == number) return true;
  if (!animationTable.count(number)) return false;
  spTrackEntry* e = entry(0);
  const bool keep = keepTime && e;
  const float kept = e ? e->time : 0;
  currentAnimations[0] = number;
  if (number == 86 || hollow || !states[0]) return true;
  const AnimationEntry& a = animationTable.at(number);
  // The lookup comes first, so a name the skeleton does not have leaves the track's entry as it
  // is, though the number is already recorded.
  if (spAnimation* anim = spSkeletonData_findAnimation(skeleton->data, a.name)) {
    spAnimationState_setAnimation(states[0], 0, anim, a.loop);
    if (keep && (e = entry(0))) e->time = kept;
  }
  return true;
}

void SpineDrawable::playDefaultIfIdle() {
  if (states[0] && !entry(0) && animationTable.count(1)) playAnimationIndex(1, false, 0);
}

// A track out of range reads as track 0 in the getters for number and time scale, while the
// setters ignore it.
int SpineDrawable::currentAnimation(unsigned t) { return currentAnimations[t < trackCount ? t : 0]; }
void SpineDrawable::setTimeScale(float factor, unsigned t) {
  if (t < trackCount) timeFactors[t] = factor;
}
float SpineDrawable::getTimeScale(unsigned t) { return timeFactors[t < trackCount ? t : 0]; }
void SpineDrawable::setTrackTime(float seconds, unsigned t) {
  if (spTrackEntry* e = t < trackCount ? entry(t) : nullptr) e->time = seconds;
}
// The answer is the track's time in seconds, not a fraction of its length.
float SpineDrawable::getProgress(unsigned t) {
  const spTrackEntry* e = t < trackCount ? entry(t) : nullptr;
  return e ? e->time : 0;
}
float SpineDrawable::getDuration() {
  const spTrackEntry* e = entry(0);
  return e ? e->endTime : 0;
}
// Puts track 0 at 0.001 s before its end, where update does not yet see it as finished, and gives
// it the normal speed with the sign turned. Later updates therefore run it backwards, 0.016 s for
// 16 ms, and once its time falls below zero draw shows nothing.
void SpineDrawable::holdLastFrame() {
  if (spTrackEntry* e = entry(0)) e->time = e->endTime - 0.001f;
  setTimeScale(-0.001f, 0);
}

// Advances the drawable to nowMs, on a millisecond clock shared by all calls. Answers true only
// while number 86 is current on track 0 and the drawable is not shattered.
bool SpineDrawable::update(double nowMs) {
  if (hollow || !skeleton) return false;
  // The first call, and a clock that went back, give a step of 0 instead of a jump.
  if (lastUpdateMs == 0 || lastUpdateMs > nowMs) lastUpdateMs = nowMs;
  const float dt = static_cast<float>(nowMs - lastUpdateMs);
  // Once shattered, the animations no longer run; the bones fly on their own.
  if (shattered) {
    const float s = lastFlipY ? -1.0f : 1.0f;
    for (int i = 0; i < skeleton->slotsCount && std::size_t(i) < fragmentVelocities.size(); ++i) {
      spBone* b = skeleton->slots[i]->bone;
      auto& [vx, vy] = fragmentVelocities[std::size_t(i)];
      // Positive vy moves up, since skeleton y points down. With dt 20 and vy 30 the bone's y
      // falls by 30 * 20 / 10 = 60, and then gravity leaves vy at 28. World and local positions
      // move together because no world transform is computed in this branch.
      b->worldX += vx * dt / 10, b->worldY -= vy * dt / 10;
      b->x += vx * dt / 10, b->y -= vy * dt / 10;
      // For a drawable last drawn upside down gravity is reversed here, as startShatter reverses
      // the first push, so the pieces still fall down the screen.
      vy -= dt / 10 * s;
    }
    lastUpdateMs = nowMs;
  } else {
    // A finished animation that does not loop hands over to its table entry's next, if that is not
    // 0. This comes before the states advance, so the new animation already moves in this step.
    for (unsigned t = 0; t < trackCount; ++t) {
      const spTrackEntry* e = entry(t);
      if (!e || e->time < e->endTime) continue;
      const auto a = animationTable.find(currentAnimations[t]);
      if (a != animationTable.end() && !a->second.loop && a->second.next != 0)
        playAnimationIndex(a->second.next, false, t);
    }
    skeleton->time += timeFactors[0] * dt;
    for (unsigned t = 0; t < trackCount; ++t)
      if (states[t]) spAnimationState_update(states[t], timeFactors[t] * dt);
    // Applied in track order, so where two tracks move the same bone the higher one has the last
    // word. Events reach onSpineEvent from here.
    for (unsigned t = 0; t < trackCount; ++t)
      if (states[t]) spAnimationState_apply(states[t], skeleton);
    // The draws and position getters read world values, which the new local pose does not change
    // until this call.
    spSkeleton_updateWorldTransform(skeleton);
    lastUpdateMs = nowMs;
    if (currentAnimations[0] == 86) return true;
  }
  // The launched bone moves after the world transform, which would otherwise overwrite this step's
  // worldX and worldY. All slots on the bone use the first velocity, and gravity here takes no
  // account of flipY.
  if (launched && !fragmentVelocities.empty() && !detachDone) {
    auto& [vx, vy] = fragmentVelocities.front();
    for (int i = 0; i < skeleton->slotsCount; ++i) {
      spBone* b = skeleton->slots[i]->bone;
      if (!b || b->data->name != launchBoneName) continue;
      b->worldX += vx * dt / 10, b->worldY -= vy * dt / 10;
      b->x += vx * dt / 10, b->y -= vy * dt / 10;
    }
    vy -= dt / 10;
    // After three seconds the bone stops moving and draw leaves its slots out.
    if (nowMs - launchStartMs > 3000) detachDone = true;
  }
  return false;
}

// A static listener does not know which drawable fired it, so position, facing and value come from
// skeletonEventFeed, which must be set up before the drawable's update.
void SpineDrawable::onSpineEvent(spAnimationState*, int, spEventType type, spEvent* event) {
  if (type != SP_ANIMATION_EVENT || !event || !event->stringValue) return;
  // The record is added before the name is looked at, so an event with any other string leaves one
  // with its default values.
  SkeletonEvent& r = skeletonEventFeed.skeletonEvents.emplace_back();
  const std::string_view s = event->stringValue;
  if (s != "stomp" && s != "crack") return;
  r.kind = s == "stomp" ? 2 : 3;
  if (r.kind == 3) r.value = skeletonEventFeed.eventContextValue;
  // The event's number is a distance ahead of the context's position: 2 at x 10 gives 12, or 8
  // when flipped.
  r.x = (skeletonEventFeed.eventContextFlipped ? -1.0f : 1.0f) * event->floatValue +
        skeletonEventFeed.eventContextX;
  r.y = skeletonEventFeed.eventContextY;
  r.flipped = skeletonEventFeed.eventContextFlipped;
}

void SpineDrawable::startShatter(float spread, float drift) {
  if (!skeleton) return;
  shattered = true;
  fragmentVelocities.clear();
  const float s = lastFlipY ? -1.0f : 1.0f;
  for (int i = 0; i < skeleton->slotsCount; ++i) {
    spBone* b = skeleton->slots[i]->bone;
    if (!b) continue;
    // Without a parent the bone's local position is its own place, so the pieces no longer follow
    // one another.
    b->parent = nullptr;
    // The two numbers are drawn one after the other because arguments of one call may be evaluated
    // in either order, which would change what a given random sequence produces.
    const int r1 = crt::rand(), r2 = crt::rand();
    // Sideways speed is -25 to 25 times spread, plus drift; upward speed is 30 to 60 times spread.
    fragmentVelocities.emplace_back(static_cast<float>(r2 % 51 - 25) * spread + drift,
                                    s * static_cast<float>(r1 % 16 + 15) * 2 * spread);
  }
}

void SpineDrawable::launchBone(const char* name, double startMs, float vx, float vy) {
  if (!skeleton || !name) return;
  // The list is shared with startShatter and update reads its front, so older velocities must go.
  // If no slot uses the bone, the list stays empty and update moves nothing.
  fragmentVelocities.clear();
  launched = true;
  launchStartMs = static_cast<float>(startMs);
  // Only the first 63 characters count, and the comparisons are exact, so a bone with a longer
  // name is not found.
  launchBoneName = std::string(name).substr(0, 63);
  for (int i = 0; i < skeleton->slotsCount; ++i) {
    spBone* b = skeleton->slots[i]->bone;
    if (!b || b->data->name != launchBoneName) continue;
    b->parent = nullptr;
    fragmentVelocities.emplace_back(vx, vy);
  }
}

// Swaps the attachments at once instead of waiting for an animation to do it. Slots without a
// setup attachment name are left alone; a slot whose name the skin lacks shows nothing. The deform
// count is cleared because those vertices belonged to the former attachment.
void SpineDrawable::applySkin(spSkin* skin) {
  spSkeleton_setSkin(skeleton, skin);
  for (int i = 0; i < skeleton->slotsCount; ++i) {
    spSlot* slot = skeleton->slots[i];
    if (slot->data->attachmentName.empty()) continue;
    slot->attachment = skin ? spSkin_getAttachment(skin, i, slot->data->attachmentName.c_str()) : nullptr;
    slot->deformCount = 0;
    slot->attachmentTime = skeleton->time;
  }
}

// Merges the named skins into the working skin and shows the result. The working skin belongs to
// the skeleton data, so the copies of this drawable share it and each call replaces its entries;
// applyCustomSkin shows whatever it holds at that time.
void SpineDrawable::setSkins(int count, const char* const* names) {
  if (hollow || !skeleton || !skeleton->data->workingSkin) return;
  spSkin* working = skeleton->data->workingSkin;
  spSkin_clearEntries(working);
  for (int i = 0; i < count; ++i) {
    if (!names[i]) {
      spSkeleton_setSkin(skeleton, nullptr);
      return;
    }
    spSkin* skin = spSkeletonData_findSkin(skeleton->data, names[i]);
    // An unknown name ends the merge before applySkin, so the slots keep their attachments while
    // the working skin holds the entries gathered so far.
    if (!skin) return;
    spSkin_appendEntries(working, skin);
  }
  applySkin(working);
}

void SpineDrawable::setSkin(const char* name) {
  if (hollow || !skeleton) return;
  if (!name) {
    spSkeleton_setSkin(skeleton, nullptr);
    return;
  }
  if (spSkin* skin = spSkeletonData_findSkin(skeleton->data, name)) applySkin(skin);
}

void SpineDrawable::applyCustomSkin() {
  if (!hollow && skeleton && skeleton->data->workingSkin) applySkin(skeleton->data->workingSkin);
}

void SpineDrawable::setRootRotation(float degrees) {
  // Bone 0 is the root. The new angle shows after the next world transform, and an animation that
  // turns the root overwrites it in update.
  if (!hollow && skeleton && skeleton->bonesCount > 0) skeleton->bones[0]->rotation = degrees;
}
void SpineDrawable::setAllBoneRotations(float degrees) {
  if (!skeleton) return;
  for (int i = 0; i < skeleton->bonesCount; ++i) skeleton->bones[i]->rotation = degrees;
}
void SpineDrawable::setBoneRotation(const char* name, float degrees) {
  // This also writes the bone's setup rotation in the shared skeleton data, so other drawables on
  // the same assets are affected too.
  if (spBone* b = bone(name)) b->data->rotation = b->rotation = b->rotationIK = b->worldRotation = degrees;
}
void SpineDrawable::pinBone(const char* name, float x, float y) {
  if (spBone* b = bone(name)) {
    // Position is in skeleton units, with y down and not divided by 368. Cutting the parent in the
    // data reaches the shared assets, not just this skeleton.
    b->worldX = b->x = x;
    b->worldY = b->y = y;
    b->parent = nullptr;
    b->data->parent = nullptr;
    b->flipY = true;
  }
}
void SpineDrawable::setSlotOffset(const char* name, float x, float y) {
  spBone* b = bone(name);
  if (!b) return;
  b->x = x;
  b->y = y;
  // The outlines are read from the world transform, so it follows at once.
  spSkeleton_updateWorldTransform(skeleton);
}
void SpineDrawable::clearBoneFlip(const char* name) {
  if (spBone* b = bone(name)) b->flipY = false;
}

void SpineDrawable::setBoneScale(const char* name, float sx, float sy) {
  if (!skeleton || !name) return;
  spBone* first = nullptr;
  // The first slot bone named bone31 takes the same scale, whatever name is asked for.
  for (int i = 0; i < skeleton->slotsCount; ++i)
    if (skeleton->slots[i]->bone && skeleton->slots[i]->bone->data->name == "bone31") {
      first = skeleton->slots[i]->bone;
      break;
    }
  if (first) first->scaleX = sx, first->scaleY = sy;
  spBone* named = nullptr;
  for (int i = 0; i < skeleton->slotsCount && !named; ++i)
    if (skeleton->slots[i]->bone && skeleton->slots[i]->bone->data->name == name)
      named = skeleton->slots[i]->bone;
  // Bones that carry a slot are preferred; one without a slot is still found here, though
  // getBoneScale looks only at slot bones.
  if (!named) named = bone(name);
  if (named) named->scaleX = sx, named->scaleY = sy;
}

Vec2 SpineDrawable::getBoneScale(const char* name) {
  if (!skeleton || !name) return {};
  for (int i = 0; i < skeleton->slotsCount; ++i)
    if (const spBone* b = skeleton->slots[i]->bone; b && b->data->name == name) return {b->scaleX, b->scaleY};
  return {};
}

// Gives the region's corners in screen pixels, where y points down. With x 100, y 50, sx and sy 40
// and scale 1, the skeleton point (368, -368) lands at (140, 10). The slot must hold a region,
// which both callers check with shownRegion.
void SpineDrawable::screenCorners(const spSlot& slot, float x, float y, float sx, float sy,
                                  Vertex out[4]) const {
  const auto* region = static_cast<const spRegionAttachment*>(slot.attachment);
  float v[8];
  spRegionAttachment_computeWorldVertices(region, skeleton->x, skeleton->y, slot.bone, v);
  // The vertices carry transparency rather than opacity: a fully opaque slot stores 0.
  const float a = skeleton->a * slot.a;
  for (int k = 0; k < 4; ++k)
    out[k] = {x + scaleX * sx * (v[2 * k] / 368),
              y - scaleY * sy * (v[2 * k + 1] / -368),
              0,
              1 - a,
              0,
              0,
              region->uvs[2 * k],
              region->uvs[2 * k + 1]};
}

// The result is relative to the drawable's place, with y up and without offsetX and offsetY: (184,
// -368) at scale 1 gives (0.5, 1), or (-0.5, 1) with flipX.
Vec2 SpineDrawable::toWorldUnits(float x, float y, bool flipX, bool flipY) const {
  Vec2 p{x / 368 * scaleX, y / -368 * scaleY};
  if (flipX) p.x = -p.x;
  if (flipY) p.y = -p.y;
  return p;
}

Vec2 SpineDrawable::getBonePosition(const char* name, bool flipX, bool flipY) {
  const spBone* b = bone(name);
  return b ? toWorldUnits(b->worldX, b->worldY, flipX, flipY) : Vec2{};
}

Vec2 SpineDrawable::getBoneLocalPosition(const char* name, bool flipX, bool flipY) {
  const spBone* b = bone(name);
  // These are the bone's local values, so the point is relative to its parent bone.
  return b ? toWorldUnits(b->x, b->y, flipX, flipY) : Vec2{};
}

float SpineDrawable::getBoneRotation(const char* name, bool, bool) {
  const spBone* b = bone(name);
  return b ? b->rotation : 0;
}

Vec2 SpineDrawable::getSlotPoint(const char* name, bool flipX, bool, float angle) {
  const spSlot* slot = skeleton && name ? spSkeleton_findSlot(skeleton, name) : nullptr;
  if (!slot || !slot->bone) return {};
  // The point is mirrored first and turned after, so the angle keeps its direction when flipX is
  // set.
  return turned(toWorldUnits(slot->bone->worldX, slot->bone->worldY, flipX, false), angle);
}

// Appends the outline of every bounding box shown by slots of this name, in world units around the
// drawable. The answer is true when at least one appended point is not the origin.
bool SpineDrawable::getSlotPolygon(PointList& out, const char* name, bool flipX, bool flipY, float angle) {
  if (!skeleton || !name) return false;
  bool any = false;
  for (int i = 0; i < skeleton->slotsCount; ++i) {
    const spSlot* slot = skeleton->slots[i];
    if (slot->data->name != name || !slot->attachment || slot->attachment->type != SP_ATTACHMENT_BOUNDING_BOX)
      continue;
    const auto* box = static_cast<const spBoundingBoxAttachment*>(slot->attachment);
    std::vector<float> world(std::size_t(box->verticesCount));
    spBoundingBoxAttachment_computeWorldVertices(box, skeleton->x, skeleton->y, slot->bone, world.data());
    const std::size_t from = out.size();
    // The vertex count counts single coordinates, two for each point: a four-cornered box has 8.
    for (int k = 0; k + 1 < box->verticesCount; k += 2)
      out.push_back({world[std::size_t(k)] / 368 * (flipX ? -scaleX : scaleX),
                     world[std::size_t(k) + 1] / -368 * scaleY * (flipY ? -1.0f : 1.0f)});
    // Flipping one axis reverses the order of the points, so the outline is put back to
    // counter-clockwise. Its first point stays first, and points already in out are not touched.
    if (out.size() - from > 2 && signedArea(out, from) < 0)
      std::reverse(out.begin() + long(from) + 1, out.end());
    for (std::size_t k = from; k < out.size(); ++k) {
      out[k] = turned(out[k], angle);
      any |= out[k].x != 0 || out[k].y != 0;
    }
  }
  return any;
}

// Appends the four corners of the first matching slot that shows a region, then stops; the
// placeholder region is passed over. Factor grows or shrinks the quad around the drawable's
// origin.
bool SpineDrawable::getSlotQuad(PointList& out, const char* name, bool flipX, float factor) {
  if (!skeleton || !name) return false;
  for (int i = 0; i < skeleton->slotsCount; ++i) {
    const spSlot* slot = skeleton->slots[i];
    if (slot->data->name != name || !slot->attachment || slot->attachment->type != SP_ATTACHMENT_REGION ||
        slot->attachment->name == "512")
      continue;
    float v[8];
    spRegionAttachment_computeWorldVertices(static_cast<const spRegionAttachment*>(slot->attachment),
                                            skeleton->x, skeleton->y, slot->bone, v);
    PointList q;
    for (int k = 0; k < 4; ++k)
      q.push_back(
          {v[2 * k] / 368 * (flipX ? -scaleX : scaleX) * factor, v[2 * k + 1] / -368 * scaleY * factor});
    // Swapping two opposite corners turns the order round: 0, 1, 2, 3 becomes 2, 1, 0, 3.
    if (signedArea(q, 0) < 0) std::swap(q[0], q[2]);
    bool any = false;
    for (const Vec2& p : q) any |= p.x != 0 || p.y != 0;
    out.insert(out.end(), q.begin(), q.end());
    return any;
  }
  return false;
}

bool SpineDrawable::isWeaponSlot(const spSlot* slot) {
  if (!slot) return false;
  static const char* const kBones[] = {"axe",     "spear",   "slash",   "glaive",
                                       "glaive2", "cutter1", "cutter2", "cutter3"};
  static const char* const kSlots[] = {"whipC",      "axe",       "hammerTrail", "slashStaff2",
                                       "slashStaff", "glaive",    "spear",       "slashC",
                                       "slapChop",   "slapChop2", "slapChop3",   "overhand"};
  if (slot->bone)
    for (const char* b : kBones)
      if (slot->bone->data->name == b) return true;
  for (const char* s : kSlots)
    if (slot->data->name == s) return true;
  return false;
}

// Builds a world-space quad for each shown region and either hands it to the batch or collects it
// for the draws at the end. A slotFilter of 1 leaves the weapon slots out, 2 draws only them, and
// other values draw all. Returns the reference point from regionCorners, or an empty one if no
// drawn slot set it.
Vec2 SpineDrawable::draw(float x, float y, bool placed, bool flipX, bool flipY, float alpha,
                         bool additiveFirst, bool batch, bool rotate, float angle, int slotFilter) {
  if (hollow || !skeleton) return {};
  quadBatching.plainQuadCount = quadBatching.additiveQuadCount = 0;
  const spTrackEntry* e = entry(0);
  if (!states[0] || (e && e->time < 0)) return {};
  if (shattered) {
    // Pieces of a shattered drawable flicker: every second call draws nothing.
    flickerSkip = !flickerSkip;
    if (flickerSkip) return {};
  }
  // Update and startShatter use this to know which way is down.
  lastFlipY = flipY;
  Vec2 reference;
  std::shared_ptr<Texture> texture;
  for (int i = 0; i < skeleton->slotsCount; ++i) {
    // The order comes from drawOrder, which animations can change, so that later slots lie on top.
    spSlot* slot = skeleton->drawOrder[i];
    if (slotFilter == 1 && isWeaponSlot(slot)) continue;
    if (slotFilter == 2 && !isWeaponSlot(slot)) continue;
    if (launched && slot->bone && slot->bone->data->name == launchBoneName) {
      if (detachDone) continue;
      flickerSkip = !flickerSkip;
      if (flickerSkip) continue;
    }
    if (!slot->attachment) continue;
    // Mesh attachments are not supported here: the first one ends the draw, and quads collected so
    // far are dropped.
    if (slot->attachment->type == SP_ATTACHMENT_MESH) {
      if (static_cast<const spMeshAttachment*>(slot->attachment)->verticesCount > 20)
        logLine("ERROR MESH VERTEX COUNT TOO HIGH, MEMORY CORR>PT'>N PROGMRNBB:L");
      quadBatching.plainQuadCount = quadBatching.additiveQuadCount = 0;
      return {};
    }
    if (slot->attachment->type != SP_ATTACHMENT_REGION) continue;
    float v[8];
    const spRegionAttachment* region = regionCorners(*skeleton, *slot, scaleX, scaleY, flipX, v, reference);
    const float a = skeleton->a * slot->a * alpha;
    for (int k = 0; k < 4; ++k) {
      Vec2 p{v[2 * k] / 368, v[2 * k + 1] / -368};
      // The turn comes before the flips, so a mirrored drawable turns the other way. The offset is
      // added after them and is not mirrored.
      if (rotate) p = turned(p, angle);
      if (flipX) p.x = -p.x;
      if (flipY) p.y = -p.y;
      quadBatching.quadScratch[std::size_t(k)] = {
          x + (offsetX + p.x) * scaleX, y + (offsetY + p.y) * scaleY, 0, 1 - a, 0, 0,
          region->uvs[2 * k],           region->uvs[2 * k + 1]};
    }
    // Collected quads are drawn together with the texture of the last region reached, so they
    // count on the skeleton's regions sharing one atlas page. Batched quads carry their own
    // texture.
    texture = pageTexture(region->page);
    if (!neverCull && !quadVisible(quadBatching.quadScratch.data())) continue;
    const bool add = slot->data->additiveBlending || additive;
    if (batch && !quadBatching.batchingOff && drawState.tint[3] >= 0)
      batchQuad(texture, add, secondBatch);
    else
      collectQuad(add);
  }
  if (alpha != 1) setFadeAlpha(alpha);
  const float h = placed ? 0.0f : 1.0f;
  const int anim = currentAnimations[0];
  // Animations 87 and 90 move the last offset given to drawCollected. With scaleX 2, no flip,
  // additiveFirst false and placed false, the additive quads get 1 - 1 = 0 and the plain ones 1 +
  // 1.3 = 2.3.
  const bool shifted = anim == 87 || anim == 90;
  const float s = shifted ? (flipX ? -0.5f : 0.5f) * scaleX : 0.0f;
  const float s2 = shifted ? (flipX == additiveFirst ? -0.65f : 0.65f) * scaleX : 0.0f;
  auto additives = [&] {
    if (quadBatching.additiveQuadCount > 0) drawCollected(*this, texture, true, x, y, h - s, "");
  };
  // Plain and additive quads need separate draws; additiveFirst decides which group lies
  // underneath.
  if (additiveFirst) additives();
  if (quadBatching.plainQuadCount > 0) drawCollected(*this, texture, false, x, y, h - s2, "");
  if (!additiveFirst) additives();
  // The effect parameter outlives this draw and would fade whatever is drawn next.
  if (alpha != 1) resetFadeAlpha();
  quadBatching.plainQuadCount = quadBatching.additiveQuadCount = 0;
  return reference;
}

Vec2 SpineDrawable::drawScreen(float x, float y, float sx, float sy, bool additiveSwitch) {
  if (hollow || !skeleton) return {};
  quadBatching.plainQuadCount = 0;
  std::shared_ptr<Texture> texture;
  // The count is in vertices, not quads, in spite of the counter's name: two quads give 8.
  auto flush = [&](int count) {
    Mesh* mesh = nextVertexBuffer();
    if (!mesh) return;
    if (Vertex* out = mesh->lockVertices(count, true)) {
      std::copy(quadBatching.plainQuads.begin(), quadBatching.plainQuads.begin() + count, out);
      mesh->unlockVertices();
      mesh->draw("", -1, 0);
    }
  };
  for (int i = 0; i < skeleton->slotsCount; ++i) {
    const spSlot* slot = skeleton->slots[i];
    const spRegionAttachment* region = shownRegion(*slot);
    if (!region) continue;
    texture = pageTexture(region->page);
    setSamplerTexture(0, texture);
    const float a = skeleton->a * slot->a;
    screenCorners(*slot, x, y, sx, sy, quadBatching.quadScratch.data());
    // The fade is one value per draw, so a translucent slot is drawn at once by itself. Opaque
    // slots wait for the single draw at the end and so come out on top of the translucent ones,
    // whatever the slot order.
    if (a != 1) {
      resetFadeAlpha();
      setFadeAlpha(a);
      Mesh* mesh = nextVertexBuffer();
      if (mesh)
        if (Vertex* out = mesh->lockVertices(4, true)) {
          std::copy(quadBatching.quadScratch.begin(), quadBatching.quadScratch.end(), out);
          mesh->unlockVertices();
          mesh->draw("", -1, 0);
        }
      resetFadeAlpha();
    } else {
      collectQuad(false);
    }
  }
  if (quadBatching.plainQuadCount > 0) {
    const bool was = drawState.additive;
    // The empty pass name lets the draw state choose the pass, so this switch reaches only the
    // opaque quads; the old value is put back for later draws.
    drawState.additive = additiveSwitch;
    flush(quadBatching.plainQuadCount);
    drawState.additive = was;
  }
  quadBatching.plainQuadCount = 0;
  return {};
}

Vec2 SpineDrawable::drawParts(float x, float y, float sx, float sy, float armsTint, float torsoTint,
                              float bootsTint, float helmetTint) {
  if (hollow || !skeleton) return {};
  const std::pair<const char*, float> tints[] = {
      {"boots", bootsTint}, {"torso", torsoTint}, {"helmet", helmetTint}, {"arms", armsTint}};
  // Each slot is drawn by itself because its fade and tint are effect parameters, which hold for a
  // whole draw.
  for (int i = 0; i < skeleton->slotsCount; ++i) {
    const spSlot* slot = skeleton->slots[i];
    const spRegionAttachment* region = shownRegion(*slot);
    if (!region) continue;
    setSamplerTexture(0, pageTexture(region->page));
    Mesh* mesh = nextVertexBuffer();
    Vertex* out = mesh ? mesh->lockVertices(4, true) : nullptr;
    if (!out) continue;
    screenCorners(*slot, x, y, sx, sy, out);
    mesh->unlockVertices();
    resetFadeAlpha();
    setFadeAlpha(slot->a);
    // Slot names must match exactly, and a tint of 0 or less leaves the part as it is; 0.25 gives
    // a fourth component of -0.5.
    for (const auto& [name, tint] : tints)
      if (slot->data->name == name && tint > 0) setColorTint(1, 1, 1, -2 * tint, 2);
    mesh->draw("", -1, 0);
    resetFadeAlpha();
    resetColorTint();
  }
  return {};
}

Vec2 SpineDrawable::drawVariant(float x, float y, bool placed, bool flipX, bool flipY, bool secondPass,
                                unsigned copies, int) {
  if (hollow || !skeleton) return {};
  const spTrackEntry* e = entry(0);
  if (!states[0] || (e && e->time < 0)) return {};
  RenderContext* rc = platform ? platform->getRenderContext() : nullptr;
  if (!rc) return {};
  const int anim = currentAnimations[0];
  const float k = placed ? 1.0f : 1.5f, h = placed ? 0.0f : 1.0f;
  // World = T(offset) x FX x FY x S(scale) x T(x - s + h, y): the copy's place and look.
  auto world = [&](float s, bool mirrorX) {
    // The leftmost factor acts first, so the offset is mirrored and scaled along with the quad,
    // unlike in draw.
    Matrix4 m = Matrix4::translation(offsetX, offsetY, 0);
    m = Matrix4::multiply(m, Matrix4::scaling(mirrorX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1));
    m = Matrix4::multiply(m, Matrix4::scaling(scaleX, scaleY * k, 1));
    return Matrix4::multiply(m, Matrix4::translation(x - s + h, y, 0));
  };
  const bool shifted = anim == 87 || anim == 90;
  // The shift is subtracted from x: with scaleX 2 and no flip, translucent quads move by 0.5 and
  // the opaque ones by 0.9.
  const float sOne = shifted ? (flipX ? 0.25f : -0.25f) * scaleX : 0.0f;
  const float sAll = shifted ? (flipX ? 0.45f : -0.45f) * scaleX : 0.0f;
  Vec2 reference;
  std::vector<Vertex> opaque;
  for (int i = 0; i < skeleton->slotsCount; ++i) {
    const spSlot* slot = skeleton->slots[i];
    if (!shownRegion(*slot)) continue;
    float v[8];
    const spRegionAttachment* region = regionCorners(*skeleton, *slot, scaleX, scaleY, flipX, v, reference);
    setSamplerTexture(0, pageTexture(region->page));
    const float a = skeleton->a * slot->a;
    for (unsigned j = 0; j < copies; ++j) {
      // Copies stand a third of a unit apart before scaling. The sign cancels the mirroring in the
      // World matrix, so they spread towards greater x whether flipped or not.
      const float dx = static_cast<float>(j) / 3 * (flipX ? -1.0f : 1.0f);
      Vertex q[4];
      for (int c = 0; c < 4; ++c)
        q[c] = {v[2 * c] / 368 + dx, v[2 * c + 1] / -368,   0, 1 - a, 0, 0,
                region->uvs[2 * c],  region->uvs[2 * c + 1]};
      // Opaque quads are gathered for one draw after the loop, which uses the last region's
      // texture; translucent ones need their own fade.
      if (a == 1) {
        opaque.insert(opaque.end(), q, q + 4);
        continue;
      }
      Mesh* mesh = nextVertexBuffer();
      Vertex* out = mesh ? mesh->lockVertices(4, true) : nullptr;
      if (!out) continue;
      std::copy(q, q + 4, out);
      mesh->unlockVertices();
      setFadeAlpha(a);
      rc->setMatrix("World", world(sOne, flipX).data());
      mesh->draw("", -1, 0);
      // The second pass draws the translucent bone32 quad once more, mirrored the opposite way,
      // from the same mesh.
      if (secondPass && slot->bone && slot->bone->data->name == "bone32") {
        rc->setMatrix("World", world(sOne, !flipX).data());
        mesh->draw("", -1, 0);
      }
      resetFadeAlpha();
    }
  }
  if (!opaque.empty()) {
    Mesh* mesh = nextVertexBuffer();
    if (Vertex* out = mesh ? mesh->lockVertices(static_cast<int>(opaque.size()), true) : nullptr) {
      std::copy(opaque.begin(), opaque.end(), out);
      mesh->unlockVertices();
      rc->setMatrix("World", world(sAll, flipX).data());
      mesh->draw("", -1, 0);
    }
  }
  return reference;
}

}  // namespace spineDraw

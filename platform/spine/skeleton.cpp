/*
 * Holds the runtime side of a skeleton: it builds a posable instance from shared spSkeletonData,
 * resets it to the setup pose and works out world transforms. The usual path is to change the
 * bones' local values, call spSkeleton_updateWorldTransform, and then ask attachments for world
 * vertices, which read the bone matrices left by that call. Skins map a slot index and a name to
 * an attachment, with the default skin as fallback. The y direction is one setting for the whole
 * process.
 */
#include <cmath>
#include <numbers>

#include "platform/spine/spine.h"

namespace {

// Read when a bone without a parent is updated, so a change shows only after the next world
// transform of each skeleton.
bool yDownWorld = false;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Multiplies each x, y pair by the bone's matrix and then adds the bone's world position plus the
// caller's x, y. For a bone at (10, 5) turned by 90 degrees, the local point (2, 0) lands at (10,
// 7). Both inputs of a pair are read before either output is written, and a leftover odd float is
// ignored.
void transformPoints(const spBone* bone, float x, float y, const float* local, int floats, float* out) {
  const float ox = bone->worldX + x, oy = bone->worldY + y;
  for (int i = 0; i + 1 < floats; i += 2) {
    const float lx = local[i], ly = local[i + 1];
    out[i] = bone->m00 * lx + bone->m01 * ly + ox;
    out[i + 1] = bone->m10 * lx + bone->m11 * ly + oy;
  }
}

}  // namespace

// ---------------------------------------------------------------- attachments

void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, float x, float y,
                                             const spBone* bone, float* out) {
  transformPoints(bone, x, y, self->offset, 8, out);
}

void spBoundingBoxAttachment_computeWorldVertices(const spBoundingBoxAttachment* self, float x, float y,
                                                  const spBone* bone, float* out) {
  // verticesCount counts floats, not points, so a triangle has 6 and out needs room for as many
  // floats.
  transformPoints(bone, x, y, self->vertices, self->verticesCount, out);
}

// ---------------------------------------------------------------- skins

void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment) {
  self->entries.push_back({slotIndex, name ? name : "", attachment});
}

// A null skin is an ordinary miss, which lets callers pass a default skin that may not exist. If a
// slot and name were added twice, the earlier entry wins.
spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name) {
  if (!self || !name) return nullptr;
  for (const auto& entry : self->entries)
    if (entry.slotIndex == slotIndex && entry.name == name) return entry.attachment;
  return nullptr;
}

void spSkin_clearEntries(spSkin* self) { self->entries.clear(); }

void spSkin_appendEntries(spSkin* self, const spSkin* other) {
  // A vector may not insert its own range into itself, so this case copies by index. The old size
  // is fixed first, or the loop would chase its own growth; 3 entries become 6.
  if (self == other) {
    const size_t n = self->entries.size();
    self->entries.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) self->entries.push_back(self->entries[i]);
    return;
  }
  self->entries.insert(self->entries.end(), other->entries.begin(), other->entries.end());
}

// ---------------------------------------------------------------- skeleton data

spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* name) {
  // The name must not be null here, as it is compared directly; the skin, animation and event
  // lookups below do accept null.
  for (const auto& bone : self->bones)
    if (bone->name == name) return bone.get();
  return nullptr;
}

// Gives the index stored in the slot, which the reader sets to its place in the list, or -1 when
// no slot has the name.
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* name) {
  for (const auto& slot : self->slots)
    if (slot->name == name) return slot->index;
  return -1;
}

spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* name) {
  if (!name) return nullptr;
  for (const auto& skin : self->skins)
    if (skin->name == name) return skin.get();
  return nullptr;
}

spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* name) {
  if (!name) return nullptr;
  for (const auto& animation : self->animations)
    if (animation->name == name) return animation.get();
  return nullptr;
}

spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* name) {
  if (!name) return nullptr;
  for (const auto& event : self->events)
    if (event->name == name) return event.get();
  return nullptr;
}

void spSkeletonData_dispose(spSkeletonData* self) { delete self; }

// ---------------------------------------------------------------- bones

void spBone_setYDown(bool yDown) { yDownWorld = yDown; }
bool spBone_isYDown() { return yDownWorld; }

namespace {

// Builds the local matrix from rotation and scale, then multiplies it by the parent's world
// matrix, so the parent must be up to date already. With 90 degrees, scaleX 2 and scaleY 1, the
// local rows are (0, -1) and (2, 0).
void updateBoneWorld(spBone* bone) {
  const float r = bone->rotationIK * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  const float la = c * bone->scaleX, lb = -s * bone->scaleY;
  const float lc = s * bone->scaleX, ld = c * bone->scaleY;
  if (const spBone* p = bone->parent) {
    bone->worldX = p->m00 * bone->x + p->m01 * bone->y + p->worldX;
    bone->worldY = p->m10 * bone->x + p->m11 * bone->y + p->worldY;
    bone->m00 = p->m00 * la + p->m01 * lc;
    bone->m01 = p->m00 * lb + p->m01 * ld;
    bone->m10 = p->m10 * la + p->m11 * lc;
    bone->m11 = p->m10 * lb + p->m11 * ld;
    // The world angle and scales are a running sum and running products along the parents. They
    // are not taken from the matrix, so a mirrored axis does not show in them.
    bone->worldRotation = p->worldRotation + bone->rotationIK;
    bone->worldScaleX = p->worldScaleX * bone->scaleX;
    bone->worldScaleY = p->worldScaleY * bone->scaleY;
  } else {
    // A bone without a parent stands at its own position in skeleton space;
    // y down mirrors its frame, and with it everything below it.
    bone->worldX = bone->x;
    bone->worldY = bone->y;
    bone->m00 = la;
    bone->m01 = lb;
    bone->m10 = yDownWorld ? -lc : lc;
    bone->m11 = yDownWorld ? -ld : ld;
    bone->worldRotation = bone->rotationIK;
    bone->worldScaleX = bone->scaleX;
    bone->worldScaleY = bone->scaleY;
  }
  // Negates the finished y row, after the parent's part is in. The bone's own position stays put,
  // while its children inherit the mirroring through m10 and m11.
  if (bone->flipY) {
    bone->m10 = -bone->m10;
    bone->m11 = -bone->m11;
  }
}

}  // namespace

// ---------------------------------------------------------------- skeleton

spSkeleton* spSkeleton_create(spSkeletonData* data) {
  if (!data) return nullptr;
  auto* self = new spSkeleton;
  self->data = data;
  // Both stores get their full size before any address is taken, because bones, slots and the
  // pointer lists all point into them. Resizing them later would leave those pointers dangling.
  // The data is referred to and not copied, so it must outlive the skeleton.
  self->boneStore.resize(data->bones.size());
  self->boneList.resize(data->bones.size());
  for (size_t i = 0; i < data->bones.size(); ++i) {
    spBone& bone = self->boneStore[i];
    bone.data = data->bones[i].get();
    if (bone.data->parent) bone.parent = &self->boneStore[static_cast<size_t>(bone.data->parent->index)];
    self->boneList[i] = &bone;
  }
  self->slotStore.resize(data->slots.size());
  self->slotList.resize(data->slots.size());
  for (size_t i = 0; i < data->slots.size(); ++i) {
    spSlot& slot = self->slotStore[i];
    slot.data = data->slots[i].get();
    slot.bone = &self->boneStore[static_cast<size_t>(slot.data->boneData->index)];
    self->slotList[i] = &slot;
  }
  self->drawOrderList = self->slotList;
  self->bones = self->boneList.data();
  self->bonesCount = static_cast<int>(self->boneList.size());
  self->slots = self->slotList.data();
  self->slotsCount = static_cast<int>(self->slotList.size());
  self->drawOrder = self->drawOrderList.data();
  // The setup pose writes through bones, slots and drawOrder, so those pointers have to be set
  // first. The update after it gives a new skeleton usable world values at once.
  spSkeleton_setToSetupPose(self);
  spSkeleton_updateWorldTransform(self);
  return self;
}

void spSkeleton_dispose(spSkeleton* self) { delete self; }

void spSkeleton_updateWorldTransform(spSkeleton* self) {
  // One pass in list order is enough because the reader puts parents ahead of their children.
  // rotationIK starts again from rotation each time, so a value written to it beforehand does not
  // survive.
  for (int i = 0; i < self->bonesCount; ++i) {
    spBone* bone = self->bones[i];
    bone->rotationIK = bone->rotation;
    updateBoneWorld(bone);
  }
}

void spSkeleton_setBonesToSetupPose(spSkeleton* self) {
  for (int i = 0; i < self->bonesCount; ++i) {
    spBone* bone = self->bones[i];
    const spBoneData* d = bone->data;
    bone->x = d->x;
    bone->y = d->y;
    bone->rotation = bone->rotationIK = d->rotation;
    bone->scaleX = d->scaleX;
    bone->scaleY = d->scaleY;
    bone->flipY = false;
  }
}

void spSkeleton_setSlotsToSetupPose(spSkeleton* self) {
  for (int i = 0; i < self->slotsCount; ++i) {
    spSlot* slot = self->slots[i];
    const spSlotData* d = slot->data;
    slot->a = d->a;
    spSlot_setAttachment(slot,
                         d->attachmentName.empty()
                             ? nullptr
                             : spSkeleton_getAttachmentForSlotIndex(self, i, d->attachmentName.c_str()),
                         self->time);
    // The slots list keeps the order of the data, so this also undoes any reordering of drawOrder.
    self->drawOrder[i] = slot;
  }
}

void spSkeleton_setToSetupPose(spSkeleton* self) {
  spSkeleton_setBonesToSetupPose(self);
  spSkeleton_setSlotsToSetupPose(self);
}

spBone* spSkeleton_findBone(const spSkeleton* self, const char* name) {
  for (int i = 0; i < self->bonesCount; ++i)
    if (self->bones[i]->data->name == name) return self->bones[i];
  return nullptr;
}

spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* name) {
  for (int i = 0; i < self->slotsCount; ++i)
    if (self->slots[i]->data->name == name) return self->slots[i];
  return nullptr;
}

void spSkeleton_setSkin(spSkeleton* self, spSkin* skin) {
  self->skin = skin;
  // Clearing the skin leaves the slots showing what they already had. With a new skin, slots that
  // have no setup attachment are left alone too.
  if (!skin) return;
  for (int i = 0; i < self->slotsCount; ++i) {
    spSlot* slot = self->slots[i];
    const std::string& setup = slot->data->attachmentName;
    if (setup.empty()) continue;
    spSlot_setAttachment(slot, spSkin_getAttachment(skin, i, setup.c_str()), self->time);
  }
}

// The current skin is asked first and the default skin fills the gaps. An empty name means no
// attachment and skips the search.
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex, const char* name) {
  if (!name || !*name) return nullptr;
  if (self->skin)
    if (spAttachment* found = spSkin_getAttachment(self->skin, slotIndex, name)) return found;
  return spSkin_getAttachment(self->data->defaultSkin, slotIndex, name);
}

// Setting the same attachment again is not a no-op: it restarts attachmentTime and drops the
// deform count.
void spSlot_setAttachment(spSlot* self, spAttachment* attachment, float skeletonTime) {
  self->attachment = attachment;
  self->attachmentTime = skeletonTime;
  self->deformCount = 0;
}

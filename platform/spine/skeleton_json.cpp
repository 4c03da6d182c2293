/*
 * Reads skeleton JSON into a new spSkeletonData, checking names and references between its parts
 * on the way. spSkeletonJson_readSkeletonData parses the text and runs a Reader, which goes
 * through bones, slots, skins, events and animations in that order, because later sections look up
 * names from earlier ones. Helpers report bad content by throwing ReadError; the entry point
 * catches it, stores the text in the reader's error field and returns null. If an atlas is given,
 * region attachments point into it, so it must outlive the data.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/spine/json_util.h"
#include "platform/spine/spine.h"
#include "platform/win32/bounded_parse.h"

namespace {

using rapidjson::Value;
using spine::detail::boolOr;
using spine::detail::numberOr;
using spine::detail::stringOr;

// Carries a message about bad content from any depth of the Reader up to
// spSkeletonJson_readSkeletonData. Other exceptions, such as running out of memory, are not caught
// there.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The object must really be a JSON object, which is why callers test entries first. The result
// points into the parsed document and lasts only as long as it does.
const Value* member(const Value& object, const char* key) {
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// A missing list is null and left to the caller, while a value of the wrong type is an error. An
// explicit JSON null counts as present and so throws.
const Value* arrayMember(const Value& object, const char* key) {
  const Value* v = member(object, key);
  if (!v) return nullptr;
  if (!v->IsArray()) throw ReadError(std::string("\"") + key + "\" is not a list");
  return v;
}

const Value* objectMember(const Value& object, const char* key) {
  const Value* v = member(object, key);
  if (!v) return nullptr;
  if (!v->IsObject()) throw ReadError(std::string("\"") + key + "\" is not an object");
  return v;
}

// A missing name, an empty one and one that is not a string all end in the same error. The object
// test also lets callers read further members without testing again.
std::string requiredName(const Value& object, const char* what) {
  if (!object.IsObject()) throw ReadError(std::string(what) + " is not an object");
  std::string name = stringOr(object, "name", "");
  if (name.empty()) throw ReadError(std::string(what) + " has no \"name\"");
  return name;
}

// Scales the half sizes, turns the four corners about the attachment's origin and then shifts them
// by x, y. At width 4, height 2, scale 1, rotation 90 and no shift, the corner (-2, -1) becomes
// (1, -2). The corner order has to match setRegionUvs, or the picture would be drawn twisted.
void setRegionOffsets(spRegionAttachment* a) {
  const float r = a->rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  const float hw = a->width * a->scaleX / 2, hh = a->height * a->scaleY / 2;
  const float corners[8] = {-hw, -hh, -hw, hh, hw, hh, hw, -hh};
  for (int i = 0; i < 8; i += 2) {
    a->offset[i] = c * corners[i] - s * corners[i + 1] + a->x;
    a->offset[i + 1] = s * corners[i] + c * corners[i + 1] + a->y;
  }
}

void setRegionUvs(spRegionAttachment* a) {
  const spAtlasRegion* g = a->region;
  // Without an atlas there is no region, and the uvs keep the values they were created with.
  if (!g) return;
  // Corners bottom-left, top-left, top-right, bottom-right; a region turned on
  // its page has its picture's top-left corner at the page's top-right.
  const float straight[8] = {g->u, g->v2, g->u, g->v, g->u2, g->v, g->u2, g->v2};
  const float turned[8] = {g->u, g->v, g->u2, g->v, g->u2, g->v2, g->u, g->v2};
  std::copy_n(g->rotate ? turned : straight, 8, a->uvs);
}

// A missing key gives an empty list, so it is up to the caller to decide whether that is too
// short.
std::vector<float> floatList(const Value& object, const char* key, float scale) {
  std::vector<float> out;
  if (const Value* list = arrayMember(object, key))
    for (const auto& v : list->GetArray()) {
      if (!v.IsNumber()) throw ReadError(std::string("\"") + key + "\" holds a value that is not a number");
      out.push_back(v.GetFloat() * scale);
    }
  return out;
}

// Works on one document and fills data as it goes. It owns neither pointer, and after a throw the
// half-filled data is dropped by the caller.
struct Reader {
  spSkeletonJson* json;
  spSkeletonData* data;

  spAtlasRegion* findRegion(const std::string& path) {
    // Reading without an atlas is allowed and leaves attachments with no region. Once there is an
    // atlas, a region it lacks is an error.
    if (!json->atlas) return nullptr;
    spAtlasRegion* region = spAtlas_findRegion(json->atlas, path.c_str());
    if (!region) throw ReadError("region not found in atlas: " + path);
    return region;
  }

  void readBones(const Value& root) {
    const Value* bones = arrayMember(root, "bones");
    if (!bones || bones->Empty()) throw ReadError("skeleton has no bones");
    for (const auto& b : bones->GetArray()) {
      auto bone = std::make_unique<spBoneData>();
      bone->name = requiredName(b, "bone");
      // Parents, slots and animations refer to bones by name, so a second bone of the same name
      // could never be reached.
      if (spSkeletonData_findBone(data, bone->name.c_str()))
        throw ReadError("bone named twice: " + bone->name);
      std::string parent = stringOr(b, "parent", "");
      if (!parent.empty()) {
        // The new bone is not in the list yet, so it can neither be its own parent nor name a
        // later one. That rules out cycles and keeps parents ahead of children, which the world
        // transform relies on.
        bone->parent = spSkeletonData_findBone(data, parent.c_str());
        if (!bone->parent) throw ReadError("parent bone not found (parents come first): " + parent);
      }
      // The index is the bone's place in the list. spSkeleton_create uses it to find the matching
      // runtime bone, so the two must stay equal.
      bone->index = static_cast<int>(data->bones.size());
      bone->x = numberOr(b, "x", 0);
      bone->y = numberOr(b, "y", 0);
      bone->rotation = numberOr(b, "rotation", 0);
      bone->scaleX = numberOr(b, "scaleX", 1);
      bone->scaleY = numberOr(b, "scaleY", 1);
      data->bones.push_back(std::move(bone));
    }
  }

  void readSlots(const Value& root) {
    const Value* slots = arrayMember(root, "slots");
    if (!slots) return;
    for (const auto& s : slots->GetArray()) {
      auto slot = std::make_unique<spSlotData>();
      slot->name = requiredName(s, "slot");
      if (spSkeletonData_findSlotIndex(data, slot->name.c_str()) >= 0)
        throw ReadError("slot named twice: " + slot->name);
      std::string bone = stringOr(s, "bone", "");
      // A slot without a "bone" looks up the empty name and fails here too, since no bone can have
      // an empty name.
      slot->boneData = spSkeletonData_findBone(data, bone.c_str());
      if (!slot->boneData) throw ReadError("slot " + slot->name + ": bone not found: " + bone);
      slot->index = static_cast<int>(data->slots.size());
      // The name cannot be checked yet because skins are read later. If no skin has it, the slot
      // is simply empty in the setup pose.
      slot->attachmentName = stringOr(s, "attachment", "");
      slot->a = numberOr(s, "alpha", 1);
      std::string blend = stringOr(s, "blend", "normal");
      // A missing blend counts as normal, but an unknown one is refused and not quietly drawn as
      // normal.
      if (blend != "normal" && blend != "additive")
        throw ReadError("slot " + slot->name + ": unknown blend " + blend);
      slot->additiveBlending = blend == "additive";
      data->slots.push_back(std::move(slot));
    }
  }

  // Creates the attachment, puts it in data->attachmentStore and returns a plain pointer for the
  // skin entry. The store keeps ownership, so several lookups can share the pointer. An attachment
  // without a "type" is a region.
  spAttachment* readAttachment(const std::string& name, const Value& a) {
    if (!a.IsObject()) throw ReadError("attachment " + name + " is not an object");
    const std::string type = stringOr(a, "type", "region");
    if (type == "region") {
      auto r = std::make_unique<spRegionAttachment>();
      r->name = name;
      r->type = SP_ATTACHMENT_REGION;
      r->path = stringOr(a, "path", name);
      r->region = findRegion(r->path);
      r->page = r->region ? r->region->page : nullptr;
      r->x = numberOr(a, "x", 0);
      r->y = numberOr(a, "y", 0);
      r->rotation = numberOr(a, "rotation", 0);
      r->scaleX = numberOr(a, "scaleX", 1);
      r->scaleY = numberOr(a, "scaleY", 1);
      // The size falls back to the upright size of the atlas region, or to 0 when there is no
      // atlas.
      r->width = numberOr(a, "width", r->region ? static_cast<float>(r->region->width) : 0);
      r->height = numberOr(a, "height", r->region ? static_cast<float>(r->region->height) : 0);
      // Needs the position, rotation, scale and size from above, so it has to come after them.
      setRegionOffsets(r.get());
      setRegionUvs(r.get());
      data->attachmentStore.push_back(std::move(r));
    } else if (type == "boundingbox") {
      auto b = std::make_unique<spBoundingBoxAttachment>();
      b->name = name;
      b->type = SP_ATTACHMENT_BOUNDING_BOX;
      b->vertexStore = floatList(a, "vertices", 1);
      // Three points are 6 floats: 4 is too few, 7 leaves half a pair, and 8 is accepted.
      if (b->vertexStore.size() < 6 || b->vertexStore.size() % 2)
        throw ReadError("bounding box " + name + " needs three or more x, y pairs");
      // Points into vertexStore, which must not grow after this. Moving the owning pointer into
      // the store is fine, as the attachment itself stays where it is.
      b->vertices = b->vertexStore.data();
      b->verticesCount = static_cast<int>(b->vertexStore.size());
      data->attachmentStore.push_back(std::move(b));
    } else if (type == "mesh") {
      auto m = std::make_unique<spMeshAttachment>();
      m->name = name;
      m->type = SP_ATTACHMENT_MESH;
      m->path = stringOr(a, "path", name);
      // Only the vertex count is kept (drawing stops at a mesh); the region
      // and the lists are still checked, as a file that names them must hold
      // together.
      findRegion(m->path);
      const std::vector<float> vertices = floatList(a, "vertices", 1), uvs = floatList(a, "uvs", 1);
      if (vertices.size() % 2 || uvs.size() != vertices.size())
        throw ReadError("mesh " + name + " needs x, y pairs and one u, v pair for each");
      // Indices count vertices, not floats: 8 floats make 4 vertices, so 0 to 3 are accepted and 4
      // is refused.
      for (float t : floatList(a, "triangles", 1))
        if (t < 0 || t >= static_cast<float>(vertices.size() / 2))
          throw ReadError("mesh " + name + " has a triangle index out of range");
      // Counts floats, as the bounding box does, so 4 vertices are stored as 8.
      m->verticesCount = static_cast<int>(vertices.size());
      data->attachmentStore.push_back(std::move(m));
    } else {
      throw ReadError("attachment " + name + ": unknown type " + type);
    }
    return data->attachmentStore.back().get();
  }

  void readSkins(const Value& root) {
    const Value* skins = arrayMember(root, "skins");
    if (!skins) return;
    for (const auto& s : skins->GetArray()) {
      auto skin = std::make_unique<spSkin>();
      skin->name = requiredName(s, "skin");
      if (spSkeletonData_findSkin(data, skin->name.c_str()))
        throw ReadError("skin named twice: " + skin->name);
      if (const Value* attachments = objectMember(s, "attachments"))
        for (const auto& slotEntry : attachments->GetObject()) {
          // Attachments are grouped by slot name in the file, but a skin stores the slot index, so
          // the slots must have been read before.
          const int slot = spSkeletonData_findSlotIndex(data, slotEntry.name.GetString());
          if (slot < 0)
            throw ReadError("skin " + skin->name + ": slot not found: " + slotEntry.name.GetString());
          if (!slotEntry.value.IsObject())
            throw ReadError("skin " + skin->name + ": slot entry is not an object");
          for (const auto& a : slotEntry.value.GetObject()) {
            const std::string name = a.name.GetString();
            spSkin_addAttachment(skin.get(), slot, name.c_str(), readAttachment(name, a.value));
          }
        }
      // Plain pointers to the skin stay good after the move below, because only the owning pointer
      // changes hands.
      if (skin->name == "default") data->defaultSkin = skin.get();
      // The first skin with either name is kept, and a later one with the other name does not
      // replace it.
      if (!data->workingSkin && (skin->name == "custom" || skin->name == "armatort"))
        data->workingSkin = skin.get();
      data->skins.push_back(std::move(skin));
    }
  }

  void readEvents(const Value& root) {
    const Value* events = objectMember(root, "events");
    if (!events) return;
    for (const auto& e : events->GetObject()) {
      if (!e.value.IsObject())
        throw ReadError(std::string("event ") + e.name.GetString() + " is not an object");
      auto event = std::make_unique<spEventData>();
      event->name = e.name.GetString();
      event->floatValue = numberOr(e.value, "float", 0);
      // hasString keeps an event with an empty text apart from one with no text at all, a
      // difference that the animation keys pass on.
      if (const Value* s = member(e.value, "string"); s && s->IsString()) {
        event->stringValue = s->GetString();
        event->hasString = true;
      }
      data->events.push_back(std::move(event));
    }
  }

  // Keys as (time, values...) sorted by time; returns the last key's time.
  float readKeys(spTimeline& timeline, const Value& keys, const char* what,
                 const std::initializer_list<std::pair<const char*, float>>& values, float valueScale) {
    if (!keys.IsArray()) throw ReadError(std::string(what) + " keys are not a list");
    std::vector<std::vector<float>> rows;
    for (const auto& k : keys.GetArray()) {
      if (!k.IsObject()) throw ReadError(std::string(what) + " key is not an object");
      // Each row starts with its time, which is not multiplied by valueScale; the values after it
      // are, including their fallbacks.
      std::vector<float> row{numberOr(k, "time", 0)};
      for (const auto& [key, fallback] : values) row.push_back(numberOr(k, key, fallback) * valueScale);
      rows.push_back(std::move(row));
    }
    // Keys that share a time keep their order from the file.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
    // The rows are laid end to end, one time plus its values per key. Translate keys {time 0.5, x
    // 3} and {time 0} give stride 3 and the list 0, 0, 0, 0.5, 3, 0, and the method returns 0.5.
    // An empty list returns 0.
    timeline.stride = static_cast<int>(values.size()) + 1;
    for (const auto& row : rows) timeline.keys.insert(timeline.keys.end(), row.begin(), row.end());
    return rows.empty() ? 0 : rows.back()[0];
  }

  // Builds the whole animation before adding it to data, turning bone and slot names into indices
  // on the way. Its duration is the latest time among the timeline keys and events, and never less
  // than 0.
  void readAnimation(const std::string& name, const Value& a) {
    if (!a.IsObject()) throw ReadError("animation " + name + " is not an object");
    auto animation = std::make_unique<spAnimation>();
    animation->name = name;
    float duration = 0;
    if (const Value* bones = objectMember(a, "bones"))
      for (const auto& b : bones->GetObject()) {
        const spBoneData* bone = spSkeletonData_findBone(data, b.name.GetString());
        if (!bone) throw ReadError("animation " + name + ": bone not found: " + b.name.GetString());
        if (!b.value.IsObject()) throw ReadError("animation " + name + ": bone entry is not an object");
        for (const auto& t : b.value.GetObject()) {
          spTimeline timeline;
          // Bone timelines store a bone index and slot timelines a slot index in the same field,
          // so the type decides which list it refers to.
          timeline.index = bone->index;
          const std::string kind = t.name.GetString();
          float last = 0;
          if (kind == "rotate") {
            timeline.type = SP_TIMELINE_ROTATE;
            last = readKeys(timeline, t.value, "rotate", {{"angle", 0}}, 1);
          } else if (kind == "translate") {
            timeline.type = SP_TIMELINE_TRANSLATE;
            last = readKeys(timeline, t.value, "translate", {{"x", 0}, {"y", 0}}, 1);
          } else if (kind == "scale") {
            timeline.type = SP_TIMELINE_SCALE;
            // A scale key without x or y means 1, which is no change, where angles and positions
            // fall back to 0.
            last = readKeys(timeline, t.value, "scale", {{"x", 1}, {"y", 1}}, 1);
          } else {
            throw ReadError("animation " + name + ": unknown bone timeline " + kind);
          }
          duration = std::max(duration, last);
          animation->timelines.push_back(std::move(timeline));
        }
      }
    if (const Value* slots = objectMember(a, "slots"))
      for (const auto& s : slots->GetObject()) {
        const int slot = spSkeletonData_findSlotIndex(data, s.name.GetString());
        if (slot < 0) throw ReadError("animation " + name + ": slot not found: " + s.name.GetString());
        if (!s.value.IsObject()) throw ReadError("animation " + name + ": slot entry is not an object");
        for (const auto& t : s.value.GetObject()) {
          spTimeline timeline;
          timeline.index = slot;
          const std::string kind = t.name.GetString();
          float last = 0;
          if (kind == "alpha") {
            timeline.type = SP_TIMELINE_ALPHA;
            last = readKeys(timeline, t.value, "alpha", {{"alpha", 1}}, 1);
          } else if (kind == "attachment") {
            timeline.type = SP_TIMELINE_ATTACHMENT;
            if (!t.value.IsArray()) throw ReadError("attachment keys are not a list");
            std::vector<std::pair<float, std::string>> keys;
            for (const auto& k : t.value.GetArray()) {
              if (!k.IsObject()) throw ReadError("attachment key is not an object");
              keys.emplace_back(numberOr(k, "time", 0), stringOr(k, "name", ""));
            }
            // Sorted before the names are numbered, so the indices in names follow time order.
            std::stable_sort(keys.begin(), keys.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            timeline.stride = 2;
            // Keys hold only floats, so a name is stored as its index in names and -1 stands for
            // showing nothing. Keys "sword" at 0, empty at 0.5 and "sword" at 1 give 0, 0, 0.5,
            // -1, 1, 1. Repeated names are not merged, so "sword" is listed twice.
            for (const auto& [time, attachment] : keys) {
              timeline.keys.push_back(time);
              if (attachment.empty()) {
                timeline.keys.push_back(-1);
              } else {
                timeline.keys.push_back(static_cast<float>(timeline.names.size()));
                timeline.names.push_back(attachment);
              }
              last = std::max(last, time);
            }
          } else {
            throw ReadError("animation " + name + ": unknown slot timeline " + kind);
          }
          duration = std::max(duration, last);
          animation->timelines.push_back(std::move(timeline));
        }
      }
    if (const Value* events = arrayMember(a, "events")) {
      for (const auto& e : events->GetArray()) {
        if (!e.IsObject()) throw ReadError("animation " + name + ": event key is not an object");
        const std::string eventName = stringOr(e, "name", "");
        const spEventData* eventData = spSkeletonData_findEvent(data, eventName.c_str());
        if (!eventData) throw ReadError("animation " + name + ": event not found: " + eventName);
        spEvent event;
        event.data = eventData;
        event.time = numberOr(e, "time", 0);
        // A value on the key overrides the event's own, which serves as the default.
        event.floatValue = numberOr(e, "float", eventData->floatValue);
        const Value* s = member(e, "string");
        // The text comes from the key, or else from the event. stringValue is null only when
        // neither has one, so an empty text still gives a pointer.
        const bool hasString = (s && s->IsString()) || eventData->hasString;
        event.stringStore = s && s->IsString() ? std::string(s->GetString()) : eventData->stringValue;
        event.stringValue = hasString ? event.stringStore.c_str() : nullptr;
        duration = std::max(duration, event.time);
        animation->events.push_back(std::move(event));
      }
      // Sorted by time, with events at the same moment left in file order.
      std::stable_sort(animation->events.begin(), animation->events.end(),
                       [](const spEvent& x, const spEvent& y) { return x.time < y.time; });
      // Moves above may leave the text pointers on old copies.
      for (auto& event : animation->events)
        if (event.stringValue) event.stringValue = event.stringStore.c_str();
    }
    animation->duration = duration;
    data->animations.push_back(std::move(animation));
  }

  // Each step looks up names stored by the ones before it: slots need bones, skins need slots, and
  // animations need bones, slots and events. Changing the order would turn valid references into
  // "not found" errors.
  void read(const Value& root) {
    readBones(root);
    readSlots(root);
    readSkins(root);
    readEvents(root);
    if (const Value* animations = objectMember(root, "animations"))
      for (const auto& a : animations->GetObject()) readAnimation(a.name.GetString(), a.value);
  }
};

}  // namespace

// The atlas may be null, in which case region attachments are read without texture coordinates.
spSkeletonJson* spSkeletonJson_create(spAtlas* atlas) {
  auto* self = new spSkeletonJson;
  self->atlas = atlas;
  return self;
}

void spSkeletonJson_dispose(spSkeletonJson* self) { delete self; }

spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json) {
  self->error.clear();
  rapidjson::Document doc;
  const win32::BoundedParse parsed =
      json ? win32::parseBoundedJson(doc, json) : win32::BoundedParse::Malformed;
  if (parsed == win32::BoundedParse::TooDeep) {
    self->error =
        "Invalid skeleton JSON: nests deeper than " + std::to_string(win32::kMaxNesting) + " levels";
    return nullptr;
  }
  if (parsed != win32::BoundedParse::Parsed || !doc.IsObject()) {
    self->error = "Invalid skeleton JSON: not a JSON object";
    return nullptr;
  }
  // Held by a smart pointer until the end, so a ReadError frees everything read so far.
  auto data = std::make_unique<spSkeletonData>();
  try {
    Reader{self, data.get()}.read(doc);
  } catch (const ReadError& e) {
    self->error = std::string("Invalid skeleton JSON: ") + e.what();
    return nullptr;
  }
  // From here the caller owns the data and gives it back through spSkeletonData_dispose. Names and
  // texts were copied, so nothing in it refers to the parsed document, which ends with this call.
  return data.release();
}

spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path) {
  auto text = spine::detail::readWholeFile(path);
  // Both stages report through the same error field: a file that cannot be read is noted here, and
  // bad content is noted by the call below.
  if (!text) {
    self->error = std::string("Unable to read skeleton file: ") + path;
    return nullptr;
  }
  return spSkeletonJson_readSkeletonData(self, text->c_str());
}

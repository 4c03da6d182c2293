/*
 * Plays the named states of a sprite sheet and draws the current frame as one quad. Starting an
 * animation by name or by number ends in startState, which points the drawable at a frame list in
 * the shared spriteSheets maps. update then moves the time on, follows loops and successors and
 * picks the frame, and the draw calls turn that frame into corners. Quads pass through the shared
 * quadBatching scratch space, so a draw empties its counts on entry. The frame lists are borrowed,
 * not copied: the map entries have to stay while a drawable plays them.
 */
#include "game/render/sprite_drawable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/render/draw_state.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/sprite_sheet.h"

namespace spineDraw {

namespace {
// Null while there is no platform, so callers test the result before using it.
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }
void setWorld(float x, float y) {
  if (RenderContext* rc = context()) rc->setMatrix("World", Matrix4::translation(x, y, 0).data());
}
}  // namespace

SpriteDrawable::SpriteDrawable(const std::string& sheetPath, const std::string& texPath, bool autoPopulate) {
  kind = 1;
  // Gives "destroy" a table entry, without which playAnimation would turn the name away as
  // unknown.
  stateTable["destroy"] = {"", false};
  // Set before the sheet is read, because populating the states from the sheet can turn it on.
  stateMode = false;
  ensureBatchDrawable();
  // update multiplies the factor by 1000, so 0.001 plays one animation millisecond per clock
  // millisecond.
  timeFactors[0] = 0.001f;
  frameRate = 20;
  readSpriteSheet(*this, sheetPath, autoPopulate);
  loadTextureRaw(texture, texPath);
  const auto dot = texPath.rfind('.');
  // "art/Bat.PNG" becomes "art/bat". Without a dot, rfind gives npos and the whole path is kept.
  texturePath = texPath.substr(0, dot);
  for (char& c : texturePath) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!texture) logf("TEXERROR: Spine texture is zero for: %s", texturePath);
}

// The base is built afresh, so a base field not listed here, such as the scale or the draw passes,
// starts at its default. The texture is shared with the prototype, while speed and time start
// over.
SpriteDrawable::SpriteDrawable(const SpriteDrawable& p) : GameDrawable() {
  kind = 1;
  timeFactors.fill(0.001f);
  currentAnimations[0] = 2;
  frameRate = p.frameRate;
  additive = p.additive;
  trackCount = p.trackCount;
  texture = p.texture;
  objectName = p.objectName;
  texturePath = p.texturePath;
  stateMode = p.stateMode;
  offsetFirst = p.offsetFirst;
  animationTable = p.animationTable;
  stateTable = p.stateTable;
  // This has to come last: playAnimation checks stateTable and looks frames up under objectName.
  // If the prototype has no named state, the copy has no frame until something is played.
  if (!p.currentState.empty()) playAnimation(p.currentState, false);
}

SpriteDrawable::~SpriteDrawable() {
  animationTable.clear();
  freeVertexBuffers();
  currentFrame = nullptr;
  texture.reset();
}

// Resolves a state in two maps, first its frames and then its rate and length, and starts it at
// time 0. A miss in the first map leaves the old frames showing; a miss in the second clears them,
// so that frames never run with another state's timing.
bool SpriteDrawable::startState(const std::string& state) {
  const auto object = spriteSheets.spriteMap.find(objectName);
  if (object == spriteSheets.spriteMap.end()) {
    logLine("ERROR: SPRITE LOOKUP FAILED - no spritemap");
    return false;
  }
  const auto s = object->second.find(state);
  if (s == object->second.end()) {
    logLine("ERROR: SPRITE LOOKUP FAILED - no statename");
    return false;
  }
  frames = &s->second;
  currentFrame = frames->empty() ? nullptr : &frames->front();
  const auto infoObject = spriteSheets.stateInfoMap.find(objectName);
  if (infoObject == spriteSheets.stateInfoMap.end()) {
    logLine("ERROR: SPRITE LOOKUP FAILED - no framemap");
    frames = nullptr, currentFrame = nullptr;
    return false;
  }
  const auto info = infoObject->second.find(state);
  if (info == infoObject->second.end()) {
    logLine("ERROR: SPRITE LOOKUP FAILED - no framemap ani");
    frames = nullptr, currentFrame = nullptr;
    return false;
  }
  elapsedMs = 0;
  frameRate = info->second.fps;
  // maxFrame is the highest frame number and numbering starts at 0, hence the + 1: frames 0 to 9
  // at 20 fps last 50 * 10 = 500 ms.
  durationMs = 1000 / frameRate * (info->second.maxFrame + 1);
  return true;
}

bool SpriteDrawable::playAnimation(std::string name, bool keepTime) {
  // An unknown name changes nothing. An empty one passes, clears the current state and still
  // returns false.
  if (!name.empty() && !stateTable.count(name)) return false;
  const double kept = elapsedMs;
  currentState = name;
  numberedPlaying = false;
  if (name.empty()) return false;
  // These two need no frames of their own, so the last frame and time stay as they are.
  if (name == "destroy" || name == "hold") return true;
  // The state's name is already set here, so a state without frames still becomes the current one
  // although the call returns false.
  if (!startState(name)) return false;
  // startState has just reset the time, which is why it was saved beforehand.
  if (keepTime) elapsedMs = kept;
  return true;
}

bool SpriteDrawable::playAnimationIndex(int number, bool keepTime, unsigned track) {
  // On a sheet of named states, number 4 plays the first exit state the table has, in this order.
  // With none of them it is looked up like other numbers.
  if (stateMode && number == 4)
    for (const char* exit : {"predestroy", "end", "outro"})
      if (stateTable.count(exit)) return playAnimation(exit, false);
  if (track >= trackCount || number == 0 || !animationTable.count(number)) return false;
  const double kept = elapsedMs;
  currentAnimations[track] = number;
  // Number 86 needs no frames; on track 0 it makes update return true for a sheet without named
  // states.
  if (number == 86) return true;
  if (!spriteSheets.spriteMap.count(objectName)) {
    logLine("ERROR: SPRITE LOOKUP FAILED - no spritemap");
    return false;
  }
  const auto entry = animationTable.find(number);
  if (entry == animationTable.end()) {
    logLine("ERROR: SPRITE LOOKUP FAILED - no animap");
    return false;
  }
  if (!startState(entry->second.name)) return false;
  // A numbered entry with a follower makes update go by animationTable even on a sheet of named
  // states. The other tracks share the one frame list and don't affect this choice.
  if (track == 0) numberedPlaying = entry->second.next != 0;
  if (keepTime) elapsedMs = kept;
  return true;
}

bool SpriteDrawable::playAnimationIndexIfNew(int number, bool keepTime) {
  if (currentAnimations[0] == number) return true;
  if (!animationTable.count(number)) return false;
  playAnimationIndex(number, keepTime, 0);
  // True says that the number is in the table; the result of starting it is not passed on.
  return true;
}

// There is one waiting place, so a second call replaces the first. The name is not checked until
// update plays it.
bool SpriteDrawable::queueAnimation(std::string name, double atMs) {
  queuedAtMs = atMs;
  queuedState = std::move(name);
  queuedPending = true;
  return true;
}

int SpriteDrawable::currentAnimation(unsigned track) {
  // A track out of range reads track 0, whereas setTimeScale ignores such a track.
  return currentAnimations[track < trackCount && track < 10 ? track : 0];
}

void SpriteDrawable::setTimeScale(float factor, unsigned track) {
  if (track < trackCount && track < 10) timeFactors[track] = factor;
}

float SpriteDrawable::getTimeScale(unsigned track) {
  return timeFactors[track < trackCount && track < 10 ? track : 0];
}

void SpriteDrawable::setTrackTime(float ms, unsigned) {
  elapsedMs = ms;
  if (!stateMode || !frames || frames->empty()) return;
  // At 20 fps a frame takes 50 ms, so 120 ms gives index 2. A negative time keeps the frame, and
  // one past the end shows the last.
  const double i = std::floor(ms / (1000 / frameRate));
  if (i < 0) return;
  currentFrame = i < static_cast<double>(frames->size()) ? &(*frames)[std::size_t(i)] : &frames->back();
}

void SpriteDrawable::setBoneRotation(const char* name, float degrees) {
  // The sprite is a single quad with a single rotation, so other bone names have nothing to turn.
  if (name && std::string_view(name) == "root") rotationDegrees = degrees;
}

namespace {
constexpr int kWrapTurns = 64;
}  // namespace

bool SpriteDrawable::update(double nowMs) {
  // A last time of 0 means no clock yet. On the first update, and when the clock runs backwards,
  // the step is therefore 0 instead of a jump.
  if (lastUpdateMs == 0 || lastUpdateMs > nowMs) lastUpdateMs = nowMs;
  // The waiting state starts before the step is added, so this update's step already counts
  // towards it.
  if (queuedPending && nowMs > queuedAtMs) {
    queuedPending = false;
    playAnimation(queuedState, false);
  }
  elapsedMs += static_cast<double>(timeFactors[0]) * 1000 * (nowMs - lastUpdateMs);
  // Clocks at opposite ends of the range leave no time at all: the state starts over.
  if (std::isnan(elapsedMs)) elapsedMs = 0;
  auto wrap = [this] {
    // A frame's time is a few turns of the animation; a clock that jumped
    // (or a time beyond any clock) is wrapped at once, as the turns would have.
    for (int turn = 0; turn < kWrapTurns && elapsedMs > durationMs && elapsedMs > 0 && durationMs > 0; ++turn)
      elapsedMs -= durationMs;
    if (elapsedMs > durationMs && elapsedMs > 0 && durationMs > 0) {
      if (!std::isfinite(elapsedMs)) {
        elapsedMs = 0;
      } else {
        elapsedMs = std::fmod(elapsedMs, durationMs);
        // Subtracting stops at a full length, not at 0: 1000 ms of a 500 ms loop leaves 500. fmod
        // would give 0, so it is set to match.
        if (elapsedMs == 0) elapsedMs = durationMs;
      }
    }
  };
  if (elapsedMs > durationMs) {
    if (stateMode && !numberedPlaying) {
      const auto entry = stateTable.find(currentState);
      if (currentState.empty() || currentState == "destroy" ||
          (entry != stateTable.end() && entry->second.loop)) {
        wrap();
      } else if (entry != stateTable.end() && entry->second.next == "hold") {
        // The comparison above is strict, so a held state is brought back to its end each time an
        // update adds to it.
        elapsedMs = durationMs;
      } else {
        // The follower starts at 0 and the overshoot is dropped: 106 ms of a 100 ms jump begins
        // the landing at 0, not 6. If the follower is "destroy", this same call returns true.
        playAnimation(entry != stateTable.end() ? entry->second.next : std::string(), false);
      }
    } else {
      const auto entry = animationTable.find(currentAnimations[0]);
      if (entry == animationTable.end()) return true;
      if (entry->second.loop)
        wrap();
      else if (entry->second.next != 0)
        playAnimationIndex(entry->second.next, false, 0);
      else
        elapsedMs = durationMs;
    }
  }
  if (frames && !frames->empty()) {
    // The index counts places in the list, not frame numbers. When numbering has gaps the list is
    // shorter than the duration, and the last frame fills the rest.
    const double i = std::floor(elapsedMs / (1000 / frameRate));
    currentFrame =
        i >= 0 && i < static_cast<double>(frames->size()) ? &(*frames)[std::size_t(i)] : &frames->back();
  }
  lastUpdateMs = nowMs;
  // True tells the caller that the drawable has reached its destroy state or number.
  return stateMode ? currentState == "destroy" : currentAnimations[0] == 86;
}

void SpriteDrawable::frameQuad(float q[4][4], bool screenRows) const {
  const SpriteFrame& f = *currentFrame;
  // The half is a whole number of pixels: a 33-pixel frame reaches 16 to each side and is drawn 32
  // wide.
  const float hw = static_cast<float>(f.width / 2);
  const float left = static_cast<float>(f.originX) - hw, right = static_cast<float>(f.originX) + hw;
  const float foot = -static_cast<float>(f.originY), head = foot + static_cast<float>(f.height);
  // With screenRows the texture's top and bottom rows change places, while the corners keep their
  // order.
  const float bottom = screenRows ? f.vTop : f.vBottom, top = screenRows ? f.vBottom : f.vTop;
  const float c[4][4] = {{left, foot, f.uLeft, bottom},
                         {left, head, f.uLeft, top},
                         {right, head, f.uRight, top},
                         {right, foot, f.uRight, bottom}};
  std::copy(&c[0][0], &c[0][0] + 16, &q[0][0]);
}

Vec2 SpriteDrawable::draw(float x, float y, bool centred, bool flipX, bool flipY, float alpha,
                          bool additiveFirst, bool batch, bool rotate, float angle, int) {
  quadBatching.plainQuadCount = quadBatching.additiveQuadCount = 0;
  if (!currentFrame || !frames || currentState == "destroy") return {};
  lastFlipY = flipY;
  float q[4][4];
  frameQuad(q, false);
  // A frame turns about its vertical middle, wherever its origin puts it.
  const float h = static_cast<float>(currentFrame->height) - 2 * static_cast<float>(currentFrame->originY);
  const float halfH = static_cast<float>(currentFrame->height / 2);
  float r = rotationDegrees * std::numbers::pi_v<float> / 180;
  if (rotate) r += angle;
  for (int i = 0; i < 4; ++i) {
    float px = q[i][0], py = q[i][1];
    if (centred) py -= halfH;
    // Sixteen pixels make one world unit.
    px *= 0.0625f, py *= 0.0625f;
    // An offset added here turns and flips with the frame; added after the flips it stays fixed
    // relative to the draw point.
    if (offsetFirst) px += offsetX, py += offsetY;
    if (r != 0) {
      // h / 32 is the frame's middle in world units. With height 16 and originY 48, h is -80 and
      // the middle lies 2.5 below the draw point. A centred frame already has its middle at 0.
      if (!centred) py -= h * 0.03125f;
      const float c = std::cos(r), s = std::sin(r);
      const float nx = c * px + s * py, ny = c * py - s * px;
      px = nx, py = ny;
      if (!centred) py += h * 0.03125f;
    }
    if (flipX) px = -px;
    if (flipY) py = -py;
    if (!offsetFirst) px += offsetX, py += offsetY;
    quadBatching.quadScratch[std::size_t(i)] = {x + px * scaleX, y + py * scaleY, 0, 1 - alpha, 0, 0,
                                                q[i][2],         q[i][3]};
  }
  // Tested on the final corners, so offset, turn and scale all count towards visibility.
  if (!neverCull && !quadVisible(quadBatching.quadScratch.data())) return {};
  if (batch && !quadBatching.batchingOff && drawState.tint[3] >= 0)
    batchQuad(texture, additive, secondBatch);
  else
    collectQuad(additive);
  // The fade is shared state, so no return may come between this and the reset below, which
  // depends on the same condition.
  if (alpha != 1) setFadeAlpha(alpha);
  const int anim = currentAnimations[0];
  // Numbers 87 and 90 shift the additive quads by half a unit times the scale, to the other side
  // when flipped; the plain quads get 0.
  const float shift = anim == 87 || anim == 90 ? (flipX ? -0.5f : 0.5f) * scaleX : 0.0f;
  auto additives = [&] {
    if (quadBatching.additiveQuadCount == 0) return;
    drawCollected(*this, texture, true, x, y, -shift, spritePassSettings.spritePassName.c_str());
  };
  if (additiveFirst) additives();
  if (quadBatching.plainQuadCount > 0) {
    // The corners already contain x and y, so the world matrix must not move them again.
    if (echoCount < 1) setWorld(0, 0);
    drawCollected(*this, texture, false, x, y, 0, spritePassSettings.spritePassName.c_str());
  }
  if (!additiveFirst) additives();
  if (alpha != 1) resetFadeAlpha();
  quadBatching.plainQuadCount = quadBatching.additiveQuadCount = 0;
  return {};
}

Vec2 SpriteDrawable::drawScreen(float x, float y, float sx, float sy, bool) {
  quadBatching.plainQuadCount = quadBatching.additiveQuadCount = 0;
  if (!currentFrame) return {};
  float q[4][4];
  frameQuad(q, true);
  for (int i = 0; i < 4; ++i)
    quadBatching.quadScratch[std::size_t(i)] = {x + sx * 0.0625f * (q[i][0] + offsetX),
                                                sy * 0.0625f * (q[i][1] + offsetY) - y,
                                                0,
                                                0,
                                                0,
                                                0,
                                                q[i][2],
                                                q[i][3]};
  collectQuad(additive);
  if (quadBatching.plainQuadCount > 0) {
    RenderContext* rc = context();
    setSamplerTexture(spritePassSettings.uiSamplerSlot, texture);
    Mesh* mesh = nextVertexBuffer();
    if (mesh && rc) {
      if (Vertex* out = mesh->lockVertices(quadBatching.plainQuadCount, true)) {
        std::copy(quadBatching.plainQuads.begin(),
                  quadBatching.plainQuads.begin() + quadBatching.plainQuadCount, out);
        mesh->unlockVertices();
        if (echoCount < 1) {
          mesh->draw(spritePassSettings.spritePassName.c_str(), -1, 0);
        } else {
          // Kept so that endEchoPasses can put the blend mode back after the passes have changed
          // it.
          const bool was = drawState.additive;
          bool styled = false;
          for (int i = 0; i < std::min(echoCount, 32); ++i) {
            const EchoPass& e = echoPasses[std::size_t(i)];
            styled = applyEchoStyle(e, styled);
            rc->setFloat("fadeAlpha", e.fadeAlpha);
            mesh->draw(spritePassSettings.spritePassName.c_str(), -1, 0);
          }
          endEchoPasses(was, styled);
        }
      }
    }
  }
  quadBatching.plainQuadCount = quadBatching.additiveQuadCount = 0;
  return {};
}

// The outline depends on the current state alone; the slot name and the angle are ignored. Points
// are appended, so a caller that reuses a list empties it first.
bool SpriteDrawable::getSlotPolygon(PointList& out, const char*, bool flipX, bool flipY, float) {
  const auto object = spriteSheets.spriteMap.find(objectName);
  if (object == spriteSheets.spriteMap.end()) {
    logLine("ERROR: SPRITE LOOKUP FAILED - no spritemap" + objectName);
    return false;
  }
  if (!object->second.count(currentState)) {
    logLine("ERROR: SPRITE LOOKUP FAILED - no statename" + currentState);
    return false;
  }
  std::string shape = currentState;
  // Some states borrow another state's outline, after the check above has made sure that the sheet
  // has the state itself.
  if (shape == "weaponswordcharge") shape = "swordweapon3";
  if (shape == "kunaislash") shape = "kunaislash3";
  const auto shapes = spriteSheets.weaponShapes.find(objectName);
  if (shapes == spriteSheets.weaponShapes.end()) {
    logLine("ERROR: SPRITE LOOKUP FAILED - bbm has no sprite matching this name");
    return false;
  }
  const auto points = shapes->second.find(shape);
  if (points == shapes->second.end()) {
    logLine("ERROR: SPRITE LOOKUP FAILED - bbm has no ani matching this name");
    return false;
  }
  const bool kunai = shape.compare(0, 10, "kunaislash") == 0;
  for (SheetPoint p : points->second) {
    // Outline x runs from the left edge and is centred by taking off 32: 27 becomes -5, then
    // -0.3125 units, and 0.3125 when flipped. The kunai outlines get the 32 back and drop by 16
    // pixels.
    p.x -= 32;
    if (kunai) p.x += 32, p.y -= 16;
    p.x *= 0.0625f, p.y *= 0.0625f;
    if (flipX) p.x = -p.x;
    if (flipY) p.y = -p.y;
    out.push_back({p.x, p.y});
  }
  return true;
}

// Loops are only switched on here, never off, and only for numbers already in the table, so it is
// called after the animations are added.
void SpriteDrawable::applySheetLoops() {
  const auto infos = spriteSheets.stateInfoMap.find(objectName);
  if (infos == spriteSheets.stateInfoMap.end()) return;
  for (const auto& [state, info] : infos->second) {
    if (!info.loop) continue;
    // Every number that plays a looping state loops with it.
    for (auto& [n, entry] : animationTable)
      if (state == entry.name) entry.loop = true;
  }
}

void SpriteDrawable::setDrawPasses(const EchoPass* records, int n) {
  echoCount = std::clamp(n, 0, static_cast<int>(echoPasses.size()));
  // A count of 0 copies nothing, so the earlier records survive, and a null list changes the count
  // alone.
  if (records) std::copy_n(records, echoCount, echoPasses.begin());
}

}  // namespace spineDraw

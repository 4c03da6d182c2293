/*
 * Draws textured quads along two paths. Batched quads go from quadScratch through batchQuad into
 * drawBatches, keyed by texture and draw state, and flushDrawBatches later draws and empties them
 * in four layers. Unbatched quads gather through collectQuad in fixed arrays until drawCollected
 * sends them out, once or once per echo pass. Both paths take their meshes from a drawable's pool,
 * which moves on by one mesh per draw and starts over when the rendered-frame number changes. Draw
 * state changed for a draw is put back afterwards, because later draws read the same globals.
 */
#include "game/render/drawable.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/render/draw_state.h"
#include "game/render/live_mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"

namespace spineDraw {

namespace {
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

// Packs eight one-byte fields into one number so that a single comparison orders them, layer
// first: layer 1 outranks any colour shift or tint in layer 0. Each byte is widened before its
// shift, because a shift by 32 or more would not fit an int.
std::uint64_t keyBytes(const BatchKey& k) {
  return std::uint64_t{k.layer} << 56 | std::uint64_t{k.colourShift} << 48 | std::uint64_t{k.tintOn} << 40 |
         std::uint64_t{k.tintSaturation} << 32 | std::uint64_t{k.tintAlpha} << 24 |
         std::uint64_t{k.tintBlue} << 16 | std::uint64_t{k.tintGreen} << 8 | k.tintRed;
}

void setWorldTranslation(float x, float y) {
  if (RenderContext* rc = context()) rc->setMatrix("World", Matrix4::translation(x, y, 0).data());
}

// Each call takes a fresh mesh from the owner's pool, so several draws in one frame do not
// overwrite each other's vertices. Four vertices make two triangles, hence count / 2. If no mesh
// or no locked memory is to be had, the draw is skipped.
void drawMeshOf(GameDrawable& owner, const Vertex* v, int count, const char* pass) {
  Mesh* mesh = owner.nextVertexBuffer();
  if (!mesh) return;
  Vertex* out = mesh->lockVertices(count, true);
  if (!out) return;
  std::copy(v, v + count, out);
  mesh->unlockVertices();
  mesh->draw(pass, count / 2, 0);
}
}  // namespace

// Adding the flags to the address puts a texture's additive batch right after its plain one. Which
// texture comes first depends on where it lies in memory, not on the order in which quads arrived,
// so overlapping quads that need a fixed order belong in different layers.
bool BatchKey::operator<(const BatchKey& o) const {
  const auto a = reinterpret_cast<std::uintptr_t>(texture.get()) + static_cast<std::uintptr_t>(flags);
  const auto b = reinterpret_cast<std::uintptr_t>(o.texture.get()) + static_cast<std::uintptr_t>(o.flags);
  if (a != b) return a < b;
  return keyBytes(*this) < keyBytes(o);
}

int renderedFrameNumber() { return frameRender.renderFrameCounter; }

// Installs numbers 0 and 86 before anything else registers. As addAnimation keeps the first entry
// of a number, later registrations cannot replace them. Number 86 follows itself, so a chain that
// reaches it stays there.
GameDrawable::GameDrawable() {
  animationTable[0] = {"Null", 0, false};
  animationTable[86] = {"Destroy", 86, false};
  drawableRegistry.insert(this);
  ensureBatchDrawable();
}

// Copies tables, placement, flags and echo passes, but leaves the mesh pool, its counters and any
// queued state at their defaults. Sharing the mesh pointers would make both destructors delete the
// same meshes.
GameDrawable::GameDrawable(const GameDrawable& o)
    : lastUpdateMs(o.lastUpdateMs),
      animationTable(o.animationTable),
      stateTable(o.stateTable),
      offsetX(o.offsetX),
      offsetY(o.offsetY),
      scaleX(o.scaleX),
      scaleY(o.scaleY),
      additive(o.additive),
      neverCull(o.neverCull),
      stateMode(o.stateMode),
      hollow(o.hollow),
      kind(o.kind),
      offsetFirst(o.offsetFirst),
      secondBatch(o.secondBatch),
      echoPasses(o.echoPasses),
      echoCount(o.echoCount) {
  // The copy has a pool of its own.
  drawableRegistry.insert(this);
  ensureBatchDrawable();
}

// Leaving the registry matters as much as freeing the meshes: resetBufferPools walks every
// registered pointer and would otherwise reach a destroyed drawable.
GameDrawable::~GameDrawable() {
  animationTable.clear();
  freeVertexBuffers();
  drawableRegistry.erase(this);
}

void GameDrawable::ensureBatchDrawable() {
  if (quadBatching.batchDrawableExists) return;
  // Set before the new drawable is made, because its constructor calls this function again. With
  // the flag set later the calls would never end.
  quadBatching.batchDrawableExists = true;
  quadBatching.batchDrawable = new GameDrawable();
}

// Hands out meshes in order within a frame: the first call in a new frame gives index 0, the next
// index 1. The pool grows to the largest number of draws seen in a frame and then gets reused.
// Returns null when the pool is too short and there is no context to make a mesh with.
Mesh* GameDrawable::nextVertexBuffer() {
  const int frame = renderedFrameNumber();
  if (frame == poolFrame) {
    ++poolIndex;
  } else {
    poolFrame = frame;
    poolIndex = 0;
  }
  RenderContext* rc = context();
  while (static_cast<int>(vertexBuffers.size()) <= poolIndex) {
    if (!rc) return nullptr;
    vertexBuffers.push_back(rc->createMesh().release());
  }
  // A reference into the pool, so that a replacement made below is stored there as well.
  Mesh*& mesh = vertexBuffers[static_cast<std::size_t>(poolIndex)];
  // A drawable kept by a static can outlive the context its pool was made in.
  if (!meshDraws(mesh) && rc) {
    delete mesh;
    mesh = rc->createMesh().release();
  }
  return mesh;
}

// Leaves the frame counters alone. If the pool is emptied in mid-frame at index 3, the next call
// moves to index 4 and makes five new meshes.
void GameDrawable::freeVertexBuffers() {
  for (Mesh* m : vertexBuffers) delete m;
  vertexBuffers.clear();
}

void GameDrawable::resetBufferPools() {
  for (GameDrawable* d : drawableRegistry) d->freeVertexBuffers();
}

// Stores the name pointer without copying the text, so the text must outlive this drawable and its
// copies. A number that is already present keeps its old entry.
void GameDrawable::addAnimation(int number, const char* name, int next, bool loop) {
  animationTable.emplace(number, AnimationEntry{name, next, loop});
}

void GameDrawable::addState(const std::string& name, const std::string& next, bool loop) {
  stateTable.emplace(name, StateEntry{next, loop});
  stateMode = true;
}

// Expects the quad in quadScratch and takes tint and shift from drawState at this moment, so state
// changes made after the call do not affect it. Quads with equal keys share one list and later one
// draw.
void batchQuad(const std::shared_ptr<Texture>& texture, bool additiveQuad, bool secondBatch) {
  BatchKey key;
  key.texture = texture;
  key.flags = additiveQuad ? 1 : 0;
  key.tintRed = drawState.tintPercent[0], key.tintGreen = drawState.tintPercent[1];
  key.tintBlue = drawState.tintPercent[2], key.tintAlpha = drawState.tintPercent[3];
  key.tintSaturation = drawState.tintPercent[4];
  key.tintOn = drawState.tintOn ? 1 : 0;
  key.colourShift = drawState.colorShift;
  // A second-batch quad is lifted from layer 0 to 1, while one already in layer 2 or 3 stays
  // there.
  key.layer = secondBatch ? std::max<std::uint8_t>(quadBatching.drawLayer, 1) : quadBatching.drawLayer;
  auto [it, inserted] = drawBatches.try_emplace(std::move(key));
  // Room for 25 quads at once, which saves the first few reallocations of a new list.
  if (inserted && it->second.capacity() < 100) it->second.reserve(100);
  it->second.insert(it->second.end(), quadBatching.quadScratch.begin(), quadBatching.quadScratch.end());
}

bool collectQuad(bool additiveQuad) {
  auto& quads = additiveQuad ? quadBatching.additiveQuads : quadBatching.plainQuads;
  int& count = additiveQuad ? quadBatching.additiveQuadCount : quadBatching.plainQuadCount;
  // With 1024 vertices, a count of 1020 still takes one more quad and 1024 does not. On false
  // nothing is copied, and quadScratch still holds the quad.
  if (count + 4 > static_cast<int>(quads.size())) return false;
  std::copy(quadBatching.quadScratch.begin(), quadBatching.quadScratch.end(), quads.begin() + count);
  count += 4;
  return true;
}

// The plain array is drawn once per echo pass if the drawable has any, the additive array once in
// any case. Every path sets the shared count back to 0, so the next draw call starts with an empty
// array.
void drawCollected(GameDrawable& d, const std::shared_ptr<Texture>& texture, bool additiveArray, float drawX,
                   float drawY, float worldX, const char* pass) {
  int& count = additiveArray ? quadBatching.additiveQuadCount : quadBatching.plainQuadCount;
  const Vertex* quads = additiveArray ? quadBatching.additiveQuads.data() : quadBatching.plainQuads.data();
  if (count <= 0) {
    count = 0;
    return;
  }
  setSamplerTexture(0, texture);
  if (additiveArray || d.echoCount < 1) {
    setWorldTranslation(worldX, 0);
    const bool was = drawState.additive;
    if (additiveArray) drawState.additive = true;
    drawMeshOf(d, quads, count, pass);
    drawState.additive = was;
    count = 0;
    return;
  }
  const bool was = drawState.additive;
  bool styled = false;
  // The cap matches the 32 elements of echoPasses, so a larger echoCount cannot read past them.
  for (int i = 0; i < std::min(d.echoCount, 32); ++i) {
    const EchoPass& e = d.echoPasses[static_cast<std::size_t>(i)];
    // Shifts the collected vertices from the draw position to the pass's own: with drawX 10, e.x 7
    // and worldX 0 the quads move by -3.
    setWorldTranslation(e.x - drawX + worldX, e.y - drawY);
    styled = applyEchoStyle(e, styled);
    setFadeAlpha(e.fadeAlpha);
    drawMeshOf(d, quads, count, pass);
  }
  endEchoPasses(was, styled);
  count = 0;
}

// The caller hands the returned flag back in with the next pass. That lets a plain pass clear a
// style just once, and lets endEchoPasses know whether one is still set. The additive switch is
// overwritten on each pass, so its earlier value has to be saved before the first.
bool applyEchoStyle(const EchoPass& e, bool styled) {
  if (e.kind == 1) {
    setColorTint(e.value1, e.value2, e.value3, e.value4, e.value5);
    styled = true;
  } else if (e.kind == 2) {
    setColorShift(static_cast<int>(e.value1));
    styled = true;
  } else if (styled) {
    resetColorShift();
    resetColorTint();
    styled = false;
  }
  drawState.additive = e.additive;
  return styled;
}

void endEchoPasses(bool additiveBefore, bool styled) {
  drawState.additive = additiveBefore;
  if (styled) {
    resetColorTint();
    resetColorShift();
  }
  resetFadeAlpha();
}

// One corner strictly inside the view is enough. A size of 27 gives half extents of 21 by 16. On a
// screen more than twice as wide as high, such as 2560 by 1080, the horizontal one grows to
// 27.5625.
bool quadVisible(const Vertex* q) {
  const float v = cullView.size;
  float hx = v * 21 / 27, hy = v * 16 / 27;
  if (screenState.screenHeight * 2 < screenState.screenWidth) hx *= 1.3125f;
  for (int i = 0; i < 4; ++i)
    if (std::fabs(cullView.x - q[i].x) < hx && std::fabs(cullView.y - q[i].y) < hy) return true;
  return false;
}

}  // namespace spineDraw

void flushDrawBatches() {
  using namespace spineDraw;
  if (!quadBatching.batchDrawableExists) return;
  RenderContext* rc = platform ? platform->getRenderContext() : nullptr;
  if (!rc) return;
  const Matrix4 identity;
  // Batched vertices get no translation of their own, so one left in World by an unbatched draw
  // must be cleared first.
  rc->setMatrix("World", identity.data());
  for (std::uint8_t layer = 0; layer < 4; ++layer) {
    for (auto& [key, list] : drawBatches) {
      const auto n = list.size();
      // This test comes before the layer test, so such a list is emptied in the first round
      // whatever its layer. The largest list that is drawn has 5000 vertices, or 1250 quads. Lists
      // already drawn are empty and end up here in later rounds.
      if (n < 4 || n > 5000) {
        list.clear();
        continue;
      }
      if (key.layer != layer) continue;
      Mesh* mesh = quadBatching.batchDrawable->nextVertexBuffer();
      // Rounds down to whole quads: 10 vertices give 8.
      const int whole = static_cast<int>(n / 4 * 4);
      if (mesh) {
        if (Vertex* out = mesh->lockVertices(whole, true)) {
          std::copy(list.begin(), list.begin() + whole, out);
          mesh->unlockVertices();
          setSamplerTexture(0, key.texture);
          const bool was = drawState.additive;
          if (key.flags & 1) drawState.additive = true;
          // The shift is looked at first because a key can carry both: shift 10 turns the tint on
          // by itself. The reset below asks for the tint first for the same reason.
          if (key.colourShift != 0)
            setColorShift(key.colourShift);
          else if (key.tintOn)
            setColorTint(key.tintRed / 100.0f, key.tintGreen / 100.0f, key.tintBlue / 100.0f,
                         key.tintAlpha / 100.0f, key.tintSaturation / 100.0f);
          mesh->draw("", whole / 2, 0);
          if (key.tintOn)
            resetColorTint();
          else if (key.colourShift != 0)
            resetColorShift();
          drawState.additive = was;
        }
      }
      // Also reached when no mesh or memory was available, so quads never carry over into the next
      // frame. The key stays in the map and the list keeps its capacity.
      list.clear();
    }
  }
}

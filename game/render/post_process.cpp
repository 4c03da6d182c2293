/*
 * Carries the scene from target 0 to the back buffer by drawing one grid again and again, with
 * targets read as textures and others written. The grid is built in pixel coordinates, so the
 * screen matrices must match its size, and the targets must exist before the chain runs. Between
 * passes the chain keeps its state in the results array, which says where the latest scene and the
 * two blurs lie, and in the in-use list, which steers the choice of scratch targets. A failed pass
 * or target switch ends the program instead of leaving a half-made frame.
 */
#include "game/render/post_process.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/texture.h"

namespace {
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

// A count of -1 from triangle 0 draws the whole mesh. The failure text is logged before the exit,
// so the log names the pass that stopped the program.
void drawOrExit(Mesh& mesh, const char* pass, const char* failure) {
  if (!mesh.draw(pass, -1, 0)) {
    logLine(failure);
    fatalExit();
  }
}

// This only queues the texture; the context gives it to the effect at the next draw. An index
// without a target queues null, which clears the name.
void bind(const char* name, int target) {
  if (auto* rc = context()) rc->addNamedTexture(name, postProcess.targetTexture(target));
}
void unbind(const char* name) {
  if (auto* rc = context()) rc->addNamedTexture(name, nullptr);
}
}  // namespace

void setScreenMatrices(int width, int height) {
  RenderContext* rc = context();
  if (!rc || width <= 0 || height <= 0) return;
  const Matrix4 identity;
  // Starts from zeros, so the corner element (3, 3) has to be set to 1 by hand. With width 800, x
  // = 400 becomes 400 * 2 / 800 - 1 = 0, the middle; y is negated because pixels count downwards,
  // so y = 0 lands at 1, the top.
  Matrix4 world = Matrix4::zero();
  world.at(0, 0) = 2.0f / static_cast<float>(width);
  world.at(1, 1) = -2.0f / static_cast<float>(height);
  world.at(2, 2) = 1;
  world.at(3, 0) = -1, world.at(3, 1) = 1, world.at(3, 3) = 1;
  rc->setMatrix("View", identity.data());
  rc->setMatrix("Projection", identity.data());
  rc->setMatrix("World", world.data());
}

void PostProcess::init() {
  inUse.clear();
  for (auto& t : targets) t.reset();
  currentTarget = previousTarget = kBackBuffer;
  distortEnabled = bloomEnabled = false;
  bloomIntensity = 1.0f;
}

void PostProcess::buildGrid(int w, int h) {
  width = w;
  height = h;
  distortEnabled = bloomEnabled = true;
  grid.reset();
  RenderContext* rc = context();
  if (!rc) return;
  grid = rc->createMesh();
  // 256 quads of four vertices each, 1024 in all; passing true has the mesh fill the index buffer,
  // so no index lock follows.
  Vertex* v = grid->lockVertices(16 * 16 * 4, true);
  if (!v) return;
  for (int i = 0; i < 16; ++i) {
    // 0.0625 is 1/16. The right edge of column i and the left edge of column i + 1 come from the
    // same product, so neighbouring cells meet exactly.
    const float xl = static_cast<float>(i * w) * 0.0625f, xr = static_cast<float>((i + 1) * w) * 0.0625f;
    const float ul = static_cast<float>(i) / 16, ur = static_cast<float>(i + 1) / 16;
    for (int j = 0; j < 16; ++j) {
      const float yt = static_cast<float>(j * h) * 0.0625f, yb = static_cast<float>((j + 1) * h) * 0.0625f;
      const float vt = static_cast<float>(j) / 16, vb = static_cast<float>(j + 1) / 16;
      *v++ = {xl, yt, 0, 0, 0, -1, ul, vt};
      *v++ = {xl, yb, 0, 0, 0, -1, ul, vb};
      *v++ = {xr, yb, 0, 0, 0, -1, ur, vb};
      *v++ = {xr, yt, 0, 0, 0, -1, ur, vt};
    }
  }
  grid->unlockVertices();
}

void PostProcess::createTargets(int w, int h) {
  RenderContext* rc = context();
  for (auto& t : targets) {
    // The old target goes before its successor is made, and without a context every slot ends up
    // empty.
    t.reset();
    if (!rc) continue;
    t = rc->createRenderTarget();
    t->create(w, h, kFormatA8R8G8B8);
  }
}

void PostProcess::releaseTargets() {
  for (auto& t : targets) t.reset();
}

void PostProcess::setRenderTarget(int index) {
  RenderContext* rc = context();
  bool ok = rc != nullptr;
  if (ok && index == kBackBuffer) {
    rc->setRenderTarget(nullptr);
  } else if (ok) {
    // An index out of range and an empty slot both give null here and so take the fatal path
    // below.
    RenderTarget* t =
        index >= 0 && index < kTargets ? targets[static_cast<std::size_t>(index)].get() : nullptr;
    ok = t && rc->setRenderTarget(t);
  }
  if (!ok) {
    logLine("PostProcess::setRenderTarget main failure.");
    fatalExit();
  }
  // Recorded only after the switch has worked; previousTarget is the target that was current just
  // before this call.
  previousTarget = currentTarget;
  currentTarget = index;
}

std::shared_ptr<Texture> PostProcess::targetTexture(int index) {
  if (index < 0 || index >= kTargets || !targets[static_cast<std::size_t>(index)]) return nullptr;
  return targets[static_cast<std::size_t>(index)]->getTexture();
}

std::shared_ptr<Texture> PostProcess::getTargetTexture(int index) {
  return targetTexture(index >= 0 && index <= 2 ? 9 + index : 9);
}

// The choice does not reserve anything: a caller that needs the target kept must add it to inUse
// before asking again. With inUse {1, 0} the answer is 2.
int PostProcess::scratchTarget() {
  for (int i = 0; i < 5; ++i)
    if (std::find(inUse.begin(), inUse.end(), i) == inUse.end()) return i;
  return 4;
}

void PostProcess::setBloomParameters(int type) {
  RenderContext* rc = context();
  if (!rc) return;
  float threshold = 0.27f, strength = 0.75f;
  const int look = lookValue;
  if (look == 3 || look == 4) {
    threshold = 0.942f, strength = 0.7f;
  } else if (look == 5 || look == 6) {
    threshold = 0.347f, strength = 0.755f;
  }
  // The order of these overrides matters: the intro look on level 0 comes after the level flag and
  // brings strength back to 0.6, while the player's option comes last and scales or zeroes
  // whatever was chosen.
  if (!levelBloom) strength = 0;
  if (currentLevel.levelNumber == 0 && introLook) threshold = 0.5f, strength = 0.6f;
  if (options.bloomLevel == 1) {
    threshold *= 0.5f, strength *= 0.5f;
  } else if (options.bloomLevel == 0) {
    threshold = strength = 0;
  }
  // Look 3 at bloom level 1 gives threshold 0.471 and strength 0.35, hence alpha 0.175.
  float radius = 0.0026249997f, alpha = strength * 0.5f;
  // The glow replaces the values worked out above, options included. Its radius swings with the
  // game clock between about 0.0021 and 0.0031.
  if (type == 2) {
    threshold = -0.2f;
    radius = static_cast<float>(std::cos(gameClocks.gameClock / 1000) * 0.0005 + 0.0026249997);
    alpha = 1.0f;
  }
  if (type == 3) rc->setFloat("bloomAlpha2", 1.0f);
  rc->setFloat("bloomRadius", radius);
  rc->setFloat("bloomThreshold", threshold);
  rc->setFloat("bloomSoften", 2.6f);
  rc->setFloat("bloomAlpha", bloomIntensity * alpha);
}

void PostProcess::apply() {
  if (!grid || !context()) return;
  results[0] = 0;
  setScreenMatrices(width, height);
  distortEnabled = options.distortion;
  if (distortEnabled) {
    // The list is started afresh with just the target to be read, so the scratch target cannot be
    // the one being sampled. Here that gives target 1, and the scene is then found there.
    inUse = {results[0]};
    const int scratch = scratchTarget();
    setRenderTarget(scratch);
    bind("sceneTexture", results[0]);
    bind("distortTexture", 5);
    drawOrExit(*grid, "Distort", "ERROR: Distort pass failed.  exiting :(");
    unbind("sceneTexture");
    unbind("distortTexture");
    results[0] = scratch;
  }
  bloomEnabled = options.bloomLevel != 0;
  if (bloomEnabled) {
    setBloomParameters(0);
    // After distortion the scene is in 1 and the four bloom draws write 0, 2, 3 and 4; without it
    // the scene is in 0 and they write 1, 2, 3 and 4.
    inUse = {results[0]};
    bind("blurTexture", results[0]);
    const int a = scratchTarget();
    setRenderTarget(a);
    drawOrExit(*grid, "Bloom1", "ERROR: Bloom pass 1 failed.  exiting :(");
    unbind("blurTexture");
    inUse.push_back(a);
    const int b = scratchTarget();
    setRenderTarget(b);
    inUse.push_back(b);
    bind("blurTexture", a);
    drawOrExit(*grid, "Bloom2", "ERROR: Bloom pass 2 failed.  exiting :(");
    unbind("blurTexture");
    results[1] = b;
    // Must follow the scene's two bloom draws, since both blurs share the same effect parameters.
    setBloomParameters(2);
    const int c = scratchTarget();
    inUse.push_back(c);
    setRenderTarget(c);
    bind("blurTexture", 7);
    drawOrExit(*grid, "Bloom1", "ERROR: Bloom pass 1 failed.  exiting :(");
    unbind("blurTexture");
    const int d = scratchTarget();
    setRenderTarget(d);
    bind("blurTexture", c);
    drawOrExit(*grid, "Bloom2", "ERROR: Bloom pass 2b failed.  exiting :(");
    unbind("blurTexture");
    results[2] = d;
  }
  // Finalize.
  setRenderTarget(kBackBuffer);
  const char* failure = "ERROR: Postprocess finalize pass failed.  exiting :(";
  // Held in a local string so that the pointer passed to both default-pass draws stays valid.
  const std::string defaultPass = drawTechniqueName();
  bind("samplerTex1", 8);
  drawOrExit(*grid, defaultPass.c_str(), failure);
  // Puts the scene's bloom values back after the glow's and sets bloomAlpha2 for the composite.
  setBloomParameters(3);
  if (bloomEnabled) {
    bind("sceneTexture", results[0]);
    bind("blurTexture", results[1]);
    bind("blurTexture2", results[2]);
    drawOrExit(*grid, "Finalize", failure);
    unbind("sceneTexture");
    unbind("blurTexture");
    unbind("blurTexture2");
  } else {
    bind("samplerTex1", results[0]);
    drawOrExit(*grid, defaultPass.c_str(), failure);
    unbind("sceneTexture");
  }
}

void PostWobble::init(int w, int h) {
  width = w;
  height = h;
  running = false;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const Vertex v[4] = {{0, 0, 0, 0, 0, -1, 0, 0},
                       {0, fh, 0, 0, 0, -1, 0, 1},
                       {fw, fh, 0, 0, 0, -1, 1, 1},
                       {fw, 0, 0, 0, 0, -1, 1, 0}};
  quad = makeQuadMesh(v);
  loadTexture(texture, "img/wobble.dds", nullptr, -1);
}

void PostWobble::draw(std::shared_ptr<Texture> source) {
  source.reset();
  // Before init and after release there is no quad, and the call draws nothing.
  if (!quad) return;
  setScreenMatrices(width, height);
  if (!quad->draw("PostRender", -1, 0)) {
    logLine("ERROR: postrender draw 1 failed.  exiting :(");
    fatalExit();
  }
}

void PostWobble::release() {
  quad.reset();
  texture.reset();
}

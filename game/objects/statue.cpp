// The statue of a stage's boss: one textured square standing on the
// outline's bottom edge.
#include <array>
#include <memory>

#include "game/core/log.h"
#include "game/objects/level_object.h"
#include "game/objects/object_services.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"

namespace {
// By statue index; the odd ones and the rest stay empty.
std::array<std::shared_ptr<Texture>, 17> statueTextures;

void loadStatueTextures() {
  const struct {
    int index;
    const char* path;
  } files[] = {{2, "img/statues/Rollster Beta.dds"}, {4, "img/statues/Turret.dds"},
               {6, "img/statues/Lotus.dds"},         {8, "img/statues/GorillaTwins.dds"},
               {10, "img/statues/Penguin.dds"},      {12, "img/statues/visage.dds"},
               {14, "img/statues/Kur.dds"},          {16, "img/statues/Bat.dds"}};
  for (const auto& f : files) loadTexture(statueTextures[static_cast<std::size_t>(f.index)], f.path);
}
}  // namespace

Statue::Statue(const SpawnEntry& source) : entry(source), choice(source.param) {
  kind = 179;
  // Corner 1 lies on the bottom edge, and corners 0 and 2 on opposite sides. An outline from (10,
  // 5), 4 wide, gives baseY 5 and centreX 12; fewer than three corners leave both as they were.
  if (entry.outline.size() >= 3) {
    baseY = entry.outline[1].y;
    centreX = (entry.outline[0].x + entry.outline[2].x) / 2;
  }
  storedX = spawnX = centreX;
  storedY = spawnY = baseY;
  if (!texturesLoaded) {
    texturesLoaded = true;
    loadStatueTextures();
  }
}

Statue::Statue() { kind = 179; }
Statue::~Statue() = default;

void Statue::setStatue(std::int32_t index) {
  statueIndex = index;
  setup();
}

void Statue::setup() {
  // The order is left, right, bottom, top. The square measures 5.12 each way and sinks 0.25 below
  // the base: with baseY 5 it reaches from 4.75 to 9.87.
  square[0] = centreX - 2.56f, square[1] = centreX + 2.56f;
  square[2] = baseY - 0.25f, square[3] = baseY + 4.87f;
  // The corners run top left, bottom left, bottom right, top right, and the texture coordinates
  // below must keep that order.
  const float xs[4] = {square[0], square[0], square[1], square[1]};
  const float ys[4] = {square[3], square[2], square[2], square[3]};
  // The picture upright: its top row (v = 0) along the square's top.
  const float us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
  mesh = makeFlatQuad(xs, ys, us, vs, 0);
  meshReady = true;
}

void Statue::draw(double, int) {
  // The range test also protects the table lookup below from an index outside it.
  if (!showsPicture() || statueIndex < 0 || statueIndex >= static_cast<std::int32_t>(statueTextures.size()))
    return;
  setSamplerTexture(0, statueTextures[static_cast<std::size_t>(statueIndex)]);
  // The vertices already hold world positions, so the matrix is the identity.
  setShaderMatrix("World", Matrix4().data());
  // A missing mesh is merely skipped; a mesh that fails to draw ends the program.
  if (mesh && !mesh->draw("", -1, 0)) {
    logLine("ERROR: statue draw failed.  exiting :(");
    fatalExit();
  }
}

#include "game/frame/render_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/frame/physics_debug_draw.h"
#include "game/frame/player_draw.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/render/debug_overlay_draw.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/post_process.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"
#include "game/render/texture_loader.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

void step(const char* name) {
  if (recordFrameSteps) frameSteps.emplace_back(name);
}

// The shared scene texture the start-up makes (the wipe and the wobble need it).
bool sceneTextureExists() { return sceneTexture != nullptr; }

// The theme's colour shift around a marked draw.
struct Shifted {
  explicit Shifted(int shift) : on(levelRenderData.colourShiftFlag) {
    if (on) setColorShift(shift);
  }
  ~Shifted() {
    if (on) resetColorShift();
  }
  bool on;
};

int themeShift() {
  switch (themeNumber) {
    case 3: return 4;
    case 1: return 12;
    case 2: return 13;
    case 15: return 16;
    default: return 1;
  }
}

void setWorldMatrices(RenderContext& rc) {
  rc.setMatrix("View", worldView.data());
  rc.setMatrix("Projection", worldProjection.data());
}

bool endFadeActive() {
  return (levelStage == 9 || levelStage == 10) && gameClock - stageClock < 7000 && !levelTransition &&
         !options.endFadeOff;
}

// The end fade's level for the time since the stage timer.
float endFadeLevel(double elapsed) {
  if (elapsed < 3000) return 0;
  if (elapsed < 5000) return static_cast<float>((elapsed - 3000) / 2000);
  if (elapsed < 6000) return 1;
  if (elapsed < 7000) return static_cast<float>((7000 - elapsed) / 1000);
  return 0;
}
}  // namespace

void drawVersionOverlay() {
  if (activeFonts[0].plain == nullptr) return;
  std::string text = "alpha - " + versionText() + "\n";
  const TextBox box{0, 0, screenWidth, screenHeight};
  drawText(text.c_str(), activeFonts[0].plain.get(), activeFonts[0].outlined.get(), box, 0x60, 0xffffffffu,
           0x202020ffu, false);
}

void drawStageLoadStatus() {}
void drawPeerStageLoadStatus() {}

bool renderFrame() {
  frameSteps.clear();
  // 1.
  if (renderBlocked) return true;
  RenderContext* rc = context();
  if (!rc || rc->isDeviceLost()) return false;
  const bool post = options.postEffects == 2 && PostProcess::targets[0] != nullptr;
  bool wipe = false, wobble = false;
  RenderTarget* remembered = nullptr;
  if (!frameFrozen) {
    // 4. Post-processing set-up.
    if (post) {
      step("post setup");
      clearTarget(false);
      PostProcess::setRenderTarget(7);
      rc->clear(1, 0, 0, 0, 1, 1.0f, 0);
      PostProcess::setRenderTarget(0);
      clearTarget(false);
    }
    // 5. Side wipe.
    if (gameClock - runStartStamp < 1000 && levelNumber >= 0 && sceneTextureExists() &&
        !NetSession::isClient()) {
      rc->setInt("SideWipeOut", 1);
      rc->setFloat("SideWipePerc", static_cast<float>(3 - (gameClock - runStartStamp) / 1000 * 3));
      wipe = true;
    } else {
      if (!NetSession::isClient()) rc->setInt("SideWipeOut", 0);
      wobble = PostWobble::running && sceneTextureExists() && PostWobble::quad != nullptr;
      int in = 0;
      if (sceneTextureExists() && !wobble && rc->getInt("SideWipeIn", in) && in != 0) wipe = true;
    }
    // 6. The scene goes to the wipe source.
    if (wipe || wobble) {
      step("wipe target");
      remembered = rc->getRenderTarget();
      if (!remembered) rc->setRenderTarget(nullptr);
      PostProcess::setRenderTarget(6);
      clearTarget(false);
    }
    // 7.
    const Viewport& vp = GameGlobals::viewport;
    rc->setViewport(vp.x, vp.y, vp.width, vp.height, vp.minDepth, vp.maxDepth);
    clearTarget(false);
    // 8. Title wrap.
    sPlayer* first = worldLists.firstPlayer;
    if (levelNumber == -1 && first && first->x() > 75.0f)
      first->setPosition({first->x() - 60.0f, first->y()});
    // 9.
    step("begin scene");
    rc->beginScene();
    const double r = pendingScreenShake;
    pendingScreenShake = 0;
    (void)r;
    // 10. Camera matrices.
    const float eyeDistance = -Camera::zoom;
    const float eye[3] = {cameraPosition.x, cameraPosition.y, eyeDistance};
    const float at[3] = {cameraPosition.x, cameraPosition.y, 0};
    const float up[3] = {0, 1, 0};
    worldView = Matrix4::lookAtLH(eye, at, up);
    const float aspect =
        screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1;
    worldProjection = Matrix4::perspectiveFovLH(std::numbers::pi_v<float> / 4, aspect,
                                                std::min(Camera::zoom / 3, 0.2f), 2000);
    setWorldMatrices(*rc);
    worldViewProjection = Matrix4::multiply(worldView, worldProjection);
    const Matrix4 identity;
    rc->setMatrix("World", identity.data());
    rc->setFloat("fadeAlpha", 1.0f);
    resetColorTint();
    // 11.
    const bool endFade = endFadeActive();
    const int shift = themeShift();
    // 12. Background.
    step("background");
    { Shifted s(shift); }
    rc->setMatrix("World", identity.data());
    // 14. Back layers.
    step("back layers");
    flushDrawBatches();
    rc->setDepthWrite(false);
    flushDrawBatches();
    // 15. Effects behind.
    if (levelStage < 9) step("effects behind");
    // 16. Bullets behind.
    step("bullets behind");
    flushDrawBatches();
    // 17. Units.
    step("units");
    flushDrawBatches();
    // 18.
    if (levelStage >= 9 && !endFade) step("effects front");
    flushDrawBatches();
    // 19. Players.
    step("players");
    drawPlayers(false);
    drawPlayers(true);
    // 20. Front objects.
    step("front objects");
    flushDrawBatches();
    // 21. Bullets in front, floating texts.
    step("bullets front");
    flushDrawBatches();
    // 22. Front layer.
    step("front layer");
    flushDrawBatches();
    for (int k = 0; k < 2; ++k)
      frontLayerOffset[k] += static_cast<float>(frameStep / 1000) * frontLayerDrift[k];
    // 23. Debug and end fade.
    if (physicsDebugDrawing && physicsWorld) {
      step("physics debug");
      setSamplerTexture(0, DDraw::texture);
      physicsWorld->DebugDraw();
    }
    if (endFade && gameClock - stageClock > 3000) {
      step("end fade");
      const float level = endFadeLevel(gameClock - stageClock);
      ScreenFade::draw(level, true);
      setWorldMatrices(*rc);
      setColorTint(0, 0, 0, level, 2.0f);
      resetColorTint();
      drawState.ftw = true;
      rc->setFloat("fadeToPerc", level);
      drawPlayers(false);
      drawPlayers(true);
      drawState.ftw = false;
      flushDrawBatches();
    }
    // 24. Post stage.
    step("post stage");
    rc->setViewport(vp.x, vp.y, vp.width, vp.height, vp.minDepth, vp.maxDepth);
    if (wipe || wobble) {
      step("wipe composite");
      rc->setRenderTarget(remembered);
      rc->clear(1, 0, 0, 0, 0, 1.0f, 0);
      setColorShift(drawState.colorShift);
      setEffectTexture("samplerTex1p", PostProcess::targetTexture(6));
      PostWobble::draw(PostProcess::targetTexture(6));
      resetColorShift();
    }
    if (post) {
      step("post chain");
      PostProcess::setRenderTarget(5);
      rc->clear(1, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 0);
      setWorldMatrices(*rc);
      distortionObjects.clear();
      PostProcess::setRenderTarget(0);
      PostProcess::lookValue = levelRenderData.lookValue;
      PostProcess::levelBloom = levelRenderData.bloomFlag;
      PostProcess::introLook = CutscenePlayer::intro;
      PostProcess::apply();
    } else {
      distortionObjects.clear();
    }
    // 25. HUD and menus.
    step("hud");
    const int page = menuContainer.currentPage;
    if (page != 22 && !endFade) ScreenFade::draw(0, false);
    if (page != 0 && page != 70 && page != 152 && page != 153) {
      step("menus");
      menuContainer.draw(realClock, 0);
    }
    // 26. Overlays.
    static constexpr int kVersionPages[] = {0,   3,   52, 53, 54, 55, 56, 57, 103, 104, 105,
                                            106, 107, 72, 73, 74, 77, 78, 79, 81,  83};
    if (std::find(std::begin(kVersionPages), std::end(kVersionPages), page) != std::end(kVersionPages)) {
      step("version overlay");
      drawVersionOverlay();
    }
    if (page == 152 || page == 153) {
      if (NetSession::isClient())
        drawStageLoadStatus();
      else if (NetSession::isHost())
        drawPeerStageLoadStatus();
    }
    drawDebugOverlay(debugOverlay);
    step("end scene");
    rc->endScene();
  }
  // 27.
  step("present");
  const bool presented = rc->present();
  if (textureLoader) textureLoader->uploadFinished();
  ++renderFrameCounter;
  return presented;
}

// The state of the frame render pass that drawing code shares: its flags,
// frame counter, world camera matrices and the targets it routes the scene
// through.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/render/mesh.h"

// Clears the colour of the current target (depth 1.0): to (0.5, 0.5, 1, 1),
// no displacement in a distortion map, when neutral, else transparent black.
void clearTarget(bool neutral);
void resetColorShift();

// Flags of the renderer that the background pass and the drawables read.
// The colour-shift state is the draw state's colour mode (2 while a colour
// shift is in force).
struct RenderFlags {
  // Fillers and title droplets are drawn while it is set; nothing clears it.
  bool extras = true;
  bool hideFrontLayers = false;  // the front background layers are left out
  bool glow = false;             // set by the background pass around its glowing layers
};
inline RenderFlags renderFlags;

class sObj;

// The frame render pass's own values, which the drawables and the HUD read.
struct FrameRender {
  // The shared scene target the start-up makes, and its texture.
  std::unique_ptr<RenderTarget> sceneTarget;
  std::shared_ptr<Texture> sceneTexture;
  // While set nothing is drawn, but frames are still presented.
  bool frameFrozen = false;
  // Frames the pass has presented.
  int renderFrameCounter = 0;
  // Whether the physics world's debug shapes are drawn.
  bool physicsDebugDrawing = false;
  // The front layer's offset and drift (world units a second).
  float frontLayerOffset[2] = {0, 0};
  float frontLayerDrift[2] = {0, 0};
  // Objects that drew into the distortion map this frame.
  std::vector<sObj*> distortionObjects;
};
inline FrameRender frameRender;

// The world camera of the last frame (the HUD projects world points with the
// product). Apart from the pass's other values because a matrix is set up at
// start-up, not at compile time.
struct WorldCamera {
  Matrix4 worldView, worldProjection, worldViewProjection;
};
inline WorldCamera worldCamera;

// The steps a frame went through, for checks of the order; kept only while
// recording.
struct FrameStepRecord {
  bool recordFrameSteps = false;
  // The names of the steps as the pass runs them.
  std::vector<std::string> frameSteps;
  // The device's draws carried out when each recorded step began.
  std::vector<int> frameStepDraws;
};
inline FrameStepRecord frameStepRecord;

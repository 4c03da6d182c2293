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
  bool extras = true;            // fillers and title droplets are drawn
  bool hideFrontLayers = false;  // the front background layers are left out
  bool glow = false;             // set by the background pass around its glowing layers
};
inline RenderFlags renderFlags;

// The shared scene target the start-up makes, and its texture.
inline std::unique_ptr<RenderTarget> sceneTarget;
inline std::shared_ptr<Texture> sceneTexture;
// Set by the application commands; the main loop clears it.
inline bool renderBlocked = false;
// While set nothing is drawn, but frames are still presented.
inline bool frameFrozen = false;
// Frames the pass has presented.
inline int renderFrameCounter = 0;
// The world camera of the last frame (the HUD projects world points with
// the product).
inline Matrix4 worldView, worldProjection, worldViewProjection;
// Run start (co-op start command): the side wipe runs for the next second.
inline double runStartStamp = -1e9;
// Whether the physics world's debug shapes are drawn.
inline bool physicsDebugDrawing = false;
// The front layer's offset and drift (world units a second).
inline float frontLayerOffset[2] = {0, 0};
inline float frontLayerDrift[2] = {0, 0};
// Objects that drew into the distortion map this frame.
class sObj;
inline std::vector<sObj*> distortionObjects;

// The steps a frame went through, for checks of the order (names of the
// steps as the pass runs them); kept only while recording.
inline bool recordFrameSteps = false;
inline std::vector<std::string> frameSteps;
// The device's draws carried out when each recorded step began.
inline std::vector<int> frameStepDraws;

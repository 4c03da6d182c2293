// HUD and cutscene pieces as start-up sets them up.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/hud/boss_banner.h"
#include "game/hud/boss_intro.h"
#include "game/hud/currency_hud.h"
#include "game/hud/dialogue.h"
#include "game/hud/level_challenge.h"
#include "game/hud/level_timer.h"
#include "game/hud/saving_notice.h"
#include "game/hud/screen_overlays.h"
#include "game/hud/world_prompt.h"

class Texture;

// The players' HUD, reset and laid out again for the screen and the players.
void resetPlayerHud();

struct ScreenGridOverlay {
  int fields[4] = {};
};
inline ScreenGridOverlay screenGridOverlay;

class CutscenePlayer {
 public:
  static void createQuad() {}
  static void init(int, int) {}
  static void releaseFrames() { ++frameReleases; }
  // Rebuilds the subtitles for the current language.
  static void loadSubtitles() { ++subtitleLoads; }
  static inline int frameReleases = 0;
  static inline int subtitleLoads = 0;
  static inline bool playing = false;
  static inline int purpose = 0;  // 0-7: what follows the cutscene
  static inline bool intro = false;
};

struct SceneAction {
  std::string actor;
  int kind = 0;
  double dueTime = 0;  // game clock
  std::string argument;
  int x = 0, y = 0;
};

struct SceneScript {
  // Loads and starts "data/scripts/<name>.ssc".
  static void load(const std::string& name) { loaded = name; }
  static inline std::string loaded;
  static inline bool playing = false;
  static inline bool loadPending = false;  // a scene asked for a level load
  static inline bool inSceneRoom = false;  // the scene happens in the room at (-50, -10)
  static inline bool loading = false;      // read by the loading-screen pump
  // The pending actions, in script order.
  static inline std::vector<SceneAction> actions;
  // Moves every pending action except those of kind 1 later by the seconds.
  static void postponeActions(double seconds) {
    for (SceneAction& a : actions)
      if (a.kind != 1) a.dueTime += seconds * 1000;
  }
  // Takes the actions that are due (only kind 1 while someone talks).
  static void takeDueActions(std::vector<SceneAction>& out, bool talking, double now) {
    for (auto it = actions.begin(); it != actions.end();) {
      if (!(now >= it->dueTime) || (talking && it->kind != 1)) {
        ++it;
        continue;
      }
      out.push_back(*it);
      it = actions.erase(it);
    }
  }
};

// The scene fade the frame render pass draws.
struct SceneFade {
  static inline double duration = 0, start = 0;
  static inline bool fadingOut = false, fadingIn = false, returning = false;
};

class sUnit;
// The unit flashes until the game-clock time.
void setFlashUntil(sUnit& unit, double time);

// HUD and cutscene pieces as start-up sets them up.
#pragma once
#include <memory>

class Texture;

struct BonusTimerDisplay {
  double timer = 0;
  float timerCopy = 0;
  int kind = 0;
  float display = 0;
  const char16_t* captions[3] = {};
  bool developer = false;
};
struct BossBanner {
  double start = 0, duration = 0;
};
struct ChallengeHud {
  double cashChange = 0;
};
struct WelcomePanelState {
  int fields[8] = {};
};
struct ScreenGridOverlay {
  int fields[4] = {};
};
inline BonusTimerDisplay bonusTimerDisplay;
inline BossBanner bossBanner;
inline ChallengeHud challengeHud;
inline WelcomePanelState welcomePanelState;
inline ScreenGridOverlay screenGridOverlay;

class CutscenePlayer {
 public:
  static void createQuad() {}
  static void init(int, int) {}
  static void releaseFrames() {}
  static inline bool playing = false;
  static inline int purpose = 0;  // 0-7: what follows the cutscene
  static inline bool intro = false;
};

struct BossIntroOverlay {
  static inline bool showing = false;
};

struct SceneScript {
  static inline bool playing = false;
};

struct SignalDisplay {
  static inline double duration = 3000.0;
};

class ScreenFade {
 public:
  // Loads "img/black.dds".
  static void init(int width, int height);
  // Moves the fade toward the level (at once when immediate) and draws the
  // black quad over the screen.
  static void draw(float target, bool immediate) {
    if (immediate) level = target;
    ++draws;
  }
  static inline float level = 0;
  static inline int draws = 0;
  static inline std::shared_ptr<Texture> black;
};

class DialogueBox {
 public:
  static void init() {}
  // True while characters are still being revealed.
  static bool advanceText() { return revealing; }
  // True when the line has ended.
  static bool step() { return ended; }
  static inline bool showing = false;
  static inline bool revealing = false;
  static inline bool ended = false;
  static inline bool hasSpeaker = false;
  static inline int speakerVoice = 0;
};

// HUD and cutscene pieces as start-up sets them up.
#pragma once
#include <memory>
#include <string>
#include <vector>

class Texture;

struct BonusTimerDisplay {
  double timer = 0;
  float timerCopy = 0;
  int kind = 0;
  float display = 0;
  const char16_t* captions[3] = {};
  bool developer = false;
  static void layout(int width, int height) { layoutWidth = width, layoutHeight = height; }
  static inline int layoutWidth = 0, layoutHeight = 0;
};
struct BossBanner {
  // Updates the banner for the level that starts.
  static void show(int state, int flag);
  static inline int shows = 0;
  static void layout(int, int) {}
  double start = 0, duration = 0;
  void draw() { ++draws; }
  int draws = 0;
};
struct ChallengeHud {
  static void layout(int, int) {}
  static void relayout(int, int) {}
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
  static void releaseFrames() { ++frameReleases; }
  // Rebuilds the subtitles for the current language.
  static void loadSubtitles() { ++subtitleLoads; }
  static inline int frameReleases = 0;
  static inline int subtitleLoads = 0;
  static inline bool playing = false;
  static inline int purpose = 0;  // 0-7: what follows the cutscene
  static inline bool intro = false;
};

struct BossIntroOverlay {
  static void layout() {}
  static inline bool showing = false;
  static inline bool skipped = false;  // a confirm press skipped the intro
  // The boss drawable the overlay shows; none outside an intro.
  static inline std::shared_ptr<void> bossDrawable;
};

struct SceneScript {
  // Loads and starts "data/scripts/<name>.ssc".
  static void load(const std::string& name) { loaded = name; }
  static inline std::string loaded;
  static inline bool playing = false;
  static inline bool loadPending = false;  // a scene asked for a level load
};

// The in-run notice state: a flag that a return to the hub raises and the
// notice times and flags that it clears.
struct NoticeState {
  bool hubReturned = false;
  double shownAt = 0, hideAt = 0;
  bool showing = false;
};
inline NoticeState noticeState;

// The screen-sized HUD pieces, laid out again for a new screen size.
struct NoticeDisplay {
  static void layout(int, int) {}
};
struct PickupNotice {
  static void layout(int, int) {}
  static void layoutSecond(int, int) {}
};
struct WelcomePanel {
  static void layout(int, int) {}
};
struct CashDisplay {
  static void layout(int, int) {}
};

struct SignalDisplay {
  static void init() {}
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
  static void relayout(int, int) {}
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

// The level's bonus challenge: its kind (0 none, 1-7), variant and parameter,
// drawn from a deck of pre-rolled random values.
class LevelChallenge {
 public:
  // Empties the deck and refills it with 50 values of the C generator.
  static void rollDeck();
  // Stores the challenge; kind 0 draws one.
  static void choose(int kind, int subKind, int param);
  static inline int kind = 0, subKind = 0, param = 0;
  static inline std::vector<int> deck;
  static inline double breachTime = 0;
  static inline bool breachPending = false, breachLocal = false;
};

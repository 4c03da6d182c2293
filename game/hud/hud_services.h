// HUD and cutscene pieces as start-up sets them up.
#pragma once
#include <memory>
#include <string>
#include <vector>

class Texture;

// The players' HUD, reset and laid out again for the screen and the players.
void resetPlayerHud();

struct BonusTimerDisplay {
  double timer = 0;
  float timerCopy = 0;
  int kind = 0;
  float display = 0;
  const char16_t* captions[3] = {};
  bool developer = false;
  static void layout(int width, int height) { layoutWidth = width, layoutHeight = height; }
  static inline int layoutWidth = 0, layoutHeight = 0;
  // True once when the level timer ran out.
  static bool checkExpired() {
    const bool was = expired;
    expired = false;
    return was;
  }
  static inline bool expired = false;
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
  static inline bool started = false;
  static inline double startTime = 0;
  static inline float startTimeCopy = 0;
  static inline bool skipped = false;  // a confirm press skipped the intro
  // The boss drawable the overlay shows; none outside an intro.
  static inline std::shared_ptr<void> bossDrawable;
  // Prepares the overlay for the boss of that unit kind: the previous boss's
  // drawable goes.
  static void start(int type) {
    bossDrawable.reset();
    bossType = type;
    ++starts;
  }
  static inline int bossType = 0;
  static inline int starts = 0;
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

// The boss health bars.
struct BossHealthBar {
  static void pulse(double now) {
    pulseTime = now;
    pulsed = true;
  }
  static void setBosses(int count, const std::vector<float>& maxima) {
    if (built) return;
    built = true;
    bossCount = count;
    maxHp = maxima;
  }
  static inline double pulseTime = 0;
  static inline bool pulsed = false, built = false;
  static inline int bossCount = 0;
  static inline std::vector<float> maxHp;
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
  // Records the announcement time and clears the prompt-reset flag.
  static void announce(double now) {
    announceTime = now;
    promptResetDone = false;
  }
  static inline double announceTime = 0;
  static inline bool promptResetDone = true;
  static inline bool active = false, resolved = false;
  static inline double resultTime = 0;
  static inline bool resultFlags[2] = {};
};

// The world-position floating texts kept by the world lists: texts with
// an end time.
class sUnit;
// The unit flashes until the game-clock time.
void setFlashUntil(sUnit& unit, double time);

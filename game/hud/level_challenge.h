// The level's bonus challenge with the notice box that announces it and
// shows its progress and outcome, and the co-op wait notice that shares the
// box's look.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/render/mesh.h"
#include "game/render/text_font.h"

class Texture;

class LevelChallenge {
 public:
  // Empties the deck and refills it with 50 values of the C generator.
  void rollDeck();
  // Stores the challenge; kind 0 draws one from the deck.
  void choose(int kind, int subKind, int param);
  void announce();
  // 0 nothing changed, 1 a jump was used (kind 6), 2 the challenge was lost now.
  std::int32_t applyBreach(double time);
  // True when the challenge was kept.
  bool showResult();
  // Quitting to the menu: the challenge ends unseen.
  void quit();

  int kind = 0, subKind = 0, param = 0;
  std::vector<int> deck;
  double breachTime = 0;
  bool breachPending = false, breachLocal = false;
  bool objectsNotified = false;
  double startTime = 0;
  bool failed = false;
  std::int32_t jumpsLeft = 0, shownJumps = 0;
  bool failTextShown = false;
  bool active = false, ended = false;
  // The players paid for this challenge's loss (a new choice or announcement clears it).
  bool penaltyApplied = false;
  double resultTime = 0;
  double step = 1000;
};
inline LevelChallenge levelChallenge;

// The box geometry both notices use.
struct NoticeBox {
  void layout(int width, int height);
  void release();
  std::unique_ptr<Mesh> mesh;
  std::shared_ptr<Texture> texture;
  bool textureRequested = false;
  TextBox rect1, rect2;
  int screenWidth = 0, screenHeight = 0;
};

class ChallengeNotice {
 public:
  void layout(int width, int height);
  // Draws the notice; true only in the frame in which a kind-1 clock ran out.
  bool drawIfVisible();
  // The box alpha at a time.
  float boxAlpha(double now);
  std::u16string line1, line2;
  NoticeBox box;
};
inline ChallengeNotice challengeNotice;

// In the hub while a co-op lobby is open: waiting for a partner, then a
// partner joining.
struct CoopWaitNotice {
  void show(double time);
  void layout(int width, int height);
  bool drawIfVisible();
  float boxAlpha(double now) const;
  // Hides the notice (level clear, game-start commands).
  void hide() {
    active = false;
    ended = false;
    showTime = endTime = 0;
  }

  int kind = 0;  // 1 host waiting, 2 client waiting, 3 host / 4 client with a partner joining
  bool active = false, ended = false;
  double showTime = 0, endTime = 0;
  double step = 1000;
  std::u16string line1, line2;
  int wrapWidth = 0;
  NoticeBox box;
};
inline CoopWaitNotice coopWaitNotice;
// Raised by a return to the hub (with the notice hidden); the co-op pump reads it.
inline bool hubReturnedFlag = false;

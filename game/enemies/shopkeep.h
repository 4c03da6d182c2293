// The shopkeeper: an untouchable talking character at a shop spot. It greets
// the first player with a line typed into a speech bubble one character at a
// time, and in the hub hops to another shop spot when the player walks up to
// it. Its type picks the skeleton, the size, the bubble and the lines.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Mesh;
class ObjectPrompt;
class Texture;

// The shopkeeper types, kept in the unit's kind word (compared by range). The
// first three are also the types of the shop spots: a keeper that hops onto a
// spot takes the spot's type.
inline constexpr std::int16_t kShopkeepKeeper = 0;   // the hub's and a shop's keeper; its own spot
inline constexpr std::int16_t kShopkeepSpotOne = 1;  // a spot placed alone (enemy id 209)
inline constexpr std::int16_t kShopkeepSpotTwo = 2;  // a spot of enemy id 208 outside room kind 14
inline constexpr std::int16_t kShopkeepRed = 3;      // the red one of room kind 14
inline constexpr std::int16_t kShopkeepUnseen = 4;   // room kind 16: only its bubble shows
inline constexpr std::int16_t kShopkeepSmall = 5;    // enemy id 211: drawn smaller, its bubble mirrored
inline constexpr std::int16_t kShopkeepShifted = 7;  // enemy id 210: drawn under a colour shift
inline constexpr std::int16_t kShopkeepAl = 8;       // enemy id 213

// The run's shop spots (the placement's and each type-0 shopkeeper's own).
struct ShopSpot {
  float x = 0, y = 0;
  std::int16_t type = kShopkeepKeeper;
};
inline std::vector<ShopSpot> shopSpots;
void addShopSpot(float x, float y, std::int16_t type);
// The spot of an index below the count (callers keep to it).
const ShopSpot& shopSpotAt(std::size_t index);

class Shopkeep : public EnemyUnit {
 public:
  // The greeting buffer's size in characters, its terminator included.
  static constexpr std::size_t kLineCapacity = 300;
  static constexpr double kTypeInterval = 33;

  // The type (one of the kShopkeep constants) goes into the unit's kind word.
  Shopkeep(float x, float y, float w, float h, float placementValue, std::int16_t type);
  ~Shopkeep() override;
  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  // Picks the line for its type and builds the bubble and the prompt.
  void greet();
  // One frame of talking (or hopping) against the first player's distances:
  // 0 nothing to sound, 1 a character typed, 2 one typed with the blip.
  int react(float dx, float dy);
  // Starts a hop to spot c when the player is near it: 0 none, 1 to the
  // left, 2 to the right.
  int offer(float dx, float dy, std::int32_t c);
  // The bubble and the typed part of the line (the room draw pass calls it).
  void drawBubble(double clock);
  void markLevelDone() { levelDone = true; }

  std::int16_t type() const { return kindWord; }

  std::int32_t ownSpot = 0;
  bool hopping = false;
  std::int32_t targetSpot = -1;
  std::int32_t talkCount = 0;
  double lastTalk = 0;
  b2Vec2 bubbleAnchor{0, 0};
  float bubbleAlpha = 0;
  double lastBubbleDraw = 0;
  std::u16string line;  // what it says, at most kLineCapacity - 1 characters
  std::unique_ptr<Mesh> bubble;
  std::unique_ptr<ObjectPrompt> worldPrompt;
  bool levelDone = false;

  // The bubbles of all shopkeepers, loaded by the first one made.
  static inline std::shared_ptr<Texture> chatbox, chatbox2;

 private:
  bool usesTrackZeroTalk() const { return kindWord == kShopkeepRed || kindWord == kShopkeepSmall; }
  void playOn(int animation, unsigned track);
};

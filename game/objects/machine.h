// The machines a player stands at and uses: one class for every machine
// kind (1-63), whose kind picks its drawable, label, body and use.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/machine_kinds.h"
#include "game/level/spawn_entries.h"
#include "game/run/machine_run_values.h"
#include "game/world/world_object.h"

class sPlayer;
class Room;
class Mesh;
class ObjectPrompt;

// A machine's label: its text, style and box offset (drawn by the HUD).
struct MachineLabel {
  std::u16string text;
  int style = 2;
  float boxOffset = 1.5f;
  // The text up to its terminating zero.
  void setText(const std::u16string& t) { text = t.substr(0, t.find(u'\0')); }
};

class Machine : public sObj {
 public:
  // A stand-in without world, body or id (tests and the least callers).
  Machine(int typeId, int machineKind);
  // A machine of a kind (2 becomes 1) in the world over an outline: a sensor
  // body (category 0x2000) from the outline's first eight points when they
  // make a polygon; `flagWord` becomes the object's flag word, `pairSide`
  // the side of a teleporter pair.
  Machine(b2World* world, std::int32_t flagWord, int machineKind, bool fromPeer, std::vector<b2Vec2> outline,
          std::int32_t pairSide = 0);
  // From a spawn entry: the body only for a chunk object's entry; the
  // entry's group is the pair side.
  Machine(b2World* world, std::int32_t flagWord, int machineKind, bool fromPeer, const SpawnEntry& entry);
  ~Machine() override;

  void draw(double clock, int flag) override;
  void setup() override;
  // The "om " line: the outline's box, kind, id, prompt, pair side and the
  // pair points.
  std::string spawnCommand() override;
  // The body's position plus the anchor (the middle of the outline's second
  // and third points).
  b2Vec2 getPosition() const override { return sObj::getPosition() + anchor; }
  // Moves the body (a bodiless machine its stored position) so that the
  // position above reads the point; the body keeps its angle.
  void setPosition(b2Vec2 p) override;

  // A player (or none, for a paid use) uses the machine.
  virtual void use(sPlayer* player);
  // A machine broken open by the host's line is spent like a disabled one.
  virtual bool isUsable() const { return !used && !disabled && !broken; }
  // Once a frame: remembers whether a player stood here and forgets who.
  virtual void drawOffer();
  // Where the items it gives are dropped: the outline's second point + (1, 3).
  virtual b2Vec2 promptPoint() const;
  virtual bool isAnimDone();

  // True for the character piles (kinds 16 to 19) in the low byte of the kind word.
  std::int32_t isKind16to19() const {
    return static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(machineKind) & ~0xFFu) |
        (machineKind >= kMachineAcePile && machineKind <= kMachineDracoPile ? 1u : 0u));
  }
  bool isStoryCharacter() const {
    return machineKind == kMachineDally || machineKind == kMachineAlexia || machineKind == kMachineEleanor ||
           machineKind == kMachineZen;
  }
  // The pair side when it lies in 1 .. 10 (game mode 5) or 1 .. 3, else 1.
  int pairLimit() const;

  // The next of the 200 numbers rolled at construction, the generator's after them.
  int nextRandom();
  // The vending and slot payouts of the kind, appended to the list.
  void rollSlotPayout(std::vector<int>& list);
  void rollNutPayout(std::vector<int>* list);
  // Kinds 1, 3 and 7, neither used nor disabled: disabled; true then.
  bool disable();
  // Where a player leaves through a paired teleporter.
  b2Vec2 warpPoint() const { return hasSecondPartner ? secondPartnerPoint : partnerPoint; }
  void setNetState(int state);

  void openPrompt();
  void closePrompt();
  // The chest kinds (1, 2, 3 and 7) break open once, while not used, and
  // play their broken animation; true when it broke.
  bool breakOpen();
  void setLabelFromPrompt();
  // Rebuilds the challenge kinds' labels; `fill` becomes the label state.
  void refreshLabel(int fill);
  void setChallengeLabel();
  // The stage selector's icons and label for a stage type and mode.
  void setStageIcons(std::int32_t stageType, std::int32_t mode);

  // Which of the offered stages a stage selector leads to: its chunk entry's
  // number held to 1 .. 3 (1 .. 10 in the campaign). Unlike the pair limit a
  // number past the end leads to the last stage, not back to the first.
  int stageCount() const;
  // The label becomes the name of the stage the selector offers (its choice
  // record's); a choice without a stage, drawn when the next level loads,
  // keeps the label it has.
  void setLabelFromStageText();

  int typeId;
  int machineKind;
  std::int32_t machineId = 0;
  bool used = false, disabled = false, remote = false, broken = false;
  // The label states of the run machines; any but kLabelOpen draws the
  // machine grey.
  static constexpr int kLabelOpen = 0;
  static constexpr int kLabelPlayed = 1;        // the challenge was played already
  static constexpr int kLabelNoConnection = 2;  // no connection to the store service
  int labelState = kLabelOpen;
  int netState = 0;
  std::int32_t seed = 0;
  std::int32_t pairSide = 0;
  // Paired teleporters (kinds 35-38): its own point and its partners'.
  b2Vec2 ownPoint{0, 0}, partnerPoint{0, 0}, secondPartnerPoint{0, 0};
  bool hasSecondPartner = false;
  b2Vec2 anchor{0, 0};
  bool promptOpen = false;
  // A player stood here the previous frame.
  bool inRange = false;
  int attempts = 0;
  sPlayer* user = nullptr;  // the player that used it last (not owned)
  // The player standing at it this frame (-1 none) and that player's
  // character; the level rules set them.
  int playerAt = -1, playerAtCharacter = 0;
  std::unique_ptr<spineDraw::GameDrawable> promptDrawable, iconDrawable;
  std::string iconNames[2];
  bool activated = false;  // kind 31
  double eventTime = 0;    // kind 31: the first use; kind 21: the end of petting
  int stageType = 1;
  std::vector<int> randoms;
  bool hasLabel = false;
  MachineLabel label;
  // The label as the HUD draws it, a world prompt made through
  // makeObjectPrompt when first shown and again after its text changed.
  std::unique_ptr<ObjectPrompt> labelPrompt;
  std::u16string labelPromptText;
  // Draws the label for the standing player at the point: `scale` times the
  // fade `alpha`, with the button glyph `button` (6: use).
  void drawLabel(float x, float y, int mode, float alpha = 1, float scale = 0.9f, int button = 6);
  // Drawn mirrored (story characters face where they walk); a frozen pet
  // keeps its animation.
  bool flipped = false, frozen = false;
  // The colour-shift matrix the machine draws under, -1 for the current one.
  int colorMatrix() const;
  // Where the drawable stands above the anchor.
  b2Vec2 drawOffset() const;
  // The two vote quads above the machine (left, bottom, right, top); the
  // left one is the machine's own quad (the object's mesh), the right one
  // its second mesh.
  float quads[2][4] = {};
  std::unique_ptr<Mesh> secondMesh;
  // The standing surface of the pods (kinds 41-44).
  struct PlatformFixture {
    std::int32_t tagKind = -1;
    float friction = 0.2f, restitution = 0, density = 0;
    bool sensor = false;
    std::uint32_t category = 1, mask = 0xFFFFFFFF;
    std::int16_t group = 0;
  } platformFixture;

  // The outline of its spawn entry (its first points give the anchor).
  std::vector<b2Vec2> outlinePoints;
  std::int32_t payoutCounter = 0, pendingEvent = 0;

  // Locally made machines count from 1.
  static inline std::int32_t machineCounter = 0;
  static constexpr std::int32_t kPeerMachineId = 9999999;

 private:
  void build(bool polygon);
  void buildLook();
  void pairTeleporters();
};

// The paired teleporters of the level in the order they were made; the
// level loader empties it.
inline std::vector<Machine*> pairedMachines;

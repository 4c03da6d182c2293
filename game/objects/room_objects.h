// The level objects that room population builds from the chunks' object
// entries, as far as population needs them: each keeps its entry, its flag
// word and its place. Their bodies, drawables and timed steps belong to the
// objects' own code, which grows from here.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/level/spawn_entries.h"
#include "game/objects/object_prompt.h"
#include "game/objects/object_services.h"
#include "game/world/world_object.h"

class Room;
class Texture;
struct FloatingText;

// The outline's points as the physics world takes them.
std::vector<b2Vec2> outlineVectors(const SpawnEntry& entry);
// The middle of the outline's bounds ((0, 0) for an empty outline).
b2Vec2 outlineCentre(const SpawnEntry& entry);

// An object of a room built from its entry, standing at the outline's centre.
class LevelPiece : public sObj {
 public:
  // `typeId` is the class's object type (the room's object pass and the
  // co-op lines switch on it).
  LevelPiece(std::uint32_t flagWord, const SpawnEntry& entry, int typeId = 0);
  void draw(double, int) override {}  // draws nothing of its own
  void setup() override {}            // nothing to set up after construction
  SpawnEntry entry;
  std::uint32_t flagWord = 0;
};

// A level piece of a fixed object type.
template <int Type>
class TypedPiece : public LevelPiece {
 public:
  TypedPiece(std::uint32_t flagWord, const SpawnEntry& entry) : LevelPiece(flagWord, entry, Type) {}
};

// A machine that population builds from an entry: the machine's sensor body
// over the outline when the entry is an object entry.
std::unique_ptr<Machine> makeMachine(std::uint32_t flagWord, int machineKind, bool remote,
                                     const SpawnEntry& entry);

// A pad that sends a player to its paired pad (object type 175).
class Teleporter : public LevelPiece {
 public:
  Teleporter(std::uint32_t flagWord, std::int32_t pairId, int fxId, int flip, const SpawnEntry& entry);
  ~Teleporter() override;
  void draw(double clock, int flag) override;
  void setup() override;
  // 0 ignored, 1 disabled, 2 enabled.
  int onSwitch(int channel) override;
  // A player in the sensor this frame.
  void touch(std::int32_t playerId);
  bool isCoolingDown(std::int32_t playerId) const;
  // Once a frame: touches become cooldowns (1000 ms, then 250 ms past the
  // last touch); cooldowns that have passed end.
  void step();
  struct Stamp {
    std::int32_t playerId = 0;
    double time = 0;
  };
  std::vector<Stamp> cooldowns, touches;
  bool open = false, hidden = false;
  std::int32_t pairId = 0;
  Teleporter* partner = nullptr;  // not owned; cleared when the partner goes
  b2Vec2 arrival{0, 0};
  int fxId = 22, flip = 0;
  bool flippedY = false;
  // The player standing at it this frame (-1 none); the level rules set it.
  int playerAt = -1;
};
// The pads still waiting for a partner.
inline std::vector<Teleporter*> waitingTeleporters;

// A gate of a fight room: open (a sensor) until the room's fight closes it
// (solid); combat gates start open.
class CombatGate : public TypedPiece<178> {
 public:
  CombatGate(std::uint32_t flagWord, const SpawnEntry& entry);
  void draw(double clock, int flag) override;
  void setup() override;
  // Solid from the clock on, with sound 254; false when closed already.
  bool close(double clock);
  // Passable from the clock on, with sound 253.
  void open(double clock);
  bool closed = false;
  // Its entry's outline, which the draw reads.
  std::vector<b2Vec2> outline;
};

// Closes or opens every combat gate of the room's first list at the game clock.
void setRoomCombatGates(Room& room, bool close);

// The end of a chase section: players run in, and it fires once (on stage
// 1 only after the chaser has touched it too).
class ChaseGateTrigger : public Machine {
 public:
  ChaseGateTrigger(std::uint32_t flagWord, int machineKind, bool remote, const SpawnEntry& entry);
  void draw(double clock, int flag) override;
  void use(sPlayer*) override {}  // using it does nothing
  void drawOffer() override {}    // it offers nothing
  // The firing test: true once.
  bool isAnimDone() override;
  double fireTime = 0;
  int enteringPlayer = -1;
  bool chaserTouched = false, chaserPlaced = false;
  b2Vec2 catchUpPoint{0, 0};
};
// Sells tokens at a price that grows with every token bought.
class TokenMachine : public Machine {
 public:
  TokenMachine(std::uint32_t flagWord, int machineKind, bool remote, const SpawnEntry& entry);
  void use(sPlayer* player) override;
  // The sum over i = 0 .. tokensBought of (i / 3 + 2).
  int price() const;
  int tokensBought = 0;

 private:
  void priceLabel();
};
// The shop teleporter (machine kind 35): arrival and leave animations and
// the icons of the level's shops.
class ShopTeleporter : public Machine {
 public:
  ShopTeleporter(std::uint32_t flagWord, int machineKind, bool remote, const SpawnEntry& entry);
  ~ShopTeleporter() override;
  void draw(double clock, int flag) override;
  std::unique_ptr<spineDraw::GameDrawable> shopIcon, randomShopIcon;
  bool hasShop = false, hasRandomShop = false;
};
// A teleporter that fires once when touched and then shows itself broken.
class FakeTeleporter : public Machine {
 public:
  FakeTeleporter(std::uint32_t flagWord, int machineKind, bool remote, const SpawnEntry& entry);
  ~FakeTeleporter() override;
  void draw(double clock, int flag) override;
  void use(sPlayer*) override {}  // using it does nothing
  void drawOffer() override {}    // it offers nothing
  // True once: it fires.
  bool isAnimDone() override;
  double fireTime = 0;
  std::unique_ptr<spineDraw::GameDrawable> brokenSkeleton, skullSkeleton;
};
// The upgrade station (kinds 10 and 11): a pod that opens for a player and
// a hologram that flashes when an upgrade is bought.
class MemoryIndex : public Machine {
 public:
  MemoryIndex(std::uint32_t flagWord, int machineKind, const SpawnEntry& entry);
  ~MemoryIndex() override;
  void draw(double clock, int flag) override;
  void use(sPlayer*) override {}  // using it does nothing
  std::string upgradePod, idlePod, upgradeHologram, idleHologram;
  std::unique_ptr<spineDraw::GameDrawable> hologram;
  bool isMemory = false;
};
// The crystal cluster (machine kind 33): pieces that light up while a
// player stands among them.
class ECCrystal : public Machine {
 public:
  ECCrystal(std::uint32_t flagWord, const SpawnEntry& entry);
  ~ECCrystal() override;
  void draw(double clock, int flag) override;
  void use(sPlayer*) override {}  // using it does nothing
  void addPiece(float x, int type);
  void playAll(const std::string& prefix);
  int pieceCount = 0;
  std::vector<std::unique_ptr<spineDraw::GameDrawable>> pieces;
  std::vector<std::string> suffixes;
  std::vector<b2Vec2> offsets;
};
// A character pod (machine kinds 41 to 45, and 32 the save-and-quit pod):
// it shows its character waiting and reacts to a player walking up.
class Charsel : public Machine {
 public:
  Charsel(std::uint32_t flagWord, int machineKind, const SpawnEntry& entry);
  ~Charsel() override;
  // Filed in two room lists, it acts and draws on every second call.
  void draw(double clock, int flag) override;
  // Sound 346 at the pod, replacing its attached sound.
  void use(sPlayer* player) override;
  // Stores the value and the time when the value changes.
  void setActive(bool on, double time);
  bool toggle = false;
  std::unique_ptr<spineDraw::GameDrawable> overlay;  // the stasis pod's
  std::string offName, activateName, loopName, deactivateName;
  bool available = false;
  double availableChanged = 0;
};

// A tutorial prompt (object type 203): the button of an action above its
// point, a pulsing "+" marker, or the tutorial pop-up picture.
class TutorialPrompt : public sObj {
 public:
  TutorialPrompt(float x, float y, std::int32_t type);
  ~TutorialPrompt() override;
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  // The pulse of the button's tint at the clock: 0 to 0.1.
  static float pulse(double clock);
  std::int32_t action = 5;
  bool plusMode = false, popupMode = false;
  std::unique_ptr<FloatingText> plusText;
  float square[4] = {};  // x from, x to, y from, y to
};
// The picture of the button bound to an action on the current input device
// (the menus' key-binding table sets it); without it a prompt binds nothing.
inline std::shared_ptr<Texture> (*buttonIconTable)(std::int32_t action) = nullptr;

// A bodiless decoration that shows one looping sprite animation of one FX
// drawable at a fixed place (object type 16).
class IdleDoodad : public sObj {
 public:
  // Flip code 1 or 3 flips in x, 2 or 3 in y.
  IdleDoodad(std::uint32_t flagWord, int fxId, int flip, const SpawnEntry& entry);
  ~IdleDoodad() override;
  void draw(double clock, int flag) override;
  void setup() override;
  // Moves the draw position by (+dx, -dy); the object's position stays.
  void offset(float dx, float dy);
  // The drawable is drawn even off screen; its sprites go to the second batch.
  void setFlagA();
  void setFlagB();
  // The animation it plays, by name or by index (an object without a
  // drawable that plays by name dies).
  void play(const std::string& name) {
    if (drawable) playAnimationByName(name);
  }
  void play(int index) {
    animationIndex = index;
    if (drawable) playAnimation(index);
  }
  // Where the sprite is drawn (before the sheet's own extra offset).
  b2Vec2 drawPosition() const;

  bool flicker = false;
  double lastFlick = 0, flickInterval = 0;
  std::int32_t flickAnimation = 8;
  // The sprite batch group while it draws.
  std::int32_t drawModeValue = 1;
  SpawnEntry spawn;
  int fxId = 0;
  bool flipX = false, flipY = false;
  // A boss-room glass window's draw order counts its break steps (0: no window).
  int drawOrder = 0;
  float lastOpacity = 1;  // what the last draw used
};

// A strike block (variant 0, timed) or orb block (1): a strike of its
// group makes it solid; a timed block warns and vanishes after its period,
// an orb block fades when another colour is struck.
class StrikeBlock : public LevelPiece {
 public:
  StrikeBlock(int variant, const SpawnEntry& entry);
  ~StrikeBlock() override;
  void draw(double clock, int flag) override;
  int onSwitch(int channel) override;
  // An activator's strike of a group (an orb colour with `orb`).
  void onStrike(std::int32_t index, bool orb);
  // 0 nothing, 1 it has just become solid, 2 it has just stopped colliding.
  int tick();
  // The state word on the three pieces, named as the variant names them.
  void playPieces(const std::string& word);
  int variant = 0;
  double period = 0;
  std::int32_t group = 0;
  std::int32_t widthTiles = 0, heightTiles = 0;
  bool appearRequested = false, solid = false;
  // Set by the room when it has become solid: the push-out waits a pass.
  bool pushOutPending = false;
  bool initialOffPending = true, vertical = false;
  bool fading = false, vanishing = false;
  double fadeStart = 0;
  double solidSince = 0;  // the start of the current solid phase
  // The end pieces (left or top, right or bottom); the middle is the drawable.
  std::unique_ptr<spineDraw::GameDrawable> capA, capB;
  // What the middle piece was last asked to play (its drawable may be missing).
  std::string middleName;
  // A block that may appear only so many times.
  bool cycleLimited = false;
  std::int32_t cycleCount = 0, cycleLimit = 0;

 private:
  std::string middleShows() const;
};
// The switch a player hits to strike its room's blocks and launchers:
// variant 0 strike platform, 1 orb, 2 wind launcher (its activator state is its variant).
class StrikeActivator : public LevelPiece {
 public:
  StrikeActivator(int variant, const SpawnEntry& entry);
  void draw(double clock, int flag) override;
  void setup() override { onSwitch(0); }
  int onSwitch(int channel) override;
  // Past its 500 ms cool-down: sound 226, its hit animation and the orb's
  // next colour, true. Inside it: true (a silent signal) except for an orb.
  bool hit();
  // Plays its prefix + the name; nothing without a drawable.
  void playPrefixed(const std::string& name);
  int variant = 0;
  // Every animation name it plays starts with this.
  std::string animPrefix;
  std::int32_t group = 0, index = 0;
  double lastHitTime = 0;
  b2Vec2 drawPos{0, 0};
};
// A turnable mirror: a diagonal slab that bounces shots, flipped between
// "/" (orientation 0) and its mirror image (2) by a player's use or a
// turning shot.
class Reflector : public LevelPiece {
 public:
  explicit Reflector(const SpawnEntry& entry);
  ~Reflector() override;
  void draw(double clock, int flag) override;
  // Ignored within 500 ms of the last accepted request.
  void requestTurn();
  // The pending turn: the other orientation, its fixtures and sound 474.
  void turn();
  // Whether a shot moving so strikes the face the normal points out of
  // (plays the face's flash).
  bool hitSide(float vx, float vy);
  std::int32_t orientations[2] = {2, 0};
  std::int32_t orientation = 2;
  b2Vec2 normal{0, 0};
  b2Vec2 centre{0, 0};
  double lastTurnRequest = 0;
  bool turnPending = false;
  std::int32_t reflectorId = 0;
  std::unique_ptr<spineDraw::GameDrawable> flash;
  // Shown over the mirror in frames in which a player touches it.
  std::unique_ptr<ObjectPrompt> prompt;
  static inline std::int32_t reflectorCounter = 0;

 private:
  void buildFixtures();
};
// A cloud zone whose touch gives an airborne player one more air jump (the
// player's own rule grants it).
class CloudAura : public LevelPiece {
 public:
  CloudAura(std::uint32_t flagWord, const SpawnEntry& entry);
  void draw(double clock, int flag) override;
  void setup() override;
  std::int32_t auraId = 0;
  bool wasTouched = false;
  static inline std::int32_t auraCounter = 0;
};
// One post of a bolt pair: the two posts run one timed cycle, and the
// second post built (the owner) raises a hazard beam between them while
// the cycle is live.
class BoltPair : public TypedPiece<193> {
 public:
  // Builds one post and pairs it with the waiting post of the same pair id.
  BoltPair(std::uint32_t flagWord, const SpawnEntry& entry);
  ~BoltPair() override;
  void draw(double clock, int flag) override;
  // Builds the drawables again (releasing the old ones).
  void setup() override;
  int onSwitch(int) override { return 0; }  // switches do not reach it
  // Once a world update: 0 nothing, 1 the beam was raised, 2 the cycle turned off.
  int tick();
  // Off for good, with the partner; false when off already.
  bool turnOff();
  // The beam fixture of the current cycle (owner only).
  void raiseBeam();
  void removeKind15Fixtures();

  double period = 0;
  double phase = 0;  // the offset in quarter periods
  bool alwaysOn = false;
  bool isOwner = false;
  std::unique_ptr<spineDraw::GameDrawable> tileDrawable, endDrawable;
  b2Vec2 endOffset{0, 0};
  bool beamLive = false, beamRaised = false, permanentlyOff = false;
  std::int32_t segmentCount = 4;
  b2Vec2 beamDirection{0, 0};
  float endAngle = 0;
  std::int32_t pairId = 0;
  BoltPair* partner = nullptr;  // not owned; cleared when the partner goes
  std::int32_t loopSound = 0;

 private:
  void endCycle();
  void buildDrawables();
};

// Posts waiting for their partner, and the pair id the next posts get.
inline std::vector<BoltPair*> pendingBoltPosts;
inline std::int32_t nextBoltPairId = 0;

// Turns off every bolt post of a room list (a completed challenge).
void turnOffBoltPosts(const std::vector<sObj*>& list);

// Lava and acid (object type 197), which the room always draws: a pool over
// the rectangle whose surface the back pass draws and whose body the front
// pass draws; it hurts through the level rules (its hazard flag).
class Lava : public TypedPiece<197> {
 public:
  Lava(std::uint32_t flagWord, const SpawnEntry& entry);
  ~Lava() override;
  // Surface and body on alternate calls.
  void draw(double clock, int flag) override;
  // Builds the body quad.
  void setup() override;
  // The heat haze over the surface (none in colour mode 2).
  void drawDistortion() override;
  static constexpr std::int32_t margin = 6;
  std::int32_t poolWidth = 0, poolHeight = 0;
  float wavePeriod = 1, waveAmplitude = 0.6f, waveSpeed = 0.25f;
  int colourMode = 0;  // 2: drawn under colour shift 1, without heat haze
  bool surfaceHalf = true, hasMiddle = false;
  std::unique_ptr<spineDraw::GameDrawable> top, middle, bottom;
  std::unique_ptr<Mesh> bodyQuad;
};
class Mesh;
// A 2 x 2 block of ice that a boss conjures: it fades in, stands solid and
// fades out. Its owner keeps it, advances its states and draws it.
class IceBlock : public sObj {
 public:
  // (x, y): the middle of the block's bottom edge.
  IceBlock(b2World* world, float x, float y);
  ~IceBlock() override;
  void draw(double clock, int flag) override;
  void setup() override;
  // The owner's step before each draw: appearing becomes solid and
  // vanishing hidden 1000 ms after the state began.
  void advance(double clock);
  // The owner's vanishing start (still solid for 1000 ms) and instant hide.
  void startVanishing(double time);
  void hide(double time);
  // The draw's opacity at the clock (squared fades over 1000 ms).
  float opacity(double clock) const;
  static constexpr int kIceHidden = 0, kIceAppearing = 1, kIceSolid = 2, kIceVanishing = 3;
  int iceState = 1;       // 0 hidden, 1 appearing, 2 solid, 3 vanishing
  float lastOpacity = 0;  // what the last draw used

 private:
  void setMask(std::uint32_t mask);
};

// An invisible wall that only players run into: 8 units wide on the middle
// of its rectangle's bottom edge, 1000 units high.
class ForceWall : public LevelPiece {
 public:
  // A challenge's wall is built as any other.
  ForceWall(bool challenge, const SpawnEntry& entry);
  ~ForceWall() override;
  void draw(double clock, int flag) override;
  // A hit effect one unit right of the point, unless the player had one
  // less than 1000 ms ago; true when it made one.
  bool addHitEffect(std::int32_t playerId, float x, float y);
  struct Hit {
    std::int32_t playerId = 0;
    float x = 0, y = 0;
    float time = 0;
    std::unique_ptr<spineDraw::GameDrawable> drawable;
  };
  std::vector<Hit> hits;
};
// The zone at the end of a level that ends the run once.
class Endgame : public LevelPiece {
 public:
  explicit Endgame(const SpawnEntry& entry);
  // True the first time only.
  bool trigger() { return !std::exchange(triggered, true); }
  bool triggered = false;
};
// A wall of gas jets that always burns: a hazard sensor over the rectangle
// shrunk by 0.2 on every side, and a row or column of flames.
class Gasflame : public LevelPiece {
 public:
  explicit Gasflame(const SpawnEntry& entry);
  void draw(double clock, int flag) override;
  std::int32_t flameWidth = 0, flameHeight = 0;
  // Once after all rooms are populated; a flame wall needs nothing then.
  static void prepareLevel() {}
};

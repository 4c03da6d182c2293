// The projectile and damage lines: copies of the peer's shots, their ends,
// moves, hits and deaths.
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/core/shot_kinds.h"
#include "game/core/unit_kinds.h"
#include "game/net/net_cmd_support.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"

namespace {

// Runs f on every player with this number, duplicates included, in list order. Without a world f
// never runs, which is why the callbacks below may use netWorld unchecked.
template <class F>
void forPlayersNumbered(int number, F&& f) {
  if (!netWorld) return;
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number) f(*p);
}

// Where a number occurs twice the earlier player in the list wins. Null means no world or no such
// player.
NetPlayer* firstPlayerNumbered(int number) {
  if (!netWorld) return nullptr;
  for (NetPlayer* p : netWorld->players())
    if (p->number() == number) return p;
  return nullptr;
}

// False when there is no world or no local player, so a caller then treats the line as being about
// somebody else.
bool localPlayerIs(int number) {
  NetPlayer* local = netWorld ? netWorld->localPlayer() : nullptr;
  return local && local->number() == number;
}

// The host passes the peers' shots and moves on unchanged.
void relay(const NetCommandLine& line) {
  // Handlers call this last, so a line that fails one of their checks is not passed on.
  if (netSession.isHost()) netSession.queueMessage(std::string(line.line()));
}

bool isOneOf(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The 22 fields of a spawn line, read with the skipping split.
struct SpawnFields {
  // A player number in "ap" lines but a unit id in "ae" lines; target is the reverse, a unit id in
  // "ap" and a player number in "ae".
  int owner = 0;
  float x = 0, y = 0, vx = 0, vy = 0;
  int kind = 0, target = 0;
  double angle = 0;
  int power = 0, serial = 0, creation = 0, unitId = 0, holdBits = 0, holdMs = 0;
  // Extra values that the unit shots read: a[0] picks the variant of the tornado and cloud kinds,
  // b[0] to b[2] shape the waves. Player shots ignore both arrays.
  int a[4] = {}, b[4] = {};

  // The order of these reads is the line format: each call takes the next field, so swapping two
  // of them would shift values into the wrong members.
  explicit SpawnFields(NetCommandLine& line) {
    owner = line.readInt();
    x = static_cast<float>(line.readReal());
    y = static_cast<float>(line.readReal());
    vx = static_cast<float>(line.readReal());
    vy = static_cast<float>(line.readReal());
    kind = line.readInt();
    target = line.readInt();
    angle = line.readReal();
    power = line.readInt();
    serial = line.readInt();
    creation = line.readInt();
    unitId = line.readInt();
    holdBits = line.readInt();
    holdMs = line.readInt();
    for (int& v : a) v = line.readInt();
    for (int& v : b) v = line.readInt();
  }

  // Copies what both kinds of shot share. Owner, target, power, serial, creation and the two
  // arrays mean different things per command, so the caller handles them. The hold bits are
  // independent: 3 sets both flags, 2 sets secondHold alone.
  void fill(NetShotSpawn& s) const {
    s.x = x, s.y = y, s.vx = vx, s.vy = vy;
    s.kind = kind;
    s.angle = angle;
    s.unitId = unitId;
    s.held = (holdBits & 1) != 0;
    s.secondHold = (holdBits & 2) != 0;
    s.holdMs = holdMs;
  }
};

// Makes a local copy of a player's shot. The kind is checked before it is used, then the owner is
// found, our own echo is skipped, the shot is spawned and the host relays the line.
void onPlayerShot(NetCommandLine& line) {
  const SpawnFields f(line);
  if (!netInRange(f.kind, kNetShotKindLimit)) {
    netDropLine("shot kind out of range", line);
    return;
  }
  NetPlayer* owner = nullptr;
  if (netWorld)
    for (NetPlayer* p : netWorld->players())
      if (p->number() == f.owner) owner = p;  // the last of them owns it
  // A found owner also proves that netWorld is set, so the code below uses it without another
  // check.
  if (!owner) return;
  // Our own shot coming back from the host; kind 202 alone is made again.
  if (localPlayerIs(f.owner) && f.kind != kShotGearChain) return;
  // Every player with the number is marked as attacking, whereas the shot itself belongs to one
  // owner. Kind 202 leaves the attack state and the timer alone.
  if (f.kind != kShotGearChain)
    forPlayersNumbered(f.owner, [](NetPlayer& p) {
      p.setAttackEvent();
      p.setTimer(67, gameClocks.gameClock);
    });

  NetShotSpawn s;
  f.fill(s);
  s.playerShot = true;
  s.ownerPlayer = owner;
  s.creationValue = f.creation;
  // Kinds 61 to 63 do no lookup, even if the line names a unit that exists. For other kinds an
  // unknown id gives no target.
  if (!isOneOf(f.kind, {61, 62, 63})) s.targetUnit = netWorld->findUnitById(f.target);
  s.ownerIndex = owner->number();
  // The firing machine applies and reports this shot's hits.
  s.damage = false;
  s.sentAngle = isOneOf(f.kind, {235, 163, 161, 202, 236, 237, 151, 250, 252});
  s.directionModifiers = f.kind == kShotSteeredRocket;
  s.aimAtHive = !s.directionModifiers && isOneOf(f.kind, {151, 170, 174});
  s.powerLevel = f.power != 0;
  s.attackSerial = f.serial;
  s.zapBurst = f.kind == kShotZap;
  netWorld->spawnShot(s);
  relay(line);
}

// Makes a local copy of a unit's shot. It needs a local player who already has a number (-1 means
// not yet) and an active owner, otherwise the line is neither spawned nor relayed. Unlike player
// shots, these copies keep their damage setting.
void onUnitShot(NetCommandLine& line) {
  const SpawnFields f(line);
  if (!netInRange(f.kind, kNetShotKindLimit)) {
    netDropLine("shot kind out of range", line);
    return;
  }
  if (!netWorld) return;
  NetPlayer* local = netWorld->localPlayer();
  if (!local || local->number() == -1) return;
  NetUnit* owner = netWorld->findUnitById(f.owner);
  if (!owner || !owner->isActive()) return;

  NetShotSpawn s;
  f.fill(s);
  s.playerShot = false;
  s.ownerUnit = owner;
  s.creationValue = 0;
  s.specialFlag = (f.kind == kShotTornado || f.kind == kShotCloudPlatform) && f.a[0] == 0;
  s.targetPlayer = firstPlayerNumbered(f.target);
  s.ownerIndex = owner->unitId();
  // The waves bring their own lifetime and shape. With b = {1500, 250, -100} the shot lives 1500
  // ms and gets parameter 2 * 1500 / 1000 = 3.0, X 2.5 and Y -1.0. The casts come before the
  // divisions so fractions survive.
  if (f.kind == kShotWaveVertical || f.kind == kShotWaveHorizontal) {
    s.timed = true;
    s.lifetimeMs = f.b[0];
    s.parameter = 2.0f * static_cast<float>(f.b[0]) / 1000.0f;
    s.parameterX = static_cast<float>(f.b[1]) / 100.0f;
    s.parameterY = static_cast<float>(f.b[2]) / 100.0f;
  }
  s.impacted = f.kind == kShotGlassShard;
  s.syncAttachedBody = f.kind == kShotCloudPlatform;
  // One branch decides how the shot is turned. A tornado aims forward when a[0] is 0 and keeps its
  // angle otherwise; the list of kinds at the end is reached by the remaining kinds alone.
  if (f.kind == kShotClockLaser) {
    s.clockLaserAngle = true;
  } else if (f.kind == kShotTornado) {
    s.aimForward = f.a[0] == 0;
    s.keepAngle = !s.aimForward;
  } else if (f.kind == kShotCloudPlatform) {
    // The cloud turns itself by its direction when it is made: facing its
    // velocity would turn its hit body off the host's and draw it flipped.
    s.keepAngle = true;
  } else {
    s.sentAngle = isOneOf(f.kind, {235, 163, 236, 237, 151, 242, 250, 252});
  }
  s.flipX = isOneOf(f.kind, {243, 244, 151, 273});
  // Depends on who fires as well as on the kind: the same beam from another unit type does not set
  // it.
  s.renderFlag = (f.kind == kShotBeamVertical && owner->typeId() == kUnitCloudguy && owner->variant() == 0) ||
                 (f.kind == kShotBeamHorizontal && owner->typeId() == kUnitMaceGuy);
  netWorld->spawnShot(s);
  relay(line);
}

// Replays another player's move. A value other than 0 sets the attack level, 0 triggers the plain
// attack event instead. A line about our own player is neither applied nor relayed.
void onPlayerMove(NetCommandLine& line) {
  const int number = line.readInt();
  const int value = line.readInt();
  if (localPlayerIs(number)) return;
  forPlayersNumbered(number, [value](NetPlayer& p) {
    p.setMoveFlag();
    if (value != 0)
      p.setAttackLevel(value);
    else
      p.setAttackEvent();
    p.setTimer(67, gameClocks.gameClock);
    const auto [x, y] = p.position();
    netWorld->addAlertPoint(x, y + 1);
  });
  relay(line);
}

// Ids can repeat among the player shots; the first match in list order is the one that "aprojk"
// and "aprojt" act on.
NetShot* firstPlayerShot(int unitId) {
  if (!netWorld) return nullptr;
  for (NetShot* s : netWorld->playerShots())
    if (s->unitId() == unitId) return s;
  return nullptr;
}

void onShotDismissed(NetCommandLine& line) {
  if (NetShot* s = firstPlayerShot(line.readInt())) {
    s->die(4);
    s->stop();
  }
}

void onShotSetOff(NetCommandLine& line) {
  if (NetShot* s = firstPlayerShot(line.readInt())) {
    s->impact();
    s->stop();
  }
}

// Ends every player shot with this owner index, not just one, unless the number is our own.
void onClearPlayerShots(NetCommandLine& line) {
  const int number = line.readInt();
  if (!netWorld || localPlayerIs(number)) return;
  for (NetShot* s : netWorld->playerShots())
    if (s->ownerIndex() == number) s->die(4);
}

// Both ends are inclusive, so 388 and 407 lie outside.
bool bossRoomPiece(int piece) { return piece >= 389 && piece <= 406; }

// Whether a player in a room of `pieceA` is pulled to a player in `pieceB`.
bool pullsInto(int pieceA, int pieceB) {
  // Pulls go one way. From an ordinary room a player is pulled to either target, from the second
  // piece into a boss room but not back, and from the level end piece nowhere.
  if (pieceB == kBossSequenceSecondPiece)
    return pieceA != kBossSequenceSecondPiece && !bossRoomPiece(pieceA) && pieceA != kLevelEndPiece;
  if (bossRoomPiece(pieceB)) return !bossRoomPiece(pieceA) && pieceA != kLevelEndPiece;
  return false;
}

// Only this machine's own player is pulled; the receiver does not drop a pull
// addressed to the first player of its list, so the pull reaches the partner.
void onPullIntoBossRoom(NetCommandLine& line) {
  const int a = line.readInt();
  const int b = line.readInt();
  NetPlayer* target = firstPlayerNumbered(b);
  if (!target) return;
  forPlayersNumbered(a, [target](NetPlayer& p) {
    // A negative piece id on either side stops the pull before the rooms are compared.
    if (!p.isLocal() || p.roomPieceId() < 0 || target->roomPieceId() < 0) return;
    if (!pullsInto(p.roomPieceId(), target->roomPieceId())) return;
    const auto [x, y] = target->position();
    p.placeBody(x, y);
  });
}

void onSpiritVine(NetCommandLine& line) {
  const int unitId = line.readInt();
  const float x = static_cast<float>(line.readReal());
  const float y = static_cast<float>(line.readReal());
  const bool right = line.readInt() != 0;
  if (!netWorld) return;
  NetUnit* unit = netWorld->findUnitById(unitId);
  if (unit && unit->typeId() == kUnitSpirit) unit->spawnVine(x, y, right);
}

// Applies a fall to every player with the number. Status 11 to 14 skips the damage, but the effect
// is shown either way.
void onFallHit(NetCommandLine& line) {
  const int number = line.readInt();
  forPlayersNumbered(number, [](NetPlayer& p) {
    const int status = p.statusCode();
    if (status < 11 || status > 14) {
      // Integer division gives steps of eight levels with a floor of 1: level 20 gives 20 / 8 = 2
      // and 2000 damage, level 3 gives 0, raised to 1, and 1000.
      const std::int64_t damage = 1000 * static_cast<std::int64_t>(std::max(1, currentLevel.levelNumber / 8));
      // The second argument lets the hit cost health just for this machine's own player; a remote
      // copy merely shows it.
      p.applyHit(damage, p.isLocal(), true, false);
      netWorld->setLastDamageSource(43);
      netWorld->addFloatingNumber(p, std::to_string(p.lastHitAmount()));
      p.showHit(gameClocks.gameClock);
      netWorld->sendPlayerDamage(p);
    }
    const auto [x, y] = p.eyePosition();
    netWorld->addEffect(43, x, y, &p);
  });
}

void onPlayerKilled(NetCommandLine& line) {
  forPlayersNumbered(line.readInt(), [](NetPlayer& p) { p.setKilled(); });
}

// An unknown id is reported under one fixed key, so a run of different bad ids shares one limit
// instead of filling the log.
void onUnitKilled(NetCommandLine& line) {
  const int unitId = line.readInt();
  if (!netWorld) return;
  if (NetUnit* unit = netWorld->findUnitById(unitId))
    unit->setKilled();
  else
    netWarnLimited("ke bad eid", "NETWARN: command ke: bad enemy eid " + std::to_string(unitId));
}

// Takes health from remote copies too, unlike the fall hit, which does so for the local player
// alone.
void onPlayerHit(NetCommandLine& line) {
  const int number = line.readInt();
  const std::int64_t amount = line.readInt();
  forPlayersNumbered(number, [amount](NetPlayer& p) { p.applyHit(amount, true, false, false); });
}

// Adds to the run's damage total for remote players; a line about the local player adds nothing.
void onPlayerDamageTally(NetCommandLine& line) {
  const int number = line.readInt();
  const int amount = line.readInt();
  forPlayersNumbered(number, [amount](NetPlayer& p) {
    if (!p.isLocal()) netWorld->addRunDamageTaken(amount);
  });
}

// An unknown unit is warned about, while a known but inactive one is skipped silently. The amount
// may be negative and is passed on as it is.
void onUnitHit(NetCommandLine& line) {
  const int unitId = line.readInt();
  const std::int64_t amount = line.readInt();
  if (!netWorld) return;
  NetUnit* unit = netWorld->findUnitById(unitId);
  if (!unit) {
    netWarnLimited("he bad eid", "NETWARN: command he: bad enemy eid " + std::to_string(unitId));
    return;
  }
  // The hit is not reported back: the other machine already counted it.
  if (unit->isActive()) unit->applyHit(amount, true, false, false);
}

}  // namespace

// Ties each command word to its handler; until this has run, none of the handlers above is
// registered. "kp" and "ankh" share one handler.
void registerShotCommands() {
  netRegister("ap", onPlayerShot);
  netRegister("ae", onUnitShot);
  netRegister("apz", onPlayerMove);
  netRegister("aprojk", onShotDismissed);
  netRegister("aprojt", onShotSetOff);
  netRegister("cfsp", onClearPlayerShots);
  netRegister("tptm", onPullIntoBossRoom);
  netRegister("sv", onSpiritVine);
  netRegister("ffa", onFallHit);
  netRegister("kp", onPlayerKilled);
  netRegister("ankh", onPlayerKilled);
  netRegister("ke", onUnitKilled);
  netRegister("hp", onPlayerHit);
  netRegister("pdmg", onPlayerDamageTally);
  netRegister("he", onUnitHit);
}

// The camera's frame step: it follows the players and reads their rooms.
#include "game/core/camera.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/level_request.h"
#include "game/frame/world_update.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

namespace {
// The player mode the camera frames for.
constexpr int kFramingAlone = 0;
constexpr int kFramingLocalCoop = 1;
constexpr int kFramingOnline = 2;

constexpr float kBaseZoom = 27.159903f;
// Four fifths of kBaseZoom, the same share of the default zoom that a lone player asks for in
// Camera::update.
constexpr float kHubZoom = 21.727922f;

bool isBossChunk(int id) { return id == 371 || (id >= 387 && id <= 407); }

// The override is applied first and the platform lock second, so the lock wins on an axis that
// both claim. Axis mode 1 overrides only x, mode 2 only y, and other values override both. Lock
// axis 0 holds both axes, 1 only x, 2 only y.
b2Vec2 framedPosition(const sPlayer& p) {
  b2Vec2 at = p.getPosition();
  if (p.cameraOverride) {
    if (p.cameraAxisMode != 2) at.x = p.cameraPoint.x;
    if (p.cameraAxisMode != 1) at.y = p.cameraPoint.y;
  }
  // A platform's lock holds the view on its anchor along its axes until the
  // player's own update releases it.
  if (const sPlayer::CameraLock& lock = p.cameraLock; lock.locked) {
    if (lock.axis == 0 || lock.axis == 1) at.x = lock.anchor.x;
    if (lock.axis == 0 || lock.axis == 2) at.y = lock.anchor.y;
  }
  return at;
}

// The bounds start inverted, so the first point added becomes both minimum and maximum. With no
// point added they stay inverted and the differences are meaningless, so a caller has to check its
// count before taking a width.
struct Extremes {
  float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX;
  void add(b2Vec2 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
};

// How far an open neighbour lets the view reach past an edge.
float reach(float span, float distance) { return std::max(0.0f, span - std::fabs(distance)); }

// X and Y start as the smoothed target and are rewritten in place by the rules. The zoom request
// of 1000 means none, since update only honours requests below 200. The average is the players'
// unsmoothed centre, which the range tests use so that they don't depend on how far the view has
// panned.
struct RoomRules {
  float X, Y;
  b2Vec2 average;
  float zoomRequest = 1000;
  bool forced = false;
};

// When nobody is alive the first entry still supplies a room, so the view stays under that room's
// rules. The result can be null.
const sPlayer* rulesPlayer(ListView<sPlayer> players) {
  for (const sPlayer* p : players)
    if (p && p->isAlive()) return p;
  return players.empty() ? nullptr : players.front();
}

// Later steps overwrite earlier ones: first the vertical and side limits, then the camera zone,
// the boss, shop and arena framing, the marked-room rules and last the level end piece. A framing
// point may therefore lie outside the edge limits.
void applyRoomRules(RoomRules& rr, const sPlayer* player) {
  Room* own = player ? player->room : nullptr;
  // A cell is 30 by 24 units. The floor matters left of and below the origin: x = -10 belongs to
  // column -1, while a plain cast would give 0.
  int c = static_cast<int>(std::floor(rr.X / 30)), r = static_cast<int>(std::floor(rr.Y / 24));
  Room* ref = getRoom(c, r);
  const bool targetHasRoom = ref != nullptr;
  // The target can pan over a cell with no room. The ruling player's room then stands in, with the
  // column pulled inside it, while the row stays as computed.
  if (!ref && own) {
    ref = own;
    c = std::clamp(c, own->column, own->column + own->width - 1);
  }
  // A player in a boss chunk or an arena keeps that room's rules even when the target has drifted
  // over a neighbour.
  if (own && (isBossChunk(own->chunkId) || own->kind == kRoomCursed)) ref = own;
  if (ref && ref->chunkId == 461 && own) ref = own;
  if (!ref) return;
  const int gx = ref->column, gy = ref->row, gw = ref->width, gh = ref->height;
  const int id = ref->chunkId;
  const float avgX = rr.average.x, avgY = rr.average.y;
  const TilePoint centre = ref->roomCentre;  // the room's camera point

  // The lower limit applies only when nothing is open underneath. An open room diagonally below
  // relaxes it as the view nears that side: for a room in row 0 the limit is 11.3, but right at
  // the shared corner u is 30 and it drops by 24 to -12.7.
  if (!openRoomAt(c, std::min(r, gy) - 1) && !openRoomBelow(c, r)) {
    float u = 0;
    if (openRoomAt(c + 1, gy - 1)) u = std::max(u, reach(30, rr.X - (c * 30 + 30)));
    if (openRoomAt(c - 1, gy - 1)) u = std::max(u, reach(30, rr.X - c * 30));
    rr.Y = std::max(rr.Y, gy * 24 + 11.3f - 0.8f * u);
  }
  // The upper limit mirrors the lower one. A closed one-row room in row 0 holds Y between 11.3 and
  // 16.
  const int above = std::max(r, gy) + 1;
  if (!openRoomAt(c, above) && !openRoomBelow(c, above)) {
    const int T = gy + gh;
    float v = 0;
    if (openRoomAt(c + 1, T)) v = std::max(v, reach(30, rr.X - (c * 30 + 30)));
    if (openRoomAt(c - 1, T)) v = std::max(v, reach(30, rr.X - c * 30));
    rr.Y = std::min(rr.Y, (T - 1) * 24 + 16 + 0.8f * v);
  }
  const bool ownArena = own && own->kind == kRoomCursed;
  // This reads rr.Y after the vertical limits have changed it, so the side limits must come after
  // them. The result is at most 24, and dividing by 0.8 turns that into 30 units, one whole
  // column.
  const auto sideReach = [&](int column) {
    float U = 0;
    if (openRoomAt(column, r + 1)) U = std::max(U, reach(24, rr.Y - (r * 24 + 24)));
    if (openRoomAt(column, r - 1)) U = std::max(U, reach(24, rr.Y - r * 24));
    return U;
  };
  // Chunk 387 is left out here and 407 is left out of the right-hand test, so those two are forced
  // closed on one side only and otherwise follow the neighbour test.
  const bool leftBoss = id == 371 || (id >= 388 && id <= 407);
  if (currentLevel.themeNumber != 10 &&
      (leftBoss || ownArena ||
       (!openRoomAt(c - 1, r) && !openRoomBelow(c - 1, r) && (targetHasRoom || !openRoomBelow(c, r))))) {
    const float before = rr.X;
    rr.X = std::max(rr.X, gx * 30 + 13 - sideReach(gx - 1) / 0.8f);
    // The flag rises only if the limit moved the view and left it more than 5 units from the
    // players. With the limit at 13, an average of 5 sets it and an average of 10 doesn't.
    if (rr.X != before && std::fabs(rr.X - avgX) > 5) camera.leftEdge = true;
  }
  const bool rightBoss = id >= 387 && id <= 406;
  if (currentLevel.themeNumber != 10 &&
      (rightBoss || ownArena ||
       (!openRoomAt(c + 1, r) && !openRoomBelow(c + 1, r) && (targetHasRoom || !openRoomBelow(c, r))))) {
    const int R = gx + gw;
    float U = sideReach(R);
    if (id == kBossSequenceFirstPiece) U = std::max(U, sideReach(gx - 1));
    const float before = rr.X;
    // For a closed room two columns wide at column 0 this gives 47, so X stays between 13 and 47.
    rr.X = std::min(rr.X, (R - 1) * 30 + 17 + U / 0.8f);
    if (rr.X != before && std::fabs(rr.X - avgX) > 5) camera.rightEdge = true;
  }

  // The room's camera zone is its framing box: its centre is the camera
  // point and its extent the zoom.
  bool framed = false;
  const Room::CameraZone& box = ref->cameraZone;
  // The borders count as inside. The average is tested, not rr.X, because the limits above may
  // already have moved that.
  if (box.set && avgX >= box.minX && avgX <= box.maxX && avgY >= box.minY && avgY <= box.maxY) {
    rr.X = box.centreX, rr.Y = box.centreY;
    rr.zoomRequest = std::max(kBaseZoom, box.extent);
    rr.forced = true;
    framed = true;
  }
  bool bossFramed = false;
  if (!framed && ((id >= 388 && id <= 405) || ref->kind == kRoomShop || ref->kind == kRoomPrototype ||
                  ref->kind == kRoomCursed)) {
    bossFramed = true;
    // Without a marker, or in most boss chunks before the intro stage, the view keeps its limited
    // position and no zoom is forced. The default zoom set here is camera state and outlasts this
    // frame.
    if (!ref->hasRoomCentre ||
        (id >= 389 && id <= 406 && id != 394 && currentLevel.levelStage < kLevelStageBossIntro)) {
      if (id == kBossSequenceSecondPiece && currentLevel.themeNumber != 1 && currentLevel.themeNumber != 7) {
        const float k = currentLevel.themeNumber == 6    ? 0.28f
                        : currentLevel.themeNumber == 11 ? 0.38f
                        : currentLevel.themeNumber == 5  ? 0.6f
                                                         : 0.5f;
        // The fraction is measured up from the room's bottom: with gy 0, gh 2 and k 0.5, Y becomes
        // 24.
        rr.Y = (gy + gh * k) * 24;
      }
      camera.defaultZoom = kBaseZoom;
    } else {
      // A room-centre marker fits the view to its point and the width it carries.
      const float roomWidth = ref->roomCentreValue;
      const float aspect = screenState.screenHeight > 0
                               ? static_cast<float>(screenState.screenWidth) / screenState.screenHeight
                               : 1.7777778f;
      // A width of 60 asks for 1.5 times the base zoom, about 40.7, on a 16:9 screen. A narrower
      // 4:3 screen needs a third more, about 54.3, to show the same width, while a wider screen
      // changes nothing.
      rr.zoomRequest =
          std::max(kBaseZoom, roomWidth / 40 * kBaseZoom) * 1.7777778f / std::min(1.7777778f, aspect);
      rr.forced = true;
      if (ref->kind == kRoomCursed) {
        // Farther out than half the width, the arena keeps the edge-limited centre, though its
        // zoom is still forced.
        if (std::fabs(avgX - centre.x) <= roomWidth / 2) rr.X = centre.x + 0.5f, rr.Y = centre.y + 0.5f;
      } else {
        rr.X = centre.x, rr.Y = centre.y;
      }
    }
  }
  const bool marked = ref->layout && ref->layout->specialMark;
  if (!framed && !bossFramed && marked && (id != kLevelEndPiece || currentLevel.themeNumber == 14)) {
    // Applies only while the average is in the room's first column, at least a unit from its
    // sides, and then centres the view on that column.
    const auto ruleL = [&] {
      if (avgX > gx * 30 + 1 && avgX < gx * 30 + 29) rr.X = gx * 30 + 15.0f, rr.Y = gy * 24 + 22.0f;
    };
    // Reaches 22 units either side of the room's middle: a room two columns wide at column 0 uses
    // its marker for averages between 8 and 52.
    const auto ruleJ = [&] {
      if (std::fabs(avgX - (gx * 30 + gw * 15)) < 22) rr.X = centre.x, rr.Y = centre.y;
    };
    // The theme cases; all but the hub's chunk-list test need a room
    // without a framing box of its own.
    const bool boxless = !box.set;
    // Stays true when a theme's branch is chosen even if its position test fails, so the zoom
    // request doesn't flicker as a player crosses the range.
    bool ruled = true;
    if (currentLevel.themeNumber == 1 && boxless) {
      if (ref->hasRoomCentre) {
        ruleJ();
      } else if (avgX > gx * 30 + 22 && avgX < gx * 30 + 58) {
        rr.X = gx * 30 + 39.0f, rr.Y = gy * 24 + 19.0f;
      }
    } else if ((currentLevel.themeNumber == 5 || currentLevel.themeNumber == 6 ||
                currentLevel.themeNumber == 7) &&
               boxless) {
      ref->hasRoomCentre ? ruleJ() : ruleL();
    } else if (currentLevel.themeNumber != 1 && currentLevel.themeNumber != 5 &&
               currentLevel.themeNumber != 6 && currentLevel.themeNumber != 7 &&
               currentLevel.levelNumber == 0 && !editorTestState.testChunkFromList && boxless) {
      if (!ref->hasRoomCentre) {
        ruleL();
      } else if (std::fabs(avgX - centre.x) < 22 && avgY > centre.y - 12 && avgY <= centre.y + 12) {
        rr.X = centre.x, rr.Y = centre.y;
      }
    } else if (currentLevel.themeNumber == 10 && currentLevel.levelNumber > 0 && boxless) {
      if (avgX > gx * 30 + 1 && avgX < gx * 30 + 29) rr.X = gx * 30 + 15.0f;
    } else if (currentLevel.themeNumber == 10 && currentLevel.levelNumber == 0 &&
               editorTestState.testChunkFromList) {
      if (avgX >= 80 && avgX <= 120 && avgY >= -100 && avgY <= -60) rr.X = 100, rr.Y = -79;
    } else {
      ruled = false;
    }
    if (ruled) rr.zoomRequest = kHubZoom;
  }
  // Runs last and so overrides a camera zone's position too. A piece two columns wide at column 0
  // holds X between 12 and 45, and Y goes to mid-height.
  if (id == kLevelEndPiece && currentLevel.themeNumber != 14) {
    if (currentLevel.themeNumber != 5) rr.X = std::clamp(rr.X, (gx + 0.2f * gw) * 30, (gx + 0.75f * gw) * 30);
    rr.Y = (gy + 0.5f * gh) * 24;
    rr.zoomRequest = kHubZoom;
  }
}

// Lands exactly on the goal instead of passing it, which the shake's equality test relies on. The
// step size must not be negative.
float moveToward(float from, float to, float most) {
  if (to > from) return std::min(to, from + most);
  return std::max(to, from - most);
}
}  // namespace

// The step is in milliseconds. Control runs from the players to the smoothed target, through the
// room rules to the base, and then to the position with shake and look added. An empty list
// returns before anything changes, so a pending snap waits for a frame with players.
void Camera::update(double step, ListView<sPlayer> players, const Room* first) {
  if (players.empty()) return;
  // 1. Player mode: 2 online, 1 local co-op, 0 alone.
  int mode = players.size() >= 2 ? kFramingLocalCoop : kFramingAlone;
  // One remote player is enough for the online mode, however many local ones there are.
  for (const sPlayer* p : players)
    if (p && !p->isLocal()) mode = kFramingOnline;

  // 2. Gather the players.
  const std::size_t considered = currentLevel.levelNumber == -1 ? 1 : players.size();
  int count = 0;
  b2Vec2 sum(0, 0);
  // The first set sizes the zoom and the second the shared co-op view box, so remote players don't
  // widen the zoom while a local one lives.
  Extremes local, all;
  std::size_t boxIndex = 0;
  for (std::size_t i = 0; i < considered; ++i) {
    const sPlayer* p = players[i];
    if (!p || !p->isAlive()) continue;
    const b2Vec2 at = framedPosition(*p);
    if (p->isLocal()) {
      ++count;
      sum += at;
      local.add(at);
    }
    all.add(at);
    if (mode != kFramingLocalCoop) {
      // Each box starts as a single point, in the order top, left, bottom, right. The first living
      // player takes slot 0 and later ones share slot 1, where the last one stays.
      cameraState.viewBoxes[std::min<std::size_t>(boxIndex, 1)] = {at.y, at.x, at.y, at.x};
      ++boxIndex;
    }
  }
  // With no living local player, the view in a numbered level follows the living remote ones. They
  // are added to the local extremes so that the zoom below has valid bounds.
  if (count == 0 && currentLevel.levelNumber > 0) {
    for (std::size_t i = 0; i < considered; ++i) {
      const sPlayer* p = players[i];
      if (!p || !p->isAlive() || p->isLocal()) continue;
      const b2Vec2 at = framedPosition(*p);
      ++count;
      sum += at;
      local.add(at);
    }
  }
  if (count > 0) {
    // Stretches the first box to include the target, which still holds the previous frame's value
    // because following comes later.
    ViewBox& v = cameraState.viewBoxes[0];
    v.top = std::max(v.top, cameraState.cameraTarget.y),
    v.bottom = std::min(v.bottom, cameraState.cameraTarget.y);
    v.left = std::min(v.left, cameraState.cameraTarget.x),
    v.right = std::max(v.right, cameraState.cameraTarget.x);
  }

  // 3. The desired centre, lifted or lowered by the players' rooms.
  const b2Vec2 average = count > 0 ? (1.0f / static_cast<float>(count)) * sum : cameraState.cameraTarget;
  b2Vec2 desired = average;
  if (currentLevel.levelStage != kLevelStageBossDefeated) {
    enum { none, freefall, raised, lifted } verdict = none;
    for (const sPlayer* p : players) {
      const Room* room = p ? p->room : nullptr;
      // The verdict starts over for each player, so the last one in the list decides.
      verdict = none;
      if (!room) continue;
      // The name tests come before the plain test-piece case, which would otherwise catch these
      // rooms as well.
      if (room->chunkId == kTestChunkPiece && room->chunkName.find("freefall") != std::string::npos) {
        verdict = freefall;
      } else if (room->chunkId == kTestChunkPiece && room->chunkName.find("deep") != std::string::npos) {
        verdict = none;
      } else if (room->chunkId == kHubPiece || room->chunkId == 1) {
        verdict = raised;
      } else if (room->chunkId == kTestChunkPiece) {
        verdict = lifted;
      }
    }
    desired.y += verdict == raised ? 3.0f : verdict == lifted ? 1.5f : verdict == freefall ? -3.0f : 0.0f;
  }

  // 4. Follow.
  if (count > 0) {
    const float m = (desired - cameraState.cameraTarget).Length();
    // The distance includes the room's lift. From 100 units on, the view cuts instead of sweeping
    // across the level.
    if (m >= 100) cameraState.snapFlag = true;
    if (cameraState.snapFlag) {
      cameraState.cameraTarget = desired;
      cameraState.cameraBase = desired;
    } else if (m > 0) {
      // The speed is five times the distance per second, rising further beyond 15 units: 10 units
      // away gives 50 a second, 30 away gives 300. The minimum of 2 a second lets the target
      // arrive instead of creeping ever closer.
      const float d = static_cast<float>(step / 1000) * std::max(2.0f, std::max(1.0f, m / 15) * 5 * m);
      cameraState.cameraTarget =
          d >= m ? desired : cameraState.cameraTarget + (d / m) * (desired - cameraState.cameraTarget);
    }
  }

  // 5. The per-frame limit, the edge flags and the zoom request.
  const float limit = static_cast<float>(step * 48 / 1000);
  // Both flags start from the last frame's zoom, and the room rules can only raise them.
  leftEdge = rightEdge = zoom >= 30;
  RoomRules rr{cameraState.cameraTarget.x, cameraState.cameraTarget.y, average};

  // 6. Room rules.
  const sPlayer* ruler = rulesPlayer(players);
  if (first && first->creatorTag == kCreatorHost) applyRoomRules(rr, ruler);

  // 7. The base, limited per frame.
  const b2Vec2 previousBase = cameraState.cameraBase;
  const auto limited = [&](float from, float to) {
    const float change = std::fabs(to - from);
    // A gap of 200 units or more is jumped even without a snap. Each axis is limited separately.
    if (!cameraState.snapFlag && change > limit && change < 200) return moveToward(from, to, limit);
    return to;
  };
  cameraState.cameraBase.Set(limited(previousBase.x, rr.X), limited(previousBase.y, rr.Y));

  b2Vec2 D = cameraState.lookOffset;
  const float s = static_cast<float>(4 * step / 1000);
  if (const Room* room = ruler ? ruler->room : nullptr) {
    if (room->chunkId >= 387 && room->chunkId <= 407) {
      cameraState.lookHold = true;
    } else if (room->kind == kRoomShop || room->kind == kRoomPrototype || room->kind == kRoomCursed) {
      cameraState.lookHold = true;
      // Zeroed here because the hold alone would let the offset glide back over several frames.
      D.SetZero();
    }
  }
  if (mode == kFramingLocalCoop && count > 1) cameraState.lookHold = true;
  if (cameraState.lookHold) {
    const float len = D.Length();
    // The held velocity has length 5 and points at the centre. Since s carries a factor of 4, the
    // offset returns at 20 units a second, a full 6 in about 0.3 seconds. The tiny-length case
    // avoids dividing by zero.
    cameraState.lookVelocity = len < 1.1920929e-7f ? -5.0f * D : (-5.0f / len) * D;
  }
  const float half = s / 2 * cameraState.lookVelocity.Length();
  const float ahead = (D + (s / 2) * cameraState.lookVelocity).Length();
  // Scales the velocity so that half a step ends at the 6-unit limit. At offset 6 with an outward
  // velocity of 4, ahead exceeds 6 by exactly half, so the factor is 0 and the look stops.
  if (ahead > 6 && half != 0) cameraState.lookVelocity *= 1 - (ahead - 6) / half;
  // When the next step would pass the centre, the offset lands on it and the hold ends. Otherwise
  // it would swing from side to side.
  if (cameraState.lookHold && s * cameraState.lookVelocity.Length() > D.Length()) {
    D.SetZero();
    cameraState.lookVelocity.SetZero();
    cameraState.lookHold = false;
  }
  cameraState.lookOffset = D + s * cameraState.lookVelocity;
  // When the base moves against the look offset, half of that movement is taken off it, stopping
  // at zero: an offset of 2 with the base moving -0.8 becomes 1.6. A velocity of 0.01 or more on
  // that axis prevents this.
  const auto settle = [](float& offset, float velocity, float moved) {
    if (!(velocity < 0.01f)) return;
    if (offset > 0 && moved < 0) {
      offset += moved / 2;
      if (!(offset > 0)) offset = 0;
    } else if (offset < 0 && moved > 0) {
      offset += moved / 2;
      if (!(offset < 0)) offset = 0;
    }
  };
  settle(cameraState.lookOffset.x, cameraState.lookVelocity.x, cameraState.cameraBase.x - previousBase.x);
  settle(cameraState.lookOffset.y, cameraState.lookVelocity.y, cameraState.cameraBase.y - previousBase.y);
  if (cameraState.lookOffset.Length() > 6) cameraState.lookOffset *= 6 / cameraState.lookOffset.Length();
  if (cameraState.lookOffset.Length() < 0.1f) cameraState.lookHold = false;

  // 8. Zoom.
  if (count > 0) {
    boxWidth = local.maxX - local.minX;
    boxHeight = (local.maxY - local.minY) * 1.5f;
  } else {
    boxWidth = boxHeight = 0;
  }
  // Players 24 units apart sideways ask for 38. A height of 10, already widened to 15, asks for
  // 28.5.
  float want = std::max(boxHeight / 10, boxWidth / 12) * 19;
  want = count == 1 ? 0.8f * defaultZoom : std::max(want, 0.8f * defaultZoom);
  if (rr.zoomRequest < 200) want = std::max(want, rr.zoomRequest);
  previousZoom = zoom;
  // The largest zoom change this frame. It grows with the gap, and the constant part keeps small
  // gaps from stalling: a gap of 10 allows 0.25 in a 60 Hz frame.
  const float w = static_cast<float>((std::fabs(want - zoom) * 0.01 + 0.05) * step / 10);
  // A dead band stops the zoom from reacting to small movements. At zoom 30, requests between 24
  // and 36 change nothing, and a request of 45 aims only for its near border, 37.5.
  if (want > 1.2f * zoom) {
    zoom = moveToward(zoom, want / 1.2f, w);
  } else if (want < 0.8f * zoom) {
    zoom = moveToward(zoom, want / 0.8f, w);
  }
  // Skips the dead band so that the framing is exact, but the last limit below still makes it
  // glide there.
  if (rr.forced) zoom = rr.zoomRequest;
  // The boss intro and fight may zoom in past the default, down to 8.
  zoom = (currentLevel.levelStage >= kLevelStageBossIntro && currentLevel.levelStage <= kLevelStageBossFight)
             ? std::min(100.0f, std::max(zoom, 8.0f))
             : std::min(100.0f, std::max(zoom, defaultZoom));
  if (std::fabs(zoom - previousZoom) > w) zoom = moveToward(previousZoom, zoom, w);

  // 9. View boxes.
  if (mode == kFramingLocalCoop) {
    cameraState.viewBoxes[0] = {all.maxY, all.minX, all.minY, all.maxX};
    cameraState.viewBoxCount = 1;
  } else {
    cameraState.viewBoxCount = std::max(1, cameraState.viewBoxCount);
  }

  // 10. Shake.
  cameraState.shakeAmount = std::min(20.0f, std::max(0.0f, cameraState.shakeAmount));
  // Once the offset has reached its goal, a new one is picked in a random direction at an eighth
  // of the shake amount, so at most 2.5 units away.
  if (cameraState.shakeOffset.x == cameraState.shakeGoal.x &&
      cameraState.shakeOffset.y == cameraState.shakeGoal.y) {
    const double a = (crt::rand() % 360) * M_PI / 180;
    cameraState.shakeGoal.Set(static_cast<float>(std::cos(a) * cameraState.shakeAmount * 0.125),
                              static_cast<float>(std::sin(a) * cameraState.shakeAmount * 0.125));
  }
  const float most = static_cast<float>(cameraState.shakeAmount * step / 1000 * 8);
  cameraState.shakeOffset.Set(moveToward(cameraState.shakeOffset.x, cameraState.shakeGoal.x, most),
                              moveToward(cameraState.shakeOffset.y, cameraState.shakeGoal.y, most));
  // The rate is read once from the amount at the start of the step: 8 over 0.2 seconds loses 1.6
  // and leaves 6.4.
  cameraState.shakeAmount -=
      static_cast<float>(step / 1000 * std::min(10.0f, std::max(5.0f, cameraState.shakeAmount)));
  if (cameraState.shakeAmount < 0) cameraState.shakeAmount = 0;

  // 11. The final centre.
  eyeDistance = static_cast<float>(std::cos(M_PI) * zoom * std::sin(M_PI / 2));
  // Shake and look are added only to the result. Written into the base, they would feed into the
  // next frame's following.
  cameraState.cameraPosition = cameraState.cameraBase + cameraState.shakeOffset + cameraState.lookOffset;

  // 12. Lock.
  if (cameraState.lockPending && gameClocks.gameClock > cameraState.lockTime) {
    cameraState.lockActive = true;
    cameraState.lockPending = false;
  }
  // The lock replaces only the final position. Target, base and zoom have already been updated, so
  // releasing it shows the current view, not the one from when it began.
  if (cameraState.lockActive) {
    if (cameraState.lockVelocity.x != 0 || cameraState.lockVelocity.y != 0)
      cameraState.lockPosition += static_cast<float>(step / 1e6) * cameraState.lockVelocity;
    cameraState.cameraPosition = cameraState.lockPosition;
  }
  // Cleared last because both the target and the base read it during the frame.
  cameraState.snapFlag = false;
}

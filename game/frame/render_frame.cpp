#include "game/frame/render_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

#include "game/bosses/clock_boss.h"
#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/loop_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/core/unit_kinds.h"
#include "game/frame/game_helpers.h"
#include "game/frame/physics_debug_draw.h"
#include "game/frame/player_draw.h"
#include "game/frame/world_update.h"
#include "game/fx/particle_burst.h"
#include "game/fx/shatter_effect.h"
#include "game/fx/vfx.h"
#include "game/hud/cutscene_player.h"
#include "game/hud/hud_common.h"
#include "game/hud/hud_services.h"
#include "game/hud/saving_notice.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/level/room_kinds.h"
#include "game/menus/menu_container.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/objects/bullet.h"
#include "game/objects/gate_rules.h"
#include "game/objects/machine.h"
#include "game/objects/world_objects.h"
#include "game/render/debug_overlay_draw.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/post_process.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/text_font.h"
#include "game/render/texture_loader.h"
#include "game/render/ui_element.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/d3d9/device.h"

namespace {
RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

// A step of the pass, with the device's draws so far (checks of the order
// see where drawing happened).
void step(const char* name) {
  if (!frameStepRecord.recordFrameSteps) return;
  frameStepRecord.frameSteps.emplace_back(name);
  auto* dx9 = dynamic_cast<RenderContext_DX9*>(context());
  frameStepRecord.frameStepDraws.push_back(dx9 && dx9->device() ? dx9->device()->drawCount() : 0);
}

// The overlays slide in from the bottom over the first 500 ms of real clock
// after their page opened.
float slideOffset() {
  const double t = std::clamp(gameClocks.realClock - menuContainer.lastOpenTime, 0.0, 500.0);
  const double k = 1 - t / 500;
  return static_cast<float>(screenState.screenHeight * k * k);
}

// The text offset held for the overlays' shadowed texts, restored after.
struct HeldTextOffset {
  explicit HeldTextOffset(float offset) : saved(drawState.textYOffset) { drawState.textYOffset = offset; }
  ~HeldTextOffset() { drawState.textYOffset = saved; }
  float saved;
};

// Each effect object's draw also advances it and ends it.
// Each machine of a drawn room, once a frame: the label and key of one a
// player stands at, and the note of who stood there that its next draw
// compares for an arrival or a leaving. The pods are in both lists and are
// offered once, from the second.
void offerMachines(const Room& room) {
  const auto machine = [](sObj* o) {
    return o && o->kind == kObjMachine ? dynamic_cast<Machine*>(o) : nullptr;
  };
  for (sObj* o : room.objects[0])
    if (Machine* m = machine(o);
        m && (m->machineKind < kMachineFirstPod || m->machineKind > kMachineFourthPod))
      m->drawOffer();
  for (sObj* o : room.objects[4])
    if (Machine* m = machine(o)) m->drawOffer();
}

void drawEffects(const OwnedList<sObj>& list) {
  for (sObj* effect : list) effect->draw(gameClocks.gameClock, 1);
}

// The shots on one side of the units, the players' before the enemies'. With
// full post-processing the glowing ones are drawn into the glow source first,
// then every one of them into the scene.
void drawShots(bool behind, bool post) {
  const auto each = [behind](auto&& draw) {
    for (const OwnedList<sBullet>* list : {&worldLists.playerShots, &enemyShots})
      for (sBullet* b : *list)
        if (b && b->behind == behind) draw(*b);
  };
  if (post) {
    postProcess.setRenderTarget(7);  // the glow source
    each([](sBullet& b) {
      if (b.drawInOverlay) b.draw(gameClocks.gameClock, 1);
    });
    flushDrawBatches();
    postProcess.setRenderTarget(postProcess.previousTarget);
  }
  each([](sBullet& b) { b.draw(gameClocks.gameClock, 1); });
  flushDrawBatches();
}

// A unit that asked to break bursts into crystal debris where it stands,
// once per request.
void spawnShatterRequests() {
  for (const RoomCell& cell : roomGrid) {
    if (!cell.room) continue;
    for (sUnit* u : cell.room->units) {
      if (!u || !u->shatterRequest) continue;
      u->shatterRequest = false;
      const b2Vec2 at = u->getPosition();
      auto shatter = std::make_unique<ShatterEffect>();
      shatter->spawnPieces(0, at.x, at.y, 0, 0);
      newEffects.push_back(std::move(shatter));
    }
  }
}

bool isSideRoomKind(int kind) { return kind == kRoomShop || kind == kRoomPrototype || kind == kRoomCursed; }

// A pickup's room: the one at its point, else 10 units below, above, to the
// right or to the left (one lying on a room's edge still finds it).
const Room* pickupRoom(const Pickup& p) {
  const b2Vec2 at = p.getPosition();
  for (const b2Vec2 d : {b2Vec2(0, 0), b2Vec2(0, -10), b2Vec2(0, 10), b2Vec2(10, 0), b2Vec2(-10, 0)})
    if (const Room* room = roomAtPoint(at.x + d.x, at.y + d.y)) return room;
  return nullptr;
}

// The pickups that lie in the rooms the world update works on. A sale of
// kind 5 lies on its blueprint mark; on a client the sales of kinds 3 and 4,
// which only the host may take, wear the "no" mark over them.
void drawPickups() {
  const bool client = netSession.isClient();
  for (Pickup* p : worldLists.pickups) {
    if (!p || p->dead) continue;
    const Room* room = pickupRoom(*p);
    if (!room || std::find(levelRoomState.roomBlock.begin(), levelRoomState.roomBlock.end(), room) ==
                     levelRoomState.roomBlock.end())
      continue;
    const b2Vec2 at = p->getPosition();
    if (p->saleKind == 5) drawMarkerIcon(at.x, at.y, 1);
    p->draw(gameClocks.gameClock, 0);
    if (client && (p->saleKind == 3 || p->saleKind == 4)) drawMarkerIcon(at.x, at.y, 0);
  }
}
}  // namespace

namespace {
// Farther than any room lies from the origin, in cells.
constexpr double kCellWalkReach = 1 << 20;
}  // namespace

std::vector<Room*> roomsInView() {
  // A co-op client in a side room (shop, prototype, cursed) draws that kind
  // of room only; otherwise every kind but those.
  int focus = 20;
  const sPlayer* first = worldLists.players.empty() ? nullptr : worldLists.players.front();
  if (netSession.isClient() && first && first->room && isSideRoomKind(first->room->kind))
    focus = first->room->kind;
  int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
  // A cell of a point, held within reach of the grid so that no point (a
  // peer's, far off or not a number) makes the walk below longer than it.
  const auto cellOf = [](float v, double size) {
    const double c = std::floor(static_cast<double>(v) / size);
    if (std::isnan(c)) return static_cast<int>(-kCellWalkReach);  // in no room
    return static_cast<int>(std::clamp(c, -kCellWalkReach, kCellWalkReach));
  };
  const auto include = [&](float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const int cx = cellOf(x, 30), cy = cellOf(y, 24);
    minX = std::min(minX, cx), maxX = std::max(maxX, cx);
    minY = std::min(minY, cy), maxY = std::max(maxY, cy);
  };
  for (const sPlayer* p : worldLists.players) {
    if (!p) continue;
    const Room* room = p->room;
    const int cx = cellOf(p->x(), 30), cy = cellOf(p->y(), 24);
    // A player standing outside the rectangle of the room it belongs to.
    const bool outOfRoom = room && (cx < room->column || cx >= room->column + room->width || cy < room->row ||
                                    cy >= room->row + room->height);
    if (!outOfRoom && room && !(focus == 20 && !isSideRoomKind(room->kind)) && room->kind != focus) continue;
    include(p->x(), p->y());
    if (room && room->chunkId == 393) worldPass.wideBlockLeft = worldPass.wideBlockRight = true;
  }
  include(cameraState.cameraBase.x, cameraState.cameraBase.y);
  const int extra = worldPass.wideBlockLeft || worldPass.wideBlockRight ? 1 : 0;
  std::vector<Room*> rooms;
  const auto add = [&](Room* room) {
    if (room && std::find(rooms.begin(), rooms.end(), room) == rooms.end()) rooms.push_back(room);
  };
  // Cells outside the grid hold no room: the walk keeps to the grid's extent.
  int gridMinX = std::numeric_limits<int>::max(), gridMaxX = std::numeric_limits<int>::min();
  int gridMinY = gridMinX, gridMaxY = gridMaxX;
  for (const RoomCell& c : roomGrid) {
    gridMinX = std::min(gridMinX, c.column), gridMaxX = std::max(gridMaxX, c.column + c.width - 1);
    gridMinY = std::min(gridMinY, c.row), gridMaxY = std::max(gridMaxY, c.row + c.height - 1);
  }
  const int fromX = std::max(minX - 2, gridMinX), toX = std::min(maxX + 2, gridMaxX);
  const int fromY = std::min(maxY + 1 + extra, gridMaxY), toY = std::max(minY - 1 - extra, gridMinY);
  for (int x = fromX; x <= toX; ++x)
    for (int y = fromY; y >= toY; --y) add(getRoom(x, y));
  if (sceneScript.sceneActive && sceneScript.sceneLoadMode == kSceneLoadModeSceneRoom) add(getRoom(-50, -10));
  return rooms;
}

namespace {
TextBox boxOf(const ScreenRegion& r) { return TextBox{r.x, r.y, r.width, r.height}; }

std::u16string widenAscii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The word of a co-op load state.
const char* loadStateWord(int state) {
  switch (state) {
    case 6: return "LOADING";
    case 7: return "RETRYING";
    case 8: return "WAITING";
    default: return "OTHER";
  }
}

constexpr std::uint32_t kWhite = 0xffffffffu, kDarkShadow = 0x202020ffu;

// Follows the session's lobby for the join notice and the partner-joined
// latch: its members are the session's peers, listed while they are in it.
void followCoopJoin() {
  CoopLobby& lobby = coopLobby;
  if (currentLevel.levelNumber != 0 || !netSession.lobby) return;
  const bool client = netSession.isClient();
  if (lobby.joinRequestPending) {
    lobby.joinRequestPending = false;
    lobby.joinState = client ? 2 : 1;
    coopWaitNotice.kind = lobby.joinState;
    coopWaitNotice.show(gameClocks.gameClock);
  }
  const std::uint64_t own = netSession.localUserId();
  if (own != 0 && lobby.joinState != kJoinHostPartnerJoining &&
      lobby.joinState != kJoinClientPartnerJoining) {
    for (const NetPeer& m : netSession.peers)
      if (m.userId != own) {
        lobby.joinState = client ? 4 : 3;
        // The joining line shows at once at full strength.
        coopWaitNotice.kind = lobby.joinState;
        coopWaitNotice.show(0);
        break;
      }
  }
  if (worldLists.players.size() > 1 &&
      (lobby.joinState == kJoinHostPartnerJoining || lobby.joinState == kJoinClientPartnerJoining))
    lobby.partnerJoined = true;
  CoopWaitNotice& notice = coopWaitNotice;
  if (worldLists.players.size() > 1 && notice.active && !notice.ended &&
      (notice.kind == kJoinHostPartnerJoining || notice.kind == kJoinClientPartnerJoining)) {
    notice.ended = true;
    notice.endTime = gameClocks.gameClock;
  }
}

// While no local player is in play and a remote one is, the view follows the
// partner: a line says so over a darkened backing at the top of the screen.
void drawSpectatingNotice() {
  bool local = false, remote = false;
  for (const sPlayer* p : worldLists.players)
    if (p && p->isAlive()) (p->isLocal() ? local : remote) = true;
  if (local || !remote) return;
  const TextBox box{screenState.screenWidth * 0.3, screenState.screenHeight * 0.08,
                    static_cast<std::int32_t>(screenState.screenWidth * 0.4),
                    static_cast<std::int32_t>(screenState.screenHeight * 0.05)};
  textBacking.draw(box.x, box.y, box.width, box.height);
  setHudMatrices(screenState.screenWidth, screenState.screenHeight, false);
  FontSlot& slot = fontSlots.activeFonts[0];
  drawWText(textByKey("ogsspectating"), slot.plain.get(), slot.outlined.get(), box, 6,
            textColour(255, 255, 255), textColour(32, 32, 32), false);
}

// The co-op role the player HUD shows: in the hub 1 hosting, 2 on a client;
// elsewhere 3 while a session runs.
int hudCoopMode() {
  if (currentLevel.levelNumber == 0) return netSession.isClient() ? 2 : netSession.isHost() ? 1 : 0;
  return netSession.isClient() || netSession.isHost() ? 3 : 0;
}

// The level timer counts on the play page (the pause page too in a co-op
// session), not in the boss intro stages, only once the run's boss gates
// allow it, and not while a player stands in piece 408 or 452.
bool levelTimerRuns(int page) {
  const bool coop = netSession.isClient() || netSession.isHost();
  if (page != 0 && !(page == 3 && coop)) return false;
  if (currentLevel.levelStage == kLevelStageBossIntro || currentLevel.levelStage == kLevelStageBossHealthFill)
    return false;
  const int opened = runState.bossGatesOpened;
  if ((opened == 1 && playMode.gameMode != kGameModeBossRush) ||
      (opened == 0 && playMode.gameMode == kGameModeBossRush))
    return false;
  for (const sPlayer* p : worldLists.players)
    if (p && p->room && (p->room->chunkId == 408 || p->room->chunkId == 452)) return false;
  return true;
}

// The clock is decided when the boss falls, or once a boss gate opened under
// the toxin modifier (the toxin is averted); never in the deadline stage.
bool levelTimerFinished() {
  if (currentLevel.levelStage == kLevelStageRumble) return false;
  return currentLevel.levelStage == kLevelStageBossDefeated ||
         (isSkullActive(7) && bossGatePush.skullSoundPlayed);
}

// The HUD over the world: the player panels with the currency panels, the
// boss bar, the level timer, the signals, the challenge and co-op notices.
void drawHudLayer(int page) {
  PlayerHud& hud = worldLists.hud;
  auto& players = worldLists.players;
  // The main menu and the pages opened from it stand in front of whatever
  // world an ended run left behind: the run's panels are not shown over it.
  if (hud.built && page != 60 && !menuContainer.runBehindEnded) {
    const bool sceneInRoom = sceneScript.sceneActive && sceneScript.sceneLoadMode == kSceneLoadModeSceneRoom;
    hud.drawFrame(players, sceneInRoom, hudCoopMode(), gameClocks.gameClock);
    if (!sceneInRoom && currentLevel.levelNumber >= 0) {
      // Right after the player HUD, in its matrices.
      const float saved = textEffects.uiOffsetY;
      textEffects.uiOffsetY = 0;
      currencyHud.tokens = secondCounterValue();  // with its extra part
      currencyHud.score = runScore.value();
      const int mode = currentLevel.levelNumber == 0 ? 2 : playMode.gameMode < kGameModeDaily ? 1 : 0;
      currencyHud.draw(runCounters[4].value(), mode,
                       (playMode.gameMode == kGameModeCampaign ? progressBanks.memoriaCampaign
                                                               : progressBanks.memoriaStandard)
                           .amount,
                       showRunTimeOption() && currentLevel.levelNumber > 0,
                       static_cast<int>(gameClocks.runClock / 1000));
      textEffects.uiOffsetY = saved;
    }
    // In co-op the notice waits while the level is being loaded or readied.
    const bool coop = netSession.isClient() || netSession.isHost();
    if (!coop || netSession.syncPhase == NetSession::kSyncIdle ||
        netSession.syncPhase == NetSession::kSyncRunning)
      drawPickupNoticeIfActive();
  }
  if (currentLevel.levelStage >= kLevelStageBossIntro && currentLevel.levelStage <= kLevelStageBossFight) {
    std::vector<float> health, maxHealth;
    collectBossBars(health, maxHealth);
    hud.drawBossBar(health, maxHealth);
  }
  signalDisplay.draw();
  // The level timer and the level's banner belong to a run's levels: the
  // hub, the tutorial and the menus show neither.
  if ((page == 0 || page == 3) && currentLevel.levelNumber > 0) {
    bonusTimerDisplay.draw(levelTimerRuns(page) ? gameClocks.frameStep : 0, levelTimerFinished());
    drawBossBannerIfActive();
  }
  if (challengeNotice.drawIfVisible()) completeChallenge();
  if (currentLevel.levelNumber == 0) coopWaitNotice.drawIfVisible();
  drawSpectatingNotice();
}

// The texts over units are cut as their 256-character buffer cuts them.
constexpr int kUnitTextLimit = 255;

// The shared scene texture the start-up makes (the wipe and the wobble need it).
bool sceneTextureExists() { return frameRender.sceneTexture != nullptr; }

// The theme's colour shift around a marked draw.
struct Shifted {
  explicit Shifted(int shift) : on(levelRenderData.colourShiftFlag) {
    if (on) setColorShift(shift);
  }
  ~Shifted() {
    if (on) resetColorShift();
  }
  bool on;
};

int themeShift() {
  switch (currentLevel.themeNumber) {
    case 3: return 4;
    case 1: return 12;
    case 2: return 13;
    case 15: return 16;
    default: return 1;
  }
}

void setWorldMatrices(RenderContext& rc) {
  rc.setMatrix("View", worldCamera.worldView.data());
  rc.setMatrix("Projection", worldCamera.worldProjection.data());
}

bool endFadeActive() {
  return (currentLevel.levelStage == kLevelStageBossDefeated ||
          currentLevel.levelStage == kLevelStageRumble) &&
         gameClocks.gameClock - gameClocks.stageClock < 7000 && !currentLevel.levelTransition &&
         !options.endFadeOff;
}

// The end fade's level for the time since the stage timer.
float endFadeLevel(double elapsed) {
  if (elapsed < 3000) return 0;
  if (elapsed < 5000) return static_cast<float>((elapsed - 3000) / 2000);
  if (elapsed < 6000) return 1;
  if (elapsed < 7000) return static_cast<float>((7000 - elapsed) / 1000);
  return 0;
}
}  // namespace

int versionMargin(int screenWidth) { return static_cast<int>(std::lround(screenWidth * 0.0125)); }

void drawVersionOverlay() {
  const FontSlot& first = fontSlots.activeFonts[0];
  // 1. The version, and the chunk the first player stands in.
  // The overlay names the bare version; the build label is the welcome panel's.
  std::string text = "alpha - " + versionText(buildTexts.versionString) + "\n";
  const sPlayer* player = worldLists.firstPlayer;
  if (player && player->room && options.showRoomName && !player->room->chunkName.empty()) {
    text += player->room->chunkName;
    // A downloaded chunk is named by its service id, the one text it brings.
    if (player->room->chunkName == "webfile") text += " " + player->room->onlineChunkId;
  }
  // The box starts under the saving notice's strip in the same corner, so
  // that the two texts never print over each other, and ends a little short
  // of the right edge, so that the last letter is not cut by the screen's
  // border.
  const double top = noticeDisplay.rect.y + noticeDisplay.rect.height;
  const TextBox box{0, top, std::max(0, screenState.screenWidth - versionMargin(screenState.screenWidth)),
                    std::max(0, screenState.screenHeight - static_cast<int>(top))};
  drawText(text.c_str(), first.plain.get(), first.outlined.get(), box, 0x60, kWhite, kDarkShadow, false);
  // 2. The focused element's description lines on the menu pages that have them.
  const int page = menuContainer.currentPage;
  const bool described = (page >= 52 && page <= 57) || (page >= 72 && page <= 74) ||
                         (page >= 77 && page <= 79) || page == 83 || (page >= 103 && page <= 107);
  if (described) {
    if (menuContainer.selectedElement) {
      const HeldTextOffset slide(slideOffset());
      const FontSlot& second = fontSlots.activeFonts[1];
      drawWTextShadowed(menuContainer.selectionName(), first.plain.get(), first.outlined.get(),
                        boxOf(menuContainer.descriptionBoxes[0]), 0x04, kWhite, kDarkShadow);
      drawWTextShadowed(menuContainer.selectionDescription(), second.plain.get(), second.outlined.get(),
                        boxOf(menuContainer.descriptionBoxes[1]), 0x24, kWhite, kDarkShadow);
    }
  }
  // 3. The co-op join state.
  followCoopJoin();
  // 4. The partner is down while a local player lives.
  if (!options.hidePartnerNotice && (netSession.isClient() || netSession.isHost())) {
    bool remoteAlive = false, localAlive = false;
    for (const sPlayer* p : worldLists.players) {
      if (!p || !p->isAlive()) continue;
      (p->isLocal() ? localAlive : remoteAlive) = true;
    }
    if (!remoteAlive && localAlive)
      drawWTextShadowed(kPartnerNoticeText, first.plain.get(), first.outlined.get(),
                        TextBox{0, 0, screenState.screenWidth, screenState.screenHeight}, 0x06,
                        textColour(0xff, 0xc8, 0xc8), kDarkShadow);
  }
}

void drawStageLoadStatus() {
  const StageLoadStatus& s = stageLoadStatus;
  const double untilRetry = std::max(0.0, s.retryTime + s.retryDelay - gameClocks.realClock);
  char text[256];
  std::snprintf(text, sizeof text, "%s\n%s\n%d of %d processed\n%d retries\nretrying stage load in %d sec",
                loadStateWord(s.state), s.levelFlagReceived ? "LFLAG rec'd" : "waiting for LFLAG",
                s.processed, s.total, s.retries, static_cast<int>(untilRetry / 1000));
  const HeldTextOffset slide(slideOffset());
  const FontSlot& first = fontSlots.activeFonts[0];
  drawWTextShadowed(widenAscii(text), first.plain.get(), first.outlined.get(),
                    TextBox{0, 0, screenState.screenWidth, screenState.screenHeight}, 0x06, kWhite,
                    kDarkShadow);
}

void drawPeerStageLoadStatus() {
  char text[64];
  std::snprintf(text, sizeof text, "Peer is %s\n%d retries", loadStateWord(stageLoadStatus.peerState),
                stageLoadStatus.retries);
  const HeldTextOffset slide(slideOffset());
  const FontSlot& first = fontSlots.activeFonts[0];
  drawWTextShadowed(widenAscii(text), first.plain.get(), first.outlined.get(),
                    TextBox{0, 0, screenState.screenWidth, screenState.screenHeight}, 0x06, kWhite,
                    kDarkShadow);
}

void collectBossBars(std::vector<float>& health, std::vector<float>& maxHealth) {
  if (currentLevel.themeNumber == 11) {
    // The clocks' bars go by clock number, a broken clock's at 0.
    std::vector<double> current, maximum;
    BossClock::collectHealth(current, maximum);
    for (std::size_t i = 0; i < current.size(); ++i) {
      health.push_back(static_cast<float>(current[i]));
      maxHealth.push_back(static_cast<float>(maximum[i]));
    }
    return;
  }
  for (Room* r : levelRoomState.roomBlock)
    for (sUnit* u : r->units)
      if (u && u->unitRank == 3 && !u->dead) {
        health.push_back(static_cast<float>(u->hp));
        maxHealth.push_back(static_cast<float>(u->maxHp));
      }
}

namespace {
// While a video plays it takes the world's place; its result asks for
// sounds, music and the end, and a skip fades it out.
void runCutsceneFrame() {
  const int result = cutscenePlayer.update();
  if (const int sound = cutscenePlayer.resultSound(result)) queueSound(sound);
  if (result == 6) {
    SoundSystem::playMusic(cutscenePlayer.musicTrack(cutscenePlayer.videoIndex));
    if (cutscenePlayer.videoIndex == 1) queueSound(288);
  } else if (result == 7) {
    // The video's end fades through black as an intro skip does.
    loopRequests.screenTransition.active = true;
    loopRequests.screenTransition.actionPending = true;
    loopRequests.screenTransition.start = gameClocks.realClock - 800;
  }
  screenFade.draw(static_cast<float>(cutscenePlayer.fadeProgress()), true);
}
}  // namespace

bool renderFrame() {
  frameStepRecord.frameSteps.clear();
  frameStepRecord.frameStepDraws.clear();
  // 1.
  if (loopRequests.skipRender) return true;
  RenderContext* rc = context();
  if (!rc || rc->isDeviceLost()) return false;
  const bool post = options.postEffects == 2 && postProcess.targets[0] != nullptr;
  bool wipe = false, wobble = false;
  RenderTarget* remembered = nullptr;
  if (!frameRender.frameFrozen) {
    // 3. A playing video is the whole frame, drawn where the frame is shown:
    // none of the scene's targets is bound for it.
    if (cutscenePlayer.playing) {
      step("begin scene");
      rc->beginScene();
      step("cutscene");
      runCutsceneFrame();
      step("end scene");
      rc->endScene();
      step("present");
      const bool presented = rc->present();
      if (textureLoader) textureLoader->uploadFinished();
      ++frameRender.renderFrameCounter;
      return presented;
    }
    // 4. Post-processing set-up.
    if (post) {
      step("post setup");
      clearTarget(false);
      postProcess.setRenderTarget(7);
      rc->clear(1, 0, 0, 0, 1, 1.0f, 0);
      postProcess.setRenderTarget(0);
      clearTarget(false);
    }
    // 5. Side wipe: the first second after every level's start (the hub's,
    // a run's, a retry's, or the co-op start line's) wipes the new level in.
    const double sinceRunStart = gameClocks.gameClock - gameClocks.runStartClock;
    if (sinceRunStart < 1000 && currentLevel.levelNumber >= 0 && sceneTextureExists() &&
        !netSession.isClient()) {
      rc->setInt("SideWipeOut", 1);
      rc->setFloat("SideWipePerc", static_cast<float>(3 - sinceRunStart / 1000 * 3));
      wipe = true;
    } else {
      if (!netSession.isClient()) rc->setInt("SideWipeOut", 0);
      wobble = postWobble.running && sceneTextureExists() && postWobble.quad != nullptr;
      int in = 0;
      if (sceneTextureExists() && !wobble && rc->getInt("SideWipeIn", in) && in != 0) wipe = true;
    }
    // 6. The scene goes to the wipe source.
    if (wipe || wobble) {
      step("wipe target");
      remembered = rc->getRenderTarget();
      if (!remembered) rc->setRenderTarget(nullptr);
      postProcess.setRenderTarget(6);
      clearTarget(false);
    }
    // 7.
    const Viewport& vp = gameGlobals.viewport;
    rc->setViewport(vp.x, vp.y, vp.width, vp.height, vp.minDepth, vp.maxDepth);
    clearTarget(false);
    // 8. Title wrap.
    sPlayer* first = worldLists.firstPlayer;
    if (currentLevel.levelNumber == -1 && first && first->x() > 75.0f) {
      first->setPositionXY(first->x() - 60.0f, first->y());
      worldLists.backgrounds.originX += 60.0f;
      cameraState.snapFlag = true;
    }
    // 9.
    step("begin scene");
    rc->beginScene();
    const double r = pendingScreenShake;
    pendingScreenShake = 0;
    const double shake = r * options.screenShakeScale,
                 kept = r * 0.5 * options.screenShakeScale + cameraState.shakeAmount;
    cameraState.shakeAmount = static_cast<float>(shake > kept ? shake : kept);
    camera.update(gameClocks.frameStep, worldLists.players, levelRoomState.firstRoom);
    // Drawables cull their quads against where the camera now looks.
    spineDraw::cullView = {camera.zoom, camera.getX() + cameraState.lookOffset.x,
                           camera.getY() + cameraState.lookOffset.y};
    // 10. Camera matrices.
    const float eye[3] = {cameraState.cameraPosition.x, cameraState.cameraPosition.y, camera.eyeDistance};
    const float at[3] = {cameraState.cameraPosition.x, cameraState.cameraPosition.y, 0};
    const float up[3] = {0, 1, 0};
    worldCamera.worldView = Matrix4::lookAtLH(eye, at, up);
    const float aspect = screenState.screenHeight > 0 ? static_cast<float>(screenState.screenWidth) /
                                                            static_cast<float>(screenState.screenHeight)
                                                      : 1;
    worldCamera.worldProjection = Matrix4::perspectiveFovLH(std::numbers::pi_v<float> / 4, aspect,
                                                            std::min(camera.zoom / 3, 0.2f), 2000);
    setWorldMatrices(*rc);
    worldCamera.worldViewProjection = Matrix4::multiply(worldCamera.worldView, worldCamera.worldProjection);
    const Matrix4 identity;
    rc->setMatrix("World", identity.data());
    rc->setFloat("fadeAlpha", 1.0f);
    resetColorTint();
    // 11.
    const bool endFade = endFadeActive();
    const int shift = themeShift();
    // 12. Background.
    step("background");
    {
      Shifted s(shift);
      worldLists.backgrounds.draw(worldCamera.worldView.data(), worldCamera.worldProjection.data(),
                                  cameraState.cameraBase.x + cameraState.shakeOffset.x,
                                  cameraState.cameraBase.y + cameraState.shakeOffset.y, false);
    }
    rc->setMatrix("World", identity.data());
    // 13. Rooms to draw, and the covers of the cells around the rooms visited.
    const std::vector<Room*> rooms = roomsInView();
    collectRoomCovers();
    refreshFillerMeshes(roomArt.frameCovers);
    // 14. Back layers.
    step("back layers");
    {
      Shifted s(shift);
      for (const Room* room : rooms) room->drawUnits(false, true);
      drawTileLayer(3);
      drawTileLayer(2);
    }
    for (int pass = 0; pass < (currentLevel.themeNumber == 1 ? 6 : 1); ++pass)
      for (const Room* room : rooms) room->drawObjectLists3and2(pass);
    flushDrawBatches();
    drawFillers();
    {
      Shifted s(shift);
      drawTileLayer(0);
    }
    for (const Room* room : rooms) drawRoomArt(*room);
    for (const Room* room : rooms) drawHighTileLayers(*room);
    rc->setDepthWrite(false);
    drawEffects(worldLists.effectsBehind);
    for (const Room* room : rooms) room->drawObjectList1();
    flushDrawBatches();
    // 15. Effects behind.
    if (currentLevel.levelStage < kLevelStageBossDefeated) {
      step("effects behind");
      vfx.drawBatch();
    }
    // 16. Bullets behind.
    step("bullets behind");
    drawShots(true, post);
    // 17. Units.
    step("units");
    for (const Room* room : rooms) room->drawLakitus();
    flushDrawBatches();
    for (const Room* room : rooms) room->drawUnits(false, false);
    if (worldLists.chaseWall) worldLists.chaseWall->draw(gameClocks.gameClock, 1);  // in no room's list
    spawnShatterRequests();
    // 18.
    if (currentLevel.levelStage >= kLevelStageBossDefeated && !endFade) {
      step("effects front");
      vfx.drawBatch();
    }
    flushDrawBatches();
    // 19. Pickups and players; the tutorial's intro shows its pickups under the players.
    step("players");
    const bool pickupsFirst = currentLevel.levelNumber == 0 && cutscenePlayer.intro;
    if (pickupsFirst) drawPickups();
    drawPlayers(false);
    drawPlayers(true);
    if (!pickupsFirst) drawPickups();
    // 20. Front objects.
    step("front objects");
    {
      Shifted s(shift);
      drawTileLayer(1);
    }
    for (const Room* room : rooms) room->drawObjectList5();
    for (const Room* room : rooms) offerMachines(*room);
    // The shopkeepers' bubbles over everything in front of the players.
    for (const Room* room : rooms) room->drawShopkeepers();
    flushDrawBatches();
    // 21. Bullets in front, floating texts, the effects in front.
    step("bullets front");
    drawShots(false, post);
    for (const FloatingText& t : worldLists.unitTexts) t.draw(500, kUnitTextLimit, gameClocks.gameClock);
    worldLists.worldTexts.draw();
    if (!endFade) {
      drawEffects(worldLists.effectsFront);
      ParticleBurstList::updateAll(gameClocks.frameStep / 1000);
    }
    flushDrawBatches();
    // 22. Front layer.
    step("front layer");
    flushDrawBatches();
    drawTileLayer(4);
    {
      Shifted s(shift);
      for (int k = 0; k < 2; ++k)
        frameRender.frontLayerOffset[k] +=
            static_cast<float>(gameClocks.frameStep / 1000) * frameRender.frontLayerDrift[k];
      worldLists.backgrounds.draw(worldCamera.worldView.data(), worldCamera.worldProjection.data(),
                                  frameRender.frontLayerOffset[0] + cameraState.cameraBase.x,
                                  frameRender.frontLayerOffset[1] + cameraState.cameraBase.y, true);
    }
    // 23. Debug and end fade.
    if (frameRender.physicsDebugDrawing && physicsWorld) {
      step("physics debug");
      setSamplerTexture(0, DDraw::texture);
      physicsWorld->DebugDraw();
    }
    if (endFade && gameClocks.gameClock - gameClocks.stageClock > 3000) {
      step("end fade");
      const float level = endFadeLevel(gameClocks.gameClock - gameClocks.stageClock);
      screenFade.flash = true;  // the level's end flashes rather than darkens
      screenFade.draw(level, true);
      setWorldMatrices(*rc);
      setColorTint(0, 0, 0, level, 2.0f);
      // Under the fade's tint the bosses, the effects and the bursts darken;
      // the players alone are drawn again fading to white.
      for (const Room* room : rooms) room->drawUnits(true, false);
      vfx.drawBatch();
      drawEffects(worldLists.effectsFront);
      ParticleBurstList::updateAll(gameClocks.frameStep / 1000);
      resetColorTint();
      step("end fade players");
      drawState.ftw = true;
      rc->setFloat("fadeToPerc", level);
      drawPlayers(false);
      drawPlayers(true);
      drawState.ftw = false;
      flushDrawBatches();
    }
    // 24. Post stage.
    step("post stage");
    vfx.drawExplosionBatch();
    explosionLumps.clear();
    rc->setViewport(vp.x, vp.y, vp.width, vp.height, vp.minDepth, vp.maxDepth);
    if (wipe || wobble) {
      step("wipe composite");
      rc->setRenderTarget(remembered);
      rc->clear(1, 0, 0, 0, 0, 1.0f, 0);
      setColorShift(drawState.colorShift);
      setEffectTexture("samplerTex1p", postProcess.targetTexture(6));
      postWobble.draw(postProcess.targetTexture(6));
      resetColorShift();
    }
    if (post) {
      step("post chain");
      postProcess.setRenderTarget(5);
      rc->clear(1, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 0);
      setWorldMatrices(*rc);
      if (menuContainer.currentPage == 0)
        for (sObj* o : frameRender.distortionObjects) o->drawDistortion();
      frameRender.distortionObjects.clear();
      postProcess.setRenderTarget(0);
      postProcess.lookValue = levelRenderData.lookValue;
      postProcess.levelBloom = levelRenderData.bloomFlag;
      postProcess.introLook = cutscenePlayer.intro;
      postProcess.apply();
    } else {
      frameRender.distortionObjects.clear();
    }
    // 25. HUD and menus; the challenge runs' levels keep a wide screen to
    // the view the others see.
    if (isGameMode6to9or11() && currentLevel.levelNumber > 0) blackBars.draw();
    step("hud");
    const int page = menuContainer.currentPage;
    drawHudLayer(page);
    // The skip of an intro (the title's step to the main menu, a cutscene's
    // end) fades through black on its own clock; under it no other fade runs.
    const ScreenTransition& transition = loopRequests.screenTransition;
    const bool transitionFade = transition.active && !endFade;
    const bool quietPage = page == 0 || page == 24 || page == 70 || page == 152 || page == 153;
    // A scene's fade, else the fade eases back to clear. A fade that ends
    // by itself runs on after its scene (an exit's fade outlasts the exit);
    // one that waits for the scene to lift it goes with the scene. A scene's
    // fade covers the menus too, so it is drawn after them.
    float sceneLevel = -1;
    if (page != 22 && !endFade && !transitionFade) {
      const bool sceneFadeRuns = sceneScript.sceneActive || sceneFade.fadingIn ||
                                 (sceneFade.fadingOut && sceneFade.returnAfterFadeOut);
      sceneLevel = sceneFadeRuns ? sceneFade.level(gameClocks.gameClock) : -1;
      if (sceneLevel < 0 && !(quietPage && transition.actionPending)) screenFade.draw(0, false);
    }
    if (page != 0 && page != 70 && page != 152 && page != 153) {
      step("menus");
      switch (menuContainer.draw(gameClocks.realClock, 0)) {
        case 1: queueSound(115); break;
        case 2: queueSound(53); break;
        case 3: queueSound(223); break;
        default: break;
      }
    }
    // The main menu's information panel lies over its page.
    if (menuContainer.currentPage == 24) {
      step("information panel");
      welcomePanel.draw();
    }
    if (transitionFade) {
      // Black from 500 to 1000 ms after the skip, clear again at 1500.
      step("transition fade");
      const double e = gameClocks.realClock - transition.start;
      const double f = std::min(1.0, std::max(0.0, std::fabs(750 - e) - 250) * 0.002);
      screenFade.draw(static_cast<float>(1 - f), true);
    } else if (sceneLevel >= 0) {
      step("scene fade");
      screenFade.draw(sceneLevel, true);
    }
    // The boss's entrance is shown over every fade and page.
    if ((page == 0 || page == 3) && currentLevel.levelNumber >= 0 && bossIntroOverlay.active) {
      step("boss intro");
      bossIntroOverlay.drawIfActive();
    }
    // The saving notice, over the other UI, follows the frame's save marker.
    noticeDisplay.request(saveRecords.saveActivitySignal);
    saveRecords.saveActivitySignal = 0;
    noticeDisplay.draw();
    // 26. Overlays.
    static constexpr int kVersionPages[] = {0,   3,   52, 53, 54, 55, 56, 57, 103, 104, 105,
                                            106, 107, 72, 73, 74, 77, 78, 79, 81,  83};
    if (std::find(std::begin(kVersionPages), std::end(kVersionPages), page) != std::end(kVersionPages)) {
      step("version overlay");
      drawVersionOverlay();
    }
    if (page == 152 || page == 153) {
      if (netSession.isClient())
        drawStageLoadStatus();
      else if (netSession.isHost())
        drawPeerStageLoadStatus();
    }
    drawDebugOverlay(debugOverlay);
    step("end scene");
    rc->endScene();
  }
  // 27.
  step("present");
  const bool presented = rc->present();
  if (textureLoader) textureLoader->uploadFinished();
  ++frameRender.renderFrameCounter;
  advanceHighTileAnimation();
  return presented;
}

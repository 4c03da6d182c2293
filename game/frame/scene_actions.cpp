// The scene script's actions as the world update carries them out: talk is
// held while a bubble types, the first player hurries it, and each due
// action moves, animates, voices, creates or frames an actor.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/sound_system.h"
#include "game/frame/world_update.h"
#include "game/hud/hud_services.h"
#include "game/level/level_services.h"
#include "game/levelgen/level_loading.h"
#include "game/objects/fx.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/render/start_splash.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// Another name for the shared list of actors that have spoken. A talk action adds an actor once,
// and the entry stays after its bubble closes, until the scene's exit clears the list.
std::vector<sObj*>& talkers = sceneTalkers;

// The format must hold exactly one %s; text past 255 characters is cut.
void sceneLog(const char* format, const char* text) {
  char line[256];
  std::snprintf(line, sizeof line, format, text);
  addDebugLine(line);
}

// The world's objects a scene may name: the loose objects and the level's
// machines, among which stand its placed characters.
template <class F>
void forEachWorldObject(F&& f) {
  // Loose objects come before machines, and findByName relies on that order when two objects share
  // a name. Players are in neither list, so callers handle them separately.
  for (auto* list : {&worldLists.looseObjects, &worldLists.machines})
    for (sObj* o : *list)
      if (o) f(*o);
}

// Players win over objects. The walk can't stop early, so the check on found keeps the first
// match; nullptr means nobody has the name.
sObj* findByName(const std::string& name) {
  for (sPlayer* p : players)
    if (p && p->sceneName == name) return p;
  sObj* found = nullptr;
  forEachWorldObject([&](sObj& o) {
    if (!found && o.sceneName == name) found = &o;
  });
  return found;
}

// Sets failed only when the scene room itself is absent, which is logged here. A plain nullptr
// means the actor wasn't found, and runSceneCommand logs that instead.
sObj* findActor(const SceneAction& a, bool& failed) {
  failed = false;
  if (sceneScript.sceneLoadMode != kSceneLoadModeSceneRoom) return findByName(a.actor);
  Room* room = getRoom(-50, -10);
  if (!room) {
    addDebugLine("scene: set actor failed - no scene room!");
    failed = true;
    return nullptr;
  }
  for (const int list : {0, 1, 4})
    for (sObj* o : room->objects[list])
      if (o && o->sceneName == a.actor) return o;
  return nullptr;
}

// Zero means the name can't be created, and placeOrCreate then does nothing.
int sceneMachineKind(const std::string& name) {
  if (name == "ZEN") return 27;
  if (name == "ALEXIA" || name == "ALEXIASCENE") return 24;
  if (name == "ELEANOR") return 25;
  if (name == "RAMEN") return 28;
  if (name == "COMMUNICATOR") return 30;
  if (name == "BEAUTY") return 29;
  if (name == "DALLY" || name == "DALLYSCENE") return 21;
  return 0;
}

// Replaces whatever fade is running, timed from the current game clock.
void startFade(bool out, bool in, bool returning) {
  sceneFade.duration = 1000;
  sceneFade.start = gameClocks.gameClock;
  sceneFade.fadingOut = out;
  sceneFade.fadingIn = in;
  sceneFade.returnAfterFadeOut = returning;
}

void placeOrCreate(const SceneAction& a) {
  if (a.actor == "CAMERA") {
    camera.lockAt(static_cast<float>(a.x), static_cast<float>(a.y));
    return;
  }
  // An effect names its anchor in the actor field and itself in the argument; the other kinds name
  // the anchor in the argument.
  const std::string& anchorName = a.kind == kScenePlayEffect ? a.actor : a.argument;
  b2Vec2 point(static_cast<float>(a.x), static_cast<float>(a.y));
  // With an anchor, x and y are an offset: (2, 0) from an anchor at (10, 4) gives (12, 4). Without
  // one they are world coordinates.
  if (sObj* anchor = findByName(anchorName)) point += anchor->getPosition();
  if (a.kind == kScenePlayEffect) {
    if (const int id = fxIdForSceneName(a.argument))
      worldLists.effectsFront.emplace_back<FX>(physicsWorld, 0x100000, id, false, nullptr, point);
    return;
  }
  sObj* actor = findByName(a.actor);
  if (a.kind == kSceneCharacterSwap) {
    // The named actor only has to exist; it is the first player that swaps.
    if (actor && !players.empty() && players.front())
      players.front()->startCharacterSwap(0, point.x, point.y);
    return;
  }
  // An actor already in the world is moved and shown, so repeating a create makes no duplicate.
  if (actor) {
    actor->setPosition(point);
    actor->visible = true;
    return;
  }
  const int machineKind = sceneMachineKind(a.actor);
  if (!machineKind) return;
  // Built as a placed machine is: its body, its look and its own scene name;
  // flag word 1 keeps it out of the pattern motion. The box around the point
  // in a spawn entry's corner order, which puts the machine's foot at the
  // point.
  SpawnEntry entry;
  entry.isObject = 1;
  entry.outline = {
      {point.x - 2, point.y + 2}, {point.x - 2, point.y}, {point.x + 2, point.y}, {point.x + 2, point.y + 2}};
  auto* machine = worldLists.looseObjects.push_back(makeMachine(1, machineKind, false, entry));
  // ALEXIA and ALEXIASCENE build the same machine kind, so the SCENE name must be written over the
  // machine's own for later lines to find it.
  if (a.actor.find("SCENE") != std::string::npos) machine->sceneName = a.actor;
  if (Room* room = roomAtPoint(point.x, point.y)) room->addObject(machine, 1);
}

}  // namespace

void runSceneCommand(const SceneAction& a) {
  switch (a.kind) {
    case kSceneMove:
    case kSceneEndOfMove:
    case kSceneSetAnimation:
    case kSceneTalk:
    case kSceneSetVisible: {
      bool failed = false;
      sObj* actor = findActor(a, failed);
      if (failed) return;
      if (!actor) {
        sceneLog("scene: failed to find actor for string %s", a.actor.c_str());
        return;
      }
      actor->movingFlag = 1;
      if (a.kind == kSceneMove || a.kind == kSceneEndOfMove) {
        // The end of a move takes this path too: its own x and y are the velocity set, 0 and 0 for
        // a plain stop.
        actor->setVelocity(b2Vec2(static_cast<float>(a.x), static_cast<float>(a.y)));
        char line[96];
        std::snprintf(line, sizeof line, "scene: set actor velocity: %d, %d", a.x, a.y);
        addDebugLine(line);
        if (a.kind == kSceneEndOfMove && a.argument != "nil") actor->playAnimationByName(a.argument);
      } else if (a.kind == kSceneSetAnimation) {
        actor->playAnimationByName(a.argument);
        sceneLog("scene: set actor animation: %s", a.argument.c_str());
        // A nonzero x flips the facing rather than setting it, so two such actions cancel out.
        if (a.x != 0) actor->facingFlag = !actor->facingFlag;
      } else if (a.kind == kSceneTalk) {
        sceneLog("scene: set actor talk bub: %s", a.argument.c_str());
        actor->say(textByKey(a.argument));
        if (std::find(talkers.begin(), talkers.end(), actor) == talkers.end()) talkers.push_back(actor);
      } else {
        actor->visible = a.x > 0;
      }
      return;
    }
    case kSceneSound:
      playCueSound(a.argument);
      sceneLog("scene: play sound %s", a.argument.c_str());
      return;
    case kSceneStopSound:
      stopCueSound(a.argument);
      sceneLog("scene: stop sound %s", a.argument.c_str());
      return;
    case kScenePlay:
      addDebugLine("scene: play action not supported");
      if (sceneScript.sceneLoadMode == kSceneLoadModeSceneRoom) {
        // Passes the current return flag back in, so fading in doesn't change it.
        startFade(false, true, sceneFade.returnAfterFadeOut);
        queueSound(570);
      }
      return;
    case kSceneExitFade:
      if (sceneScript.sceneLoadMode == kSceneLoadModeSceneRoom) {
        startFade(true, false, true);
        queueSound(570);
      }
      return;
    case kSceneLoad: {
      sceneLog("scene: load action %s", a.argument.c_str());
      // The scene room is built behind the scene's own black: its build
      // draws no loading frames. Lifted on every way out, a failed build's
      // too, so the loading screen can never stay frozen.
      struct NoLoadingFrames {
        NoLoadingFrames() { loadingScreen.redrawSuppressed = true; }
        ~NoLoadingFrames() { loadingScreen.redrawSuppressed = false; }
        // A copy's destructor would lift the suppression while the build still runs.
        NoLoadingFrames(const NoLoadingFrames&) = delete;
        NoLoadingFrames& operator=(const NoLoadingFrames&) = delete;
      } noLoadingFrames;
      loadSceneRoom(a.argument);
      startFade(true, false, false);
      for (sPlayer* p : players)
        if (p) p->movingFlag = 1;
      cameraState.lockPending = true;
      // Falls when the fade started above ends: both count 1000 ms from the same clock, so a load
      // at 10000 gives 11000. Change the two together.
      cameraState.lockTime = gameClocks.gameClock + 1000;
      camera.lockAt(-1485, -228);
      return;
    }
    case kSceneExit:
      for (sPlayer* p : players)
        if (p) p->stopMotion();
      forEachWorldObject([](sObj& o) { o.stopMotion(); });
      camera.unlock();
      removeSpareRoom();
      if (!menuFlags.hubMusic)
        for (MinibossGate* gate : minibossGates) gate->open(gameClocks.gameClock);
      talkers.clear();
      return;
    case kSceneCreate:
    case kScenePlayEffect:
    case kSceneCharacterSwap: placeOrCreate(a); return;
    default: return;
  }
}

// Bubble states are read before the confirm press is handled, so the frame whose press closes the
// last bubble still counts as held.
void runSceneActions() {
  bool anyTyping = false, anyDone = false;
  for (const sObj* o : talkers) {
    if (o->isBubbleTyping()) {
      anyTyping = true;
    } else if (o->isBubbleTyped()) {
      anyDone = true;
    }
  }
  if (anyTyping || anyDone) {
    // frameStep is in milliseconds and the call takes seconds: a step of 16.67 passes 0.01667, and
    // the waiting actions move back by one whole frame.
    sceneScript.postponeActions(gameClocks.frameStep / 1000);
    const sPlayer* first = players.empty() ? nullptr : players.front();
    // Only a fresh press counts; holding the button doesn't skip through the talk.
    if (first && first->controls[Controls::kConfirmPressed] && !first->controls[Controls::kConfirmBefore]) {
      for (sObj* o : talkers) {
        // While any bubble types, a press only completes the typing ones. Closing takes a press on
        // a frame that began with none typing, so one press can't do both.
        if (anyTyping) {
          if (o->isBubbleTyping()) o->finishBubble();
        } else if (o->isBubbleTyped()) {
          o->closeBubble();
        }
      }
    }
  }
  std::vector<SceneAction> due;
  // The flag tells the queue that talk is holding it; the end of a move already under way still
  // comes due. The actions land in a local list, so running them doesn't walk the script's own
  // queue.
  sceneScript.takeDueActions(due, anyTyping || anyDone);
  for (const SceneAction& a : due) runSceneCommand(a);
}

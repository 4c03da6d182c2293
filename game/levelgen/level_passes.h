// The level passes that know every object type: the level clear and the
// level rules of a frame.
#pragma once

class Machine;
class Pickup;
class sPlayer;

// Removes the level's world: the players stay (reset), the shots, pickups,
// objects and rooms (with their units) are deleted, the link maps, texts and
// rider lists emptied, the frame counter and the camera's look reset, the
// drawables' buffer pools and every sound stopped; the next level waits in
// the run-start stage. The run pieces go with the level, except where a
// co-op client rebuilds its host's level: it received them before the
// skeleton, and they are the pieces that level is built from.
enum class RunPiecesOnClear { cleared, kept };
void clearLevelWorld(int flag, RunPiecesOnClear runPiecesOnClear = RunPiecesOnClear::cleared);

// The level rules step of a frame: players at machines and their use (at an
// editor test's end machine the report "success" and page 88), and the
// pickups players touch.
void updateLevelRules();

// A local player touches a pickup: a client claims it from the host ("qi"),
// the host or a lone player takes it and removes the others of its group.
// True when it was taken or claimed.
bool touchPickup(sPlayer& player, Pickup& pickup, bool energyFlag);

// A local player's reroll of a pickup it touches: a client asks the host
// ("rerollreq"); the host or a lone player rerolls it at once, paid by the
// pickup's free rerolls first, then the run's. False (nothing asked or done)
// when nothing pays.
bool rerollTouchedPickup(Pickup& pickup);

// A local player touching a pickup this frame: a basic pickup is taken at
// once; an item shows its take-or-reroll prompt, is rerolled by a new press
// of the power-2 button (`rerollAsked`, used up by the first item) when
// something pays, and is taken by the activate button.
void touchPickupRule(sPlayer& player, Pickup& pickup, bool& rerollAsked);

// A used run machine (kinds 51 to 60) becomes the pending run start, which
// the world update takes through its checks and pages; a second use while
// one is pending changes nothing.
void requestRunStart(Machine& m);

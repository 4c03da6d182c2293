// The run rules' contacts between players and enemy units.
#pragma once

class Familiar;
class sPlayer;
class sUnit;

// On while the item that stops bat swoops is held: bats do not hurt by touch.
inline bool batSwoopsStopped = false;

// A player whose body, body sensor or foot touches a unit fixture (category 0x1) of an
// active unit past its start time takes the unit's own hit, then is safe
// from such hits for the hazard grace time.
void touchDamageRule(sPlayer& p);
// A player touching a thrower (types 87 to 90: only its stream meets
// anything) sets it off; one touching the death swarm makes its creatures
// close in on the player.
void throwerTouchRule(sPlayer& p);
// A player touching a falling spike's beam (the sensor below a hanging
// spike) sets the spike off.
void fallspikeTriggerRule(sPlayer& p);
// A falling spike whose fixtures meet terrain, lava, a player or a unit
// lands (sound 575 at the spike); what it hung from when it began to fall
// does not count.
void fallspikeContactRule(sUnit& unit);
// An airborne gorilla (not a boss) whose bars meet terrain or lava clings
// to that surface (its feet also to a floor while falling); each landing
// plays sound 115 and shakes the screen by the surface.
void gorillaContactRule(sUnit& unit);
// A unit stands on ground while its foot fixture (kind 3) touches terrain
// or a floor; units without feet are left alone.
void groundContactRule(sUnit& unit);
// A swooping bat whose fixture meets terrain ends its swoop (a side sensor
// forces it), with sound 115 at the bat.
void batContactRule(sUnit& unit);
// A rail rider whose terrain sensor meets a hazard pendulum is struck: the
// first strike takes its armour, the next kills it.
void lakituContactRule(sUnit& unit);
// An echo wheel whose edge sensor meets terrain while it moves towards that
// edge bounces off it.
void echoWheelContactRule(sUnit& unit);
// A laser snake whose head sensor meets terrain picks a new heading.
void laserSnakeContactRule(sUnit& unit);
// A bouncer whose feet meet terrain or a floor while not rising bounces.
void bouncyContactRule(sUnit& unit);
// A player shot touching a tall walker's leg sensor hits that leg, once per shot;
// a hit a standing leg took ends a shot that does not pierce.
void tallBroContactRule(sUnit& unit);
// A fetching familiar (type 2 or 9) that is not full and touches a pickup of
// its kinds (5 and 6; 1 and 2) consumes it: an animation, its charge (1 or 5;
// 1 or 3) and sound 217 (213).
void familiarChargeRule(Familiar& familiar);

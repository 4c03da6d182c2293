// The bullet kind table: one row per kind for an owner that faces left (the
// way the art faces) with no shot modifiers, then the kind's exceptions and
// the chain of the shooter's modifiers (a player's stats, items and weapon
// augments; an enemy has none, so its shots keep the table's values).
#include <algorithm>
#include <cmath>

#include "game/core/camera.h"
#include "game/core/game_globals.h"
#include "game/core/math_util.h"
#include "game/core/shot_kinds.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/run/run_counters.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;

// The tag only describes the row. The drawing and aiming are done by kind number in the switch of
// applyKindParameters, so a new random or aimed kind needs a case there as well as its tag here.
enum Velocity : std::uint8_t { kPlain, kRandomVel, kAimedVel };
// Says how a row's side becomes side bits when the shot is made. kOwnerSide depends on the
// shooter, kPlayerOnly and kEnemyOnly give the same bit whoever fires, and kAsOwner copies the
// shooter's own motionFlags instead of choosing a bit.
enum Side : std::uint8_t { kOwnerSide, kPlayerOnly, kEnemyOnly, kBothSides, kNoSide, kAsOwner };
// kOffsetEye is acted on directly, replacing the computed offset with the owner's eye height.
// kOffsetRandom is a label like the random velocity tag: the offset is drawn in the case for that
// kind.
enum Offset : std::uint8_t { kOffsetPlain, kOffsetRandom, kOffsetEye };

// A plain aggregate filled by position, so the order of these fields is the order of the values in
// each row of kRows. Inserting or swapping a field shifts the values after it, and many neighbours
// share a type, so the compiler may accept the mistake without a word.
struct KindRow {
  // The key that rowOf searches on. It can differ from the kind the bullet ends up with, because
  // applyKindParameters renames 253 to 254 and 270 to 156 after the row has been read.
  std::int32_t kind;
  // The starting size. A shooter that is not an enemy may get another size by kind, a player's
  // size factor then multiplies it, and an augment may replace it once more.
  float width, height;
  Velocity velocity;
  // A negative vx is forward for the left-facing owner the row assumes. For rows that draw or aim
  // their velocity, the switch in applyKindParameters fills in what the table leaves at zero.
  float vx, vy, lifetime, gravity;
  // The base damage before the modifier chain. It is a 64-bit integer because the chain multiplies
  // before it divides, and the intermediate products can be much larger than the result.
  std::int64_t damage;
  Side side;
  // Extra bits joined to the side bits to form kindFlags. They have no effect on a kAsOwner row,
  // which takes the owner's flags alone.
  std::uint32_t flags;
  // Starting values only: the cases for non-enemy shooters, the chain from a parent bullet, the
  // player's wall pass and the augments can each change one or more of them afterwards.
  bool pierces, passThroughKills, blockedByTerrain;
  Offset offset;
  // The spawn offset: (xm mx + xc, ym my + yc).
  float xm, xc, ym, yc;
  // For an owner facing right: the offset's x, the velocity's x, the angle turn.
  bool mirrorX, mirrorVx, mirrorAngle;
  // For both sounds 0 means none. The hit sound waits in the bullet until queueHitSound, which may
  // put a fixed sound for the kind in its place, while the fire sound is queued as the parameters
  // are applied.
  std::int32_t hitWindow, hitSound, fireSound;
  // power chooses which of the shooter's damage values applies and opens the augment block.
  // powered runs applyPowerLevel at the very end. startTime stamps the bullet with its spawn time;
  // without it the field is left as it was, except for boomerang rows.
  bool power, powered, startTime;
  // Degrees that turn left-facing art onto the flight path, with y upwards. Row 72 flies at
  // (-29.2275, 16.875), which is 33.75 split at 30 degrees, and carries -30; row 75 flies straight
  // up and carries -90.
  float angle;
  bool turnsWithVelocity, clearsBullets, shatter;
  // Copied into the bullet as they stand, except on a boomerang row, where the final launch
  // velocity overwrites them. The -33.75 in rows 61 to 63 is therefore only the value before
  // mirroring and speed bonuses.
  float auxX, auxY;
  // makeDamage reads modifierFlags to choose the status a hit gives. Rows 176 and 191 start with
  // 0x20, so their hits carry status 2 even without an augment.
  std::int32_t followUp, modifierFlags;
  bool boomerang;  // target = owner, second phase, aux = launch velocity
};

// Rows must stay in rising order of kind, with each kind once, because rowOf does a binary search:
// a row out of place may never be found, and a second row for the same kind would be ignored. A
// new kind goes between its numeric neighbours, not at the end. Being constexpr and of static
// lifetime, the table can be pointed into freely.
constexpr KindRow kRows[] = {
    {14,    0.4f,         0.24f, kPlain, -33.75f, 0.0f,  500.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  true,   true, false, 3,          0,    0,     false,
     false, false,        0.0f,  false,  false,   false, 0.0f,   0.0f, 0,     0,          false},
    {17,    0.4f,  0.24f, kPlain,       -33.75f, 0.0f,  500.0f, 0.0f, 1000,  kOwnerSide, 0x2000,
     false, false, false, kOffsetPlain, 1.0f,    0.0f,  1.0f,   0.0f, true,  true,       false,
     3,     29,    0,     false,        false,   false, 0.0f,   true, false, false,      0.0f,
     0.0f,  0,     0,     false},
    {18,    0.6f,         0.6f, kRandomVel, 0.0f,  0.0f,  200.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,       1.0f,  0.0f,  true,   true, false, 0,          21,   0,     false,
     false, false,        0.0f, false,      false, false, 0.0f,   0.0f, 0,     0,          false},
    {28,    2.6f,         2.6f, kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,    0,     false,
     false, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {29,   3.9f,         3.9f, kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 3000,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,    0,     false,
     true, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {30,    3.0f,         4.24f, kPlain, 0.0f,  0.0f,  150.0f, 0.0f,  2000,  kOwnerSide, 0x4,  true, false,
     true,  kOffsetPlain, 2.0f,  0.0f,   1.0f,  0.0f,  true,   false, false, 0,          0,    0,    false,
     false, false,        0.0f,  false,  false, false, 0.0f,   0.0f,  0,     0,          false},
    {31,    2.5f,         1.25f, kPlain, -30.0f, 0.0f,  5000.0f, 0.0f, 700,   kEnemyOnly, 0,    true, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,   0.0f,  true,    true, false, 0,          36,   34,   true,
     false, true,         0.0f,  false,  false,  false, 5.0f,    0.0f, 0,     0,          false},
    {36,    0.4f,         0.24f, kPlain, -40.5f, 0.0f,  250.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,   0.0f,  true,   true, false, 3,          58,   0,     false,
     false, false,        0.0f,  false,  false,  false, 0.0f,   0.0f, 0,     0,          false},
    {41,    4.0f,         1.0f, kPlain, -50.625f, 0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,     0.0f,  true,    true, false, 0,          0,    40,   true,
     false, true,         0.0f, false,  false,    false, 0.0f,    0.0f, 0,     0,          false},
    {44,    4.0f,         4.0f, kPlain, -13.5f, 27.0f, 3000.0f, 5.0f, 2500,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,   0.0f,  true,    true, false, 0,          0,    40,    true,
     false, true,         0.0f, false,  false,  false, 0.0f,    0.0f, 0,     0,          false},
    {52,    1.0f,         1.0f, kAimedVel, 0.0f,  0.0f,  1000.0f, 0.0f, 500,   kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,      1.0f,  0.0f,  true,    true, false, 3,          0,    0,     false,
     false, false,        0.0f, false,     false, false, 0.0f,    0.0f, 0,     0,          false},
    {53,    1.0f,         1.0f, kPlain, -27.0f, 33.75f, 2000.0f, 10.0f, 1200,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,   0.0f,   true,    true,  false, 3,          0,    0,     false,
     false, false,        0.0f, false,  false,  false,  0.0f,    0.0f,  0,     0,          false},
    {55,   1.5f,         1.5f, kPlain, -3.375f, 0.0f,  2000.0f, 0.0f, 1800,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f, -1.0f,  1.0f,    0.0f,  true,    true, false, 3,          0,    0,     false,
     true, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {56,   1.5f,         1.5f, kPlain, -3.375f, 0.0f,  3000.0f, 0.0f, 1800,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f, -1.0f,  1.0f,    0.0f,  true,    true, false, 3,          0,    0,     false,
     true, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {57,    2.0f,         80.0f, kPlain, 0.0f,  0.0f,  500.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f,  0.0f,   1.0f,  40.0f, false,  false, false, 0,          0,    0,    false,
     false, true,         0.0f,  false,  false, false, 0.0f,   0.0f,  0,     0,          false},
    {59,    1.5f,         1.5f, kAimedVel, 0.0f,  0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 1.0f, 0.0f,      1.0f,  0.0f,  true,    true, false, 3,          0,    0,     false,
     false, false,        0.0f, false,     false, false, 0.0f,    0.0f, 0,     0,          false},
    {60,   1.5f,         1.5f, kAimedVel, 0.0f,  0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f, 0.0f,      1.0f,  0.0f,  true,    true, false, 3,          0,    0,     false,
     true, false,        0.0f, false,     false, false, 0.0f,    0.0f, 0,     0,          false},
    {61,    1.5f,         1.5f, kPlain, -33.75f, 0.0f,  3000.0f, 0.0f, 800,   kOwnerSide, 0,   true, true,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,   0,    false,
     false, true,         0.0f, false,  false,   false, -33.75f, 0.0f, 0,     0,          true},
    {62,    2.25f,        2.25f, kPlain, -33.75f, 0.0f,  3000.0f, 0.0f, 2000,  kOwnerSide, 0,   true, true,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,   0,    false,
     false, true,         0.0f,  false,  false,   false, -33.75f, 0.0f, 0,     0,          true},
    {63,   3.0f,         3.0f, kPlain, -33.75f, 0.0f,  3000.0f, 0.0f, 3000,  kOwnerSide, 0,   true, true,
     true, kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,   0,    false,
     true, true,         0.0f, false,  false,   false, -33.75f, 0.0f, 0,     0,          true},
    {64,    0.4f,         0.24f, kPlain, -33.75f, 0.0f,  500.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  true,   true, false, 3,          0,    0,     false,
     false, false,        0.0f,  false,  false,   false, 0.0f,   0.0f, 0,     0,          false},
    {65,    2.6f,         2.6f, kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,    0,     false,
     false, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {66,    3.0f,         5.24f, kPlain, 0.0f,  0.0f,  0.0f, 0.0f,  5000,  kOwnerSide, 0x4,  true, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,  0.0f,  true, false, false, 0,          0,    0,    false,
     false, false,        0.0f,  false,  false, false, 0.0f, 0.0f,  0,     0,          false},
    {69,    5.0f,         5.0f, kPlain, 0.0f,  0.0f,  100.0f, 0.0f,  2000,  kEnemyOnly, 0,    true, false,
     false, kOffsetPlain, 0.0f, 0.0f,   0.0f,  1.1f,  false,  false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,   0.0f,  0,     0,          false},
    {70,    5.0f,         5.0f, kPlain, 0.0f,  0.0f,  100.0f, 0.0f,  4000,  kPlayerOnly, 0x2000, true, false,
     true,  kOffsetPlain, 0.0f, 0.0f,   0.0f,  0.0f,  false,  false, false, 0,           0,      0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,   0.0f,  0,     0,           false},
    {71,    5.0f,         5.0f, kPlain, 0.0f,  0.0f,  100.0f, 0.0f,  1000,  kPlayerOnly, 0x2000, true, false,
     true,  kOffsetPlain, 0.0f, 0.0f,   0.0f,  0.0f,  false,  false, false, 0,           0,      0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,   0.0f,  0,     0,           false},
    {72,    0.4f,  0.24f, kPlain,       -29.2275f, 16.875f, 500.0f, 0.0f,  1000,  kOwnerSide, 0,
     false, false, true,  kOffsetPlain, 1.0f,      0.0f,    1.0f,   0.0f,  true,  true,       false,
     3,     0,     0,     false,        false,     false,   -30.0f, false, false, false,      0.0f,
     0.0f,  0,     0,     false},
    {73,    0.4f,  0.24f, kPlain,       -29.2275f, -16.875f, 500.0f, 0.0f,  1000,  kOwnerSide, 0,
     false, false, true,  kOffsetPlain, 1.0f,      0.0f,     1.0f,   0.0f,  true,  true,       false,
     3,     0,     0,     false,        false,     false,    30.0f,  false, false, false,      0.0f,
     0.0f,  0,     0,     false},
    {74,    0.4f,         0.24f, kPlain, -33.75f, 0.0f,  500.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  true,   true, false, 3,          0,    0,     false,
     false, false,        0.0f,  false,  false,   false, 0.0f,   0.0f, 0,     0,          false},
    {75,    1.0f,         1.0f,   kPlain, 0.0f,  33.75f, 500.0f, 0.0f,  1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,   0.0f,   1.0f,  0.0f,   true,   false, false, 3,          0,    0,     false,
     false, false,        -90.0f, false,  false, false,  0.0f,   0.0f,  0,     0,          false},
    {76,    1.0f,         1.0f, kPlain, 33.75f, 0.0f,  500.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,   0.0f,  true,   true, false, 3,          0,    0,     false,
     false, false,        0.0f, false,  false,  false, 0.0f,   0.0f, 0,     0,          false},
    {77,    1.0f,         1.0f,  kPlain, 0.0f,  -33.75f, 500.0f, 0.0f,  1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,  0.0f,    true,   false, false, 3,          0,    0,     false,
     false, false,        90.0f, false,  false, false,   0.0f,   0.0f,  0,     0,          false},
    {78,    1.0f,         1.0f, kPlain, -33.75f, 0.0f,  500.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,   true, false, 3,          0,    0,     false,
     false, false,        0.0f, false,  false,   false, 0.0f,   0.0f, 0,     0,          false},
    {79,    2.6f, 2.6f, kPlain,       -29.2275f, 16.875f, 1000.0f, 0.0f,  2000,  kOwnerSide, 0,
     false, true, true, kOffsetPlain, 1.0f,      0.0f,    1.0f,    0.0f,  true,  true,       false,
     3,     0,    0,    false,        false,     false,   -30.0f,  false, false, false,      0.0f,
     0.0f,  0,    0,    false},
    {80,    2.6f, 2.6f, kPlain,       -29.2275f, -16.875f, 1000.0f, 0.0f,  2000,  kOwnerSide, 0,
     false, true, true, kOffsetPlain, 1.0f,      0.0f,     1.0f,    0.0f,  true,  true,       false,
     3,     0,    0,    false,        false,     false,    30.0f,   false, false, false,      0.0f,
     0.0f,  0,    0,    false},
    {81,    2.6f,         2.6f, kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,    0,     false,
     false, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {82,    2.6f, 2.6f, kPlain,       0.0f,  33.75f, 1000.0f, 0.0f,  2000,  kOwnerSide, 0,
     false, true, true, kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  true,  false,      false,
     3,     0,    0,    false,        false, false,  -90.0f,  false, false, false,      0.0f,
     0.0f,  0,    0,    false},
    {83,    2.6f,         2.6f, kPlain, 33.75f, 0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,   0.0f,  true,    true, false, 3,          0,    0,     false,
     false, false,        0.0f, false,  false,  false, 0.0f,    0.0f, 0,     0,          false},
    {84,    2.6f, 2.6f, kPlain,       0.0f,  -33.75f, 1000.0f, 0.0f,  2000,  kOwnerSide, 0,
     false, true, true, kOffsetPlain, 1.0f,  0.0f,    1.0f,    0.0f,  true,  false,      false,
     3,     0,    0,    false,        false, false,   90.0f,   false, false, false,      0.0f,
     0.0f,  0,    0,    false},
    {85,    2.6f,         2.6f, kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,    0,     false,
     false, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {86,    0.9f,         0.9f, kRandomVel, 0.0f,  0.0f,  200.0f, 0.0f, 2000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 1.0f, 0.0f,       1.0f,  0.0f,  true,   true, false, 0,          22,   0,     false,
     false, false,        0.0f, false,      false, false, 0.0f,   0.0f, 0,     0,          false},
    {87,    3.9f,         3.9f, kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0x2000, true, true,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          30,     0,    false,
     false, false,        0.0f, true,   false,   false, 0.0f,    0.0f, 0,     0,          false},
    {88,    3.9f, 3.9f, kPlain,       -29.2275f, 16.875f, 1000.0f, 0.0f,  3000,  kOwnerSide, 0,
     false, true, true, kOffsetPlain, 1.0f,      0.0f,    1.0f,    0.0f,  true,  true,       false,
     3,     0,    0,    false,        true,      false,   -30.0f,  false, false, false,      0.0f,
     0.0f,  0,    0,    false},
    {89,    3.9f, 3.9f, kPlain,       -29.2275f, -16.875f, 1000.0f, 0.0f,  3000,  kOwnerSide, 0,
     false, true, true, kOffsetPlain, 1.0f,      0.0f,     1.0f,    0.0f,  true,  true,       false,
     3,     0,    0,    false,        true,      false,    30.0f,   false, false, false,      0.0f,
     0.0f,  0,    0,    false},
    {90,   3.9f,         3.9f, kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 3000,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,    0,     false,
     true, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {91,   3.9f,         3.9f,   kPlain, 0.0f,  33.75f, 1000.0f, 0.0f,  3000,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f,   0.0f,   1.0f,  0.0f,   true,    false, false, 3,          0,    0,     false,
     true, false,        -90.0f, false,  false, false,  0.0f,    0.0f,  0,     0,          false},
    {92,   3.9f,         3.9f, kPlain, 33.75f, 0.0f,  1000.0f, 0.0f, 3000,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f, 0.0f,   1.0f,   0.0f,  true,    true, false, 3,          0,    0,     false,
     true, false,        0.0f, false,  false,  false, 0.0f,    0.0f, 0,     0,          false},
    {93,   3.9f,         3.9f,  kPlain, 0.0f,  -33.75f, 1000.0f, 0.0f,  3000,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f,  0.0f,   1.0f,  0.0f,    true,    false, false, 3,          0,    0,     false,
     true, false,        90.0f, false,  false, false,   0.0f,    0.0f,  0,     0,          false},
    {94,   3.9f,         3.9f, kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 3000,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  true,    true, false, 3,          0,    0,     false,
     true, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {95,   1.35f,        1.35f, kRandomVel, 0.0f,  0.0f,  200.0f, 0.0f, 3000,  kOwnerSide, 0,    false, true,
     true, kOffsetPlain, 1.0f,  0.0f,       1.0f,  0.0f,  true,   true, false, 0,          22,   0,     false,
     true, false,        0.0f,  false,      false, false, 0.0f,   0.0f, 0,     0,          false},
    {96,   5.85f, 5.85f, kPlain,       -33.75f, 0.0f,  1000.0f, 0.0f, 3000,  kOwnerSide, 0x2000,
     true, true,  false, kOffsetPlain, 1.0f,    0.0f,  1.0f,    0.0f, true,  true,       false,
     3,    30,    0,     false,        true,    false, 0.0f,    true, false, false,      0.0f,
     0.0f, 0,     0,     false},
    {150,   0.6f,  0.4f, kRandomVel,   0.0f,  0.0f,  2000.0f, 0.0f,  600,   kOwnerSide, 0x2,
     false, false, true, kOffsetPlain, 1.0f,  0.0f,  1.0f,    0.0f,  true,  true,       false,
     0,     0,     0,    true,         false, false, 0.0f,    false, false, false,      0.0f,
     0.0f,  0,     0,    false},
    {151,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  6000.0f, 5.0f,  1000,  kOwnerSide, 0,    true, true,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, false,        0.0f, true,   false, false, 0.0f,    0.0f,  0,     0,          false},
    {152,   2.5f,         1.25f, kPlain, -30.0f, 0.0f,  5000.0f, 0.0f, 700,   kEnemyOnly, 0,    true, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,   0.0f,  true,    true, false, 0,          36,   34,   true,
     false, true,         0.0f,  false,  false,  false, 5.0f,    0.0f, 0,     0,          false},
    {153,   2.0f,         6.0f, kPlain, -12.0f, 0.0f,  1000.0f, 0.0f, 2000,  kOwnerSide, 0x2,  true, false,
     false, kOffsetPlain, 0.0f, 0.0f,   0.0f,   0.5f,  false,   true, false, 0,          0,    0,    true,
     false, true,         0.0f, false,  false,  false, 0.0f,    0.0f, 0,     0,          false},
    {154,   4.0f,         4.0f, kPlain, 0.0f,  0.0f,  1000.0f, 0.0f,  1000,  kOwnerSide, 0x2,  true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {156,   4.0f,         4.0f, kPlain, -4.0f, 0.0f,  10000.0f, 0.0f, 1000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 0.5f, 0.0f,   1.0f,  0.0f,  false,    true, false, 0,          0,    0,     true,
     false, false,        0.0f, false,  false, false, 0.0f,     0.0f, 0,     0,          false},
    {157,   0.4f,         0.24f, kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  true,    true, false, 0,          0,    0,     true,
     false, false,        0.0f,  false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {159,   1.0f,         0.6f,  kPlain, -33.75f, 0.0f,  2000.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  false,   true, false, 0,          0,    0,     true,
     false, false,        90.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {160,   10.0f,        10.0f, kPlain, 0.0f, 0.0f,  400.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f,  0.0f,   1.0f, 0.0f,  false,  false, false, 0,          0,    0,    true,
     false, false,        0.0f,  false,  true, false, 0.0f,   0.0f,  0,     0,          false},
    {161,   2.0f,         2.0f, kPlain, -13.0f, 25.0f, 2000.0f, 15.0f, 4000,  kPlayerOnly, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,   0.0f,  true,    true,  false, 0,           0,    0,    true,
     false, false,        0.0f, false,  false,  false, 0.0f,    0.0f,  202,   0,           false},
    {162,   8.0f,         8.0f, kPlain, 0.0f,  0.0f,  100.0f, 0.0f,  2000,  kPlayerOnly, 0,    true, false,
     false, kOffsetPlain, 0.0f, 0.0f,   0.0f,  0.0f,  false,  false, false, 0,           0,    0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,   0.0f,  0,     0,           false},
    {163,   2.0f,         0.8f,   kPlain, -5.0f, 0.0f,  2000.0f, 0.0f, 2500, kPlayerOnly, 0,    false, false,
     true,  kOffsetPlain, 1.0f,   0.0f,   1.0f,  0.0f,  true,    true, true, 0,           0,    0,     true,
     false, false,        180.0f, false,  false, false, 0.0f,    0.0f, 0,    0,           false},
    {164,   0.6f,  0.4f, kRandomVel,   0.0f,  0.0f,  2000.0f, 0.0f,  700,   kOwnerSide, 0,
     false, false, true, kOffsetPlain, 1.0f,  0.0f,  1.0f,    0.0f,  true,  true,       false,
     0,     0,     0,    true,         false, false, 0.0f,    false, false, false,      0.0f,
     0.0f,  0,     0,    false},
    {166,   1.0f,         1.0f,  kPlain, 0.0f,  0.0f,  1000.0f, 0.0f,  1000,  kOwnerSide, 0x2,  true, false,
     false, kOffsetPlain, -1.0f, 0.0f,   1.0f,  0.0f,  true,    false, false, 0,          0,    0,    false,
     false, false,        0.0f,  false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {169,   1.0f,         1.0f, kRandomVel, 0.0f,  0.0f,  250.0f, 0.0f, 2000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,       1.0f,  0.0f,  true,   true, false, 0,          0,    0,     true,
     false, false,        0.0f, false,      false, false, 0.0f,   0.0f, 0,     0,          false},
    {170,   1.0f,         1.0f, kPlain, 30.0f, 0.0f,  3000.0f, 5.0f,  1000,  kPlayerOnly, 0,    false, true,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,           0,    0,     true,
     false, false,        0.0f, true,   false, false, 0.0f,    0.0f,  0,     0,           false},
    {171,   2.0f,       2.0f, kPlain, 0.0f,  0.0f, 2000.0f, 0.0f,  0,     kOwnerSide, 0,    true, false,
     false, kOffsetEye, 0.0f, 0.0f,   0.0f,  0.0f, false,   false, false, 0,          0,    0,    true,
     false, false,      0.0f, false,  false, true, 0.0f,    0.0f,  0,     0,          false},
    {172,   2.0f,         2.0f, kPlain, -8.0f, 0.0f, 2000.0f, 0.0f, 5000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 0.0f, 0.0f,   0.0f,  0.0f, false,   true, false, 0,          0,    0,     true,
     false, false,        0.0f, false,  false, true, 0.0f,    0.0f, 0,     0,          false},
    {173,   4.0f,         4.0f, kPlain, -50.0f, 0.0f,  2000.0f, 0.0f, 1000,  kOwnerSide, 0x2,  true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,   0.0f,  false,   true, false, 0,          0,    0,    true,
     false, false,        0.0f, false,  true,   false, 0.0f,    0.0f, 0,     0,          false},
    {174,   1.6f,         3.24f, kPlain, 30.0f, 0.0f,  3000.0f, 5.0f,  5000,  kOwnerSide, 0,    false, true,
     true,  kOffsetPlain, 0.5f,  0.0f,   1.0f,  0.0f,  true,    false, false, 0,          0,    0,     true,
     false, false,        0.0f,  true,   false, false, 0.0f,    0.0f,  0,     0,          false},
    {175,   2.0f,         24.0f, kPlain, 0.0f,  0.0f,  1000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 0.0f,  0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, false,        0.0f,  false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {176,   1.0f,         4.0f, kPlain, -20.0f, 0.0f,  1500.0f, 0.0f, 10,    kOwnerSide, 0x2,  true, false,
     false, kOffsetPlain, 0.0f, 0.0f,   0.0f,   1.5f,  false,   true, false, 0,          0,    0,    true,
     false, true,         0.0f, false,  false,  false, 0.0f,    0.0f, 0,     0x20,       false},
    {177,   1.0f,         1.0f, kPlain, -10.0f, 0.0f,  5000.0f, 0.0f, 1000,  kOwnerSide, 0,    false, true,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,   0.0f,  true,    true, false, 0,          0,    0,     true,
     false, true,         0.0f, false,  false,  false, 0.0f,    0.0f, 0,     0,          false},
    {185,   2.05f,        4.5f, kPlain, 0.0f,  -35.0f, 3000.0f, 0.0f,  2000,  kEnemyOnly, 0,    true, false,
     false, kOffsetPlain, 0.0f, 0.0f,   0.0f,  15.0f,  false,   false, false, 0,          0,    61,   true,
     false, false,        0.0f, false,  false, false,  0.0f,    0.0f,  0,     0,          false},
    {191,   20.0f,        20.0f, kPlain, 0.0f,  0.0f,  500.0f, 0.0f,  10,    kOwnerSide, 0x2,  true, false,
     false, kOffsetPlain, 0.0f,  0.0f,   0.0f,  1.5f,  false,  false, false, 0,          0,    0,    true,
     false, true,         0.0f,  false,  false, false, 0.0f,   0.0f,  0,     0x20,       false},
    {192,   4.0f,         4.0f, kPlain, 0.0f, 0.0f,  4000.0f, 0.0f,  0,     kPlayerOnly, 0,    true, false,
     false, kOffsetPlain, 0.0f, 0.0f,   0.0f, 0.0f,  false,   false, false, 0,           0,    0,    true,
     false, false,        0.0f, false,  true, false, 0.0f,    0.0f,  0,     0,           false},
    {193,   4.0f,         4.0f, kPlain, 0.0f,  0.0f,  4000.0f, 0.0f,  1000,  kPlayerOnly, 0,    true, false,
     false, kOffsetPlain, 0.0f, 0.0f,   0.0f,  0.0f,  false,   false, false, 0,           0,    0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,           false},
    {194,   10.0f,        10.0f, kPlain, 0.0f,  0.0f,  100.0f, 0.0f,  5000,  kPlayerOnly, 0,    true, false,
     false, kOffsetPlain, 0.0f,  0.0f,   0.0f,  0.0f,  false,  false, false, 0,           0,    0,    true,
     false, false,        0.0f,  false,  false, false, 0.0f,   0.0f,  0,     0,           false},
    {196,   1.0f,         0.6f,  kPlain, -33.75f, 0.0f,  2000.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  false,   true, false, 0,          0,    0,     true,
     false, false,        90.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {197,   1.0f,         0.6f,  kPlain, -33.75f, 0.0f,  2000.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  false,   true, false, 0,          0,    0,     true,
     false, false,        90.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {198,   1.0f,         0.6f,  kPlain, -33.75f, 0.0f,  2000.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  false,   true, false, 0,          0,    0,     true,
     false, false,        90.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {199,   1.0f,         0.6f,  kPlain, -33.75f, 0.0f,  2000.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  false,   true, false, 0,          0,    0,     true,
     false, false,        90.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {200,   1.0f,         0.6f,  kPlain, -33.75f, 0.0f,  2000.0f, 0.0f, 1000,  kNoSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  false,   true, false, 0,       0,    0,     true,
     false, false,        90.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,       false},
    {201,   1.0f,         0.6f,  kPlain, -33.75f, 0.0f,  2000.0f, 0.0f, 1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,    0.0f,  false,   true, false, 0,          0,    0,     true,
     false, false,        90.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {202,   0.8f,         0.8f, kPlain, 0.0f,  0.0f,  750.0f, 3.0f,  3000,  kAsOwner, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,  false, false, 0,        0,    499,  true,
     false, true,         0.0f, false,  false, false, 0.0f,   0.0f,  0,     0,        false},
    {205,   8.0f,         4.0f, kPlain, 10.0f, 0.0f,  1000.0f, 0.0f, 1000,  kOwnerSide, 0x2,  true, false,
     true,  kOffsetPlain, 0.0f, 0.0f,   0.0f,  0.0f,  false,   true, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f, 0,     0,          false},
    {207,   10.0f,        10.0f, kPlain, 0.0f, 0.0f,  400.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f,  0.0f,   1.0f, 0.0f,  false,  false, false, 0,          0,    0,    true,
     false, false,        0.0f,  false,  true, false, 0.0f,   0.0f,  0,     0,          false},
    {216,   1.0f,         1.0f, kPlain, 0.0f,  0.0f,  1000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {217,   1.0f,         1.0f, kPlain, 0.0f,  0.0f,  6000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {218,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0x100, true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,     0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {219,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0x100, true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          505,   0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {220,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0x100, true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          400,   0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {221,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  30000.0f, 0.0f,  1000,  kOwnerSide, 0x100, true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,    false, false, 0,          0,     0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,     0.0f,  0,     0,          false},
    {223,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          431,  0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {224,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {225,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0x100, true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  true,    false, false, 0,          411,   0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {226,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          449,  0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {227,   50.0f,        2.0f, kPlain, 0.0f,  0.0f,  500.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 0.0f, 0.0f,   1.0f,  0.0f,  false,  false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,   0.0f,  0,     0,          false},
    {228,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {229,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  20000.0f, 5.0f,  0,     kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,    false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,     0.0f,  0,     0,          false},
    {230,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          506,  0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {232,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  800,   kOwnerSide, 0x100, false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,     0,     false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {233,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  800,   kOwnerSide, 0x100, false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,     0,     false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {235,   2.0f,         0.8f,   kPlain, -8.0f, 0.0f,  4000.0f, 0.0f, 1000, kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f,   0.0f,   1.0f,  0.0f,  false,   true, true, 0,          0,    0,     false,
     false, false,        180.0f, false,  false, false, 0.0f,    0.0f, 0,    0,          false},
    {236,   2.0f,         0.8f, kPlain, 0.0f,  0.0f,  4000.0f, 0.0f,  1000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,     false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {237,   2.0f,         0.8f, kPlain, 0.0f,  0.0f,  4000.0f, 0.0f,  2000,  kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,     false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {238,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0x100, true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,     0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {239,   1.5f,         1.5f,  kPlain, 0.0f,  0.0f,  2000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        90.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {241,   2.0f,         80.0f, kPlain, 0.0f,  0.0f,  1000.0f, 0.0f,  1000,  kEnemyOnly, 0,    true, false,
     false, kOffsetPlain, 1.0f,  0.0f,   1.0f,  -1.0f, false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f,  false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {242,   80.0f,        2.0f, kPlain, 0.0f,  0.0f,  1000.0f, 0.0f,  1000,  kEnemyOnly, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  1.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {243,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  6000.0f, 1.2f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, true,   false, false, 0.0f,    0.0f,  0,     0,          false},
    {244,   2.5f,         2.5f, kPlain, 0.0f,  0.0f,  6000.0f, 1.2f,  2000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, true,   false, false, 0.0f,    0.0f,  0,     0,          false},
    {245,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  6000.0f, 1.2f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, true,   false, false, 0.0f,    0.0f,  0,     0,          false},
    {247,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  1000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {248,   3.0f,         3.0f, kPlain, 0.0f,  0.0f,  1000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  1.5f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {249,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  5000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {250,   2.0f,         0.8f, kRandomVel, 0.0f,  0.0f,  4000.0f, 0.0f, 1000, kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,       1.0f,  0.0f,  false,   true, true, 0,          0,    0,     false,
     false, false,        0.0f, false,      false, false, 0.0f,    0.0f, 0,    0,          false},
    {251,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  5000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {252,   2.0f,         0.8f, kRandomVel, 0.0f,  0.0f,  4000.0f, 0.0f, 1000, kOwnerSide, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,       1.0f,  0.0f,  false,   true, true, 0,          0,    0,     false,
     false, false,        0.0f, false,      false, false, 0.0f,    0.0f, 0,    0,          false},
    {253,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  1000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, true,         0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {254,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  1050.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, true,         0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {255,   1.5f,         1.5f,  kPlain, 0.0f,  0.0f,  2000.0f, 0.0f,  2000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f,  0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        90.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {256,   1.0f,         1.0f, kPlain, 0.0f,  0.0f,  5000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, true,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    true,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {257,   1.2f,         1.2f, kPlain, 0.0f,  6.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {258,   1.2f,         1.2f,   kPlain, 0.0f,  -6.0f, 3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f,   0.0f,   1.0f,  -1.0f, false,   false, false, 0,          0,    0,    false,
     false, false,        180.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {259,   1.2f,         1.2f,   kPlain, -6.0f, 0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f,   0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        270.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {260,   1.2f,         1.2f,   kPlain, 6.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f,   0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        270.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {261,   0.4f,         0.8f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          397,  0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {262,   3.0f,         1.0f, kPlain, 0.0f,  0.0f,  4000.0f, 0.0f,  0,     kPlayerOnly, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,           0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,           false},
    {263,   0.8f,         0.4f, kPlain, 0.0f,  0.0f,  2000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {264,   1.6f,         1.6f, kPlain, 0.0f,  12.0f, 3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  1.6f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {265,   1.6f,         1.6f,   kPlain, 0.0f,  -12.0f, 3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f,   0.0f,   1.0f,  -1.6f,  false,   false, false, 0,          0,    0,    false,
     false, false,        180.0f, false,  false, false,  0.0f,    0.0f,  0,     0,          false},
    {266,   1.6f,         1.6f,  kPlain, -12.0f, 0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,   0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        90.0f, false,  false,  false, 0.0f,    0.0f,  0,     0,          false},
    {267,   1.6f,         1.6f,  kPlain, 12.0f, 0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f,  0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        90.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {268,   4.7f,         4.7f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {269,   2.5f,         2.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  2000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {270,   4.0f,         4.0f, kPlain, -4.0f, 0.0f,  10000.0f, 0.0f, 2000,  kOwnerSide, 0,    false, true,
     false, kOffsetPlain, 0.5f, 0.0f,   1.0f,  0.0f,  false,    true, false, 0,          0,    0,     true,
     false, false,        0.0f, false,  false, false, 0.0f,     0.0f, 0,     0,          false},
    {271,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  800,   kOwnerSide, 0x100, false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,     0,     false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {272,   1.0f,          1.0f, kPlain, 0.0f,  0.0f,  15000.0f, 0.0f,  0,     kOwnerSide, 0,    true, false,
     false, kOffsetRandom, 0.0f, 0.0f,   0.0f,  0.0f,  false,    false, false, 0,          0,    0,    true,
     false, false,         0.0f, false,  false, false, 0.0f,     0.0f,  0,     0,          false},
    {273,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  6000.0f, 2.4f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, true,   false, false, 0.0f,    0.0f,  0,     0,          false},
    {274,   1.5f,         1.5f, kPlain, 0.0f,  0.0f,  6000.0f, 2.4f,  1000,  kOwnerSide, 0,    true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          433,  0,    false,
     false, false,        0.0f, true,   false, false, 0.0f,    0.0f,  0,     0,          false},
    {275,   1.0f,         0.6f, kPlain, -33.75f, 0.0f,  2000.0f, 0.0f, 1000,  kEnemyOnly, 0,    false, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,    0.0f,  false,   true, false, 0,          415,  0,     false,
     false, false,        0.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
    {276,   1.0f,         1.0f, kPlain, -13.0f, 25.0f, 2000.0f, 2.4f, 1000,  kEnemyOnly, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,   0.0f,  true,    true, false, 0,          498,  0,    true,
     false, false,        0.0f, false,  false,  false, 0.0f,    0.0f, 202,   0,          false},
    {277,   0.8f,         0.8f, kPlain, 0.0f,  0.0f,  0.0f,  0.0f,  1000,  kEnemyOnly, 0x2000, true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false, false, false, 0,          534,    0,    false,
     false, false,        0.0f, true,   false, false, 0.0f,  0.0f,  0,     0,          false},
    {278,   0.8f,         0.8f, kPlain, 0.0f,  0.0f,  0.0f,  0.0f,  1000,  kEnemyOnly, 0x1000, true, false,
     false, kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false, false, false, 0,          534,    0,    false,
     false, false,        0.0f, true,   false, false, 0.0f,  0.0f,  0,     0,          false},
    {279,   0.5f,         0.5f, kPlain, 0.0f,  0.0f,  3000.0f, 0.0f,  1000,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 1.0f, 0.0f,   1.0f,  0.0f,  false,   false, false, 0,          0,    0,    false,
     false, false,        0.0f, false,  false, false, 0.0f,    0.0f,  0,     0,          false},
    {488,   1.4f,         1.24f,  kPlain, -33.75f, 0.0f,  1000.0f, 0.0f, 1500,  kOwnerSide, 0,    true, false,
     true,  kOffsetPlain, 0.0f,   -1.0f,  0.0f,    1.0f,  true,    true, false, 0,          0,    0,    true,
     false, false,        180.0f, false,  false,   false, 0.0f,    0.0f, 0,     0,          false},
};

// Returns a pointer into the static table, so it stays valid and must not be freed. A kind without
// a row gives nullptr, which the caller has to test before reading anything.
const KindRow* rowOf(int kind) {
  // Finds the first row whose kind is not below the one asked for. That is a candidate and not yet
  // a match, since the kind numbers have gaps.
  const auto it = std::lower_bound(std::begin(kRows), std::end(kRows), kind,
                                   [](const KindRow& r, int k) { return r.kind < k; });
  // The end test must come first, because a kind above 488 lands past the last row and there is
  // nothing to read there. Kind 58 lands on row 59, fails the comparison and gives nullptr.
  return it != std::end(kRows) && it->kind == kind ? it : nullptr;
}

float radians(float degrees) { return degrees * kPi / 180; }

// Rounds the angle of (dx, dy) below the horizontal to 0, 45 or 90 degrees.
float aimedAngle(b2Vec2 from, b2Vec2 to) {
  const b2Vec2 d = to - from;
  // Two equal points have no direction, so the answer is fixed at straight down. The comparison
  // with zero is exact: the smallest real distance already goes through the angle calculation.
  if (d.LengthSquared() == 0) return 90;
  // The inner fabs folds left and right together and the outer one folds above and below, so the
  // result lies between 0 and 90. Which way the shot goes horizontally is settled later by the
  // owner's facing, not by where the target stands.
  const float below = std::fabs(std::atan2(-d.y, std::fabs(d.x))) * 180 / kPi;
  // Snaps to the nearest multiple of 45. An offset of (3, -3) gives 45, 20 degrees goes to 0, 30
  // goes to 45 and 70 goes to 90. A tie such as 22.5 rounds away from zero, to 45.
  return std::round(below / 45) * 45;
}
}  // namespace

// Turns a kind number into the bullet's working values in a fixed order: defaults, table row,
// drawn or aimed values, mirroring, non-enemy values, values from a parent bullet, the player's
// modifiers, augments, damage chain and run-wide flags. Later steps read or replace what earlier
// ones wrote, so moving one changes results. The velocity is kept in the locals vx and vy and
// reaches the bullet only near the end. The owner may be null, and may itself be a bullet.
void sBullet::applyKindParameters(sUnit* owner, int bulletKind, double spawnTime) {
  // Null for an enemy, for no owner and for a shot fired by another bullet, even if a player fired
  // that first bullet. The modifiers below that test player therefore act on direct shots only.
  const auto* player = dynamic_cast<const sPlayer*>(owner);
  // A shot without an owner counts as an enemy's. This decides the side bit for kOwnerSide rows
  // and whether the non-enemy values below are used.
  const bool enemyOwner = !owner || owner->team == 6;
  // These defaults are set before the row is looked up, so a kind without a row still leaves them
  // in a known state rather than with values from earlier use.
  blockedByTerrain = true;
  turnWithVelocity = false;
  auxX = auxY = 0;
  kind = bulletKind;
  ownerTag = ownerFlag = false;
  // A shot fired by a bullet inherits both marks, so they pass down a whole chain of shots. The
  // flags are cleared just before, so with any other owner they start false.
  if (const auto* b = dynamic_cast<const sBullet*>(owner)) ownerTag = b->ownerTag, ownerFlag = b->ownerFlag;
  // Asks the owner with the kind as requested, before any renaming. makeDamage later compares this
  // value with kShotBomb to decide whether its growing bonus applies.
  augmentKind = owner ? owner->equippedLevel(bulletKind) : 0;
  passThroughKills = false;
  angle = 0;
  sizeFactor = 0;
  hitWindow = 0;
  drawInOverlay = true;
  const KindRow* row = rowOf(bulletKind);
  // An unknown kind ends as a bullet with no size, no lifetime and no damage. The early return
  // comes before the side, offset, velocity and modifier flags are written, so those keep whatever
  // they held.
  if (!row) {
    width = height = 0;
    lifetime = 0;
    kindDamage = 0;
    return;
  }
  // F = 1 while the owner faces left.
  const float f = !owner || std::fabs(owner->facing) < kPi / 2 ? 1.0f : -1.0f;
  // With no owner the muzzle is the origin, so only the constant parts xc and yc of the row's
  // offset remain.
  const b2Vec2 muzzle = owner ? owner->aimOffset : b2Vec2(0, 0);
  const float mx = muzzle.x, my = muzzle.y;
  width = row->width, height = row->height;
  // Local copies on purpose: the steps below mirror, scale, replace or clear the velocity, and
  // startVelX and startVelY receive only the finished result.
  float vx = row->vx, vy = row->vy;
  lifetime = row->lifetime;
  gravityScale = row->gravity;
  // Still the table's figure. The non-enemy cases and the augments may assign a new one, and the
  // damage chain then works on whichever was written last.
  kindDamage = row->damage;
  const std::uint32_t ownSide = enemyOwner ? kEnemySideBit : kPlayerSideBit;
  // Stays 0 for kNoSide, and for kAsOwner when there is no owner. Such a shot gets no side bit
  // from this step.
  std::uint32_t side = 0;
  switch (row->side) {
    case kOwnerSide: side = ownSide; break;
    case kPlayerOnly: side = kPlayerSideBit; break;
    case kEnemyOnly: side = kEnemySideBit; break;
    case kBothSides: side = kPlayerSideBit | kEnemySideBit; break;
    case kNoSide: side = 0; break;
    case kAsOwner: side = owner ? static_cast<std::uint32_t>(owner->motionFlags) : 0; break;
  }
  // A kAsOwner shot takes over every flag its owner carries, not just the side, and the row's own
  // flags are left out. The other rows combine the chosen side bit with their flags.
  kindFlags = row->side == kAsOwner ? side : side | row->flags;
  // The raijin bolt strikes for its shooter's side as well as the enemies':
  // a player's bolt that struck only players would be no weapon.
  if (bulletKind == kShotRaijin) kindFlags = ownSide | kEnemySideBit;
  // The sideways bolt is a flat bar.
  if (bulletKind == kShotRaijin && variant == 1) width = 3, height = 1;
  pierces = row->pierces, passThroughKills = row->passThroughKills, blockedByTerrain = row->blockedByTerrain;
  // An offset marked to turn turns whole with the owner. Otherwise the
  // muzzle is taken as the owner set it: owners place it on the side they
  // face (by their facing or their mirrored skeleton), and turning it again
  // put the shot behind an owner facing right.
  offsetX = row->mirrorX ? (row->xm * mx + row->xc) * f : row->xm * mx + row->xc;
  // The vertical part is never mirrored, since facing only swaps left and right. With a muzzle
  // height of 2, row 153 (ym 0, yc 0.5) gives 0.5 and row 14 (ym 1, yc 0) gives 2.
  offsetY = row->ym * my + row->yc;
  // Replaces both parts of the offset worked out above: the shot is centred on the owner
  // horizontally and raised to its eyes. Without an owner it starts at the owner-less origin, (0,
  // 0).
  if (row->offset == kOffsetEye) offsetX = 0, offsetY = owner ? owner->eyeOffset().y : 0;
  angle = row->angle;
  hitWindow = row->hitWindow;
  hitSound = row->hitSound;
  // Held as 1 or 0 and not final here: kind 225 is raised to 1 further down for shooters that are
  // not enemies. The augment block, the choice of damage value and applyPowerLevel read it after
  // that.
  isPowerAttack = row->power ? 1 : 0;
  turnWithVelocity = row->turnsWithVelocity;
  clearsBullets = row->clearsBullets;
  shatterOnEnd = row->shatter;
  auxX = row->auxX, auxY = row->auxY;
  followUpKind = row->followUp;
  // Plain assignment, so flags from earlier use of the bullet are dropped. Later steps either add
  // bits to this or replace it whole.
  modifierFlags = row->modifierFlags;
  // Only rows that ask for it are stamped. Otherwise startTime keeps its previous value here, and
  // boomerang rows set it from the game clock further down.
  if (row->startTime) startTime = spawnTime;

  // The kinds whose velocity or offset is drawn or aimed.
  switch (bulletKind) {
    case 18:
    case 86:
    case 95: {
      // A whole number of degrees from -15 to 15, used for both the art and the path so that they
      // agree.
      const float a = static_cast<float>(crt::rand() % 31 - 15);
      const float speed = bulletKind == kShotSpreadSmall ? 40.5f : 50.625f;
      angle = a;
      // The minus signs point the shot left, as in the table: an angle of 0 gives (-speed, 0). An
      // owner facing right has vx turned over after the switch, so these cases must not look at
      // the facing themselves.
      vx = -speed * std::cos(radians(a));
      vy = -speed * std::sin(radians(a));
      break;
    }
    case 52:
    case 59:
    case 60: {
      // The line of sight starts one unit above the owner's position, so a target at exactly the
      // owner's height counts as slightly below and still rounds to 0 unless it is close.
      const b2Vec2 from = owner ? owner->getPosition() + b2Vec2(0, 1) : b2Vec2(0, 1);
      // Without an owner both points are the same, aimedAngle answers 90, and the shot goes
      // straight down. With one, the angle is 0, 45 or 90.
      const float a = aimedAngle(from, owner ? owner->targetPoint : from);
      angle = a;
      // The speed is 67.5 at each angle: 0 gives (-67.5, 0), 45 gives about (-47.7, -47.7), and 90
      // gives almost no vx and a vy of -67.5.
      vx = -67.5f * std::cos(radians(a));
      vy = -67.5f * std::sin(radians(a));
      break;
    }
    case 150:
      // Spreads the starting height by -0.5 to 0.5 in steps of 0.1. It adds to the offset already
      // computed, so the muzzle height still counts.
      offsetY += static_cast<float>(crt::rand() % 11) / 10 - 0.5f;
      // A vertical drift from -2 to 2 in steps of 0.1. It needs no mirroring, because facing does
      // not change vy.
      vy = static_cast<float>(crt::rand() % 41) / 10 - 2;
      break;
    case 164:
      // The same draw as for kind 150 at half the width, so the height varies by at most 0.25
      // either way.
      offsetY += (static_cast<float>(crt::rand() % 11) / 10 - 0.5f) / 2;
      vy = static_cast<float>(crt::rand() % 41) / 10 - 2;
      break;
    case 169:
      // A quarter of the width used for kind 150: at most 0.125 either way. The drift below has
      // the full range.
      offsetY += (static_cast<float>(crt::rand() % 11) / 10 - 0.5f) / 4;
      vy = static_cast<float>(crt::rand() % 41) / 10 - 2;
      break;
    case 250:
    case 252: {
      // A whole number from 0 to 89, read below as a path from -45 to 44 degrees around the
      // horizontal.
      const float r = static_cast<float>(crt::rand() % 90);
      // The angle already depends on the facing here, 135 to 224 for left and -45 to 44 for right,
      // which is why the mirrorAngle step below does not touch these kinds.
      angle = f > 0 ? 135 + r : r - 45;
      // Written for a left-facing owner and turned over later through mirrorVx. With r = 45 the
      // velocity is (-6, 0) and the angle 180; facing right, the same draw ends as (6, 0) and
      // angle 0. The speed is 6 for every r.
      vx = -6 * std::cos(radians(r - 45));
      vy = 6 * std::sin(radians(r - 45));
      break;
    }
    case 272: {
      // Offsets and speeds below follow the zoom: a zoom equal to the divisor gives a scale of 1,
      // and twice that zoom doubles them.
      const float scale = camera.zoom / 27.159903f;
      // From -20 to 39 times the scale, so the spread leans to the right of the owner. It replaces
      // the row's offset, and facing plays no part in it.
      offsetX = static_cast<float>(crt::rand() % 60 - 20) * scale;
      // Half the owner's height is added unscaled, so only the 15 follows the zoom.
      offsetY = 15 * scale + (owner ? owner->height / 2 : 0);
      // The draw minus 1 lies between -1.5 and -0.5, so each part is between -4.5 and -1.5 times
      // the scale. The shot therefore always drifts left and down, and row 272 does not mirror vx.
      vx = (static_cast<float>(crt::rand() % 11 - 5) / 10 - 1) * 3 * scale;
      vy = (static_cast<float>(crt::rand() % 11 - 5) / 10 - 1) * 3 * scale;
      break;
    }
    default: break;
  }
  // One mirror step after the switch serves table, drawn and aimed velocities alike. With f = -1 a
  // vx of -33.75 becomes 33.75. Code below that assigns vx afresh has to apply f itself.
  if (row->mirrorVx) vx *= f;
  // The angle is not turned in general: only these two kinds are changed, to 0. Other rows marked
  // mirrorAngle keep what they have, such as 250 and 252, which have already chosen by facing.
  if (row->mirrorAngle && f < 0) {
    if (bulletKind == kShotHomingFan || bulletKind == kShotSlowDart) angle = 0;
  }
  if (bulletKind == kShotFallingStone || bulletKind == kShotFallingGear)
    floorLevel = (owner ? owner->y() : 0) + my;
  if (bulletKind == kShotSlowDart) unitValue = 20;
  // Sets up a cosine path with vertical swing only. A larger wave has both a wider swing and a
  // longer period: 20 with 0.5, 30 with 0.75 and 40 with 1.0. Other kinds leave these fields
  // alone.
  if (bulletKind == kShotWaveSmall || bulletKind == kShotWaveMedium || bulletKind == kShotWaveLarge) {
    cosineAmplitudeX = 0;
    cosineAmplitudeY = bulletKind == kShotWaveSmall    ? -20.0f
                       : bulletKind == kShotWaveMedium ? -30.0f
                                                       : -40.0f;
    cosinePeriod = bulletKind == kShotWaveSmall ? 0.5f : bulletKind == kShotWaveMedium ? 0.75f : 1.0f;
    // Ties the phase of the swing to the spawn time, not to the moment this method happens to run.
    motionOrigin = spawnTime;
  }
  // The owner becomes the target and the bullet starts in its second phase. Its clock starts at
  // the present game time, which takes the place of the spawn time should the row have asked for
  // that. The launch velocity is stored for it near the end, once it is final.
  if (row->boomerang) {
    target = owner;
    secondPhase = true;
    startTime = gameClocks.gameClock;
  }

  // The values that differ for a shooter that is not an enemy.
  if (!enemyOwner) {
    switch (bulletKind) {
      case 151:
        // Each case in this switch assigns plain values over the row's, before the player's size
        // factor, speed and damage bonuses, so those build on these numbers. Here the damage rises
        // from the table's 1000 to 5000.
        vy = 30, width = 1.6f, height = 3.24f, pierces = false, lifetime = 3000, kindDamage = 5000;
        break;
      case 154: width = 4.5f, height = 7.5f, kindDamage = 2000; break;
      case 156: kindDamage = 5000; break;
      case 159: width = 0.4f, height = 0.24f, kindDamage = 4000; break;
      case 160:
      case 207: offsetY = 0.5f, kindDamage = 2000; break;
      case 173: width = 1.5f, height = 1, kindDamage = 500; break;
      case 175: angle = 90, kindDamage = 1500; break;
      // The mirror step has already run, so this vx has to carry f itself: -25 for an owner facing
      // left, 25 for one facing right.
      case 177: hitSound = 155, vx = -25 * f, width = 2.5f, height = 2.5f, kindDamage = 2000; break;
      case 196:
      case 197:
      case 198:
      case 199:
      case 200:
      case 201: width = 0.4f, height = 0.24f, kindDamage = 2000; break;
      // Setting isPowerAttack here, although the table row has it off, sends the shot through the
      // augment block and makes the chain use the power damage value. It must therefore happen
      // before both.
      case 225: lifetime = 200, kindDamage = 800, isPowerAttack = 1; break;
      case 227: angle = 90, kindDamage = 2000; break;
      case 247:
      case 249:
      // Terms of hitting are exchanged: the table lets these kinds pierce and not pass through
      // kills, and for a non-enemy shooter it is the other way round.
      case 251: width = height = 1, pierces = false, passThroughKills = true, kindDamage = 1500; break;
      case 253:
      case 254: width = height = 1; break;
      default: break;
    }
  }
  // Kinds that copy their shooter's chain values, or count down a chain.
  const auto* shooterBullet = dynamic_cast<const sBullet*>(owner);
  // Chosen by the requested kind, so the renaming done in some of the cases cannot lead into
  // another case. The copied values come only from a parent that is itself a bullet; with a player
  // or an enemy as owner they are left as they were.
  switch (bulletKind) {
    case 161:
    case 276:
      // Places the shot one unit in front of the owner at the owner's own height, and discards the
      // muzzle offset computed above.
      offsetX = -1 * f, offsetY = 0;
      if (shooterBullet) repeatDelay = shooterBullet->repeatDelay, repeatCount = shooterBullet->repeatCount;
      break;
    case 202:
      if (shooterBullet) {
        repeatDelay = shooterBullet->repeatDelay;
        // Each 202 gets one less than the bullet that fired it, which lets the count run down
        // along a chain. A parent with 3 gives 2, and a 202 fired by that one gets 1. The repeat
        // delay is passed on unchanged.
        repeatCount = shooterBullet->repeatCount - 1;
        // The parent's terrain setting replaces the row's, so a chain that passes through walls
        // goes on doing so.
        blockedByTerrain = shooterBullet->blockedByTerrain;
      }
      // Clears the velocity after mirroring. The speed bonus further down only multiplies, so it
      // stays 0.
      vx = vy = 0;
      break;
    case 253:
      // Starts a chain: the first shot has a count of 4 and from here on is a 254, so tests on
      // kind treat it like its followers. It keeps the size, lifetime and other values read from
      // row 253.
      repeatCount = 4;
      kind = 254;
      break;
    case 254:
      // A 254 fired by a bullet takes one less than that bullet, so after a start of 4 come 3, 2
      // and so on. Nothing here stops the count at zero.
      if (shooterBullet) repeatCount = shooterBullet->repeatCount - 1;
      break;
    // Acts as a 156 from here on, including in the augment block, but keeps row 270's own values.
    // The damage of 5000 for a non-enemy 156 is not used, because that switch looked at the
    // requested kind.
    case 270: kind = 156; break;
    default: break;
  }

  // The shooter's modifiers.
  const sPlayer::ShotValues none{};
  // Shooters other than players read an empty default record, so the steps below can use sv
  // without asking who fired. Shots fired by a player's bullet also end up here with the empty
  // record.
  const sPlayer::ShotValues& sv = player ? player->shotValues : none;
  // The shield shots and their bursts carry the player's power damage value
  // down the chain.
  if (kind == kShotGear || kind == kShotEnemyGear || kind == kShotGearChain)
    chainPowerDamage = player ? sv.powerDamage : shooterBullet ? shooterBullet->chainPowerDamage : 0;
  // Each point of shot speed adds half of the original speed: 1 turns -33.75 into -50.625, and 2
  // doubles it. vy is not changed, so a slanted shot also becomes flatter.
  vx *= 1 + static_cast<float>(sv.shotSpeed) / 2;
  // Applies only when the requested kind is the one in the player's first weapon slot, so shots
  // from other slots and follow-up kinds get neither the flag nor the size.
  if (player && player->weaponSlots[0] == bulletKind) {
    // Only bit 0x20 is let through from the player's flags, and it is added to the row's flags. In
    // makeDamage it gives the hit status 2.
    modifierFlags |= sv.modifierFlags & 0x20;
    // A factor of 0 means the player has none. Without this test the shot would be multiplied down
    // to no size at all.
    if (sv.shotSizeFactor != 0) {
      sizeFactor = sv.shotSizeFactor;
      width *= sv.shotSizeFactor;
      height *= sv.shotSizeFactor;
    }
  }
  // Comes after the parent's setting has been copied, so a player's wall pass has the last word.
  // The run rule can switch it off, and the two kinds named here stay blocked or not as they were.
  if (sv.wallPass && !bulletRules.wallPassBlocked && bulletKind != kShotGear && bulletKind != kShotSpear)
    blockedByTerrain = false;

  // Augments of the weapon kind.
  if (isPowerAttack == 1 && owner) {
    // Uses the kind after renaming, so 270 is handled as 156 and 253 as 254. The three augment
    // blocks below are separate tests, not alternatives: if more than one holds, the later block
    // overwrites the colour, and possibly the damage, set by the earlier one.
    const int k = kind;
    // Mode 1 goes with the three colour parts, whereas the branch for kind 177 uses mode 2 with a
    // matrix number instead.
    auto colour = [this](float r, float g, float b) {
      lightMode = 1;
      lightR = r, lightG = g, lightB = b;
    };
    if (owner->hasEquipped(k, kShotTornado)) {
      if (k == 156) {
        // Makes the shot stand still, larger and piercing. These are plain assignments after the
        // size factor and the non-enemy damage of 5000, so both of those are lost, and the damage
        // chain starts from 1500.
        vx = vy = 0, width = height = 6, pierces = true, lifetime = 5000, kindDamage = 1500;
      } else if (k == 160) {
        // Sets the height offset back to the owner's own position, replacing the 0.5 given above
        // to a non-enemy shooter, and turns off the piercing from the table.
        offsetY = 0, width = height = 2, pierces = false, lifetime = 1099900;
      } else if (k == 177) {
        // The table gives this kind no follow-up; here it gets 193. Its own damage falls in
        // exchange, from 2000 to 1000 for a shooter that is not an enemy.
        lightMode = 2, lightMatrix = 7, followUpKind = 193, kindDamage = 1000;
      } else {
        colour(1, 1, 0);
        // 0x28 is 0x20 and 0x8 together, which makeDamage turns into status 2 for 30000 instead of
        // 2000. The assignment drops any other flags.
        if (k == 176) modifierFlags = 0x28;
      }
    }
    if (owner->hasEquipped(k, kShotFreezeWave)) {
      colour(1, 0, 1);
      if (k == 175) {
        // Gives hits status 7 for 1000. The damage is kept here, unlike in the branch below.
        modifierFlags = 0x4;
      } else if (k != 151 && k != 176 && k != 191) {
        // Trades nearly all the damage for status 2 with its 2000 duration. Kinds 151, 176 and 191
        // skip the trade and take only the colour, so a 176 keeps a 0x28 set by the block above.
        // The damage chain still runs afterwards, so 10 is a base and not the final figure.
        kindDamage = 10;
        modifierFlags = 0x20;
      }
    }
    // Kind 156 gets nothing from this augment. Kind 160 gets only the damage, 207 gets the damage
    // and the colour, and the others get only the colour. Because this block runs last, its 4000
    // also replaces a 10 set just above, while the status flag stays.
    if (owner->hasEquipped(k, kShotGearOrb) && k != 156) {
      if (k == 160) {
        kindDamage = 4000;
      } else {
        colour(0, 1, 0);
        if (k == 207) kindDamage = 4000;
      }
    }
  }

  // Damage modifiers (integer arithmetic, divisions truncate).
  std::int64_t d = kindDamage;
  // Each point adds a fifth: 5 points turn 2000 into 4000. It is applied first, so the later
  // percentages work on the raised figure, and the product is cut back to a whole number.
  if (isKindSetA(kind) && sv.setABonus != 0)
    d = static_cast<std::int64_t>(static_cast<double>(d) * (1 + 0.2 * sv.setABonus));
  // v is a count of damage steps, not an amount. A power attack takes the player's power value or,
  // when a bullet fired it, the value handed down the chain; anything else takes the shot value,
  // which comes from the empty record unless a player fired.
  std::int64_t v = isPowerAttack ? (player ? sv.powerDamage : chainPowerDamage) : sv.shotDamage;
  // These kinds ignore the choice made above and draw on a value of their own. The health, energy
  // and nut bonuses below are still added on top.
  if (kind == kShotPowerPierce || kind == kShotLevelRulesPellet) v = 2 * sv.thirdDamage;
  if (kind == kShotZap) v = sv.fourthDamage;
  // Everything in this block adds to v before it is turned into damage, so a bonus point counts as
  // one more step rather than as one point of damage.
  if (player) {
    // The nut bonus adds the run's nuts, a twentieth of them.
    if (player->nutBonus) v += firstCounterValue() / 20;
    // An item integer above 4000 would divide by zero: it adds nothing.
    const unsigned healthStep =
        player->healthToStrength > 0 ? 4000u / static_cast<unsigned>(player->healthToStrength) : 0;
    // The result is how much energy buys one step: a setting of 8 gives 500. A setting of zero or
    // less gives 0, which switches the bonus off, and the unsigned conversion is reached only for
    // positive values.
    const unsigned energyStep =
        player->energyToPower > 0 ? 4000u / static_cast<unsigned>(player->energyToPower) : 0;
    // Ordinary shots gain from current health and power attacks from energy, never both. With
    // healthToStrength at 10 a step costs 400, so 2000 health adds 5. Testing the step for zero
    // protects the division.
    if (!isPowerAttack && healthStep) v += player->hp / static_cast<std::int64_t>(healthStep);
    // The 1000 is added before dividing, so even at zero energy there can be a bonus: with a step
    // of 500, zero energy adds 2 and 2000 energy adds 6.
    if (isPowerAttack && energyStep) v += (player->energy + 1000) / static_cast<std::int64_t>(energyStep);
  }
  if (v >= 0) {
    // A positive step is worth a tenth of the damage: 1000 with v = 5 gives 1500. Multiplying
    // before dividing keeps the fraction, since 5 / 10 alone would be 0.
    d = d + d * v / 10;
  } else {
    // A negative step is worth only a twentieth, and the count stops at -18. At that limit 1000
    // becomes 1000 - 900 = 100, so the value cannot push the damage to zero or below.
    v = std::max<std::int64_t>(v, -18);
    d = d + d * v / 20;
  }
  // Doubles the damage for an owner on team 2 or 3 and adds a half for the rest. Each of these
  // steps cuts to a whole number before the next, so changing their order can shift small results.
  if (sv.itemA) d = owner && (owner->team == 2 || owner->team == 3) ? d * 2 : d * 3 / 2;
  // The floor of -90 leaves at least a tenth before rounding: -100 on 1000 still gives 100. A
  // value of 50 gives 1500.
  if (sv.percent != 0) d = d * (std::max(sv.percent, -90) + 100) / 100;
  if (sv.itemB) d = d * 3 / 5;
  // Looks at the side bit and not at who fired, so it catches any power attack marked for the
  // player side, including kPlayerOnly rows fired by an enemy.
  if (bulletRules.halvedPowerAttacks && isPowerAttack && (kindFlags & kPlayerSideBit)) d /= 2;
  // Needs health to match the maximum exactly; one point less and the extra fifth is gone.
  if (player && (sv.modifierBits & 0x80000) && player->hp == player->maxHp) d = d * 6 / 5;
  if (player && sv.itemC) {
    const double health = static_cast<double>(std::max<std::int64_t>(player->hp, 0));
    // The factor follows health, from 0.3 at none to 1.2 when full with a maximum of 1000 or more.
    // The floor of 1000 under the maximum also rules out dividing by zero, and it limits small
    // health pools: 500 out of 500 gives 0.3 + 0.45 = 0.75.
    double g = 0.3 + 0.9 * health / static_cast<double>(std::max<std::int64_t>(player->maxHp, 1000));
    // Without itemC2 the factor can only help, because anything below 1 is raised to 1. With it,
    // low health does cut the damage.
    if (!sv.itemC2) g = std::max(g, 1.0);
    // Teams 2 and 3 get twice the gain above 1, so 1.2 becomes 1.4. It runs after the floor, and a
    // factor below 1 is not made worse.
    if ((player->team == 2 || player->team == 3) && g > 1) g = 2 * g - 1;
    d = static_cast<std::int64_t>(static_cast<double>(d) * g);
  }
  if (sv.itemD) d = d * 13 / 10;
  // Stored before applyPowerLevel is called at the end, since that method takes its own multiple
  // of this finished value.
  kindDamage = d;

  // Run-wide flags.
  if (bulletRules.slowShotsFlag && (kindFlags & kEnemySideBit)) vx *= 0.6667f, vy *= 0.6667f;
  // Taken after mirroring, the speed bonus and the slowdown, so this is the speed the shot really
  // starts with: under the slow rule 30 is stored as about 20. Any later change to vx or vy would
  // not reach the bullet.
  startVelX = vx, startVelY = vy;
  // Has to wait until here so that the remembered launch velocity matches startVelX and startVelY,
  // with facing and bonuses included.
  if (row->boomerang) auxX = vx, auxY = vy;
  // In this mode and stage, a shot that starts less than 6 from the shield centre is marked with
  // ownerTag, which makeDamage hands on in the pierce field of the hit. The start point is the
  // owner's position plus the offset, so the offset must be final. The mark is only ever set here,
  // never cleared.
  if (playMode.gameMode == kGameModeWeekly && currentLevel.levelStage == kLevelStageBossHealthFill && owner) {
    const b2Vec2 at = owner->getPosition() + b2Vec2(offsetX, offsetY);
    if (b2Distance(at, absorbShieldCentre) < 6) ownerTag = true;
  }
  // Played at the owner's position rather than the muzzle, and not at all when there is no owner.
  if (row->fireSound && owner) queueSoundAt(row->fireSound, owner->x(), owner->y());
  // Must be the last step: it needs the finished damage, and for some kinds it alters startVelY,
  // the side flags or the repeat values that were written above. Doing it earlier would let those
  // lines overwrite its work. A kind that none of its branches claims, and that is no power
  // attack, leaves with half as much damage again.
  if (row->powered) applyPowerLevel(0);
}

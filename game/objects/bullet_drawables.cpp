// The drawables of the bullet kinds: which effect prototype each kind copies,
// the animation it starts with, its start and death animation names, its
// scale and offset and its draw options, and the colours of the kinds.
#include "game/objects/bullet_drawables.h"
#include "game/core/math_util.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/shot_kinds.h"
#include "game/objects/bullet.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_values.h"
#include "platform/win32/crt.h"

namespace {
using MathUtil::kPi;

// Option bits for DrawableRow::flags. The values are powers of two, so a row can join several: the
// fork beams use kSecondBatch | kTurn180 | kAiming, which is 1 + 4 + 8 = 13. A new option needs
// the next unused power of two, 1024.
enum : unsigned {
  kSecondBatch = 1,
  kNoCull = 2,
  kTurn180 = 4,
  kAiming = 8,
  kNoOverlay = 16,
  kShatter = 32,
  kUnflipped = 64,
  kFlipInverted = 128,
  kHitWindow1 = 256,
  kFaceVelocity = 512,
};

// The starting look of one bullet kind. The values are defaults only: buildKindDrawable applies
// them first and then lets its beam placement and per-kind switch overwrite scale, offset, angle
// or flip, so editing a number here has no effect where later code sets the same value.
struct DrawableRow {
  int kind;
  // The prototype's id for copyFx. Several kinds may share one prototype and differ only in
  // animation, scale or colour, as the many rows with 83 or 90 do.
  int fxId;
  bool skeleton;
  // Must not be a null pointer, because the builder reads its first character to see whether it is
  // empty.
  const char* firstName;  // played first when not empty
  // Applied after firstName, so if a row gave both, the index would be played last. The rows here
  // give at most one of the two; with "" and -1 no first animation is played at build time, and
  // the start name below is left for set-up.
  int firstIndex;         // or this animation index (-1 none)
  // An empty string means the kind has no animation for that moment. The three are copied in this
  // order to startAnimation, deathAnimation3 and deathAnimation4.
  const char* names[3];   // start; die 3; die 4
  // scaleX alone decides whether the pair is used: a row with scaleX 0 and a non-zero scaleY would
  // still keep the prototype's scale on both axes.
  float scaleX, scaleY;   // 0: the prototype's
  // Needed because (0, 0) is a real offset: kind 151 sets it to replace the prototype's own, while
  // a row with false here leaves the prototype's offset alone.
  bool hasOffset;
  float offsetX, offsetY;
  float timeScale;  // 0: the prototype's
  // 0 leaves the bullet's stored hit sound as it was rather than clearing it.
  int hitSound;
  unsigned flags;
};

// Must stay in strictly ascending order of kind, since drawableRow searches it by halving; a row
// out of order could make itself or its neighbours impossible to find. A new kind goes between its
// numeric neighbours, not at the end.
constexpr DrawableRow kDrawables[] = {
    {14,
     83,
     false,
     "",
     -1,
     {"ninalemonintro", "ninalemonhit", "ninalemonoutro"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     0},
    {17,
     83,
     false,
     "",
     -1,
     {"ninawavebeamintro", "ninawavebeamhit", "ninawavebeamoutro"},
     1.0f,
     1.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kTurn180},
    {18,
     83,
     false,
     "",
     -1,
     {"ninascatterbeamintro", "ninascatterbeamhit", "ninascatterbeamoutro"},
     1.0f,
     1.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kAiming | kHitWindow1},
    {28,
     83,
     false,
     "",
     -1,
     {"ninachargedintro", "ninachargedoutro", "ninachargedoutro"},
     0.0f,
     0.0f,
     true,
     1.0f,
     0.0f,
     0.0f,
     0,
     0},
    {29,
     83,
     false,
     "",
     -1,
     {"ninachargedintro", "ninachargedoutro", "ninachargedoutro"},
     0.0f,
     0.0f,
     true,
     1.0f,
     0.0f,
     0.0f,
     0,
     0},
    {31, 228, false, "loop", -1, {"", "", "outro"}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.001f, 0, 0},
    {36,
     83,
     false,
     "",
     -1,
     {"kunaiprojectileintro", "kunaiprojectileimpact", "kunaiprojectileoutro"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     0},
    {41,
     438,
     false,
     "spearthrowprojectile",
     -1,
     {"", "", "spearthrowplatform"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     0},
    {44,
     229,
     false,
     "hammerprojectile",
     -1,
     {"", "", "projectilehitground"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     0},
    {52, 208, true, "", 2, {"", "", ""}, 1.5f, 1.5f, false, 0.0f, 0.0f, 0.0f, 0, kTurn180},
    {53, 205, true, "", 2, {"", "", ""}, 3.0f, 3.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {55, 205, true, "", 2, {"", "", ""}, 6.0f, 6.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {56, 205, true, "", 2, {"", "", ""}, 6.0f, 6.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {57, 328, true, "", 1, {"", "", ""}, 4.0f, 12.5f, false, 0.0f, 0.0f, 0.002f, 0, kNoCull},
    {59, 209, true, "", 2, {"", "", ""}, 4.5f, 4.5f, false, 0.0f, 0.0f, 0.0f, 0, kTurn180},
    {60, 209, true, "", 2, {"", "", ""}, 6.0f, 6.0f, false, 0.0f, 0.0f, 0.0f, 0, kTurn180},
    {61, 206, true, "", 2, {"", "", ""}, 0.75f, 0.75f, false, 0.0f, 0.0f, 0.00075f, 0, kTurn180},
    {62, 206, true, "", 6, {"", "", ""}, 1.125f, 1.125f, false, 0.0f, 0.0f, 0.00075f, 0, kTurn180},
    {63, 206, true, "", 6, {"", "", ""}, 1.5f, 1.5f, false, 0.0f, 0.0f, 0.00075f, 0, kTurn180},
    {64,
     83,
     false,
     "",
     -1,
     {"ninalemonintro", "ninalemonhit", "ninalemonoutro"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     0},
    {65,
     83,
     false,
     "",
     -1,
     {"ninachargedintro", "ninachargedoutro", "ninachargedoutro"},
     0.0f,
     0.0f,
     true,
     1.0f,
     0.0f,
     0.0f,
     0,
     0},
    {72,
     83,
     false,
     "",
     2,
     {"ninaforkbeamintro", "ninaforkbeamhit", "ninaforkbeamoutro"},
     1.0f,
     1.0f,
     true,
     0.463324f,
     -0.2675f,
     0.0f,
     16,
     kSecondBatch | kTurn180 | kAiming},
    {73,
     83,
     false,
     "",
     2,
     {"ninaforkbeamintro", "ninaforkbeamhit", "ninaforkbeamoutro"},
     1.0f,
     1.0f,
     true,
     0.463324f,
     0.2675f,
     0.0f,
     16,
     kSecondBatch | kTurn180 | kAiming},
    {74,
     83,
     false,
     "",
     2,
     {"ninaforkbeamintro", "ninaforkbeamhit", "ninaforkbeamoutro"},
     1.0f,
     1.0f,
     true,
     0.535f,
     0.0f,
     0.0f,
     16,
     kSecondBatch | kTurn180 | kAiming},
    {75,
     83,
     false,
     "",
     -1,
     {"ninastarbeamintro", "ninastarbeamhit", "ninastarbeamoutro"},
     1.0f,
     1.0f,
     true,
     0.0f,
     -0.35f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {76,
     83,
     false,
     "",
     -1,
     {"ninastarbeamintro", "ninastarbeamhit", "ninastarbeamoutro"},
     1.0f,
     1.0f,
     true,
     0.35f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {77,
     83,
     false,
     "",
     -1,
     {"ninastarbeamintro", "ninastarbeamhit", "ninastarbeamoutro"},
     1.0f,
     1.0f,
     true,
     0.0f,
     0.35f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {78,
     83,
     false,
     "",
     -1,
     {"ninastarbeamintro", "ninastarbeamhit", "ninastarbeamoutro"},
     1.0f,
     1.0f,
     true,
     -0.35f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {79,
     83,
     false,
     "",
     2,
     {"ninaforkbeamchargedintro", "ninaforkbeamchargedhit", "ninaforkbeamchargedoutro"},
     1.0f,
     1.0f,
     true,
     1.732051f,
     -1.0f,
     0.0f,
     17,
     kSecondBatch | kTurn180 | kAiming},
    {80,
     83,
     false,
     "",
     2,
     {"ninaforkbeamchargedintro", "ninaforkbeamchargedhit", "ninaforkbeamchargedoutro"},
     1.0f,
     1.0f,
     true,
     1.732051f,
     1.0f,
     0.0f,
     17,
     kSecondBatch | kTurn180 | kAiming},
    {81,
     83,
     false,
     "",
     2,
     {"ninaforkbeamchargedintro", "ninaforkbeamchargedhit", "ninaforkbeamchargedoutro"},
     1.0f,
     1.0f,
     true,
     2.0f,
     0.0f,
     0.0f,
     17,
     kSecondBatch | kTurn180 | kAiming},
    {82,
     83,
     false,
     "",
     -1,
     {"ninastarbeamchargedintro", "ninastarbeamchargedhit", "ninastarbeamchargedoutro"},
     1.0f,
     1.0f,
     true,
     0.0f,
     -1.5f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {83,
     83,
     false,
     "",
     -1,
     {"ninastarbeamchargedintro", "ninastarbeamchargedhit", "ninastarbeamchargedoutro"},
     1.0f,
     1.0f,
     true,
     1.5f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {84,
     83,
     false,
     "",
     -1,
     {"ninastarbeamchargedintro", "ninastarbeamchargedhit", "ninastarbeamchargedoutro"},
     1.0f,
     1.0f,
     true,
     0.0f,
     1.5f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {85,
     83,
     false,
     "",
     -1,
     {"ninastarbeamchargedintro", "ninastarbeamchargedhit", "ninastarbeamchargedoutro"},
     1.0f,
     1.0f,
     true,
     -1.5f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {86,
     83,
     false,
     "",
     -1,
     {"ninascatterbeamchargedintro", "ninascatterbeamchargedhit", "ninascatterbeamchargedoutro"},
     1.0f,
     1.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kAiming | kHitWindow1},
    {87,
     83,
     false,
     "",
     -1,
     {"ninawavebeamchargedintro", "ninawavebeamchargedhit", "ninawavebeamchargedoutro"},
     1.0f,
     1.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kTurn180},
    {88,
     83,
     false,
     "",
     2,
     {"ninaforkbeamchargedintro", "ninaforkbeamchargedhit", "ninaforkbeamchargedoutro"},
     1.5f,
     1.5f,
     true,
     1.732051f,
     -1.0f,
     0.0f,
     17,
     kSecondBatch | kTurn180 | kAiming},
    {89,
     83,
     false,
     "",
     2,
     {"ninaforkbeamchargedintro", "ninaforkbeamchargedhit", "ninaforkbeamchargedoutro"},
     1.5f,
     1.5f,
     true,
     1.732051f,
     1.0f,
     0.0f,
     17,
     kSecondBatch | kTurn180 | kAiming},
    {90,
     83,
     false,
     "",
     2,
     {"ninaforkbeamchargedintro", "ninaforkbeamchargedhit", "ninaforkbeamchargedoutro"},
     1.5f,
     1.5f,
     true,
     2.0f,
     0.0f,
     0.0f,
     17,
     kSecondBatch | kTurn180 | kAiming},
    {91,
     83,
     false,
     "",
     -1,
     {"ninastarbeamchargedintro", "ninastarbeamchargedhit", "ninastarbeamchargedoutro"},
     1.5f,
     1.5f,
     true,
     0.0f,
     -1.5f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {92,
     83,
     false,
     "",
     -1,
     {"ninastarbeamchargedintro", "ninastarbeamchargedhit", "ninastarbeamchargedoutro"},
     1.5f,
     1.5f,
     true,
     1.5f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {93,
     83,
     false,
     "",
     -1,
     {"ninastarbeamchargedintro", "ninastarbeamchargedhit", "ninastarbeamchargedoutro"},
     1.5f,
     1.5f,
     true,
     0.0f,
     1.5f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {94,
     83,
     false,
     "",
     -1,
     {"ninastarbeamchargedintro", "ninastarbeamchargedhit", "ninastarbeamchargedoutro"},
     1.5f,
     1.5f,
     true,
     -1.5f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kTurn180 | kAiming},
    {95,
     83,
     false,
     "",
     -1,
     {"ninascatterbeamchargedintro", "ninascatterbeamchargedhit", "ninascatterbeamchargedoutro"},
     1.5f,
     1.5f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kAiming | kHitWindow1},
    {96,
     83,
     false,
     "",
     -1,
     {"ninawavebeamchargedintro", "ninawavebeamchargedhit", "ninawavebeamchargedoutro"},
     1.5f,
     1.5f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kTurn180},
    {150, 88, true, "", 2, {"", "", ""}, 3.0f, 3.0f, false, 0.0f, 0.0f, 0.001f, 0, 0},
    {151, 52, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, 0},
    {152, 82, true, "", 1, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, 0},
    {153, 78, true, "", 2, {"", "", ""}, 3.0f, 6.0f, true, 0.0f, 0.5f, 0.0f, 0, kSecondBatch},
    {154, 79, true, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, kSecondBatch | kFaceVelocity},
    {156,
     182,
     false,
     "voidon",
     -1,
     {"", "", "voidoffproj"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kNoOverlay},
    {157, 241, true, "", 2, {"", "", ""}, 5.0f, 5.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {159, 90, true, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {160, 89, false, "anim", -1, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {161,
     191,
     false,
     "",
     -1,
     {"projectile", "projectileimpact", "projectileimpact"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kNoOverlay},
    {162, 69, true, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {163, 57, true, "", 1, {"", "", ""}, 2.0f, 2.0f, false, 0.0f, 0.0f, 0.0f, 0, kUnflipped},
    {164, 95, true, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {166, 80, true, "", 2, {"", "", ""}, 1.0f, 1.0f, true, 0.0f, -1.0f, 0.0f, 0, 0},
    {169, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {170, 52, false, "", 2, {"", "", ""}, 0.5f, 0.5f, true, 0.0f, 0.0f, 0.0f, 0, 0},
    {171, 224, false, "wavemortar", -1, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, 0},
    {172, 224, false, "wavemortar", -1, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, 0},
    {173, 58, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, kFaceVelocity},
    {174, 52, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, 0},
    {175, 216, false, "start", -1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kNoCull},
    {176,
     210,
     false,
     "intro",
     -1,
     {"", "", ""},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kSecondBatch | kNoOverlay},
    {177, 222, false, "loop", -1, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, 0},
    {185, 226, false, "tile", -1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {191, 211, false, "anim", -1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {192,
     356,
     false,
     "absorbshieldfx",
     -1,
     {"", "", ""},
     0.5f,
     0.5f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kSecondBatch},
    {193,
     356,
     false,
     "absorbshieldfx",
     -1,
     {"", "", ""},
     0.5f,
     0.5f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kSecondBatch},
    {194, 348, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.5f, 0.0f, 0, kSecondBatch},
    {196, 90, true, "", 2, {"", "", ""}, 2.0f, 2.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {197, 90, true, "", 2, {"", "", ""}, 2.0f, 2.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {198, 90, true, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {199, 90, true, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {200, 90, true, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {201, 91, true, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {202, 191, false, "", -1, {"flameintro", "", "flameoutro"}, 0.0f, 0.0f, true, 0.0f, 0.5f, 0.0f, 0, 0},
    {205, 78, true, "", 2, {"", "", ""}, 12.0f, 4.0f, true, 0.0f, 0.5f, 0.0f, 0, kSecondBatch},
    {207, 89, false, "anim", -1, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {216, 30, true, "", 1, {"", "", ""}, 9.0f, 9.0f, true, 0.0f, -0.05f, 0.0f, 0, kSecondBatch},
    {217, 312, true, "", 1, {"", "", ""}, 2.0f, 2.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {218, 138, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {219,
     187,
     false,
     "",
     -1,
     {"projectileintro", "projectileoutro", "projectileoutro"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     0},
    {220, 138, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {221, 138, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {223, 217, false, "loop", -1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {224, 218, false, "loop", -1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {225, 140, false, "loop", -1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {226,
     221,
     false,
     "loop",
     -1,
     {"", "", ""},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kNoOverlay | kShatter},
    {228,
     355,
     false,
     "scythethrowprojectile",
     -1,
     {"", "", ""},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kNoOverlay},
    {229, 355, false, "deathscythefall", -1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {230,
     355,
     false,
     "projectilefx",
     -1,
     {"", "", "projectilefxoutro"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     0},
    {232, 138, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {233, 138, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {235, 50, false, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, kUnflipped},
    {236, 56, true, "", 1, {"", "", ""}, 2.0f, 2.0f, false, 0.0f, 0.0f, 0.0f, 0, kUnflipped},
    {237, 56, true, "", 1, {"", "", ""}, 2.0f, 2.0f, false, 0.0f, 0.0f, 0.0f, 0, kUnflipped},
    {238, 88, true, "", 2, {"", "", ""}, 2.25f, 2.25f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {239, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {241, 328, true, "", 1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch | kNoCull},
    {242, 328, true, "", 1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch | kNoCull},
    {243, 52, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {244, 336, true, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {245, 312, true, "", 1, {"", "", ""}, 2.0f, 2.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {247, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.25f, 0.0f, 0, kSecondBatch},
    {248, 50, false, "", 2, {"", "", ""}, 5.0f, 5.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {249, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.25f, 0.0f, 0, kSecondBatch},
    {250, 50, false, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, kUnflipped},
    {251, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.25f, 0.0f, 0, kSecondBatch},
    {252, 50, false, "", 2, {"", "", ""}, 4.0f, 4.0f, false, 0.0f, 0.0f, 0.0f, 0, kUnflipped},
    {254, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.25f, 0.0f, 0, kSecondBatch},
    {255, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {256, 52, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.5f, 0.0f, 0.0f, 0, 0},
    {257, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, -0.5f, 0.0f, 0, 0},
    {258, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.0f, 0.5f, 0.0f, 0, 0},
    {259, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, 0.5f, 0.0f, 0.0f, 0, 0},
    {260, 50, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, -0.5f, 0.0f, 0.0f, 0, 0},
    {261, 51, false, "", 2, {"", "", ""}, 0.0f, 0.0f, true, -0.25f, 0.25f, 0.0f, 0, 0},
    {263,
     186,
     false,
     "",
     -1,
     {"projectileintro", "projectileoutro", "projectileoutro"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     0},
    {264, 90, true, "", 2, {"", "", ""}, 3.0f, 3.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {265, 90, true, "", 2, {"", "", ""}, 3.0f, 3.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {266, 90, true, "", 2, {"", "", ""}, 3.0f, 3.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {267, 90, true, "", 2, {"", "", ""}, 3.0f, 3.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {271, 138, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {272, 130, false, "", 1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kSecondBatch},
    {273, 223, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, 0},
    {274,
     221,
     false,
     "loop",
     -1,
     {"", "", ""},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kNoOverlay | kShatter},
    {275, 160, false, "", 2, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kShatter},
    {276,
     191,
     false,
     "",
     -1,
     {"projectile", "projectileimpact", "projectileimpact"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kNoOverlay},
    {277,
     158,
     false,
     "",
     -1,
     {"projectiletell", "", "projectileoutro"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kNoOverlay},
    {278,
     158,
     false,
     "",
     -1,
     {"projectiletell", "", "projectileoutro"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     kNoOverlay},
    {279,
     355,
     false,
     "projectilefx",
     -1,
     {"", "", "projectilefxoutro"},
     0.0f,
     0.0f,
     false,
     0.0f,
     0.0f,
     0.0f,
     0,
     0},
    {488, 94, false, "loop", -1, {"", "", ""}, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, kFlipInverted},
};

// Finds a kind's row by binary search, or returns null when the kind has none. The pointer leads
// into the constant table, so it stays valid and nobody frees it.
const DrawableRow* drawableRow(int kind) {
  const auto it = std::lower_bound(std::begin(kDrawables), std::end(kDrawables), kind,
                                   [](const DrawableRow& r, int k) { return r.kind < k; });
  // The search stops at the first row whose kind is not smaller, so a kind without a row lands on
  // the next one: 54 would stop at 55. Hence the equality test. The end test has to come first,
  // because a kind above 488 yields the end, which must not be read.
  return it != std::end(kDrawables) && it->kind == kind ? it : nullptr;
}

// The three ranges are the normal beams and two charged sets. Their rows hold three beams per set:
// two slanted by 30 degrees to either side and one straight.
bool isForkBeam(int k) { return (k >= 72 && k <= 74) || (k >= 79 && k <= 81) || (k >= 88 && k <= 90); }
// Four beams per set, one for each axis direction. The ranges do not overlap those of isForkBeam;
// kinds 86, 87, 95 and 96 lie beside them but belong to neither.
bool isStarBeam(int k) { return (k >= 75 && k <= 78) || (k >= 82 && k <= 85) || (k >= 91 && k <= 94); }
}  // namespace

// Gives a bullet its drawable and the options that go with it, in three steps: the table row, the
// placement of beams, then the exceptions by kind. It reads the bullet's kind, variant, augment,
// start velocity, angle, flip, size, offset, running bonus and flag word, so these must be set
// beforehand. Call it once per bullet: a second call would add the half turn of kTurn180 again and
// toggle kFlipInverted back.
void buildKindDrawable(sBullet& b) {
  const DrawableRow* row = drawableRow(b.kind);
  // A kind without a row, such as 203 or 227, leaves the bullet untouched, including any drawable
  // it already has.
  if (!row) return;
  b.drawable = copyFx(row->fxId);
  spineDraw::GameDrawable* d = b.drawable.get();
  // Without a copy the bullet options are skipped as well, not just the look: angle, aiming, hit
  // window and animation names keep their earlier values.
  if (!d) return;
  const int k = b.kind;
  if (row->firstName[0]) d->playAnimation(row->firstName, false);
  // A prototype without the kind's first animation shows its own first one,
  // rather than nothing.
  if (row->firstIndex >= 0 && !d->playAnimationIndex(row->firstIndex, false, 0))
    d->playAnimationIndex(d->currentAnimation(0), false, 0);
  // Only stored here, not played. Kind 14, for example, has neither a first name nor an index, so
  // its "ninalemonintro" waits in startAnimation for set-up.
  b.startAnimation = row->names[0];
  b.deathAnimation3 = row->names[1];
  b.deathAnimation4 = row->names[2];
  // The comma makes both assignments one statement under the condition. Splitting them with a
  // semicolon would write scaleY for every row, including those with 0.
  if (row->scaleX > 0) d->scaleX = row->scaleX, d->scaleY = row->scaleY;
  if (row->hasOffset) d->offsetX = row->offsetX, d->offsetY = row->offsetY;
  // Rows with 0 keep the prototype's speed; a time scale of 0 therefore cannot be asked for
  // through the table.
  if (row->timeScale > 0) d->setTimeScale(row->timeScale, 0);
  // This and neverCull are assigned either way, so a value set on the prototype is cleared when
  // the row lacks the bit. The bullet options below differ: a missing bit leaves the bullet's own
  // value as it was.
  d->secondBatch = row->flags & kSecondBatch;
  d->neverCull = row->flags & kNoCull;
  // Added to the angle the bullet already has, and before the beam placement below, which computes
  // its offsets from the turned angle.
  if (row->flags & kTurn180) b.angle += 180;
  if (row->flags & kAiming) b.aiming = true;
  if (row->flags & kNoOverlay) b.drawInOverlay = false;
  if (row->flags & kShatter) b.shatterOnEnd = true;
  if (row->flags & kUnflipped) b.flipped = false;
  // Toggles the flip the bullet came with instead of setting it, for a picture that faces the
  // other way from the usual one. Kind 488 uses it.
  if (row->flags & kFlipInverted) b.flipped = !b.flipped;
  if (row->flags & kHitWindow1) b.hitWindow = 1;
  if (row->hitSound) b.hitSound = row->hitSound;
  // Beams place their drawable along the turned angle.
  if (isForkBeam(k)) {
    // The radius is 0.535 for the normal beams and 2 for both charged sets, even though the second
    // charged set is drawn at 1.5 scale. Subtracting from 360 reverses the sense of the angle: at
    // 330 degrees t is 30 degrees, so a charged beam gets about (1.732, 1), the same numbers as
    // the row of kind 80. The result replaces the row's offset.
    const float r = k <= 74 ? 0.535f : 2.0f, t = (360 - b.angle) * kPi / 180;
    // A shot that starts leftward has the horizontal offset mirrored; a start velocity of 0 counts
    // as rightward. The vertical offset is not mirrored.
    d->offsetX = r * std::cos(t) * (b.startVelX < 0 ? -1.0f : 1.0f);
    d->offsetY = r * std::sin(t);
  } else if (isStarBeam(k)) {
    // The radius matches the length of the offsets in the rows: 0.35 for the normal star beams,
    // 1.5 for the charged ones.
    const float r = k <= 78 ? 0.35f : 1.5f;
    // The last beam of each set ignores its angle and is placed at exactly (-r, 0). The others
    // follow theirs: kind 76 at 180 degrees gets -0.35 * cos(180), which is +0.35 on x, as in its
    // row.
    const float t = (k == 78 || k == 85 || k == 94) ? 0 : b.angle * kPi / 180;
    d->offsetX = -r * std::cos(t);
    d->offsetY = -r * std::sin(t);
  }
  // Taken from motionFlags, while colourTreatment tests kindFlags. Kinds 241 and 242 below use it
  // to pick their form.
  const auto flags = static_cast<std::uint32_t>(b.motionFlags);
  switch (k) {
    case 28:
    case 29:
    // Mirrors the row's offset of 1 for a flipped bullet, so the picture stays on the same side
    // relative to its facing. It depends on flipped being final by now.
    case 65: d->offsetX = b.flipped ? -1.0f : 1.0f, d->offsetY = 0; break;
    // Kinds 41 and 44 flip for opposite directions: 41 when it starts leftward, 44 when it starts
    // rightward. With no horizontal velocity neither is flipped.
    case 41: b.flipped = b.startVelX < 0; break;
    case 44: b.flipped = b.startVelX > 0; break;
    case 52:
    case 59:
    // These kinds also carry kTurn180, so their angle has now grown by 360 in total: the facing is
    // as it began, but the stored number is a full turn higher.
    case 60: b.angle += 180; break;
    case 151:
    case 174:
      // Any non-zero variant gives the same 1.5; variant 0 keeps the prototype's scale.
      if (b.variant != 0) d->scaleX = d->scaleY = 1.5f;
      break;
    case 152:
    case 177:
      // Ties the picture to the bullet's size, so width and height must be known first: a width of
      // 4 gives a scale of 1.88. A size of 0 would make it invisible.
      d->scaleX = 0.47f * b.width, d->scaleY = 0.47f * b.height;
      // Overrides the size-based scale just set, so this variant of 177 is drawn at 3 on both axes
      // whatever its body measures.
      if (k == 177 && b.variant == 1) d->scaleX = d->scaleY = 3;
      break;
    case 153:
    // Set, not added: whatever angle the shot was given, these two end at 180.
    case 205: b.angle = 180; break;
    case 154:
      // Anything without the enemy bit is drawn half as large again, 10.5 against 7. A bullet with
      // both side bits counts as an enemy one here.
      d->scaleX = d->scaleY = b.isEnemySide() ? 7.0f : 10.5f;
      b.faceVelocity();
      break;
    case 156:
      // Grows by half per variant: variant 0 gives 1, variant 2 gives 2.
      d->scaleX = d->scaleY = 1 + 0.5f * static_cast<float>(b.variant);
      if (b.augmentKind == kShotClearWave) b.clearsBullets = true;
      if (b.augmentKind == kShotTornado) {
        d->secondBatch = true;
        // One variant step larger than the plain form, so variant 0 gives 1.5 and variant 2 gives
        // 2.5. It must follow the general scale above, which it replaces.
        d->scaleX = d->scaleY = 1 + 0.5f * static_cast<float>(b.variant + 1);
      }
      break;
    case 160:
    case 207:
      if (b.variant != 0) {
        d->scaleX = d->scaleY = 3.5f;
        d->neverCull = true;
      }
      break;
    // One of eleven sizes from 2 to about 2.67: a remainder of 0 gives 2, 10 gives 2 + 10/15.
    case 169: d->scaleX = d->scaleY = 2 + static_cast<float>(crt::rand() % 11) / 15; break;
    case 171:
    case 172:
      // The ice: the second drawable, which the flight step turns to its
      // warning before the bullet ends.
      b.iceDrawable = copyFx(k == 172 && b.variant != 0 ? 214 : 213);
      // Without the second copy the bullet keeps only its main drawable, but it still leaves the
      // overlay below.
      if (b.iceDrawable) {
        b.iceDrawable->playAnimationIndex(1, false, 0);
        // Clears the offset copied from the prototype, so that the ice is drawn without one of its
        // own.
        b.iceDrawable->offsetX = b.iceDrawable->offsetY = 0;
        b.iceDrawable->secondBatch = true;
      }
      b.drawInOverlay = false;
      break;
    case 173: b.faceVelocity(); break;
    // Kind 192 has an identical row, so these light settings are what sets the two apart in this
    // builder.
    case 193: b.lightMode = 2, b.lightMatrix = 3; break;
    case 194:
      // Uses the bonus at the moment of building: 0.2 gives 1.5 * 1.2 = 1.8. A bonus that changes
      // afterwards does not resize the picture here.
      d->scaleX = d->scaleY = 1.5f * (1 + b.runningBonus);
      b.lightMode = 2, b.lightMatrix = 1;
      break;
    case 241:
      // With bit 0x4000 the picture is a quarter as wide and half as tall as without it, and is
      // moved by a small offset. The other form leaves the prototype's offset in place.
      if (flags & 0x4000)
        d->scaleX = 2, d->scaleY = 12.5f, d->offsetX = 0.05f, d->offsetY = -0.86f;
      else
        d->scaleX = 8, d->scaleY = 25;
      break;
    case 242:
      // The mask holds two bits, 0x8000000 and 0x4000, and either one swaps the prototype. The
      // assignment destroys the first copy, so d has to be fetched again; using the old pointer
      // afterwards would touch freed memory.
      if (flags & 0x8004000) b.drawable = copyFx(329), d = b.drawable.get();
      if (!d) return;
      d->playAnimationIndex(1, false, 0);
      // Repeated because a swapped copy has not received the row's settings. Anything else the row
      // of 242 gains would have to be repeated here too.
      d->secondBatch = d->neverCull = true;
      if (flags & 0x4000) {
        d->scaleX = 8, d->scaleY = 3;
        // Chosen by the bullet's own offset from its owner, not the drawable's: a positive one
        // gives -0.7, zero or a negative one gives 0.6.
        d->offsetX = b.offsetX > 0 ? -0.7f : 0.6f, d->offsetY = 0;
        b.angle = 0;
      } else {
        d->scaleX = 25, d->scaleY = 4;
        // Only bit 0x4000 selects the form above, so a bullet with just 0x8000000 has the swapped
        // drawable but this scale and a quarter turn.
        b.angle = 90;
      }
      break;
    case 247:
    case 249:
    case 251:
    // Enemy shots, and any without the player bit, are drawn twice as large as the player's.
    case 254: d->scaleX = d->scaleY = b.isPlayerSide() ? 1.5f : 3.0f; break;
    // Gives each bullet one of eleven speeds between 0.0008 and 0.001, so that several made
    // together do not animate in step.
    case 272: d->setTimeScale(0.0008f + static_cast<float>(crt::rand() % 11) / 50000, 0); break;
    case 277:
    case 278: b.stopOnDeath = true; break;
    default: break;
  }
}

// Sets the bullet's colours in four stages run in order. Within a stage the first matching branch
// wins, but a later stage may set a colour after an earlier one, so moving a kind between stages
// can change its result. When nothing matches, no colour is set or reset.
void sBullet::colourTreatment(double clock) {
  const int k = kind;
  // An equality, not a bit test: a kindFlags of 0x20000 passes, 0x24000 does not. isEnemySide
  // differs on both counts, testing a single bit of motionFlags.
  const bool enemyOnly = kindFlags == kEnemySideBit;
  // Stage 1: colour shifts and power colours.
  if (k == 29 || k == 59 || k == 62 || (k >= 82 && k <= 86) || (k >= 88 && k <= 90) || k == 255 || k == 261) {
    // These kinds come before the power attack branches and so ignore them: kind 29 as a power
    // attack of variant 3 still takes shift 1, not 13.
    setColorShift(1);
  } else if (isPowerAttack == 1 && variant == 1) {
    setColorShift(1);
  } else if ((k == 152 || k == 154 || k == 156 || k == 169) && enemyOnly) {
    setColorShift(1);
  } else if (powered && isPowerAttack == 1) {
    // Standing before the branches for variants 2 to 4, this takes over a powered shot: variant 3
    // gets shift 13 only while powered is false.
    setColorShift(1);
  } else if ((isPowerAttack == 1 && variant == 2) || (k >= 79 && k <= 81) || k == 96 || k == 202) {
    setColorShift(5);
  } else if ((isPowerAttack == 1 && variant == 3) || (k >= 91 && k <= 94)) {
    setColorShift(13);
  } else if (isPowerAttack == 1 && variant == 4) {
    // The one power variant coloured by a tint instead of a shift.
    setColorTint(1, 0, 1, 1, 1.3f);
  } else if (k == 56 || k == 60 || k == 63) {
    setColorShift(15);
  }
  // Stage 2: kind colours.
  if ((k == 159 || k == 196) && enemyOnly) {
    setColorTint(0.9f, 0.9f, 0.1f, 1, 2);
  } else if (k >= 198 && k <= 200) {
    setColorTint(1.2f, 1.2f, 1.2f, 1, 1);
  } else if (k == 95) {
    // Being in the second stage, this follows whatever a power attack chose for the same shot in
    // the first.
    setColorShift(15);
  } else if (k == 161 || k == 233 || k == 243 || (k == 87 && variant == 1)) {
    setColorShift(3);
  } else if (k == 250 || k == 271) {
    setColorTint(1, 1, 0.588235f, -1, 2);
  } else if (k == 252 || (k == 247 && runValues.runLoopCount >= 2 && playMode.gameMode == kGameModeWeekly)) {
    // Kind 247 gets here only in the weekly mode from a loop count of 2 on. If it also has the
    // player bit in kindFlags, the third stage sets another tint after this one.
    setColorTint(1, 1, 0.784314f, 2, 4);
  } else if (k == 204 || k == 249) {
  } else if (k == 203 || k == 251) {
    setColorTint(1, 1, 0.784314f, 1.5f, 2);
  } else if (k == 254) {
    // The count is stored as a double, and the remainder operator needs an integer. Odd counts
    // give the red tint and even ones the blue, so 3 is red and 4 is blue.
    if (static_cast<long long>(repeatCount) % 2 != 0)
      setColorTint(1, 0.215686f, 0.215686f, 1.5f, 2);
    else
      setColorTint(0.607843f, 0.607843f, 0.956863f, 1.5f, 2);
  } else if (k == 152) {
    setColorTint(0, 0, 0, -0.3f, 2);
  }
  // Stage 3.
  if (k == 197 || k == 232 || (k == 247 && (kindFlags & kPlayerSideBit)))
    setColorTint(0.847059f, 0.423529f, 0.439216f, 1.5f, 2);
  // Stage 4.
  if ((k == 28 || k == 241 || k == 242) && (kindFlags & 0x8000000)) {
    // Two full turns of the hue for every 1000 of clock since the bullet's start: 250 gives 180
    // degrees and 500 gives 360. Taking the remainder in double before narrowing keeps the colour
    // smooth when the clock is large.
    const float h = 720 * static_cast<float>(std::fmod(clock - startTime, 1000.0) / 1000);
    float c[3];
    // Rotates a fixed light blue with saturation doubled and writes the three channels into c,
    // which has no values before this call.
    hueShiftColour(0.5f, 0.5f, 1, h, 2, 1, c);
    setColorTint(c[0], c[1], c[2], 1, 1);
  } else if (k == 173) {
    setColorTint(0, 0, 0, 1, 2);
  } else if (k == 64 || k == 65) {
    // Reached by kind alone, so it is set after any power colour that stage 1 gave the same shot.
    setColorTint(1, 1, 1, 1, 0.05f);
  }
}

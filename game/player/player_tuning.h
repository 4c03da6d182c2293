// The feel of the player's plain platformer control: speeds, jump, gravity
// and the body's size, in world units (a tile is one unit) and seconds. These
// are our own values, chosen so that a run jump clears a gap of four tiles
// and a standing jump climbs three; they are kept in this one table.
#pragma once

struct PlayerTuning {
  float runSpeed = 9.0f;       // ground and air speed while a direction is held
  float jumpSpeed = 16.0f;     // upward speed of a jump and of an air jump
  float gravityScale = 4.0f;   // times the world's gravity (0, -9.8)
  float maxFallSpeed = 28.0f;  // falling is capped at this speed
  float jumpCutFactor = 0.5f;  // upward speed kept when the jump is let go early
  float halfWidth = 0.4f;      // the body box, centred on the player's position
  float halfHeight = 0.9f;
  float bevel = 0.1f;           // cut corners, so tile seams never catch the body
  float feetHalfWidth = 0.35f;  // the feet sensor under the body
  float feetHalfHeight = 0.08f;
  double attackDuration = 250;       // ms an attack's hitbox stays out
  double attackCooldown = 100;       // ms after an attack before the next
  int startWeapon = 14;              // every character starts with the lemon shot in its first slot
  double kunaiSpreadRest = 1500;     // ms without a shot after which kunai fly narrow again
  double hitInvulnerability = 1000;  // ms after a hit in which a fall costs no hit points
};
inline constexpr PlayerTuning playerTuning{};

// What a plain jump from the ground carries the feet through, in tiles: how
// high (where the jump speed runs out against gravity) and how far at run
// speed until they are back at the take-off height. The pieces' ledges and
// the tests' reach both follow these.
constexpr double jumpGravity(const PlayerTuning& t) { return 9.8 * t.gravityScale; }
constexpr double jumpHeight(const PlayerTuning& t) {
  return t.jumpSpeed * t.jumpSpeed / (2 * jumpGravity(t));
}
constexpr double jumpWidth(const PlayerTuning& t) { return t.runSpeed * 2 * t.jumpSpeed / jumpGravity(t); }

// The animation numbers the player plays on track 0 (2 and 98 are the
// running ones that footsteps follow).
enum PlayerAnimation : int {
  kAnimIdle = 1,
  kAnimRun = 2,
  kAnimJump = 3,
  kAnimFall = 4,
  kAnimAttack = 6,
};

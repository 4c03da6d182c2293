// The kinds of a level's bonus challenge, named by their captions, and the
// variants the game tells apart. The kind is sent to peers as a number, so
// these stay ints.
#pragma once

inline constexpr int kChallengeDrawn = 0;  // asks for one drawn from the deck
inline constexpr int kChallengeSwift = 1;  // beat the clock
inline constexpr int kChallengeNoDamage = 2;
inline constexpr int kChallengeNoPowers = 3;
inline constexpr int kChallengeDontAttack = 4;
inline constexpr int kChallengeDontDash = 5;
inline constexpr int kChallengeJumps = 6;  // a count of jumps to spend
inline constexpr int kChallengeFlee = 7;

inline constexpr int kChallengeVariantLight = 3;
inline constexpr int kChallengeVariantLoadout = 4;  // lends the players its stats and weapons

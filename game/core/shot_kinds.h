// The bullet kinds the game tells apart. A kind is stored in save lines and
// sent to peers as a plain number, so these stay ints; most are named by who
// fires them or by what the kind does in flight.
#pragma once

// The player's basic shots and their charge levels.
inline constexpr int kShotBasicFamilyFirst = 14;
inline constexpr int kShotBasic = 14;
inline constexpr int kShotWaveSmall = 17;
inline constexpr int kShotSpreadSmall = 18;
inline constexpr int kShotUnchargedLast = 27;  // the uncharged basic shots end here
inline constexpr int kShotChargedBasic = 28;
inline constexpr int kShotCloseSwipe = 30;
inline constexpr int kShotEnemyRocket = 31;
inline constexpr int kShotKunai = 36;
inline constexpr int kShotSpear = 41;
inline constexpr int kShotHammer = 44;
inline constexpr int kShotSlowOrb = 55;
inline constexpr int kShotSlowOrbLong = 56;
inline constexpr int kShotAimedDown = 59;
inline constexpr int kShotAimedDownPowered = 60;
inline constexpr int kShotBoomerangSmall = 61;
inline constexpr int kShotBoomerangMedium = 62;
inline constexpr int kShotBoomerangLarge = 63;
inline constexpr int kShotEnemyBlast = 69;
inline constexpr int kShotBurstPower = 70;
inline constexpr int kShotForkUp = 72;
inline constexpr int kShotForkDown = 73;
inline constexpr int kShotSpreadMedium = 86;
inline constexpr int kShotWaveMedium = 87;
inline constexpr int kShotSpreadLarge = 95;
inline constexpr int kShotWaveLarge = 96;
inline constexpr int kShotBasicFamilyLast = 96;

// Player weapons and powers, several of which enemies fire too.
inline constexpr int kShotWeaponFirst = 150;  // the weapons a player can carry, 150 to 169
inline constexpr int kShotWeaponLast = 169;
inline constexpr int kShotScatter = 150;
inline constexpr int kShotBomb = 151;  // bursts into bomblets
inline constexpr int kShotSteeredRocket = 152;
inline constexpr int kShotAimedPulse = 154;
inline constexpr int kShotVoidPull = 156;
inline constexpr int kShotStun = 159;  // splits when it lands
inline constexpr int kShotClearWave = 160;
inline constexpr int kShotGear = 161;  // chains into kShotGearChain
inline constexpr int kShotZap = 162;
inline constexpr int kShotHomingFan = 163;
inline constexpr int kShotScatterHalf = 164;
inline constexpr int kShotScatterShort = 169;
inline constexpr int kShotBomblet = 170;
inline constexpr int kShotCrystalBlock = 171;  // a moving piece of terrain
inline constexpr int kShotCrystalRoller = 172;
inline constexpr int kShotHeavyBomb = 174;
inline constexpr int kShotTornado = 175;
inline constexpr int kShotFreezeWave = 176;
inline constexpr int kShotGearOrb = 177;
inline constexpr int kShotRaijin = 185;
inline constexpr int kShotStunFragment = 196;
inline constexpr int kShotStunFragmentB = 197;
inline constexpr int kShotGearChain = 202;
inline constexpr int kShotSummonClearWave = 207;
inline constexpr int kShotPowerPierce = 488;

// Enemy, boss and object shots.
inline constexpr int kShotTurret = 218;
inline constexpr int kShotEnemyPellet = 223;
inline constexpr int kShotClockPellet = 226;
inline constexpr int kShotClockLaser = 227;
inline constexpr int kShotLevelRulesPellet = 233;  // the level rules fire it
inline constexpr int kShotSlowDart = 235;
inline constexpr int kShotScythe = 228;
inline constexpr int kShotDeathScythe = 229;
inline constexpr int kShotSlowHomer = 236;
inline constexpr int kShotLockingHomer = 237;
inline constexpr int kShotBeamVertical = 241;
inline constexpr int kShotBeamHorizontal = 242;
inline constexpr int kShotBouncer = 243;
inline constexpr int kShotBouncerLarge = 244;
inline constexpr int kShotBouncerSecond = 245;
inline constexpr int kShotSwirl = 250;
inline constexpr int kShotSwirlSecond = 252;
inline constexpr int kShotZenOrb = 256;
inline constexpr int kShotCrossUp = 257;
inline constexpr int kShotGeyserDrop = 261;
inline constexpr int kShotCloudPlatform = 262;
inline constexpr int kShotStarFirst = 264;  // four directions, 264 to 267
inline constexpr int kShotStarLast = 267;
inline constexpr int kShotDrift = 272;
inline constexpr int kShotFallingStone = 273;
inline constexpr int kShotFallingGear = 274;
inline constexpr int kShotEchoDelayed = 275;
inline constexpr int kShotEnemyGear = 276;
inline constexpr int kShotWaveVertical = 277;
inline constexpr int kShotWaveHorizontal = 278;
inline constexpr int kShotGlassShard = 279;

// An attack kind that no shot has: a chest takes at least 2000 from it.
inline constexpr int kAttackChestBreaker = 40;

// The type numbers of units and room objects that the game tells apart. A
// unit's type is the enemy id it was placed with (every chest is 48); both
// are stored in chunks and sent to peers as plain numbers, so these stay ints.
#pragma once

inline constexpr int kUnitPlayer = 3;
inline constexpr int kUnitRolly = 5;
inline constexpr int kUnitOphidian = 6;
inline constexpr int kUnitBat = 8;
inline constexpr int kUnitDeathSwarm = 9;
inline constexpr int kUnitSplodeWall = 10;
inline constexpr int kUnitRollyGiant = 15;
inline constexpr int kUnitGorilla = 21;
inline constexpr int kUnitSpirit = 23;
inline constexpr int kUnitCloudguy = 30;
inline constexpr int kUnitMaceGuy = 32;
inline constexpr int kUnitCannon = 33;
inline constexpr int kUnitBombHive = 43;
inline constexpr int kUnitListedSolo = 44;  // no class of its own; only the listed-kind test names it
inline constexpr int kUnitChest = 48;
inline constexpr int kUnitGeyserFirst = 67;  // geysers 67 to 85, then the throwers
inline constexpr int kUnitGeyser = 67;
inline constexpr int kUnitThrowerFirst = 87;
inline constexpr int kUnitThrowerLast = 90;
inline constexpr int kUnitFallspike = 91;
inline constexpr int kUnitShieldStatue = 92;
inline constexpr int kUnitTrapMole = 93;
inline constexpr int kUnitTornadoMachine = 97;
inline constexpr int kUnitLakitu = 102;
inline constexpr int kUnitVoidOrb = 106;
inline constexpr int kUnitPillGear = 105;
inline constexpr int kUnitBouncy = 115;
inline constexpr int kUnitLaserSnake = 117;
inline constexpr int kUnitWallLaser = 137;
inline constexpr int kUnitRollyBoss = 138;
inline constexpr int kUnitTrackedSoundSource = 140;  // where the level's tracked sound plays
inline constexpr int kUnitGorillaBoss = 143;
inline constexpr int kUnitGorillaBossSecond = 144;
inline constexpr int kUnitLotusBoss = 145;
inline constexpr int kUnitSpiderBoss = 152;
inline constexpr int kUnitTallBro = 156;
inline constexpr int kUnitBossZen = 157;
inline constexpr int kUnitBossHoot = 159;
inline constexpr int kUnitBossClock = 161;
inline constexpr int kUnitBossCyberShape = 166;
inline constexpr int kUnitGNode = 169;
inline constexpr int kUnitEchoWheel = 170;
inline constexpr int kUnitShopkeepFirst = 207;  // shopkeepers 207 to 213 (212 is a machine)
inline constexpr int kUnitShopkeepSecond = 208;
inline constexpr int kUnitShopkeepListedFirst = 210;
inline constexpr int kUnitShopkeepLast = 213;
inline constexpr int kUnitDally = 215;
inline constexpr int kUnitBreakWall = 216;

// Room objects.
inline constexpr int kObjIdleDoodad = 16;
inline constexpr int kObjStrikeBlock = 120;
inline constexpr int kObjStrikeActivator = 121;
inline constexpr int kObjWindLauncher = 124;
inline constexpr int kObjGearPlatform = 126;
inline constexpr int kObjPendulumPlatform = 127;
inline constexpr int kObjLogPlatform = 128;
inline constexpr int kObjFaithBlock = 130;
inline constexpr int kObjReflector = 133;
inline constexpr int kObjArrowPlatform = 134;
inline constexpr int kObjTeleporter = 175;
inline constexpr int kObjBossGate = 176;
inline constexpr int kObjCombatGate = 178;
inline constexpr int kObjMachine = 180;
inline constexpr int kObjLinearPlatform = 183;
inline constexpr int kObjDonutLift = 184;
inline constexpr int kObjPhaseBlock = 185;
inline constexpr int kObjForceWall = 190;
inline constexpr int kObjEndgame = 191;
inline constexpr int kObjWindPlat = 192;
inline constexpr int kObjBoltPair = 193;
inline constexpr int kObjTrackPlat = 196;
inline constexpr int kObjLava = 197;  // lava and acid
inline constexpr int kObjProtoScreen = 202;
inline constexpr int kObjTutorialPrompt = 203;

// Chest kinds, after the chest's constructor has settled them; sent in the
// chest's spawn line.
inline constexpr int kChestNormal = 1;
inline constexpr int kChestBetter = 2;
inline constexpr int kChestAug = 3;
inline constexpr int kChestPrimary = 11;
inline constexpr int kChestCore = 12;
inline constexpr int kChestSoundTest = 15;

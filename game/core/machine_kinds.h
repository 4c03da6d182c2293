// The machine kinds. The kind is sent in a machine's spawn line and some are
// tested by range, so the kinds are plain numbers. Names only, low in the
// layers, so that the network layer below the machines names them too.
#pragma once

inline constexpr int kMachineVending = 1;      // the health vending machine: pays 3
inline constexpr int kMachineVendingPick = 2;  // a slot pick that is built as kMachineVending
inline constexpr int kMachineItemVending = 3;  // the vending machine with payout item 408: pays 1
inline constexpr int kMachineSlotTen = 4;      // the slot machine that costs 10
inline constexpr int kMachineSlot = 5;
inline constexpr int kMachineGreyVending = 6;  // always drawn grey
inline constexpr int kMachineBloodVending = 7;
inline constexpr int kMachineToken = 8;
inline constexpr int kMachineUndeveloped = 9;
inline constexpr int kMachineMemoryIndex = 10;
inline constexpr int kMachineEntropy = 11;
inline constexpr int kMachineCampaignShop = 13;
inline constexpr int kMachineRevive = 14;  // a dead co-op partner's revive machine
// The character piles, one kind each, from here to kMachineDracoPile.
inline constexpr int kMachineAcePile = 16;
inline constexpr int kMachineZidiPile = 17;
inline constexpr int kMachineHawkPile = 18;
inline constexpr int kMachineDracoPile = 19;
inline constexpr int kMachineCap = 20;
// The scene characters (kMachineDally to kMachineCommunicator) and the
// textured props among them.
inline constexpr int kMachineDally = 21;
inline constexpr int kMachinePlush = 22;
inline constexpr int kMachineDish = 23;
inline constexpr int kMachineAlexia = 24;
inline constexpr int kMachineEleanor = 25;
inline constexpr int kMachineVcr = 26;
inline constexpr int kMachineZen = 27;
inline constexpr int kMachineRamen = 28;
inline constexpr int kMachineBeauty = 29;
inline constexpr int kMachineCommunicator = 30;
inline constexpr int kMachineLightUp = 31;  // fades after its first use
inline constexpr int kMachineSaveQuit = 32;
inline constexpr int kMachineEcCrystal = 33;
inline constexpr int kMachineChoiceBall = 34;
// The paired teleporters, from here to kMachineProtoTeleporter.
inline constexpr int kMachineShopTeleporter = 35;
inline constexpr int kMachineChallengeTeleporter = 36;
inline constexpr int kMachineBonusTeleporter = 37;
inline constexpr int kMachineProtoTeleporter = 38;
inline constexpr int kMachineFakeTeleporter = 39;
inline constexpr int kMachineChaseGateTrigger = 40;
// The character pods, from here to kMachineFourthPod, then the stasis pod.
inline constexpr int kMachineFirstPod = 41;
inline constexpr int kMachineSecondPod = 42;
inline constexpr int kMachineThirdPod = 43;
inline constexpr int kMachineFourthPod = 44;
inline constexpr int kMachineStasisPod = 45;
inline constexpr int kMachineFightShrine = 46;
inline constexpr int kMachineSkullShrine = 47;  // shows the number of active skulls; a networked label
inline constexpr int kMachineLeaderboard = 48;
inline constexpr int kMachineStageSelector = 49;  // leads to a stage that is available
inline constexpr int kMachineStageUnknown = 50;   // stands for a stage that is not available
inline constexpr int kMachineLevelTeleporter = 51;
inline constexpr int kMachineCasualTeleporter = 52;
inline constexpr int kMachineDefiantTeleporter = 53;
// The challenge entrances, from here to kMachineWeeklyHard.
inline constexpr int kMachineDaily = 54;
inline constexpr int kMachineDailyHard = 55;
inline constexpr int kMachineWeekly = 56;
inline constexpr int kMachineWeeklyHard = 57;
inline constexpr int kMachineBossRush = 58;
inline constexpr int kMachineToHub = 59;  // starts the run that goes back to the hub; drawn playing "offidle"
inline constexpr int kMachineSeed = 60;
inline constexpr int kMachineCoopSetup = 61;
inline constexpr int kMachineVoteStand = 63;  // the end of a tested chunk: like and dislike

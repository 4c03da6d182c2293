/*
 * Holds the table of effect and object art and turns it into FxRow records, one for each id that
 * has an asset. kAssets says where an id's art lies, and kBodies gives the animations, the
 * starting animation and the flags, with one body serving several ids where they agree. The first
 * lookup runs buildRows, which makes the rows from kAssets and then has parseEntries read each
 * body's text into the rows of its ids. Later lookups just index the finished array. A malformed
 * entry, or a body for an id without an asset, stops the program during that first lookup.
 */
#include "game/render/fx_catalogue.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// Where the art of one id lies and how it is kept. The table builds it through sheet() or
// skeleton(), which fill in the fields that a row does not mention. Its pointers refer to string
// literals, which last as long as the program, so the struct can be copied freely and has nothing
// to free.
struct AssetSpec {
  // Tells the two kinds of art apart, but not the two ways of writing animations. Ids 2 and 46 are
  // both sheets, yet the body of 2 names states and the body of 46 uses numbered entries.
  bool skeleton;
  // Taken over as written, including capitals and blanks, as in "Explosions 2.0/Ground Explosion".
  // Several ids may give the same folder and still behave differently, because each has its own
  // row: 346 and 347 share "enemy/bt/zenprimus", but 346 starts on number 1 and 347 on the state
  // "idle".
  const char* folder;
  // Passed on to the row unchanged and not interpreted here. Sheets get 0. Skeleton rows use 0, 1
  // or 2: for example 1 for id 28 and 2 for ids 446 to 453.
  int trackCode;
  // Null stands for "the same as folder". buildRows resolves that, so code that reads a finished
  // row does not have to handle the null.
  const char* jsonFolder;
};
// Fixes the track code at 0 and leaves the second folder null, so buildRows can treat both kinds
// of art alike instead of branching on the kind.
constexpr AssetSpec sheet(const char* name) { return {false, name, 0, nullptr}; }
// The third argument is for a skeleton whose second folder differs from its first, as with id 284,
// which gives "Recolors/turretC" and "Recolors/turretB". Left out, it is null and the first folder
// serves for both.
constexpr AssetSpec skeleton(const char* folder, int trackCode, const char* jsonFolder = nullptr) {
  // The values are matched to the fields by position. The two folders have the same type, so
  // swapping them would still compile and would show up just as wrong art.
  return {true, folder, trackCode, jsonFolder};
}
// One line of kAssets. The lines need no particular order, because buildRows files each one under
// its id: 323 and 324 stand after 362 and still land in their own places.
struct AssetRow {
  // Used directly as an array index, without a check, so it must lie from 0 to kFxIdCount - 1.
  // Raising the highest id may therefore mean raising that constant too. An id should appear once,
  // because a second line with the same id would replace the row made from the first. Gaps are
  // fine: 21 and 23 have no line, and a lookup of them gives null.
  int id;
  AssetSpec spec;
};

// Separate bits, so a body can combine them with "|" and buildRows can test each with "&". A
// further flag needs the next unused power of two, which is 8; a value such as 3 would switch on
// two existing flags at once. Most uses are kKeep alone or 0. Id 108 sets kAutoStates and id 199
// sets kLocalOffset.
constexpr unsigned kKeep = 1, kAutoStates = 2, kLocalOffset = 4;

// What ids sharing a body register, start and keep. Entries are separated by
// ";": a number, a quoted name, "> " and a follow-up number is an animation
// entry; a quoted name with "> " and a quoted follow-up is a state; a
// trailing L sets the loop flag, and a state with L and no follow-up follows
// itself. A default of "#n" plays number n, any other text that state.
struct Body {
  // Each id listed gets its own parsed copy of the entries, and each must also have a line in
  // kAssets or the program stops. An id belongs in one body. In a second one, the later entries
  // and flags would replace the earlier, while a null default there would leave the earlier
  // default standing, which gives a mixture of both.
  std::vector<int> ids;
  // Three cases: "#26" for id 266 starts on number 26, "slash0" for id 7 starts on that state, and
  // null, as for id 40, leaves the row's default fields as FxRow sets them. Nothing compares the
  // value with the entries, so a misspelt state or an unlisted number passes unnoticed here.
  const char* defaultAnimation;
  // A combination of the constants above, or 0 for none. It applies to the whole body, so an id
  // that needs another flag needs a body of its own even when its entries are the same. Ids 219
  // and 220 have the same single entry as id 8 but do not keep it under kKeep, and so they stand
  // apart.
  unsigned flags;
  // Read by parseEntries under the grammar described above. It must not be null. An empty text is
  // allowed and gives a row without entries, as for id 108. Both kinds of entry may stand in one
  // text: id 368 lists the state "idle" and also number 1 with the name "idle".
  const char* entries;
};

// clang-format off
const AssetRow kAssets[] = {
    {2, sheet("fx/teleportin")},
    {3, sheet("fx/teleportout")},
    {4, sheet("fx/bigteleport")},
    {5, sheet("fx/jumpdust")},
    {6, sheet("obj/bossgate")},
    {7, sheet("ace/slashhit")},
    {8, sheet("ace/whiphit")},
    {9, sheet("ace/grabpoint")},
    {10, skeleton("Slashfx/charged", 0)},
    {11, skeleton("Hawk/whipCrack", 0)},
    {12, sheet("ace/aceimpacts")},
    {13, sheet("obj/teleporterstage")},
    {14, sheet("obj/teleportershop")},
    {15, sheet("obj/teleporterbonus")},
    {16, sheet("obj/teleporterproto")},
    {17, sheet("obj/protoscreen")},
    {18, sheet("obj/protodoc")},
    {19, skeleton("play game portal", 0)},
    {20, skeleton("Teleporter Damaged", 0)},
    {22, skeleton("Portals2", 0)},
    {24, skeleton("Revive Machine", 0)},  // ours, as 38, 41, 329 and 345: the game draws them
    {25, sheet("obj/slotmachine")},
    {26, sheet("plat/conveyorbelt")},
    {27, sheet("obj/ninastatue")},
    {28, skeleton("Fan", 1)},
    {29, skeleton("Wheel", 0)},
    {30, sheet("fx/gasflame")},
    {31, skeleton("Pipes", 0)},
    {32, skeleton("Screens/1x1", 0)},
    {33, skeleton("Screens/1x2", 0)},
    {34, skeleton("Screens/3x2", 0)},
    {36, skeleton("Alert Light", 0)},
    {37, skeleton("RCS", 0)},
    {38, skeleton("Donut Lift", 0)},
    {39, skeleton("Phase Plats", 0)},
    {40, sheet("plat/linearplatform")},
    {41, skeleton("Track Plat", 0)},
    {45, skeleton("light challenge", 0)},
    {46, sheet("zidi/charged/fxninaprojectilecharged")},
    {47, sheet("zidi/charged/chargering")},
    {48, sheet("zidi/shot/projectileninalemon")},
    {49, sheet("zidi/shot/lemonring")},
    {50, sheet("projectile/spitterprojectile")},
    {51, sheet("projectile/sound")},
    {52, sheet("projectile/zenfireball")},
    {53, sheet("projectile/zenfireball2")},
    {54, skeleton("Mag fx/wave", 0)},
    {55, skeleton("Mag fx/footstep", 0)},
    {56, skeleton("Recolors/GorillaMissile", 0)},
    {57, skeleton("hawkMissile", 0)},
    {58, sheet("projectile/turretprojectile")},
    {61, sheet("fx/blockattack")},
    {63, sheet("fx/death")},
    {65, sheet("fx/weaponget")},
    {66, skeleton("Item Explosions", 0)},
    {67, sheet("fx/levelup")},
    {68, sheet("fx/explosion")},
    {69, skeleton("ExplosionB", 0)},
    {70, skeleton("Explosions 2.0/Ground Explosion", 0)},
    {71, skeleton("Explosions 2.0/Omni Explosion01", 0)},
    {72, skeleton("Explosions 2.0/Omni Explosion02", 0)},
    {73, skeleton("spawnSignal", 0)},
    {74, sheet("dash/dashnew")},
    {75, sheet("dash/dashnew")},
    {76, sheet("dash/dashparticle")},
    {77, skeleton("lock icon", 0)},
    {78, skeleton("Dixie Twist", 0)},
    {79, skeleton("Shade spur", 0)},
    {80, skeleton("Flame Steppers", 0)},
    {81, skeleton("Quad Laser", 0)},
    {82, skeleton("Boomerang Blade New", 0)},
    {83, sheet("zidi/shotatlas")},
    {84, skeleton("Zidi Weapons/Starbeam", 0)},
    {85, skeleton("Zidi Weapons/Wave Orb", 0)},
    {86, skeleton("Zidi Weapons/Forkalator", 0)},
    {87, skeleton("Zidi Weapons/Shotgun", 0)},
    {88, skeleton("protorifle2", 0)},
    {89, sheet("projectile/negationpulse")},
    {90, skeleton("icicle launcher/projectile", 0)},
    {91, skeleton("Recolors/DeerC/thorn", 0)},
    {92, skeleton("icicle launcher", 0)},
    {93, skeleton("wildfire", 0)},
    {94, sheet("projectile/dashbolt")},
    {95, skeleton("protorifle", 0)},
    {96, skeleton("siphonorb", 0)},
    {97, sheet("ace/acechargeball")},
    {99, sheet("obj/ft/btanim")},
    {103, sheet("obj/ft/lampfire")},
    {104, sheet("obj/ft/btsmallbanner")},
    {105, sheet("obj/ft/btlargebanner")},
    {106, sheet("obj/ft/cherrytrees")},
    {107, sheet("obj/ft/normaltrees")},
    {108, sheet("obj/ec/ecanim")},
    {109, sheet("obj/whitecrystal")},
    {111, sheet("obj/cz/czanim")},
    {112, sheet("obj/cz/czanim2")},
    {113, sheet("obj/hv/hvanim")},
    {114, sheet("obj/pn/pnanim")},
    {115, sheet("obj/dv/dvanim")},
    {118, sheet("obj/hv/labanim")},
    {119, sheet("bossrooms/bt/bt")},
    {120, sheet("bossrooms/ec/ec")},
    {121, sheet("bossrooms/cz/czbossroom")},
    {123, sheet("bossrooms/pn/pn")},
    {129, sheet("obj/ft/zptea")},
    {130, sheet("fx/petal")},
    {131, sheet("enemy/bt/shieldstatue")},
    {132, sheet("plat/strikeplatform")},
    {135, sheet("obj/activators")},
    {136, sheet("plat/crystalplatform")},
    {138, sheet("projectile/sphere")},
    {140, sheet("projectile/crystalshot")},
    {141, sheet("plat/cloudplat")},
    {142, sheet("plat/magnezone")},
    {143, sheet("fx/magnedisc")},
    {144, sheet("fx/upwind")},
    {145, sheet("plat/gearplat")},
    {146, sheet("obj/gearhazard")},
    {147, sheet("plat/gearplat")},
    {148, sheet("obj/pendhazard")},
    {149, sheet("obj/gearbig")},
    {150, sheet("plat/logplat")},
    {153, sheet("plat/faithblock")},
    {154, sheet("plat/orbblock")},
    {156, sheet("obj/pn/mirror")},
    {157, sheet("plat/arrowplatform")},
    {158, sheet("plat/glitcharc")},
    {159, sheet("plat/laserplatform")},
    {160, sheet("obj/crystalspike")},
    {161, sheet("enemy/ec/soundalarm")},
    {163, sheet("enemy/ec/crystalshooter")},
    {164, sheet("enemy/ec/trapmole")},
    {165, sheet("enemy/ec/drillface")},
    {166, sheet("enemy/ec/drillfaceb")},
    {167, sheet("enemy/ec/crysele")},
    {168, sheet("enemy/ec/cryseleb")},
    {169, sheet("enemy/hv/tornadomachine")},
    {170, sheet("enemy/hv/boltpatrol")},
    {171, sheet("enemy/hv/boltpatrolb")},
    {172, sheet("enemy/hv/stinger")},
    {173, sheet("enemy/hv/stingerb")},
    {174, sheet("enemy/hv/hootomega")},
    {175, sheet("enemy/cz/geardumper")},
    {176, sheet("enemy/cz/gearele")},
    {177, sheet("enemy/cz/geareleb")},
    {178, sheet("enemy/cz/gearrolly")},
    {179, sheet("enemy/cz/gearrollyb")},
    {180, sheet("enemy/cz/gearturret")},
    {181, sheet("enemy/cz/gearturretb")},
    {182, sheet("enemy/revuraza/voidorb")},
    {183, sheet("enemy/revuraza/voidorbb")},
    {184, sheet("enemy/revuraza/megavoid")},
    {185, sheet("enemy/revuraza/megavoidb")},
    {186, sheet("enemy/revuraza/wallbeamer")},
    {187, sheet("enemy/revuraza/sunsphere")},
    {188, sheet("enemy/revuraza/sunsphereb")},
    {189, sheet("enemy/revuraza/orbspawn")},
    {190, sheet("enemy/revuraza/orbspawnwall")},
    {191, sheet("enemy/revuraza/acolyte")},
    {192, sheet("enemy/revuraza/acolyteb")},
    {193, sheet("enemy/revuraza/twinlight")},
    {194, sheet("enemy/revuraza/twindark")},
    {195, sheet("enemy/rovarorev/dvpatroller")},
    {196, sheet("enemy/rovarorev/dvpatrollerb")},
    {197, sheet("enemy/rovarorev/bouncy")},
    {198, sheet("enemy/rovarorev/bouncyb")},
    {199, sheet("enemy/rovarorev/patrolturret")},
    {201, sheet("enemy/rovarorev/lasersnake")},
    {203, sheet("obj/dv/walllaser")},
    {204, sheet("enemy/rovarorev/beegsnake")},
    {205, skeleton("Draco/bubble", 0)},
    {206, skeleton("Draco/Boomerang", 0)},
    {207, skeleton("Draco/boomerangstun", 0)},
    {208, skeleton("Draco/Arrow", 0)},
    {209, skeleton("Draco/Arrow", 0)},
    {210, sheet("projectile/crystalwave2")},
    {211, sheet("projectile/beegfreeze")},
    {212, sheet("projectile/crystalwaveanchor")},
    {213, sheet("projectile/crystalblock2")},
    {214, sheet("projectile/crystalblock3")},
    {215, sheet("projectile/crystalblock4")},
    {216, sheet("projectile/tornado")},
    {217, sheet("projectile/elecshot")},
    {218, sheet("projectile/feathershot")},
    {219, sheet("projectile/smokesmall")},
    {220, sheet("projectile/smokebig")},
    {221, sheet("projectile/gearshot")},
    {222, sheet("projectile/gearshot2")},
    {223, sheet("projectile/crystalboulder")},
    {224, sheet("projectile/fusiontestsb")},
    {225, sheet("shatters/shatterset")},
    {226, sheet("projectile/raijin")},
    {227, sheet("fx/raijincharge")},
    {228, sheet("projectile/saberthrow")},
    {229, sheet("ace/hammerthrow")},
    {230, sheet("fx/flarefx")},
    {231, sheet("npc/alexianpc")},
    {232, sheet("npc/eleanornpc")},
    {233, sheet("npc/beauty")},
    {234, sheet("npc/communicator")},
    {235, sheet("npc/ramen")},
    {239, skeleton("flameshield", 0)},
    {241, skeleton("Weapon FX/Transposer", 0)},
    {242, skeleton("Weapon FX/Shotgun Ice", 0)},
    {244, skeleton("Pickups/Gold", 0)},
    {248, skeleton("Shockwave", 0)},
    {251, skeleton("Passives/Air Hike", 0)},
    {252, skeleton("Passives/Air Dash", 0)},
    {253, skeleton("Passives/Energy Armor", 0)},
    {254, skeleton("Passives/Plumbhat", 0)},
    {256, sheet("fx/falllava")},
    {259, sheet("obj/lava")},
    {260, sheet("fx/dashshield")},
    {261, skeleton("Recolors/shieldDroneBubble", 0)},
    {262, skeleton("bubbleShield", 0)},
    {263, sheet("enemy/bt/rolly")},
    {264, sheet("enemy/bt/rollyb")},
    {265, skeleton("Recolors/HamsterC", 0)},
    {266, skeleton("Roller2.0", 0)},
    {267, skeleton("Roller2.0/wallSlamFX", 0)},
    {268, sheet("enemy/bt/bee")},
    {269, sheet("enemy/bt/beeb")},
    {271, sheet("enemy/bat")},
    {272, skeleton("Recolors/BatB", 0)},
    {273, skeleton("Recolors/BatC", 0)},
    {274, sheet("enemy/bat_hv")},
    {275, sheet("enemy/bat_cz")},
    {276, sheet("enemy/bat_ec")},
    {277, skeleton("batSwarm", 0)},
    {278, sheet("enemy/bt/snake")},
    {279, sheet("enemy/bt/snakeb")},
    {280, skeleton("Recolors/snakeC", 0)},
    {281, skeleton("Cerby", 0)},
    {282, sheet("enemy/bt/turret")},
    {283, sheet("enemy/bt/turretb")},
    {284, skeleton("Recolors/turretC", 0, "Recolors/turretB")},
    {285, skeleton("Turretboss 3", 0)},
    {286, skeleton("Bat Boss", 0)},
    {287, sheet("spitter/sprites")},
    {288, skeleton("Lotus Plants/Bud", 0)},
    {289, skeleton("Lotus Plants/Bloom", 0)},
    {290, skeleton("Lotus Plants/Thorn", 0)},
    {291, skeleton("Lotus Boss", 0)},
    {292, skeleton("Lotus Plants/Great", 0)},
    {293, skeleton("Lotus Plants/Vine", 0)},
    {294, skeleton("Lotus Boss/Lash", 0)},
    {295, skeleton("Recolors/GorillaA", 1)},
    {296, skeleton("Recolors/GorillaB", 1)},
    {297, skeleton("Recolors/GorillaC", 1)},
    {298, skeleton("Boss Gorillas/Sun", 0)},
    {299, skeleton("Boss Gorillas/Moon", 0)},
    {300, skeleton("Gorilla Twins/Teleporter", 0)},
    {301, skeleton("panther", 0)},
    {302, skeleton("Recolors/DeerA", 0)},  // ours, as 303 and 304: the spirit's art
    {303, skeleton("Recolors/DeerB", 0)},
    {304, skeleton("Recolors/DeerC", 0)},
    {305, skeleton("deerStrike", 0)},
    {306, skeleton("Recolors/beetleA", 0)},
    {307, skeleton("Recolors/beetleB", 0)},
    {308, skeleton("Recolors/beetleC", 0)},
    {312, skeleton("visageProjectile", 0)},
    {313, skeleton("penguin", 0)},
    {314, skeleton("penguin", 0)},
    {315, skeleton("penguin", 0)},
    {316, skeleton("Penguin Boss", 0)},
    {317, skeleton("Recolors/SpiderA", 1)},
    {318, skeleton("Recolors/SpiderB", 1)},
    {319, skeleton("Recolors/SpiderC", 1)},
    {320, skeleton("creeper boss", 0)},
    {322, skeleton("Spider Boss", 0)},
    {325, skeleton("Recolors/LightningA", 0)},
    {326, skeleton("Recolors/LightningB", 0)},
    {327, skeleton("Recolors/LightningC", 0)},
    {328, skeleton("Tether Beam", 0)},
    {329, skeleton("Bullet 242", 0)},
    {330, skeleton("Recolors/MaceA", 0)},
    {331, skeleton("Recolors/MaceB", 0)},
    {332, skeleton("Recolors/MaceC", 0)},
    {333, skeleton("Recolors/CannonA", 1)},
    {334, skeleton("Recolors/CannonB", 1)},
    {335, skeleton("Recolors/CannonC", 1)},
    {339, sheet("obj/boltpair")},
    {340, sheet("plat/windplat")},
    {341, skeleton("Wind Plat", 0)},
    {344, skeleton("Fat Bro Mech", 0)},
    {345, skeleton("TallBro", 0)},
    {346, sheet("enemy/bt/zenprimus")},
    {347, sheet("enemy/bt/zenprimus")},
    {348, sheet("enemy/bt/zpshield")},
    {349, sheet("fx/warnping")},
    {350, sheet("enemy/ec/echobeast")},
    {351, sheet("enemy/hv/hootomega")},
    {352, sheet("enemy/cz/lethaltempo")},
    {353, sheet("fx/clockspark")},
    {354, sheet("fx/clocklaser")},
    {355, sheet("enemy/revuraza/absol")},
    {356, sheet("enemy/rovarorev/legacy")},
    {359, skeleton("Fat Bro Mech/Node", 0)},
    {360, skeleton("Fat Bro Mech/Roller Wheel", 0)},
    {361, skeleton("tall drone", 0)},
    {362, skeleton("tall drone/diver", 0)},
    {323, skeleton("bomb hive", 0)},
    {324, skeleton("bomb hive/bomb", 0)},
    {365, skeleton("cage/prisoner", 0)},
    {366, skeleton("cage", 0)},
    {367, skeleton("breakable wall", 0)},
    {368, sheet("npc/dallynpc")},
    {369, skeleton("npc/shopkeeper", 0)},
    {371, sheet("obj/healthmachine2")},
    {374, sheet("obj/bloodmachine")},
    {375, sheet("obj/resurrect")},
    {376, skeleton("goldVend", 1)},
    {377, skeleton("Undeveloper", 1)},
    {378, sheet("obj/index")},
    {379, sheet("fx/megaselect")},
    {380, sheet("obj/votemachine")},
    {381, sheet("obj/pickups")},
    {382, sheet("obj/nrgsmall")},
    {383, sheet("obj/nrgbig")},
    {384, sheet("obj/memoria")},
    {385, sheet("obj/potentia")},
    {386, sheet("obj/orbia")},
    {387, sheet("fx/healthpickup2")},
    {388, sheet("fx/nrgpickup")},
    {389, sheet("fx/nutsget")},
    {390, sheet("fx/nutsget")},
    {391, sheet("fx/weaponget")},
    {392, sheet("fx/memoriaget")},
    {393, sheet("fx/potentiaget")},
    {394, sheet("fx/orbiaget")},
    {396, sheet("fx/armorget")},
    {397, sheet("itemring/itemring")},
    {398, skeleton("at field", 1)},
    {401, sheet("obj/chest")},
    {402, skeleton("Familiars/Bat", 0)},
    {403, skeleton("Familiars/Gorilla", 0)},
    {404, skeleton("Familiars/Rolly", 0)},
    {405, skeleton("Familiars/Dragon", 0)},
    {406, skeleton("Familiars/Spider", 0)},
    {407, skeleton("Familiars/Penguin", 0)},
    {408, sheet("fam/shooter")},
    {409, skeleton("Familiars/shieldBeetle", 0)},
    {410, skeleton("Familiars/Healer", 0)},
    {411, skeleton("Boss Drama", 0)},
    {412, skeleton("Boss Drama/individuals/Al", 0)},
    {414, skeleton("Boss Drama/individuals/EternalStar", 0)},
    {415, skeleton("Boss Drama/individuals/Fatbro", 0)},
    {416, skeleton("Boss Drama/individuals/Kur", 0)},
    {417, skeleton("Boss Drama/individuals/Lotus", 0)},
    {418, skeleton("Boss Drama/individuals/Perforator", 0)},
    {419, skeleton("Boss Drama/individuals/Rollster", 0)},
    {420, skeleton("Boss Drama/individuals/Shatterbeak", 0)},
    {421, skeleton("Boss Drama/individuals/Tallbro", 0)},
    {422, skeleton("Boss Drama/individuals/TwinAstrals", 0)},
    {423, sheet("ui/dramabolt")},
    {424, sheet("zidi/zidi2_sprites")},
    {425, sheet("zidi/zidi2cannon")},
    {426, sheet("zidi/zidi2buster")},
    {427, sheet("zidi/zidi2_sprites_red")},
    {428, sheet("zidi/zidi2cannon_red")},
    {429, sheet("zidi/zidi2buster_red")},
    {430, sheet("zidi/ba/zidi2buster_up")},
    {431, sheet("zidi/ba/zidi2buster_upfwd")},
    {432, sheet("zidi/ba/zidi2buster_downfwd")},
    {433, sheet("zidi/ba/zidi2buster_down")},
    {434, sheet("zidi/ba/zidi2buster_up_red")},
    {435, sheet("zidi/ba/zidi2buster_upfwd_red")},
    {436, sheet("zidi/ba/zidi2buster_downfwd_red")},
    {437, sheet("zidi/ba/zidi2buster_down_red")},
    {438, sheet("ace/ace")},
    {439, sheet("ace/ace")},
    {440, sheet("ace/ace")},
    {441, sheet("ace/acelegs2")},
    {442, sheet("ace/ace_altc")},
    {443, sheet("ace/ace_altc")},
    {444, sheet("ace/ace_altc")},
    {445, sheet("ace/acelegs2_altc")},
    {446, skeleton("vj/Zidi", 2)},
    {447, skeleton("vj/Ruz", 2)},
    {448, skeleton("Clones/Zidi", 2)},
    {449, skeleton("Clones/Ruz", 2)},
    {450, skeleton("vjcrapples/Zidi", 2)},
    {451, skeleton("vjcrapples/Ruz", 2)},
    {452, skeleton("Hawk", 2)},
    {453, skeleton("Draco", 2)},
    {454, sheet("fx/playercharge")},
    {456, skeleton("shopIcon", 0)},
    {457, skeleton("Leaderboard", 0)},
    {458, sheet("obj/charpodsb")},
    {459, sheet("fx/charchange")},
    {460, skeleton("save and quit", 0)},
    {461, skeleton("spiritOrb", 0)},
    {462, sheet("obj/choiceball")},
};

// Written as raw literals so that quotes need no escapes. Adjacent literals join into one text, so
// the ";" between two entries has to stand inside one of them even where the line breaks. A raw
// literal ends at a closing bracket followed by a quote, so no name may end in ")". Follow-up 86
// leads to the "Destroy" entry that the GameDrawable constructor installs, and bodies use it
// without listing it. An asset without a body, such as id 24 or 38, keeps its row but gets no
// entries from here.
const Body kBodies[] = {
    {{2}, "beam", kKeep,
     R"("beam" L; "intro" > "end"; "end" > "destroy")"},
    {{3}, "intro", kKeep,
     R"("intro" > "end"; "end" > "beam"; "beam" L)"},
    {{4}, "off", kKeep,
     R"("innina" > "off"; "inace" > "off"; "out" > "off"; "off" > "hold")"},
    {{5}, "wallslide", kKeep,
     R"("jumpdiagonal" > "destroy"; "jumpdiagonaldash" > "destroy"; "jumpvertical" > "destroy";)"
     R"( "jumpwall" > "destroy"; "wallslide" > "destroy"; "land" > "destroy")"},
    {{6}, "#1", 0,
     R"(1 "off"; 10 "close" > 1; 4 "open")"},
    {{7}, "slash0", kKeep,
     R"("slash0" > "destroy"; "slash15" > "destroy"; "slash30" > "destroy"; "slash45" > "destroy";)"
     R"( "slash60" > "destroy"; "slash75" > "destroy"; "slash90" > "destroy")"},
    {{8, 61, 65, 89, 211, 256, 391, 392, 393, 394}, "anim", kKeep,
     R"("anim" > "destroy")"},
    {{9}, "grabpoint", kKeep,
     R"("grabpointoutro" > "hold"; "grabpoint" L)"},
    {{10, 11, 54, 55, 66, 69, 70, 71, 72, 73, 78, 244, 251, 252, 253, 254, 398}, "#2", kKeep,
     R"(2 "animation" > 86)"},
    {{12}, "hammerthit", kKeep,
     R"("hammerthit" > "destroy"; "fistsimpactFX" > "destroy";)"
     R"( "echoshellshieldintro" > "echoshellshield"; "echoshellshield" L)"},
    {{13, 14, 15, 16}, "#1", 0,
     R"(1 "offidle" L; 3 "on" > 4; 4 "onidle" L; 5 "off" > 1)"},
    {{17, 18, 104, 105, 148, 218, 221, 222, 223, 235}, "loop", 0,
     R"("loop" L)"},
    {{19}, "#1", 0,
     R"(1 "idle" L; 3 "engage" > 4; 4 "engageIdle" L; 25 "teleport" > 5; 5 "return" > 1)"},
    {{20}, "#1", 0,
     R"(1 "animation" L)"},
    {{22}, "#1", 0,
     R"(1 "idle" L; 2 "activate" > 3; 3 "activeIdle" L; 4 "deactivate" > 1; 6 "teleport" > 3)"},
    {{25, 143, 146, 147, 197, 198, 374}, "idle", 0,
     R"("idle" L)"},
    {{26}, "leftbeltleftend", 0,
     R"("leftbeltleftend" L; "leftbeltmiddle" L; "leftbeltrightend" L; "rightbeltleftend" L;)"
     R"( "rightbeltmiddle" L; "rightbeltrightend" L)"},
    {{27}, "idle", 0,
     R"("idle" L; "crack1" L; "crack2" L; "destroyed" L)"},
    {{28}, "#2", 0,
     R"(8 "Foreground"; 9 "Background"; 2 "Speed1" L; 3 "Speed2" L; 4 "Speed3" L; 5 "Speed4" L)"},
    {{29}, "#2", 0,
     R"(2 "Speed1" L; 3 "Speed2" L; 4 "Speed3" L)"},
    {{30}, "#2", kKeep,
     R"(2 "loop" L)"},
    {{31}, "#2", 0,
     R"(2 "animation" L)"},
    {{32}, "#2", 0,
     R"(2 "Loop1" L; 5 "Loop2" L; 3 "Loop3" L)"},
    {{33, 34}, "#2", 0,
     R"(2 "Loop1" L; 5 "Loop2" L; 3 "Loop3" L; 6 "Loop4" L)"},
    {{36}, "#2", 0,
     R"(2 "Loop1" L; 5 "Loop2" L; 3 "Loop3" L; 4 "Off" L)"},
    {{37}, "#1", 0,
     R"(2 "A" > 1; 3 "B" > 1; 4 "C" > 1; 1 "null")"},
    {{39}, "#2", 0,
     R"(1 "1x1 Intro"; 2 "1x1 Idle"; 3 "1x1 EndA" > 4; 4 "1x1 EndB"; 5 "2x1 Intro"; 6 "2x1 Idle";)"
     R"( 7 "2x1 EndA" > 8; 8 "2x1 EndB"; 9 "3x1 Intro"; 10 "3x1 Idle"; 11 "3x1 EndA" > 12; 12 "3x1 EndB";)"
     R"( 13 "4x1 Intro"; 14 "4x1 Idle"; 15 "4x1 EndA" > 17; 17 "4x1 EndB"; 18 "2x2 Intro"; 19 "2x2 Idle";)"
     R"( 20 "2x2 EndA" > 21; 21 "2x2 EndB"; 22 "1x5 Intro"; 23 "1x5 Idle"; 24 "1x5 EndA" > 25;)"
     R"( 25 "1x5 EndB"; 26 "1x1 spur"; 27 "2x1 spur"; 28 "3x1 spur"; 29 "4x1 spur"; 30 "2x2 spur";)"
     R"( 31 "1x5 spur"; 32 "1x1 spur" > 4; 33 "2x1 spur" > 8; 34 "3x1 spur" > 12; 35 "4x1 spur" > 17;)"
     R"( 36 "2x2 spur" > 21; 37 "1x5 spur" > 25)"},
    {{40}, nullptr, 0,
     R"(24 "endarrow" L; 25 "middle" L; 26 "endjet" L; 27 "endjetoff" L; 28 "endarrowoff" L)"},
    {{45}, "#1", 0,
     R"(1 "start" L; 2 "activation" > 6; 6 "idle" L; 4 "completion" > 86)"},
    {{46, 48, 50, 51}, "#2", kKeep,
     R"(2 "intro" > 1; 1 "loop" L; 4 "outro" > 86; 3 "outro" > 86)"},
    {{47, 49, 387, 388}, "#2", kKeep,
     R"(2 "anim" > 86)"},
    {{52, 53}, "#2", kKeep,
     R"(2 "loop" > 1; 1 "loop" L)"},
    {{56}, "#2", 0,
     R"(1 "Activation" L; 6 "Initial Impulse" > 2; 2 "Loop" L; 10 "Start")"},
    {{57}, "#10", kKeep,
     R"(1 "Activation" L; 6 "Initial Impulse" > 2; 2 "Loop" L; 10 "Start"; 8 "fall")"},
    {{58}, "#2", kKeep,
     R"(2 "loop" > 1; 1 "loop" L; 4 "loop" > 86)"},
    {{63}, "particleintro", kKeep,
     R"("center" > "destroy"; "particleintro" > "particle"; "particle" L; "particleoutro" > "destroy")"},
    {{67}, "#2", kKeep,
     R"(2 "loop" > 86)"},
    {{68}, nullptr, kKeep,
     R"("debriexplosion" > "destroy"; "debriparticlebig" > "destroy"; "debriparticlemedium" > "destroy";)"
     R"( "debriparticlesmall" > "destroy"; "explosionhuge" > "destroy"; "explosionbig" > "destroy";)"
     R"( "explosionmedium" > "destroy"; "explosionsmall" > "destroy"; "fxsmokebig" > "destroy";)"
     R"( "fxsmokesmall" > "destroy"; "smokehuge" > "destroy")"},
    {{74, 75}, nullptr, kKeep,
     R"("spark" > "destroy"; "smoke" > "destroy")"},
    {{76}, "#2", kKeep,
     R"(2 "idle" L; 4 "idle" > 86; 3 "idle" > 86)"},
    {{77}, "#1", kKeep,
     R"(1 "lock" L; 2 "unlock" > 3; 3 "null" L)"},
    {{79}, "#2", kKeep,
     R"(2 "animation" L; 3 "spurFizzle" > 86; 4 "spurFizzle" > 86)"},
    {{80}, "#2", kKeep,
     R"(2 "Intro" > 1; 1 "Idle" L; 4 "Outro" > 86)"},
    {{81}, "#2", kKeep,
     R"(2 "Intro" > 1; 1 "Idle" L; 4 "Dispersal" > 86; 3 "Dispersal" > 86)"},
    {{82}, "#2", kKeep,
     R"(2 "Spin up" > 1; 1 "Spin 2" L; 4 "Stuck" > 86)"},
    {{83}, "ninacharged", kKeep,
     R"("ninacharged" L; "ninachargedintro" > "ninacharged"; "ninachargedoutro" > "destroy";)"
     R"( "ninachargedring" > "destroy"; "ninaforkbeam" L; "ninaforkbeamcharged" L;)"
     R"( "ninaforkbeamchargedhit" > "destroy"; "ninaforkbeamchargedintro" > "ninaforkbeamcharged";)"
     R"( "ninaforkbeamchargedmuzzle" > "destroy"; "ninaforkbeamchargedoutro" > "destroy";)"
     R"( "ninaforkbeamhit" > "destroy"; "ninaforkbeamintro" > "ninaforkbeam";)"
     R"( "ninaforkbeammuzzle" > "destroy"; "ninaforkbeamoutro" > "destroy"; "ninalemon" L;)"
     R"( "ninalemonhit" > "destroy"; "ninalemonintro" > "ninalemon"; "ninalemonoutro" > "destroy";)"
     R"( "ninalemonring" > "destroy"; "ninaprojectilechargedoutro" > "destroy"; "ninascatterbeam" L;)"
     R"( "ninascatterbeamcharged" L; "ninascatterbeamchargedhit" > "destroy";)"
     R"( "ninascatterbeamchargedintro" > "ninascatterbeamcharged";)"
     R"( "ninascatterbeamchargedmuzzle" > "destroy"; "ninascatterbeamchargedoutro" > "destroy";)"
     R"( "ninascatterbeamhit" > "destroy"; "ninascatterbeamintro" > "ninascatterbeam";)"
     R"( "ninascatterbeammuzzle" > "destroy"; "ninascatterbeamoutro" > "destroy"; "ninastarbeam" L;)"
     R"( "ninastarbeamcharged" L; "ninastarbeamchargedoutro" > "destroy";)"
     R"( "ninastarbeamchargedhit" > "destroy"; "ninastarbeamchargedintro" > "ninastarbeamcharged";)"
     R"( "ninastarbeamchargedmuzzle" > "destroy"; "ninastarbeamhit" > "destroy";)"
     R"( "ninastarbeamintro" > "ninastarbeam"; "ninastarbeammuzzle" > "destroy";)"
     R"( "ninastarbeamoutro" > "destroy"; "ninawavebeam" L; "ninawavebeamcharged" L;)"
     R"( "ninawavebeamchargedhit" > "destroy"; "ninawavebeamchargedintro" > "ninawavebeamcharged";)"
     R"( "ninawavebeamchargedmuzzle" > "destroy"; "ninawavebeamchargedoutro" > "destroy";)"
     R"( "ninawavebeamhit" > "destroy"; "ninawavebeamintro" > "ninawavebeam";)"
     R"( "ninawavebeammuzzle" > "destroy"; "ninawavebeamoutro" > "destroy"; "kunaiprojectile" L;)"
     R"( "kunaiprojectileimpact" > "destroy"; "kunaiprojectileintro" > "kunaiprojectile";)"
     R"( "kunaiprojectilemuzzle" > "destroy"; "kunaiprojectileoutro" > "destroy")"},
    {{84, 85, 86, 87}, "#2", kKeep,
     R"(2 "Idle" L; 4 "Disperse" > 86; 3 "Disperse" > 86)"},
    {{88, 95}, "#2", kKeep,
     R"(2 "loop" L; 3 "explosion" > 86; 4 "fizzle" > 86)"},
    {{90}, "#2", kKeep,
     R"(2 "idle" L; 3 "shatter" > 86; 4 "shatter" > 86; 6 "melt" > 86)"},
    {{91}, "#2", kKeep,
     R"(2 "idle" L; 3 "impact" > 86; 4 "impact" > 86; 6 "impact" > 86)"},
    {{92}, "#1", 0,
     R"(1 "idle" L; 10 "tell" > 11; 11 "fire" > 1)"},
    {{93, 208, 209}, "#2", kKeep,
     R"(2 "loop" L; 3 "impact" > 86; 4 "impact" > 86)"},
    {{94, 140, 384, 385, 386}, "loop", kKeep,
     R"("loop" L)"},
    {{96}, "#1", kKeep,
     R"(2 "animation" L; 3 "fx" > 86; 4 "fx" > 86; 1 "intro" > 2)"},
    {{97}, "loop", kKeep,
     R"("loop" L; "off" L)"},
    {{99}, "walleye", 0,
     R"("walleye" L; "incense" L; "zenprimusstatue" L; "lamp" L; "cherrytree01" L; "backwallcrack01" L;)"
     R"( "backwallcrack02" L; "backwallcrack03" L; "backwallcrack04" L; "backwalldetail01" L;)"
     R"( "backwalldetail02" L; "bannerbig" L; "bannersmall" L; "floorcrack01" L; "floorcrack02" L;)"
     R"( "floorcrack03" L; "grassfloorrootsbig" L; "grassfloorrootssmall1" L; "laserwall" L;)"
     R"( "pipeconnectionfloor" L; "pipeleftdown" L; "pipeleftup" L; "piperightdown" L; "piperightup" L;)"
     R"( "pipeenddown" L; "pipevertical03" L; "pipevertical01" L; "pipevertical02" L; "pipeendup" L;)"
     R"( "pipeendleft" L; "pipehorizontal01" L; "pipehorizontal02" L; "pipehorizontal03" L;)"
     R"( "pipeendright" L; "tankceiling" L; "tankfloor" L; "timberwalldetailbig01" L;)"
     R"( "timberwalldetailbig02" L; "timberwalldetailbig03" L; "timberwalldetailsmall01" L;)"
     R"( "timberwalldetailsmall02" L; "timberwalldetailsmall03" L; "wallhorizontal" L;)"
     R"( "wallhorizontalwindow" L; "wallvertical" L; "wallverticalwindow" L)"},
    {{103}, "#1", 0,
     R"(1 "loop" L)"},
    {{106, 107}, "01", 0,
     R"("01" L; "02" L; "03" L; "01floor" L; "02floor" L; "03floor" L)"},
    {{108}, nullptr, kAutoStates,
     ""},
    {{109}, "off1", 0,
     R"("deactivate1" > "off1"; "off1" L; "on1" L; "lightup1" > "on1"; "deactivate2" > "off2"; "off2" L;)"
     R"( "on2" L; "lightup2" > "on2"; "deactivate3" > "off3"; "off3" L; "on3" L; "lightup3" > "on3";)"
     R"( "deactivate4" > "off4"; "off4" L; "on4" L; "lightup4" > "on4"; "deactivate5" > "off5"; "off5" L;)"
     R"( "on5" L; "lightup5" > "on5"; "deactivate6" > "off6"; "off6" L; "on6" L; "lightup6" > "on6";)"
     R"( "deactivate7" > "off7"; "off7" L; "on7" L; "lightup7" > "on7")"},
    {{111}, "pole", 0,
     R"("chainbottom" L; "chainmiddletile" L; "chainpendulum" L; "chaintop" L; "clockchain" L;)"
     R"( "clockweights" L; "clockweights02" L; "tallclocktop" L; "tallclockceiling" L;)"
     R"( "tallclockbottom" L; "tallclockmiddleb" L; "floorgearfar" L; "floorgearnear" L; "gearbig" L;)"
     R"( "gearbigfg" L; "gearsmall" L; "gearcylinderbottom" L; "gearcylinderceiling" L;)"
     R"( "gearcylinderfloor" L; "gearcylindermiddlea" L; "gearcylindermiddleb" L; "gearcylindertop" L;)"
     R"( "handrailendleft" L; "handrailendright" L; "hourglass" L; "pointerbgceiling" L;)"
     R"( "pointerbgground" L; "pointerfgceiling" L; "pointerfgground" L; "pole" L; "wallgem1" L;)"
     R"( "wallgem2" L; "wallgem3" L; "wallgem4" L; "wallgem5" L; "stoneplatebig" L)"},
    {{112}, "glassblockbig", 0,
     R"("gearshaftTdown" L; "gearshaftTleft" L; "gearshaftTright" L; "gearshaftTup" L;)"
     R"( "gearshaftceiling" L; "gearshaftcross" L; "gearshaftenddown" L; "gearshaftendleft" L;)"
     R"( "gearshaftendright" L; "gearshaftendup" L; "gearshaftfloor" L; "gearshafthori01" L;)"
     R"( "gearshafthori02" L; "gearshafthori03" L; "gearshafthori04" L; "gearshaftleftdown" L;)"
     R"( "gearshaftleftup" L; "gearshaftrightdown" L; "gearshaftrightup" L; "gearshaftvert01" L;)"
     R"( "gearshaftvert02" L; "gearshaftvert03" L; "gearshaftvert04" L; "gearshaftwallleft" L;)"
     R"( "gearshaftwallright" L; "glassblockbig" L; "glassblocksmall" L; "mechwalldetailfloorsmall01" L;)"
     R"( "mechwalldetailfloorsmall02" L; "mechwallfloorgearfar" L; "mechwallfloorgearnear" L;)"
     R"( "mechwallplatelarge01" L; "mechwallplatelarge02" L; "mechwallplatelarge03" L;)"
     R"( "mechwallplatelarge04" L; "stonewallmechdetailbottomleft" L; "stonewallmechdetailbottomright" L;)"
     R"( "stonewallmechdetailceiling01" L; "stonewallmechdetailceiling02" L;)"
     R"( "stonewallmechdetailfloorfar01" L; "stonewallmechdetailfloorfar02" L;)"
     R"( "stonewallmechdetailfloornear01" L; "stonewallmechdetailfloornear02" L;)"
     R"( "stonewallmechdetailleft01" L; "stonewallmechdetailleft02" L; "stonewallmechdetailright01" L;)"
     R"( "stonewallmechdetailright02" L; "stonewallmechdetailtopleft" L; "stonewallmechdetailtopright" L;)"
     R"( "stonewallwallgearceiling" L; "stonewallwallgearleft" L; "stonewallwallgearright" L)"},
    {{113}, nullptr, 0,
     R"("antennaa" L; "antennab" L; "bgledgeleftend" L; "bgledgeleftwall" L; "bgledgerightend" L;)"
     R"( "bgledgerightwall" L; "bgledgeslopedown" L; "bgledgeslopeup" L; "bgledgestraight1" L;)"
     R"( "bgledgestraight2" L; "bgledgestraight3" L; "bgledgestraight4" L; "ledgealeftend" L;)"
     R"( "ledgealeftwall" L; "ledgearightend" L; "ledgearightwall" L; "ledgeaslopedown" L;)"
     R"( "ledgeaslopeup" L; "ledgeastraight1" L; "ledgeastraight2" L; "ledgeastraight3" L;)"
     R"( "ledgebleftend" L; "ledgebleftwall" L; "ledgebrightend" L; "ledgebrightwall" L;)"
     R"( "ledgebslopedown" L; "ledgebslopeup" L; "ledgebstraight1" L; "ledgebstraight2" L;)"
     R"( "ledgebstraight3" L; "lightleft" L; "lightright" L; "lighttop" L; "lightbottom" L;)"
     R"( "pillarbottom" L; "pillarmid1" L; "pillarmid2" L; "pillartop" L; "stripeleft" L; "stripemid" L;)"
     R"( "striperight" L; "ventbig" L; "ventsmall1" L; "ventsmall2" L; "ventilationbig" L;)"
     R"( "ventilationsmall" L; "wallconnection" L; "winaleftend" L; "winaleftwall" L; "winamid1" L;)"
     R"( "winamid2" L; "winarightend" L; "winarightwall" L; "winbleftend" L; "winbleftwall" L;)"
     R"( "winbmid1" L; "winbmid2" L; "winbrightend" L; "winbrightwall" L)"},
    {{114}, nullptr, 0,
     R"("archleft" L; "archright" L; "bgcolumnbottom" L; "bgcolumnceiling" L; "bgcolumnfloor" L;)"
     R"( "bgcolumnmiddle1" L; "bgcolumnmiddle2" L; "bgcolumnmiddle3" L; "bgcolumntop" L; "bgwindowbig" L;)"
     R"( "bgwindowsmall" L; "ceilingarch" L; "ceilingruby" L; "columnbottom" L; "columnceiling" L;)"
     R"( "columnfadeout" L; "columnfloor" L; "columnmiddle1" L; "columnmiddle2" L; "columnmiddle3" L;)"
     R"( "columnmiddle4" L; "columnmiddle5" L; "columntop" L; "floorarch" L; "floorcrackbig" L;)"
     R"( "floorcracksmall1" L; "floorcracksmall2" L; "lightstripendleft" L; "lightstripendright" L;)"
     R"( "lightstripslopedown" L; "lightstripslopeup" L; "lightstripstraight1" L;)"
     R"( "lightstripstraight2" L; "lightstripwallleft" L; "lightstripwallright" L;)"
     R"( "metalfloorrubyback" L; "metalfloorrubyfront" L; "metalblockbig" L; "metalblocksmall" L;)"
     R"( "railingpostcenter" L; "railingpostleft" L; "railingpostright" L; "railingslopedown" L;)"
     R"( "railingslopeup" L; "railingstraight1" L; "railingstraight2" L; "stonefloorrubyback" L;)"
     R"( "stonefloorrubyfront" L; "stoneblockbig" L; "stoneblocksmall" L; "wallcolumnplatebig1" L;)"
     R"( "wallcolumnplatebig2" L; "wallcolumnplatebig3" L; "wallcrackleft1" L; "wallcrackleft2" L;)"
     R"( "wallcrackleft3" L; "wallcrackright1" L; "wallcrackright2" L; "wallcrackright3" L;)"
     R"( "wallplatebig1" L; "wallplatebig2" L; "wallplatebig3" L; "wallplatesmall1" L;)"
     R"( "wallplatesmall2" L; "wallplatesmall3" L)"},
    {{115}, "walllensered", 0,
     R"("bghexdetailbluebig01" L; "bghexdetailbluebig02" L; "bghexdetailbluesmall" L;)"
     R"( "bghexdetailgreenbig01" L; "bghexdetailgreenbig02" L; "bghexdetailgreensmall" L;)"
     R"( "bghexdetailredbig01" L; "bghexdetailredbig02" L; "bghexdetailredsmall" L; "bgwalllightdown" L;)"
     R"( "bgwalllightup" L; "cubesdetailback01" L; "cubesdetailback02" L; "cubesdetailfront01" L;)"
     R"( "cubesdetailfront02" L; "hexagondetailback01" L; "hexagondetailback02" L;)"
     R"( "hexagondetailfront01" L; "hexagondetailfront02" L; "orangefloordetailbig" L;)"
     R"( "orangefloordetailsmall01" L; "orangefloordetailsmall02" L; "palmtreebig01" L;)"
     R"( "palmtreebig02" L; "palmtreesmall01" L; "palmtreesmall02" L; "purplefloordetailbig" L;)"
     R"( "purplefloordetailsmall01" L; "purplefloordetailsmall02" L; "railingpostcenter" L;)"
     R"( "railingpostleft" L; "railingpostright" L; "railingslopedown" L; "railingslopeup" L;)"
     R"( "railingstraight01" L; "railingstraight02" L; "shortceilingcapacitor01" L;)"
     R"( "shortceilingcapacitor01alt" L; "shortceilingcapacitor02" L; "shortceilingcapacitor02alt" L;)"
     R"( "shortfloorcapacitor01" L; "shortfloorcapacitor01alt" L; "shortfloorcapacitor02" L;)"
     R"( "shortfloorcapacitor02alt" L; "smallcapacitor01" L; "smallcapacitor02" L; "smallcapacitor03" L;)"
     R"( "smallcapacitor04" L; "spikeceiling01" L; "spikeceiling02" L; "spikeceiling03" L;)"
     R"( "spikefloor01" L; "spikefloor02" L; "spikefloor03" L; "tallceilingcapacitor01" L;)"
     R"( "tallceilingcapacitor01alt" L; "tallceilingcapacitor02" L; "tallceilingcapacitor02alt" L;)"
     R"( "tallceilingcapacitor03" L; "tallceilingcapacitor03alt" L; "tallfloorcapacitor01" L;)"
     R"( "tallfloorcapacitor01alt" L; "tallfloorcapacitor02" L; "tallfloorcapacitor02alt" L;)"
     R"( "tallfloorcapacitor03" L; "tallfloorcapacitor03alt" L; "tilesetaceilingdetail01" L;)"
     R"( "tilesetaceilingdetail02" L; "tilesetaceilingdetail03" L; "tilesetawalldetailleft01" L;)"
     R"( "tilesetawalldetailleft02" L; "tilesetawalldetailleft03" L; "tilesetawalldetailright01" L;)"
     R"( "tilesetawalldetailright02" L; "tilesetawalldetailright03" L; "tilesetbceilingdetail01" L;)"
     R"( "tilesetbceilingdetail02" L; "tilesetbceilingdetail03" L; "tilesetbwalldetailleft01" L;)"
     R"( "tilesetbwalldetailleft02" L; "tilesetbwalldetailleft03" L; "tilesetbwalldetailright01" L;)"
     R"( "tilesetbwalldetailright02" L; "tilesetbwalldetailright03" L; "tracegreenTdown" L;)"
     R"( "tracegreenTleft" L; "tracegreenTright" L; "tracegreenTup" L; "tracegreenconnectdown" L;)"
     R"( "tracegreenconnectleft" L; "tracegreenconnectright" L; "tracegreenconnectup" L;)"
     R"( "tracegreencross" L; "tracegreenenddown" L; "tracegreenendleft" L; "tracegreenendright" L;)"
     R"( "tracegreenendup" L; "tracegreenhori01" L; "tracegreenhori02" L; "tracegreenhori03" L;)"
     R"( "tracegreenhori04" L; "tracegreenleftdown" L; "tracegreenleftup" L; "tracegreenrightdown" L;)"
     R"( "tracegreenrightup" L; "tracegreenvert01" L; "tracegreenvert02" L; "tracegreenvert03" L;)"
     R"( "tracegreenvert04" L; "traceorangeTdown" L; "traceorangeTleft" L; "traceorangeTright" L;)"
     R"( "traceorangeTup" L; "traceorangeconnectdown" L; "traceorangeconnectleft" L;)"
     R"( "traceorangeconnectright" L; "traceorangeconnectup" L; "traceorangecross" L;)"
     R"( "traceorangeenddown" L; "traceorangeendleft" L; "traceorangeendright" L; "traceorangeendup" L;)"
     R"( "traceorangehori01" L; "traceorangehori02" L; "traceorangeleftdown" L; "traceorangeleftup" L;)"
     R"( "traceorangerightdown" L; "traceorangerightup" L; "traceorangevert01" L; "traceorangevert02" L;)"
     R"( "walldetailblue01" L; "walldetailblue02" L; "walldetailblue03" L; "walldetailblue04" L;)"
     R"( "walldetailgreen01" L; "walldetailgreen02" L; "walldetailgreen03" L; "walldetailgreen04" L;)"
     R"( "walllenseblue" L; "walllensered" L)"},
    {{118}, "bigmonitor", 0,
     R"("door" > "hold"; "bigmonitor" L; "ceilingcables01" L; "ceilingcables02" L; "doorclosed" L;)"
     R"( "flatcomputers" L; "labflick" L; "labmain" L; "metaldetailbig01" L; "metaldetailbig02" L;)"
     R"( "metaldetailbig03" L; "metaldetailbig04" L; "metaldetailsmall01" L; "metaldetailsmall02" L;)"
     R"( "metaldetailsmall03" L; "metaldetailsmall04" L)"},
    {{119}, nullptr, 0,
     R"("bottomleft" L; "bottomleftleds" L; "bottomright" L; "bottomrightleds" L; "buddha" L;)"
     R"( "buddhaleds" L; "fillerfloor01" L; "fillerfloor02" L; "fillerleft01" L; "fillerleft02" L;)"
     R"( "fillerright01" L; "fillerright02" L; "foregroundcolumn" L; "roofcenter01" L; "roofcenter02" L;)"
     R"( "roofleft" L; "roofright" L; "upperleft" L; "upperleftleds" L; "upperright" L;)"
     R"( "upperrightleds" L)"},
    {{120}, nullptr, 0,
     R"("bossbgupperleft" L; "bossbgfillerceiling01" L; "bossbgfillerceiling02" L; "bossbgupperright" L;)"
     R"( "bossbgfillerleft02" L; "bossbgfillerright02" L; "bossbgbottomleftTOP" L;)"
     R"( "bossbgbottomleftBOTTOM" L; "bossbgfillerfloor01TOP" L; "bossbgfillerfloor01BOTTOM" L;)"
     R"( "bossbgfillerfloor02TOP" L; "bossbgfillerfloor02BOTTOM" L; "bossbgbottomrightTOP" L;)"
     R"( "bossbgbottomrightBOTTOM" L)"},
    {{121}, "idle", 0,
     R"("deactive" L; "idle" L)"},
    {{123}, nullptr, 0,
     R"("bossbgglasswindowbreakflash" > "destroy"; "bossbgglasswindowcol" > "bossbgglasswindowbroken";)"
     R"( "stainedglassappear" > "hold"; "stainedglassappearoutro" > "hold";)"
     R"( "stainedglassblueattack" > "stainedglassblueidle";)"
     R"( "stainedglassgreenattack" > "stainedglassgreenidle";)"
     R"( "stainedglassredattack" > "stainedglassredidle"; "bossbgbottomleft" L; "bossbgbottomright" L;)"
     R"( "bossbgfillerceiling" L; "bossbgfillerleft" L; "bossbgfillerright" L; "bossbgfloorleft" L;)"
     R"( "bossbgfloorright" L; "bossbgglasswindow" L; "bossbgglasswindowbroken" L; "bossbgtopleft" L;)"
     R"( "bossbgtopright" L; "shardbig1" L; "shardbig2" L; "shardbig3" L; "shardbig4" L; "shardblue1" L;)"
     R"( "shardblue2" L; "shardblue3" L; "shardblue4" L; "shardblue5" L; "shardblue6" L; "shardblue7" L;)"
     R"( "shardblue8" L; "shardgreen1" L; "shardgreen2" L; "shardgreen3" L; "shardgreen4" L;)"
     R"( "shardgreen5" L; "shardgreen6" L; "shardgreen7" L; "shardgreen8" L; "shardgreen9" L;)"
     R"( "shardgreen10" L; "shardgreen11" L; "shardmedium1" L; "shardmedium2" L; "shardmedium3" L;)"
     R"( "shardmedium4" L; "shardmedium5" L; "shardred1" L; "shardred2" L; "shardred3" L; "shardred4" L;)"
     R"( "shardred5" L; "shardred6" L; "shardred7" L; "shardred8" L; "shardsmall1" L; "shardsmall2" L;)"
     R"( "shardsmall3" L; "shardsmall4" L; "shardsmall5" L; "shardsmall6" L; "shardtiny1" L;)"
     R"( "shardtiny2" L; "shardtiny3" L; "shardtiny4" L; "stainedglassblueattacktell" L;)"
     R"( "stainedglassgreenattacktell" L; "stainedglassredattacktell" L; "stainedglassredidle" L;)"
     R"( "stainedglassgreenidle" L; "stainedglassblueidle" L; "stainedglassredpurple" L;)"
     R"( "stainedglassgreenpurple" L; "stainedglassbluepurple" L)"},
    {{129}, "#1", 0,
     R"(1 "introchair" > 1 L; 2 "introcup" > 2 L; 4 "introtable" > 4 L)"},
    {{130}, "#1", 0,
     R"(1 "loop" > 1 L)"},
    {{131}, nullptr, 0,
     R"("onintro" > "on"; "onlightintro" > "onlight"; "on" L; "idle" L; "onlight" L)"},
    {{132}, "middleidle", 0,
     R"("leftappear" > "leftidle"; "leftidle" L; "leftwarn" L; "leftvanish" > "leftoff"; "leftoff" L;)"
     R"( "rightappear" > "rightidle"; "rightidle" L; "rightwarn" L; "rightvanish" > "rightoff";)"
     R"( "rightoff" L; "middleappear" > "middleidle"; "middleidle" L; "middlewarn" L;)"
     R"( "middlevanish" > "middleoff"; "middleoff" L)"},
    {{135}, nullptr, 0,
     R"("orbblockidle" L; "orbblockhit" > "orbblockidle"; "strikeplatformidle" L;)"
     R"( "strikeplatformhit" > "strikeplatformidle"; "windlauncheridle" L;)"
     R"( "windlauncherhit" > "windlauncheridle"; "windlauncherstep" L; "windlauncheractive" L;)"
     R"( "windlauncherbacktoidle" > "windlauncheridle")"},
    {{136}, "#3", 0,
     R"(2 "appear" > 10; 10 "appear2"; 1 "idle" L; 4 "vanish" > 3; 3 "off")"},
    {{138}, "#2", kKeep,
     R"(2 "genericsphere" > 1; 1 "genericsphere" > 1 L; 4 "genericsphereoutro" > 86;)"
     R"( 3 "genericsphereoutro" > 86; 111 "genericspherering" > 86)"},
    {{141}, "makeridle", 0,
     R"("spawn" > "idle"; "idle" L; "despawntell" L; "despawn" > "destroy";)"
     R"( "verticalspawn" > "verticalidle"; "verticalidle" L; "verticaldespawntell" L;)"
     R"( "verticaldespawn" > "destroy"; "makeridle" L)"},
    {{142}, "idle", 0,
     R"("idle" L; "activate" > "backtoidle"; "backtoidle" > "idle")"},
    {{144}, "anim", 0,
     R"("anim" L)"},
    {{145}, "platform", 0,
     R"("platform" L; "hazardconnector" L; "connector" L; "connectorend" L)"},
    {{149}, "idle", 0,
     R"("idle" L; "middleidle" L)"},
    {{150}, "idle", 0,
     R"("entranceleft" L; "entranceright" L; "entrancemiddle" L; "exitleft" L; "exitright" L;)"
     R"( "exitmiddle" L; "left" L; "right" L; "middle" L; "idle" L)"},
    {{153}, "leftappear", 0,
     R"("leftappear" > "hold"; "leftdisappear" > "lefthint"; "lefthint" L; "rightappear" > "hold";)"
     R"( "rightdisappear" > "righthint"; "righthint" L; "middle1appear" > "hold";)"
     R"( "middle1disappear" > "middle1hint"; "middle1hint" L; "middle2appear" > "hold";)"
     R"( "middle2disappear" > "middle2hint"; "middle2hint" L; "middle3appear" > "hold";)"
     R"( "middle3disappear" > "middle3hint"; "middle3hint" L; "verticaltop1appear" > "hold";)"
     R"( "verticaltop1disappear" > "verticaltop1hint"; "verticaltop1hint" L;)"
     R"( "verticaltop2appear" > "hold"; "verticaltop2disappear" > "verticaltop2hint";)"
     R"( "verticaltop2hint" L; "verticaltop3appear" > "hold";)"
     R"( "verticaltop3disappear" > "verticaltop3hint"; "verticaltop3hint" L;)"
     R"( "verticalbottomappear" > "hold"; "verticalbottomdisappear" > "verticalbottomhint";)"
     R"( "verticalbottomhint" L; "verticalmiddle1appear" > "hold";)"
     R"( "verticalmiddle1disappear" > "verticalmiddle1hint"; "verticalmiddle1hint" L;)"
     R"( "verticalmiddle2appear" > "hold"; "verticalmiddle2disappear" > "verticalmiddle2hint";)"
     R"( "verticalmiddle2hint" L; "verticalmiddle3appear" > "hold";)"
     R"( "verticalmiddle3disappear" > "verticalmiddle3hint"; "verticalmiddle3hint" L)"},
    {{154}, "left-appear", 0,
     R"("idle" L; "hit" > "idle"; "left-appear" > "hold"; "left-disappear" > "left-hint"; "left-hint" L;)"
     R"( "verticaltop-appear" > "hold"; "verticaltop-disappear" > "verticaltop-hint";)"
     R"( "verticaltop-hint" L; "right-appear" > "hold"; "right-disappear" > "right-hint"; "right-hint" L;)"
     R"( "verticalbottom-appear" > "hold"; "verticalbottom-disappear" > "verticalbottom-hint";)"
     R"( "verticalbottom-hint" L; "middle-appear" > "hold"; "middle-disappear" > "middle-hint";)"
     R"( "middle-hint" L; "verticalmiddle-appear" > "hold";)"
     R"( "verticalmiddle-disappear" > "verticalmiddle-hint"; "verticalmiddle-hint" L)"},
    {{156}, "turn", 0,
     R"("idle" L; "turn" > "hold"; "hitbottom" > "hold"; "hittop" > "hold")"},
    {{157}, nullptr, 0,
     R"("idle" L; "step" L; "vanish" > "hold"; "wait" L; "appear" > "idle"; "arrowupidle" L;)"
     R"( "arrowupstep" L; "arrowupmove" L; "arrowdownidle" L; "arrowdownstep" L; "arrowdownmove" L;)"
     R"( "arrowleftidle" L; "arrowleftstep" L; "arrowleftmove" L; "arrowrightidle" L; "arrowrightstep" L;)"
     R"( "arrowrightmove" L)"},
    {{158}, nullptr, 0,
     R"("projectile" L; "projectiletell" > "projectile"; "projectileoutro" > "destroy"; "spawner" L;)"
     R"( "spawnerintro" > "spawner"; "spawneroutro" > "hold")"},
    {{159}, nullptr, 0,
     R"("spawnerlefton" L; "spawnerleftoff" L; "spawnerrighton" L; "spawnerrightoff" L;)"
     R"( "verticalspawnertopon" L; "verticalspawnertopoff" L; "verticalspawnerbottomon" L;)"
     R"( "verticalspawnerbottomoff" L; "lefton" > "leftonidle"; "leftonidle" L;)"
     R"( "leftoff" > "leftoffidle"; "leftoffidle" L; "middleon" > "middleonidle"; "middleonidle" L;)"
     R"( "middleoff" > "middleoffidle"; "middleoffidle" L; "righton" > "rightonidle"; "rightonidle" L;)"
     R"( "rightoff" > "rightoffidle"; "rightoffidle" L; "verticalbottomon" > "verticalbottomonidle";)"
     R"( "verticalbottomonidle" L; "verticalbottomoff" > "verticalbottomoffidle";)"
     R"( "verticalbottomoffidle" L; "verticaltopon" > "verticaltoponidle"; "verticaltoponidle" L;)"
     R"( "verticaltopoff" > "verticaltopoffidle"; "verticaltopoffidle" L;)"
     R"( "verticalmiddleon" > "verticalmiddleonidle"; "verticalmiddleonidle" L;)"
     R"( "verticalmiddleoff" > "verticalmiddleoffidle"; "verticalmiddleoffidle" L)"},
    {{160}, "idle", kKeep,
     R"("idle" L; "fall" L; "destroy" > "hold")"},
    {{161}, "idle", 0,
     R"("idle" L; "shoottell" > "shoot"; "shoot" > "shootexit"; "shootexit" > "idle")"},
    {{163}, nullptr, 0,
     R"("idle" L; "shoottell" > "shoot"; "shoot" > "idle"; "teleportinstart" > "teleportin";)"
     R"( "teleportin" > "idle"; "teleportout" > "idle")"},
    {{164}, "#1", 0,
     R"(5 "hide" L; 1 "idle" > 1 L; 3 "appear" > 1; 4 "dig" > 5; 111 "laugh" > 4 L; 10 "shoottell" L;)"
     R"( 11 "shoot" > 12; 12 "shootexit" > 111)"},
    {{165, 166}, "move", 0,
     R"("move" L; "turn" > "")"},
    {{167, 168}, "#1", 0,
     R"(1 "idle" > 1 L; 10 "throwtell" > 11; 11 "throwtellloop" > 12; 12 "throw" > 4; 4 "throwexit" > 1;)"
     R"( 3 "turn" > 1)"},
    {{169}, "idle", 0,
     R"("idle" L; "attacktell" > "attackintro"; "attackintro" > "attack"; "attack" > "idle" L)"},
    {{170, 171}, "fly", 0,
     R"("fly" L; "chargegun" L; "shootgun" > "null"; "chargedome" L; "shootdome" > "null")"},
    {{172, 173}, "idle", 0,
     R"("idle" L; "boostverticaltellintro" > "boostverticaltell"; "boostverticaltell" L;)"
     R"( "boostvertical" L; "boosthorizontaltellintro" > "boosthorizontaltell"; "boosthorizontaltell" L;)"
     R"( "boosthorizontal" L; "turn" > "boosthorizontaltellintro")"},
    {{174, 351}, nullptr, 0,
     R"("flyidle" L; "flyactive" L; "hit" > "flyidle"; "introlaugh" L; "introstart" > "flyidle";)"
     R"( "deathhit" > "null"; "deathfall" L; "deathland" > "null"; "calllightningtell" L;)"
     R"( "calllightning" > "flyidle";)"
     R"( "calllightningtellintro" > "calllightningtell"; "calllightning" > "flyidle";)"
     R"( "feathershottell" > "feathershotintro" L; "feathershotintro" > "feathershot";)"
     R"( "feathershot" > "flyidle")"},
    {{175}, "idle", 0,
     R"("idle" L; "throw" > "idle"; "throwtell" > "throw"; "trackwheels" L; "tracktile" L; "trackend" L)"},
    {{176, 177}, "idle", 0,
     R"("idle" L; "throwtellstart" > "throwtell"; "throwtell" L; "throw" > "throwrecover";)"
     R"( "throwrecover" > "idle")"},
    {{178, 179}, "roll", 0,
     R"("roll" L)"},
    {{180}, "idle", 0,
     R"("idle" L; "shoottellstart" > "shoottell"; "shoottell" L; "shoot" > "idle"; "turnWtoNW" > "null";)"
     R"( "turnSWtoW" > "null"; "turnStoSW" > "null"; "turnSEtoS" > "null"; "turnNWtoN" > "null";)"
     R"( "turnNtoNE" > "null"; "turnEtoSE" > "null"; "turnNEtoE" > "null")"},
    {{181}, "idle", 0,
     R"("idle" L; "shoottellstart" > "shoottell"; "shoottell" L; "shoot" > "idle")"},
    {{182}, nullptr, 0,
     R"("off" L; "voidon" > "void"; "void" L; "voidoff" > "null"; "voidoffproj" > "destroy"; "found" L;)"
     R"( "seek" L)"},
    {{183}, nullptr, 0,
     R"("found" L; "seek" L)"},
    {{184}, nullptr, 0,
     R"("idle" L; "turnontell" L; "turnon" > "idle"; "turnoff" > "hold"; "voidon" > "void"; "void" L;)"
     R"( "voidoff" > "null")"},
    {{185}, nullptr, 0,
     R"("idle" L; "turnontell" L; "turnon" > "idle"; "turnoff" > "hold")"},
    {{186, 187}, nullptr, 0,
     R"("idle" L; "shoottell" > "shoot"; "shoot" > "shootexit"; "shootexit" > "idle"; "projectile" L;)"
     R"( "projectileintro" > "projectile"; "projectileoutro" > "destroy")"},
    {{188}, nullptr, 0,
     R"("idle" L; "shoottell" > "shoot"; "shoot" > "shootexit"; "shootexit" > "idle")"},
    {{189, 190}, nullptr, 0,
     R"("idle" L; "opentell" > "openidle"; "openidle" L; "close" > "idle")"},
    {{191}, nullptr, 0,
     R"("idle" L; "jumptell" > "jump"; "jump" L; "jumptransition" > "throwtell"; "throwtell" > "throw";)"
     R"( "throw" > "throwrecover"; "throwrecover" > "jump"; "projectile" L;)"
     R"( "projectileimpact" > "destroy"; "flameintro" > "flame"; "flame" L; "flameoutro" > "destroy")"},
    {{192}, nullptr, 0,
     R"("idle" L; "jumptell" > "jump"; "jump" L; "jumptransition" > "throwtell"; "throwtell" > "throw";)"
     R"( "throw" > "throwrecover"; "throwrecover" > "jump")"},
    {{193, 194}, nullptr, 0,
     R"("idle" L; "dashbreak" > "idle"; "dashdownward" L; "dashdownwardtell" > "hold"; "dashupward" L;)"
     R"( "dashupwardtell" > "hold"; "dashforward" L; "dashforwardtell" > "hold"; "shoottell" L;)"
     R"( "shoot" > "shootexit"; "shootexit" > "idle"; "stun" L; "dashfx" > "destroy"; "stunfx" L)"},
    {{195}, "idle", 0,
     R"("idle" L; "shoottell" L; "shoot" > "idle"; "shootfx" > "destroy"; "radaridle" L;)"
     R"( "radaridlepulse" > "radaridle"; "radaralert" L; "radarshoot" L)"},
    {{196}, "idle", 0,
     R"("idle" L; "shoottell" L; "shoot" > "idle")"},
    {{199}, "idle", kLocalOffset,
     R"("idle" L; "shoottell" L; "shoot" > "idle"; "radararea" L; "radarpointer" L)"},
    {{201}, "bluebodyidle", 0,
     R"("blueheadidle" L; "blueheadmove" > "blueheadidle"; "blueheadmovetell" > "blueheadmovetellhold";)"
     R"( "blueheadmovetellhold" L; "bluebodyidle" L; "bluebodymove" > "bluebodyidle"; "bluetailidle" L;)"
     R"( "bluetailmove" > "bluetailidle"; "yellowheadidle" L; "yellowheadmove" > "yellowheadidle";)"
     R"( "yellowheadmovetell" > "yellowheadmovetellhold"; "yellowheadmovetellhold" L; "yellowbodyidle" L;)"
     R"( "yellowbodymove" > "yellowbodyidle"; "yellowtailidle" L; "yellowtailmove" > "yellowtailidle";)"
     R"( "redheadidle" L; "redheadmove" > "redheadidle"; "redheadmovetell" > "redheadmovetellhold";)"
     R"( "redheadmovetellhold" L; "redbodyidle" L; "redbodymove" > "redbodyidle"; "redtailidle" L;)"
     R"( "redtailmove" > "redtailidle")"},
    {{203}, nullptr, 0,
     R"("appear" > "shoottell"; "idle" L; "disappear" > "destroy"; "shoottell" L; "shoot" L;)"
     R"( "beamcollision" L; "beamcollisionoutro" > "hold"; "beamparticle" L; "beamtile" L;)"
     R"( "beamtileoutro" > "hold")"},
    {{204}, "bodyidle", 0,
     R"("headidle" L; "headattack" > "headidle"; "headtell" > "headattack"; "bodyidle" L;)"
     R"( "bodyattack" > "bodyidle"; "bodytell" > "bodyattack"; "tailidle" L; "tailattack" > "tailidle";)"
     R"( "tailtell" > "tailattack")"},
    {{205}, "#2", kKeep,
     R"(2 "mortarBubble" L; 3 "pop" > 86; 4 "pop" > 86; 6 "aboutToPopLoop" > 4; 25 "slowBubble" > 25 L;)"
     R"( 5 "platformIntro" > 8; 8 "platformLoop" > 8 L; 9 "platformOutro" > 25)"},
    {{206}, "#2", kKeep,
     R"(2 "spinLoop" L; 6 "spinLoopCharged" L; 3 "return" > 86; 4 "return" > 86)"},
    {{207}, "#1", kKeep,
     R"(1 "start" > 2; 2 "loop" L; 3 "end" > 86; 4 "end" > 86)"},
    {{210}, "intro", kKeep,
     R"("outro" > "destroy"; "intro" > "loop"; "loop" L; "looptrailparticle" > "destroy")"},
    {{212}, "#2", kKeep,
     R"(2 "loop" > 1; 1 "loop" > 1 L; 4 "loop" > 86)"},
    {{213, 214, 215}, "#1", 0,
     R"(1 "idle" > 1 L; 2 "glint" > 1; 10 "crack1"; 11 "crack2")"},
    {{216}, "start", kKeep,
     R"("start" > "loop"; "loop" L; "predestroy" > "destroy")"},
    {{217}, "loop", 0,
     R"("loop" L; "outro" > "destroy")"},
    {{219, 220}, "anim", 0,
     R"("anim" > "destroy")"},
    {{224}, "wavemortar", 0,
     R"("mortarwhirl" L; "mortarwhirlintro" > "mortarwhirl"; "mortarwhirloutro" > "destroy";)"
     R"( "gearmortar" L; "wavemortar" L; "whirlvoid" L; "whirlvoidintro" > "whirlvoid";)"
     R"( "whirlvoidoutro" > "destroy")"},
    {{225}, "gear1", 0,
     R"("gear1" > ""; "gear2" > ""; "gear3" > ""; "gear4" > ""; "gear5" > ""; "gear6" > ""; "gear7" > "";)"
     R"( "gear8" > ""; "fallspike1" > ""; "fallspike2" > ""; "fallspike3" > ""; "fallspike4" > "";)"
     R"( "fallspike5" > ""; "fallspike6" > ""; "crystal1" > ""; "crystal2" > ""; "crystal3" > "";)"
     R"( "crystal4" > ""; "crystal5" > ""; "ninastatue1" > ""; "ninastatue2" > ""; "ninastatue3" > "";)"
     R"( "ninastatueorb1" > ""; "ninastatueorb2" > ""; "ninastatueorb3" > "")"},
    {{226}, "tile", 0,
     R"("tile" L; "tileoutro" > "destroy"; "tip" L; "tipoutro" > "destroy")"},
    {{227}, "loop", 0,
     R"("absorb" > "loop"; "loop" L; "slash" > "null"; "null" > "null")"},
    {{228}, "loop", kKeep,
     R"("outro" > "destroy"; "intro" > "destroy"; "loop" L)"},
    {{229}, "projectile", kKeep,
     R"("projectile" L; "projectilebounceFX" > "destroy"; "projectilehitground" > "destroy")"},
    {{230}, "flare01", 0,
     R"("flare01" > "destroy"; "flare02" > "destroy"; "flare03" > "destroy"; "flare04" > "destroy";)"
     R"( "flare05" > "destroy"; "flare06" > "destroy")"},
    {{231}, nullptr, 0,
     R"("idle" L; "walk" L; "attentionstart" > "attention"; "attention" L; "attentionend" > "idle";)"
     R"( "attentiontalk" L; "embarassed" > "hold"; "grabdallyintro" > "grabdally"; "grabdally" L;)"
     R"( "happyreachintro" > "happyreach"; "happyreach" L; "idleramen" L; "ramenputdown" > "hold";)"
     R"( "smiling" > "hold"; "surprise" > "hold"; "tinker" L; "unveil" > "hold"; "walkramen" L)"},
    {{232}, nullptr, 0,
     R"("idle" L; "walk" L; "drinkcoffee" > "hold"; "handgift" > "hold"; "happy" > "hold";)"
     R"( "idlecoffee" L; "idleembarassed" L; "idlegift" L; "laugh" L; "laughintro" > "laugh";)"
     R"( "spitcoffee" > "hold"; "surprised" > "hold"; "tinkeringstill" > "hold";)"
     R"( "tinkeringsparks" > "tinkeringstill"; "walkcoffee" L; "walkgift" L)"},
    {{233}, "off", 0,
     R"("off" L; "on" > "hold")"},
    {{234}, "off", 0,
     R"("off" L; "turnon" > "on"; "on" L)"},
    {{239}, "#2", kKeep,
     R"(2 "intro" > 1; 1 "idle" > 1 L; 4 "outro" > 86; 3 "outro" > 86)"},
    {{241}, "#2", kKeep,
     R"(2 "Particle"; 4 "Transpose" > 86)"},
    {{242}, "#2", kKeep,
     R"(2 "Projectile"; 3 "Impact" > 86; 4 "Impact" > 86)"},
    {{248}, "#2", kKeep,
     R"(2 "wave" > 86)"},
    {{259}, "middle", 0,
     R"("top" L; "middle" L; "bottom" L)"},
    {{260}, "loop", kKeep,
     R"("intro" > "loop"; "loop" L; "outro" > "hold"; "off" L)"},
    {{261}, "#1", kKeep,
     R"(1 "activate" > 2; 2 "idle" > 2 L; 4 "retract" > 10; 10 "null")"},
    {{262}, "#1", kKeep,
     R"(1 "start" > 2; 2 "loop" > 2 L; 4 "out" > 10; 10 "null")"},
    {{263, 264}, "#1", 0,
     R"(1 "roll" > 1 L; 3 "jumptell" > 4; 4 "jump")"},
    {{265}, "#1", 0,
     R"(1 "Roll" > 1 L; 3 "Jump" > 4; 4 "Jump Idle")"},
    {{266}, "#26", 0,
     R"(1 "roll" > 1 L; 3 "jump"; 4 "jumpTell" > 3; 6 "spinTell" > 7; 7 "spinIntro" > 25;)"
     R"( 25 "spinLoop" > 1 L; 10 "chargeTellUp"; 5 "chargeTellDown"; 11 "chargeLoopUp" L;)"
     R"( 12 "chargeLoopDown" L; 118 "stun" > 1; 2 "wallHit" > 1; 26 "preDrama"; 111 "drama" > 1;)"
     R"( 107 "deathPose")"},
    {{267}, "#2", 0,
     R"(2 "animation" > 86)"},
    {{268, 269}, "#1", 0,
     R"(1 "fly" > 1 L; 10 "attacktell" > 11; 11 "attack" > 12; 12 "attackloop" L; 4 "land")"},
    {{271, 274, 275, 276}, "#1", kKeep,
     R"(1 "fly" > 1 L; 2 "fly" > 3; 3 "fly"; 6 "swoop" > 4; 4 "swoopend" > 1)"},
    {{272}, "#1", 0,
     R"(1 "Idle" > 1 L; 2 "tell"; 6 "charge" L; 4 "impact" > 1; 3 "null")"},
    {{273}, "#1", 0,
     R"(1 "Idle" > 1 L; 2 "dodge"; 6 "dash" L; 4 "impact" > 1; 3 "null")"},
    {{277}, "#1", 0,
     R"(1 "Idle" > 1 L; 2 "Idle2" > 2 L; 3 "null")"},
    {{278, 279}, "idle", 0,
     R"("idle" L; "attacktell" > "attacktransition"; "attacktransition" > "attack";)"
     R"( "attack" > "attackrecover"; "attackrecover" > "idle")"},
    {{280}, "#1", 0,
     R"(1 "Idle" > 1 L; 10 "attack1" > 11; 11 "attack2A" > 12; 12 "attack2B" > 6; 6 "attack2C" > 1;)"
     R"( 3 "rotateA" > 4; 4 "rotateB" > 1; 2 "Backlash" > 1; 5 "Backlash2" > 1)"},
    {{281}, "#1", 0,
     R"(1 "cerby" > 1 L; 10 "cerby" > 11; 11 "cerby" > 12; 12 "cerby" > 6; 6 "cerby" > 1; 3 "cerby" > 4;)"
     R"( 4 "cerby" > 1; 2 "cerby" > 1; 5 "cerby" > 1)"},
    {{282, 283}, "idle", 0,
     R"("idle" L; "shoottellloop" L; "shoottell" > "shoottellloop"; "shoot" > "shootexit";)"
     R"( "shootexit" > "idle")"},
    {{284}, "#1", 0,
     R"(1 "Idle" > 1 L; 10 "Tell" > 11; 11 "Fire" > 1)"},
    {{285}, "#1", 0,
     R"(1 "idle" > 1 L; 10 "mainGun" > 11; 11 "mainGunFire" > 12; 12 "mainGunOut" > 1; 3 "quadGun" > 4;)"
     R"( 4 "quadGunFire" > 5; 5 "quadGunOut" > 1; 96 "laugh" > 1; 107 "deathPose")"},
    {{286}, "#25", 0,
     R"(1 "Idle" > 1 L; 10 "Tell" > 11; 11 "Charge" > 12; 12 "Charge Idle" L; 4 "Impact" > 1;)"
     R"( 111 "Drama" > 1; 25 "Drama Still"; 107 "deathPose")"},
    {{288, 289}, "#1", 0,
     R"(1 "idle" > 1 L; 10 "tell" > 11; 11 "strike" > 1)"},
    {{290}, "#1", 0,
     R"(1 "idle" > 1 L; 10 "tell" > 11; 11 "lunge" > 11 L; 12 "retract" > 12 L)"},
    {{291}, "#1", 0,
     R"(1 "idle" > 1 L; 2 "appear" > 1; 4 "open" > 5; 5 "closed" > 5 L; 10 "tell" > 11; 11 "ready" > 1;)"
     R"( 24 "flinch" > 1; 111 "intro" > 1; 107 "death")"},
    {{292}, "#2", 0,
     R"(2 "grow" > 1; 1 "closed" > 1 L; 10 "open" > 11; 11 "opened" > 11 L)"},
    {{293}, "#5", 0,
     R"(5 "hidden" > 5 L; 1 "lash" > 4; 4 "lashout" > 5)"},
    {{294}, "#4", 0,
     R"(4 "retract" > 5; 5 "rest" > 5 L; 1 "swing" > 2; 2 "lashed" > 2 L)"},
    {{287}, "shoottellloop", 0,
     R"("shoottellloop" L; "shoottell" > "shoot"; "shoot" > "hold"; "freeze" > "hold")"},
    {{295}, "#1", 0,
     R"(1 "Idle" > 1 L; 2 "Run" > 2 L; 10 "Lockdown" > 11; 11 "ShotA" > 12; 12 "ShotB";)"
     R"( 27 "jumpTell" > 3; 3 "jumpA"; 4 "jumpB"; 5 "jumpLand" > 1; 24 "wallLand" > 25; 25 "wallIdle" L;)"
     R"( 26 "wallTell" > 3; 28 "topHang" > 29; 29 "topHangidle" L; 30 "topHangTell" > 3)"},
    {{296, 297}, "#1", 0,
     R"(1 "Idle" > 1 L; 2 "Run" > 2 L; 10 "ShotA" > 11; 11 "ShotB" > 12; 12 "null"; 27 "jumpTell" > 3;)"
     R"( 3 "jumpA"; 4 "jumpB"; 5 "jumpLand" > 1; 24 "wallLand" > 25; 25 "wallIdle" L; 26 "wallTell" > 3;)"
     R"( 28 "topHang" > 29; 29 "topHangidle" L; 30 "topHangTell" > 3)"},
    {{298, 299}, "#25", 0,
     R"(1 "idle" > 1 L; 10 "lockdown" > 11; 11 "shotLoop" > 5; 5 "shotOutro" > 1; 12 "shield" > 1;)"
     R"( 25 "inactive"; 111 "drama" > 1; 4 "fall" > 25; 3 "getUp" > 1; 6 "teleportIntro" > 12;)"
     R"( 107 "deathPose")"},
    {{300}, "#1", 0,
     R"(1 "Start" > 10; 2 "Empty" > 3; 6 "Start" > 11; 7 "Empty" > 5; 10 "Exit Back" > 86;)"
     R"( 11 "Entrance Back" > 86; 3 "Exit Front" > 86; 5 "Entrance Front" > 86)"},
    {{301}, "#1", 0,
     R"(1 "run" > 1 L; 3 "crouch" > 20; 20 "pounce" > 4; 4 "air" L; 5 "land" > 1)"},
    {{302, 303, 304}, "#1", 0,
     R"(1 "idle" > 1 L; 2 "walk" > 2 L; 3 "attack" > 20; 20 "strike" > 1)"},
    {{305}, "#1", 0,
     R"(1 "strike" > 86)"},
    {{306, 307, 308}, "#1", 0,
     R"(1 "Idle" > 1 L; 2 "Walk" > 2 L; 10 "Shield" > 11; 11 "ShieldIdle" L; 12 "ShieldOut" > 2;)"
     R"( 4 "Deflect" > 11)"},
    {{312}, "#1", 0,
     R"(1 "animation" > 1 L; 4 "outro" > 86; 3 "outro" > 86)"},
    {{313, 314, 315}, "#1", 0,
     R"(1 "idle" > 1 L; 12 "telldash" > 11; 10 "telldive" > 11; 11 "slide" L)"},
    {{316}, "#1", 0,
     R"(1 "idle" > 1 L; 2 "icetell" > 6; 6 "icesummon" > 1; 4 "strikewindup" > 3; 3 "strike" > 1;)"
     R"( 25 "chargetell" > 26; 26 "charge" > 1; 8 "slamtell" > 9; 9 "slam" > 1; 23 "stagger" > 23 L;)"
     R"( 10 "telldive" > 11; 12 "telldash" > 11; 11 "slide" > 11 L; 111 "intro" > 1; 107 "death")"},
    {{317, 318}, "#1", 0,
     R"(2 "Skitter" > 2 L; 12 "Land" > 2; 10 "Blink" > 86; 1 "idle" L)"},
    {{319}, "#1", 0,
     R"(2 "Skitter" > 2 L; 12 "Land" > 2; 10 "Blink" > 86; 1 "idle" L; 11 "jumpA" > 3; 3 "jumpB";)"
     R"( 4 "Fall" > 5; 5 "Land" > 2)"},
    {{320}, "#1", 0,
     R"(1 "idle" L; 2 "walk" L; 10 "strike" > 86; 107 "death")"},
    {{322}, "#1", 0,
     R"(1 "idle" > 1 L; 2 "walk" > 2 L; 25 "turn" > 1; 6 "jumptell" > 3; 3 "jump" > 3 L; 4 "fall" > 4 L;)"
     R"( 5 "land" > 1; 10 "crosstell" > 11; 11 "cross" > 11 L; 12 "crossland" > 1; 13 "bite" > 1;)"
     R"( 111 "intro" > 1; 107 "death")"},
    {{325, 326, 327}, "#1", 0,
     R"(1 "Idle" > 1 L; 10 "Transform" > 11; 11 "Shot" > 1)"},
    {{328}, "#1", 0,
     R"(1 "idle" > 2; 2 "on" > 2 L; 4 "off" > 4 L)"},
    {{330, 331, 332}, "#1", 0,
     R"(1 "Idle" > 1 L; 10 "Tell" > 11; 11 "Fire" > 1; 3 "Shield" > 4; 4 "ShieldIdle" L;)"
     R"( 5 "ShieldFizzle" > 1)"},
    {{333, 334, 335}, "#1", 0,
     R"(1 "Rotate" > 1 L; 10 "Tell" > 11; 11 "Shot")"},
    {{339}, nullptr, 0,
     R"("idle" L; "on" L; "turnon" L; "turnoff" > "idle"; "beamtellend" > "beamend"; "beamend" L;)"
     R"( "beamoutroend" > "hold"; "beamtelltile" > "beamtile"; "beamtile" L; "beamoutrotile" > "hold")"},
    {{340}, nullptr, 0,
     R"("idleleft" L; "activeleft" L; "idleright" L; "activeright" L; "idlemiddle" L; "activemiddle" L;)"
     R"( "2stepleft" > "2idleleft"; "2idleleft" L; "2activeleft" L; "2stepright" > "2idleright";)"
     R"( "2idleright" L; "2activeright" L; "2stepmiddle" > "2idlemiddle"; "2idlemiddle" L;)"
     R"( "2activemiddle" L; "activatorstep" > "activatoridle"; "activatoridle" L; "activatoractive" L)"},
    {{341}, "#1", 0,
     R"(1 "idle" > 2 L; 3 "land"; 4 "leave" > 1; 6 "shake" L)"},
    {{344}, "#12", 0,
     R"(12 "idle" > 12 L; 111 "intro" > 12; 2 "land" > 12; 3 "hop" > 12; 8 "sinkloop" > 8 L;)"
     R"( 9 "riseloop" > 9 L; 28 "slam" > 12; 29 "nodedeploy" > 12; 10 "spintell" > 11; 11 "spin" > 12;)"
     R"( 27 "spinloop" > 27 L; 43 "punchtell" > 44; 44 "punch" > 12; 45 "punchend" > 12;)"
     R"( 31 "cannontell" > 32; 32 "cannon" > 12; 34 "cannonend" > 12; 33 "dashtell" > 12;)"
     R"( 35 "dash" > 35 L; 36 "dashend" > 12; 67 "stomptell" > 68; 68 "stomp" > 12; 107 "death")"},
    {{346}, "#1", 0,
     R"(1 "idle" > 1 L; 124 "jumptell"; 3 "jump" > 2 L; 4 "fall" > 4 L; 5 "land" > 127;)"
     R"( 127 "landrecover" > 1; 28 "meditation" > 29; 29 "meditationloop" > 29 L;)"
     R"( 31 "meditationhit" > 28; 32 "ragemodeonhit" > 33; 33 "ragemodeonhold" > 33 L;)"
     R"( 30 "ragemodeonscream" > 30 L; 34 "ragemodeontransition" > 30; 10 "fistslamtell" > 11;)"
     R"( 11 "fistslam" > 12; 12 "fistslamhold" > 128; 128 "fistslamrecover" > 1; 71 "shoryukentell" > 72;)"
     R"( 72 "shoryukentellhold" L; 73 "shoryuken" > 74; 74 "shoryukenhold" L; 75 "shoryukenrecover" > 1;)"
     R"( 129 "triplestrike1tell"; 130 "triplestrike1"; 131 "triplestrike2tell"; 132 "triplestrike2";)"
     R"( 133 "triplestrike3tell"; 134 "triplestrike3"; 135 "triplestrikerecover"; 107 "deathangry";)"
     R"( 109 "deathacceptance"; 100 "intro1sip"; 101 "intro2rest"; 102 "intro3rage";)"
     R"( 103 "intro4placecup"; 104 "intro5getup" > 1)"},
    {{347}, "idle", 0,
     R"("idle" L; "triplestrike1tell" > "hold"; "triplestrike1" > "hold")"},
    {{348}, "#1", 0,
     R"(1 "meditationshieldintro" > 2; 2 "meditationshield" > 2 L; 4 "meditationshieldoutro" > 86)"},
    {{349, 459}, "intro", 0,
     R"("intro" > "loop"; "loop" L; "outro" > "destroy")"},
    {{350}, "idle", 0,
     R"("introsleep" L; "intronudge" > "hold"; "introwakeup" > "introwakeuptransitiontorub";)"
     R"( "introwakeuptransitiontorub" > "introrub"; "introrub" L; "introgetup" > "idle";)"
     R"( "deathintro" > "hold"; "deathtransition" > "deathsleep"; "deathsleep" L;)"
     R"( "groundslamjumptell" > "groundslamjump"; "groundslamjump" L; "groundslamfall" > "hold";)"
     R"( "groundslamland" > "groundslamexit"; "groundslamexit" > "idle"; "rollintro" > "roll";)"
     R"( "roll" > "rolloutro" L; "rolloutro" > "idle"; "rolloutrofall" > "idle";)"
     R"( "rolloutroland" > "idle"; "throw" > "throwrecover"; "throwrecover" > "idle";)"
     R"( "throwtellintro" > "throwtell"; "throwtell" L; "throwtellend" > "throw";)"
     R"( "wavesummonintro" > "wavesummon"; "wavesummon" L; "wavesummonexit" > "idle"; "idle" > "idle")"},
    {{359}, "#1", 0,
     R"(1 "idle" > 1 L)"},
    {{352}, nullptr, 0,
     R"("brokenidleeyes1" L; "brokenidleeyes2" L; "brokenidleeyes3" L; "brokenidleeyes4" L;)"
     R"( "brokenidlegear" L; "idlegear" L; "idleeyes1" L; "idleeyes2" L; "idleeyes3" L; "idleeyes4" L;)"
     R"( "introlaugh" > "idleeyes"; "brokenshootgeartelleye1" > "brokenshootgear1";)"
     R"( "brokenshootgeartelleye2" > "brokenshootgear2"; "brokenshootgeartelleye3" > "brokenshootgear3";)"
     R"( "brokenshootgeartelleye4" > "brokenshootgear4"; "brokenshootgear1" > "brokenshootgearexiteye1";)"
     R"( "brokenshootgear2" > "brokenshootgearexiteye2"; "brokenshootgear3" > "brokenshootgearexiteye3";)"
     R"( "brokenshootgear4" > "brokenshootgearexiteye4"; "brokenshootgearexiteye1" > "brokengear";)"
     R"( "brokenshootgearexiteye2" > "brokengear"; "brokenshootgearexiteye3" > "brokengear";)"
     R"( "brokenshootgearexiteye4" > "brokengear"; "shootgeartelleye1" > "shootgear1";)"
     R"( "shootgeartelleye2" > "shootgear2"; "shootgeartelleye3" > "shootgear3";)"
     R"( "shootgeartelleye4" > "shootgear4"; "shootgear1" > "shootgearexiteye1";)"
     R"( "shootgear2" > "shootgearexiteye2"; "shootgear3" > "shootgearexiteye3";)"
     R"( "shootgear4" > "shootgearexiteye4"; "shootgearexiteye1" > "idlegear";)"
     R"( "shootgearexiteye2" > "idlegear"; "shootgearexiteye3" > "idlegear";)"
     R"( "shootgearexiteye4" > "idlegear"; "shootgeartelleye" > "shootgear"; "shootgear" > "shootgearexit";)"
     R"( "shootgearexit" > "idlegear"; "brokenshootgeartelleye" > "brokenshootgear";)"
     R"( "brokenshootgear" > "brokenshootgearexit"; "brokenshootgearexit" > "brokenidlegear";)"
     R"( 111 "introlaugh" > 1; 1 "idlegear" L; 107 "brokenidlegear" L)"},
    {{353}, "off", 0,
     R"("brokengearelectricity1" > "off"; "brokengearelectricity2" > "off"; "brokengearsparks" > "off";)"
     R"( "off" L)"},
    {{354}, "chargestart", 0,
     R"("chargestart" > "charge"; "charge" L; "center" L; "exitcenter" > "destroy"; "tile" L;)"
     R"( "exittile" > "destroy")"},
    {{355}, "idle", 0,
     R"("idle" > "idle"; "deathtransition" > "deathhit"; "deathhit" > "deathscream"; "deathscream" L;)"
     R"( "deathscythefall" L; "deathscythefloor" > "hold"; "escape" L; "glassslamabsorb" L;)"
     R"( "glassslamfly" L; "glassslamintro" > "glassslamabsorb"; "glassslamoutro" > "idle";)"
     R"( "introground" L; "introraise" > "introwingburst"; "introwingslaugh" L; "introwingburst" L;)"
     R"( "laseroutro" > "idle"; "lasershoot" L; "lasertell" L; "lasertellintro" > "lasertell"; "move" L;)"
     R"( "projectilefx" L; "projectilefxoutro" > "destroy"; "projectiletellintro" > "projectiletell";)"
     R"( "projectiletell" L; "projectilethrow" > "projectileoutro"; "projectileoutro" > "idle";)"
     R"( "scythethrow" > "hold"; "scythethrowdashintro" > "scythethrowdash";)"
     R"( "scythethrowdash" L; "scythethrowgrabreleaseoutro" > "idle";)"
     R"( "scythethrowgrabintro" > "scythethrowgrab"; "scythethrowgrab" L;)"
     R"( "scythethrowgrabrelease" > "scythethrowgrabreleaseoutro"; "scythethrowgraboutro" > "idle";)"
     R"( "scythethrowprojectile" L; "scythethrowprojectileimpact" > "hold";)"
     R"( "scythethrowtellintro" > "scythethrowtellintroscytheon";)"
     R"( "scythethrowtellintroscytheon" > "scythethrowtelllaugh"; "scythethrowtelllaugh" L;)"
     R"( "voidsummontellintro" > "voidsummontell"; "voidsummontell" L;)"
     R"( "voidsummonthrow" > "voidsummonthrowoutro"; "voidsummonthrowoutro" > "idle"; 107 "deathtransition")"},
    {{356}, "idle", 0,
     R"("idle" L; "attackcommand" L; "attackcommandintro" > "attackcommand"; "attackoutro" > "idle";)"
     R"( "attacktell" L; "attacktellintro" > "attacktell"; "deathintro" > "death"; "death" L;)"
     R"( "deathoutro" > "hold"; "floatfx" L; "intro" > "idle"; "movecommand" L;)"
     R"( "movecommandintro" > "movecommand"; "moveoutro" > "idle"; "movetell" L;)"
     R"( "movetellintro" > "movetell"; "shieldcommand" L; "shieldcommandintro" > "shieldcommand";)"
     R"( "shieldtell" L; "shieldtellintro" > "shieldtell"; "shieldoutro" > "idle"; "throwcommand" L;)"
     R"( "throwcommandintro" > "throwcommand"; "throwtell" L; "throwtellintro" > "throwtell";)"
     R"( "throwoutro" > "idle"; "crossattack" > "hold"; "crossidle" L; "crossmove" L; "crosstell" L;)"
     R"( "triangleattack" > "hold"; "triangleidle" L; "trianglemove" L; "triangletell" L;)"
     R"( "sphereattack" > "hold"; "sphereidle" L; "spheremove" L; "spheretell" L; "absorbshieldfx" L;)"
     R"( 107 "deathintro")"},
    {{360}, nullptr, 0,
     R"(11 "chargeLoopUp" L; 12 "chargeLoopDown" L; 118 "stun" > 1; 2 "wallHit" > 1)"},
    {{361}, "#1", 0,
     R"(1 "fly" L; 2 "flap" L)"},
    {{362}, "#1", 0,
     R"(1 "fly" L; 2 "dive" > 1)"},
    {{323}, "#1", 0,
     R"(1 "idle" L; 2 "launch" > 1)"},
    {{324}, "#1", 0,
     R"(1 "idle" L; 2 "tick" L; 4 "drop"; 5 "burst" > 86)"},
    {{365}, "#1", 0,
     R"(1 "idle" L; 8 "blink" L; 10 "tell"; 24 "special" > 1; 28 "intro" > 1; 107 "death";)"
     R"( 2 "hop" > 1; 4 "land" > 1; 102 "breathe" L; 105 "talk" > 1; 116 "talkstart" > 105;)"
     R"( 117 "talkend" > 1)"},
    {{369}, "#1", 0,
     R"(1 "idle" L; 2 "hop" > 1; 4 "land" > 1; 105 "talk" > 1; 116 "talkstart" > 105; 117 "talkend" > 1)"},
    {{366}, "#1", 0,
     R"(1 "idle" L; 2 "break")"},
    {{367}, "#1", 0,
     R"(1 "animation" > 1 L)"},
    {{368}, "idle", 0,
     R"("idle" L; "scratch" > "idle"; "petintro" > "pet"; "petoutro" > "idle"; "pet" L; "boff" L;)"
     R"( "flyhappy" L; "turnon" > "idle"; 1 "idle" L; 3 "scratch" > 1; 8 "petintro" > 1; 10 "boff" L)"},
    {{371}, "#1", 0,
     R"(1 "idle" L)"},
    {{375}, "idle", kKeep,
     R"("idle" L; "used" > "destroy")"},
    {{376, 377}, "#1", 0,
     R"(1 "idle" L; 2 "activate" > 1)"},
    {{378}, "idlehologram", 0,
     R"("idlehologram" L; "idlepod" L; "upgradehologram" > "idlehologram"; "upgradepod" L;)"
     R"( "entidlehologram" L; "entidlepod" L; "entupgradehologram" > "entidlehologram";)"
     R"( "entupgradepod" L)"},
    {{379}, nullptr, 0,
     R"("stageiconzenprimuson" L; "stageiconechobeaston" L; "stageiconlethaltempoon" L;)"
     R"( "stageiconhootomegaon" L; "stageiconabsolutionon" L; "stageiconlegacyon" L;)"
     R"( "stageiconunknownon" L; "stageiconzenprimusoff" L; "stageiconechobeastoff" L;)"
     R"( "stageiconlethaltempooff" L; "stageiconhootomegaoff" L; "stageiconabsolutionoff" L;)"
     R"( "stageiconlegacyoff" L; "stageiconunknownoff" L)"},
    {{380}, "idle", 0,
     R"("idle" L; "buttonpress" > "hold"; "thumbsup" > "hold")"},
    {{381}, "nutsmall", kKeep,
     R"("nutsmall" L; "nutbig" L; "armor" L; "vcr" L; "token" L; "healthsmall" L; "healthbig" L)"},
    {{382, 383}, "#2", kKeep,
     R"(2 "loop" > 2 L)"},
    {{389, 390, 396}, "#2", kKeep,
     R"(2 "play" > 86)"},
    {{397}, nullptr, kKeep,
     R"("glint" > "off"; "off" > "off")"},
    {{401}, nullptr, 0,
     R"("normalidle" L; "normalglint" > "normalidle"; "betteridle" L; "betterglint" > "betteridle";)"
     R"( "augidle" L; "augglint" > "augidle"; "coreidle" L; "coreglint" > "coreidle";)"
     R"( "particle" > "destroy")"},
    {{402}, "#1", kKeep,
     R"(1 "Idle" L; 2 "Run" L; 10 "Attack" > 1; 11 "tell" > 2)"},
    {{403, 405, 407}, "#1", kKeep,
     R"(1 "idle" L; 2 "activate" > 1)"},
    {{404}, "#1", kKeep,
     R"(1 "idle" L; 2 "activate" > 86)"},
    {{406}, "#1", kKeep,
     R"(1 "idle" L; 2 "activate" > 6; 6 "activeIdle" L; 3 "eat" > 6; 4 "eatFinal" > 86; 24 "idleRed" L;)"
     R"( 25 "activateRed" > 26; 26 "activeIdleRed" L; 27 "eatRed" > 26; 28 "eatFinalRed" > 86)"},
    {{408}, "#1", kKeep,
     R"(1 "fly" L; 2 "shoot" > 1)"},
    {{409}, "#1", kKeep,
     R"(1 "idle" L; 2 "deflect" > 1)"},
    {{410}, "#1", kKeep,
     R"(1 "idle" L; 3 "gauge0" L; 4 "gauge1" L; 5 "gauge2" L; 6 "gauge3" L; 7 "gauge4" L; 8 "gauge5" L;)"
     R"( 9 "gauge6" L; 10 "gauge7" L; 12 "gaugefull" L; 27 "eatReady" > 1)"},
    {{411}, "#1", kKeep,
     R"(1 "intro" > 2; 6 "introSpecial" > 2; 2 "loop" > 4 L; 4 "outro" > 86; 8 "tallbroIntro" > 24;)"
     R"( 24 "tallBroIntroB" > 24 L; 9 "tallbroOutro" > 86)"},
    {{412, 414, 415, 416, 417, 418, 419, 420, 422}, "#1", 0,
     R"(1 "intro" > 2; 6 "introSpecial" > 2; 2 "loop" > 4 L; 4 "outro" > 86)"},
    {{421}, "#1", 0,
     R"(1 "intro" > 2; 6 "introSpecial" > 2; 2 "loop" > 4 L; 4 "outro" > 86; 8 "tallbroIntro" > 24;)"
     R"( 24 "tallBroIntroB" > 24 L; 9 "tallbroOutro" > 86)"},
    {{423}, "panelfx", kKeep,
     R"("panelfx" > "hold")"},
    {{424, 427}, nullptr, kKeep,
     R"(1 "idle" > 1 L; 2 "run" L; 3 "jump" > 121; 4 "fall" > 122; 5 "idle" > 22; 6 "dash" > 123;)"
     R"( 8 "stasis"; 9 "landShot" > 22; 13 "fire" > 18; 14 "chargeIdle" > 14 L; 15 "firecharge" > 16;)"
     R"( 16 "firechargerecover" > 18; 17 "charge" > 14; 18 "idle"; 22 "null"; 23 "hit" L;)"
     R"( 26 "idle" > 26 L; 27 "idle" > 27 L; 71 "firePower" > 18; 72 "firePowerLoop" > 18 L;)"
     R"( 73 "firePowerLoopUp" > 18 L; 74 "firePowerLoopDown" > 18 L; 75 "firePowerGlobal" > 18;)"
     R"( 76 "firePowerMortar" > 18; 85 "reskin" > 1; 87 "wallslide" > 88; 88 "wallslideloop" > 88 L;)"
     R"( 89 "wallkick" > 121; 91 "hoverintro" > 92; 92 "hover" L; 93 "hoverintro" > 94; 94 "hover" L;)"
     R"( 95 "hover" L; 97 "idle" > 1; 98 "run" > 2; 100 "idleTired" > 100 L; 107 "lose"; 109 "victory";)"
     R"( 110 "coreArmsA" > 111; 111 "coreArmsB"; 112 "coreBootsA" > 113; 113 "coreBootsB";)"
     R"( 114 "coreHelmetA" > 115; 115 "coreHelmetB"; 116 "coreTorsoA" > 117; 117 "coreTorsoB";)"
     R"( 121 "jumploop"; 122 "fallloop" L; 123 "dashloop" L; 129 "rendingwhirl" > 138;)"
     R"( 130 "shootup" > 131; 131 "shootuptoidle" > 1; 132 "shootdiagup" > 133;)"
     R"( 133 "shootdiaguptoidle" > 1; 134 "shootdiagdown" > 135; 135 "shootdiagdowntoidle" > 1;)"
     R"( 136 "shootdown" > 137; 137 "shootdowntoidle" > 1; 138 "rendingwhirlloop" L)"},
    {{425, 426, 428, 429, 430, 431, 432, 433, 434, 435, 436, 437}, nullptr, kKeep,
     R"(2 "run" L; 3 "jump" > 121; 4 "fall" > 122; 5 "land" > 22; 6 "dash" > 123; 9 "landShot" > 22;)"
     R"( 22 "null"; 87 "wallslide" > 88; 88 "wallslideloop" > 88 L; 89 "wallkick" > 121;)"
     R"( 91 "hoverintro" > 92; 92 "hover" L; 93 "hoverintro" > 94; 94 "hover" L; 95 "hover" L;)"
     R"( 98 "run" > 2; 121 "jumploop"; 122 "fallloop" L; 123 "dashloop" L)"},
    {{438, 439, 440, 441, 442, 443, 444, 445}, nullptr, kKeep,
     R"("idle" L; "run" L; "jump" > "hold"; "fall" > "hold"; "dash" > "hold"; "wallslide" > "hold";)"
     R"( "hit" L; "hoverintro" > "hover"; "hover" L; "teleportintro" L; "teleportoutro" > "idle";)"
     R"( "sword1" > ""; "sword2" > ""; "sword3" > ""; "sword3c" > ""; "weaponswordcharge" > "";)"
     R"( "swordtorso1" > ""; "swordtorso2" > ""; "swordtorso3" > ""; "swordweapon1" > "";)"
     R"( "swordweapon2" > ""; "swordweapon3" > ""; "swordthrow" > ""; "swordtorsothrow" > "";)"
     R"( "spear1" > ""; "spear2" > ""; "speartorso1" > ""; "speartorso2" > ""; "spearweapon1" > "";)"
     R"( "spearweapon2" > ""; "spearthrow" > ""; "speartorsothrow" > ""; "spearthrowprojectile" L;)"
     R"( "spearthrowplatform" > "hold"; "hammerweapon" > ""; "hammerweaponcharged" > ""; "hammer" > "";)"
     R"( "hammertorso" > ""; "hammerthrowintro" > "hammerthrow";)"
     R"( "hammerthrowintrotorso" > "hammerthrowtorso"; "hammerthrow" > ""; "hammertorsothrow" > "";)"
     R"( "fist1intro" > "fist1"; "fist1" > "fist1outro"; "fist1outro" > ""; "fist2intro" > "fist2";)"
     R"( "fist2" > "fist2outro"; "fist2outro" > ""; "fistsfinisher2intro" > "fistsfinisher2";)"
     R"( "fistsfinisher2" > "fistsfinisher2outro"; "fistsfinisher2outro" > "";)"
     R"( "fistsfinisher2torsointro" > "fistsfinisher2torso";)"
     R"( "fistsfinisher2torso" > "fistsfinisher2torsooutro"; "fistsfinisher2torsooutro" > "";)"
     R"( "kunaislash" > ""; "victorypose" > "hold"; "shoryukenintro" > "shoryuken"; "shoryuken" L;)"
     R"( "shoryukentransition" > "shoryuken"; "raijin" > ""; "shoryukentransitionFX" > "shoryukenFX";)"
     R"( "shoryukenFX" L; "shoryukenFXoutro" > ""; "echoshell" > "hold"; "echoshellstrike" > "";)"
     R"( "strikingchainshoot" > "hold"; "strikingchainshoottorso" > "hold"; "strikingchainpull" > "hold";)"
     R"( "strikingchainimpact" > "fall"; "dolomitelinkfxstart" > "dolomitelinkfxextended";)"
     R"( "dolomitelinkfxextended" L; "dolomitelinkfxretract" > ""; "dolomitelinkgrabpoint" L;)"
     R"( "dolomitelinkgrabpointoutro" > "destroy"; "blinkstrikefxappear" > "blinkstrikefx";)"
     R"( "blinkstrikefx" > "hold"; "blinkstrike" > "hold"; "shadowsummonvoidintro" > "shadowsummonvoid";)"
     R"( "shadowsummonvoid" L; "shadowsummonvoidoutro" > "destroy"; "shadowsummonintro" > "hold";)"
     R"( "shadowsummonoutro" > "idle")"},
    {{446, 450}, nullptr, kKeep,
     R"(1 "idle" > 1 L; 2 "run" L; 3 "jumpA"; 4 "jumpB" > 106; 5 "land" > 22; 6 "dash"; 8 "stasis";)"
     R"( 9 "landShot" > 22; 13 "fire" > 18; 14 "chargeIdle" > 14 L; 15 "chargeFire" > 18;)"
     R"( 17 "charge" > 14; 18 "null"; 22 "null"; 23 "hit" L; 26 "idle" > 26 L; 27 "idle" > 27 L;)"
     R"( 71 "firePower" > 18; 72 "firePowerLoop" > 18 L; 73 "firePowerLoopUp" > 18 L;)"
     R"( 74 "firePowerLoopDown" > 18 L; 75 "firePowerGlobal" > 18; 76 "firePowerMortar" > 18;)"
     R"( 77 "stopHair" > 79; 78 "dashHair" L; 79 "idleHair" L; 80 "jumpAHair"; 81 "jumpBHair";)"
     R"( 82 "landHair" > 79; 83 "runHair" L; 84 "wallJumpHair"; 85 "reskin" > 1; 87 "wallJump";)"
     R"( 91 "fly" > 92; 92 "flyIdle" L; 93 "hover" > 94; 94 "hoverIdle" L; 95 "hoverForward" L;)"
     R"( 97 "stop" > 1; 98 "runKick" > 2; 100 "idleTired" > 100 L; 106 "jumpBLoop" L; 107 "lose")"},
    {{447, 451}, nullptr, kKeep,
     R"(1 "idle" > 1 L; 2 "run" L; 3 "jumpA"; 4 "jumpB" > 106; 5 "land" > 22; 6 "dash"; 7 "idle";)"
     R"( 8 "stasis"; 9 "landShot" > 22; 10 "slashA" > 18; 11 "rapier" > 12; 12 "rapierEnd" > 18;)"
     R"( 14 "chargeIdle" L; 17 "charge" > 14; 18 "null"; 22 "landNull" > 115; 23 "hit" L;)"
     R"( 24 "slashB" > 18; 25 "slashC" > 18; 26 "idle" > 26 L; 27 "idle" > 27 L; 28 "axeA" > 18;)"
     R"( 29 "axeB" > 18; 31 "axeGroundPoundA" > 32; 32 "axeGroundPoundB" > 33; 33 "axeGroundPoundLoop" L;)"
     R"( 34 "axeGroundPoundC" > 18; 35 "spear" > 18; 36 "spearB" > 18; 37 "glaiveA" > 18;)"
     R"( 38 "glaiveB" > 18; 39 "glaiveLandA" > 18; 40 "glaiveLandRunA" > 18; 41 "glaiveLandB" > 18;)"
     R"( 42 "glaiveLandRunB" > 18; 43 "glaiveAirA" > 44; 44 "glaiveAirLoop" > 45; 45 "glaiveAirB" > 18;)"
     R"( 71 "firePower" > 18; 72 "firePowerLoop" > 18 L; 73 "firePowerLoopUp" > 18 L;)"
     R"( 74 "firePowerLoopDown" > 18 L; 75 "firePowerGlobal" > 18; 76 "firePowerMortar" > 18;)"
     R"( 79 "idleEyes" L; 81 "jumpBEyes"; 82 "landEyes"; 83 "idleEyes2" L; 85 "reskin" > 1;)"
     R"( 87 "wallJump"; 91 "fly" > 92; 92 "flyIdle" L; 93 "hover" > 94; 94 "hoverIdle" L;)"
     R"( 95 "hoverForward" L; 97 "stop" > 1; 98 "runKick" > 2; 100 "idleTired" > 100 L;)"
     R"( 106 "jumpBLoop" L; 107 "lose"; 115 "bandannaNull")"},
    {{448}, nullptr, 0,
     R"(1 "cloneCrawl" > 1 L; 2 "cloneRun" > 2 L; 3 "torsoWalk" > 3 L; 6 "cloneHop" > 6 L;)"
     R"( 8 "bodyA" > 8 L; 9 "bodyATwitch" > 8 L; 13 "fire" > 18; 14 "chargeIdle" > 14 L;)"
     R"( 15 "chargeFire" > 18; 17 "charge" > 14; 18 "null"; 20 "jumpA"; 21 "jumpB"; 24 "bodyB" > 24 L;)"
     R"( 25 "bodyBTwitch" > 24 L; 26 "bodyCSit" > 26 L; 27 "bodyCSitTwitch" > 26 L; 28 "bodyD" > 28 L;)"
     R"( 29 "bodyDTwitch" > 28 L; 31 "bodyE" > 31 L; 32 "bodyETwitch" > 31 L; 35 "bodyFSit" > 35 L;)"
     R"( 36 "bodyFSitTwitch" > 35 L; 75 "firePowerGlobal" > 75 L; 92 "flyIdle" L;)"
     R"( 100 "idleTired" > 100 L; 107 "lose"; 119 "vis" > 100)"},
    {{449}, nullptr, 0,
     R"(1 "cloneCrawl" > 1 L; 2 "clonerun" > 2 L; 3 "torsoWalk" > 3 L; 6 "oneLegHop" > 6 L;)"
     R"( 8 "bodyA" > 8 L; 9 "bodyATwitch" > 8 L; 10 "slashA" > 18; 11 "slashB" > 18; 12 "slashC" > 18;)"
     R"( 13 "fire" > 18; 14 "chargeIdle" > 14 L; 15 "chargeFire" > 18; 17 "charge" > 14; 18 "null";)"
     R"( 20 "jumpA"; 21 "jumpB"; 24 "bodyB" > 24 L; 25 "bodyBTwitch" > 24 L; 26 "bodyCSit" > 26 L;)"
     R"( 27 "bodyCSitTwitch" > 26 L; 28 "bodyD" > 28 L; 29 "bodyDTwitch" > 28 L; 31 "bodyE" > 31 L;)"
     R"( 32 "bodyETwitch" > 31 L; 35 "bodyFSit" > 35 L; 36 "bodyFSitTwitch" > 35 L;)"
     R"( 75 "firePowerGlobal" > 75 L; 92 "flyIdle" L; 100 "idleTired" > 100 L; 107 "lose")"},
    {{452}, nullptr, kKeep,
     R"(1 "idle" > 1 L; 2 "run" L; 3 "jumpA"; 4 "jumpB"; 5 "land" > 22; 6 "dash"; 7 "idle"; 8 "idle";)"
     R"( 9 "landShot" > 22; 14 "charge idle" L; 17 "charge" > 14; 18 "nullFXNoThrust" L; 22 "null";)"
     R"( 23 "hit" L; 26 "idle" > 26 L; 27 "idle" > 27 L; 35 "whip2" > 18; 36 "whip3" > 18;)"
     R"( 71 "firePower" > 18; 72 "firePowerLoop" > 18 L; 73 "firePowerLoopUp" > 18 L;)"
     R"( 74 "firePowerLoopDown" > 18 L; 75 "firePowerGlobal" > 18; 76 "firePowerMortar" > 18;)"
     R"( 79 "nullFXNoThrust" L; 81 "nullFXNoThrust"; 82 "nullFXNoThrust"; 83 "nullFXNoThrust" L;)"
     R"( 85 "reskin" > 1; 87 "wallJump"; 91 "fly" > 92; 92 "flyIdle" L; 93 "hoverIntro" > 94;)"
     R"( 94 "hoverIdle" L; 95 "hoverForward" L; 97 "stop" > 1; 98 "runKick" > 2; 100 "idleTired" > 100 L;)"
     R"( 107 "lose"; 110 "coreArmsA" > 111; 111 "coreArmsB"; 112 "coreBootsA" > 113; 113 "coreBootsB";)"
     R"( 114 "coreHelmetA" > 115; 115 "coreHelmetB"; 116 "coreTorsoA" > 117; 117 "coreTorsoB")"},
    {{453}, nullptr, kKeep,
     R"(1 "idle" > 1 L; 2 "run" L; 3 "jumpA"; 4 "jumpB"; 5 "land" > 22; 6 "dash"; 7 "idle"; 8 "stasis";)"
     R"( 9 "landShot" > 22; 10 "swordSlashA" > 18; 11 "plasmaBlender" > 12; 12 "plasmaBlenderEnd" > 18;)"
     R"( 13 "shot" > 18; 14 "chargeLoop" L; 17 "charge" > 14; 18 "nullFX"; 22 "null"; 23 "hit" L;)"
     R"( 24 "swordSlashB" > 18; 25 "swordSlashC" > 18; 26 "idle" > 26 L; 27 "idle" > 27 L;)"
     R"( 28 "axeA" > 18; 29 "axeB" > 18; 30 "axeC" > 18; 31 "axeGroundPoundA" > 32;)"
     R"( 32 "axeGroundPoundB" > 33; 33 "axeGroundPoundLoop" L; 34 "axeGroundPoundC" > 18;)"
     R"( 35 "spear" > 18; 36 "spearB" > 18; 37 "glaiveA" > 18; 38 "glaiveB" > 18; 39 "glaiveLandA" > 18;)"
     R"( 40 "glaiveLandA" > 18; 41 "glaiveLandB" > 18; 42 "glaiveLandB" > 18; 43 "glaiveAirA" > 44;)"
     R"( 44 "glaiveAirLoop" > 45; 45 "glaiveAirB" > 18; 46 "staffA" > 18; 47 "staffB" > 18;)"
     R"( 48 "staffC" > 18; 49 "staffCharge" > 18; 50 "hammerA" > 18; 51 "hammerB" > 18;)"
     R"( 52 "hammerCharged" > 18; 53 "boomerang" > 18; 54 "boomerangCharge" > 18;)"
     R"( 55 "boomerangChargeLoop" > 18; 56 "boomerangThrow" > 18; 57 "bowFwd" > 18; 58 "bowUp" > 18;)"
     R"( 59 "bowFwdUp" > 18; 60 "bowDown" > 18; 61 "bowFwdDown" > 18; 62 "clawA" > 18; 63 "clawB" > 18;)"
     R"( 64 "clawC" > 18; 65 "clawCharge" > 18; 71 "firePower" > 18; 72 "firePowerLoop" > 18 L;)"
     R"( 73 "firePowerLoopUp" > 18 L; 74 "firePowerLoopDown" > 18 L; 75 "firePowerGlobal" > 18;)"
     R"( 76 "firePowerMortar" > 18; 79 "nullFX" L; 81 "nullFX"; 82 "nullFX"; 83 "nullFX" L;)"
     R"( 85 "reskin" > 1; 87 "wallJump"; 91 "fly" > 92; 92 "flyIdle" L; 93 "hover" > 94;)"
     R"( 94 "hoverIdle" L; 95 "hoverForward" L; 97 "null" > 1; 98 "null" > 2; 100 "idleTired" > 100 L;)"
     R"( 107 "lose"; 110 "coreArmsA" > 111; 111 "coreArmsB"; 112 "coreBootsA" > 113; 113 "coreBootsB";)"
     R"( 114 "coreHelmetA" > 115; 115 "coreHelmetB"; 116 "coreTorsoA" > 117; 117 "coreTorsoB")"},
    {{454}, "lv1", kKeep,
     R"("lv1" L; "lv2" L; "lv2intro" > "lv2")"},
    {{456}, nullptr, 0,
     R"(1 "level" > 1 L; 2 "skull" > 2 L)"},
    {{457}, "#1", 0,
     R"(4 "Closed"; 3 "Open" > 1; 1 "Idle" > 1 L; 2 "Activation" > 10; 10 "Active Idle Yellow" > 1 L;)"
     R"( 11 "Active Idle Orange" > 1 L; 12 "Active Idle Red" > 1 L; 6 "Shut Down" > 1; 26 "Closing" > 4)"},
    {{458}, "ninaoff", 0,
     R"("aceoff" L; "aceactivate" > "aceloop"; "aceloop" L; "acedeactivate" > "aceoff"; "ninaoff" L;)"
     R"( "ninaactivate" > "ninaloop"; "ninaloop" L; "ninadeactivate" > "ninaoff")"},
    {{460}, "#5", 0,
     R"(4 "Close" > 5; 5 "Closed"; 3 "Open" > 1; 1 "OpenIdle" > 1 L; 10 "FrontA" > 11; 11 "FrontB" > 1;)"
     R"( 20 "BackA" > 6; 6 "BackB" > 1)"},
    {{461}, "#2", kKeep,
     R"(2 "animation" > 2)"},
    {{462}, "open", kKeep,
     R"("open" > "hold"; "chosen" > "chosenclose"; "chosenclose" > "hold"; "close" > "hold";)"
     R"( "tableidle" L)"},
};
// clang-format on

struct Parser {
  // A view, not a copy: the characters must stay alive while the parser is in use. For the table
  // they are string literals. The view also knows its length, so the readers compare with size()
  // instead of looking for a terminating zero.
  std::string_view text;
  // Index of the next unread character. It only grows, and it stops at text.size() at the latest.
  // There is no stepping back after a failed read, so a caller has to decide what to try from the
  // next character alone. After a failure it shows how far reading got, which is what the error
  // message prints.
  std::size_t at = 0;

  // May be called at any point, also at the end of the text, where it does nothing. Besides spaces
  // it passes over line breaks and tabs, so the layout of the table has no meaning. The cast
  // matters because isspace is undefined for a negative char, which a byte above 127 can be.
  void blanks() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  // Reads one expected mark: a quote, ">", "L" or ";". The answer tells the caller whether the
  // optional part that the mark opens is there, so the grammar can be followed with one character
  // of lookahead and no separate list of tokens.
  bool take(char c) {
    // Blanks are used up even when the mark is then missing. That costs nothing, since number()
    // and quoted() skip blanks before they read as well.
    blanks();
    // The bounds test has to come first: at the end of the text there is no character to compare,
    // and reading one there would be undefined.
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    // The unexpected character stays unread, so another reader can try it. In "intro" > "end" the
    // search for "L" stops at the ";" and leaves it for the caller, which needs it as the
    // separator.
    return false;
  }
  // Reads an optional minus sign and the digits after it. On false, out keeps its earlier value
  // and only blanks have been passed, so entry() can go on and read a name from the same place.
  // The digits have to fit into an int, because atoi has no defined result beyond that.
  bool number(int& out) {
    blanks();
    // Taken after the blanks, so that the comparison below measures just what the number itself
    // used up.
    const std::size_t from = at;
    if (at < text.size() && text[at] == '-') ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    // Nothing was read, so the next character is neither a sign nor a digit. For an entry this is
    // the normal case of a state, whose first character is a quote; it is not an error yet.
    if (at == from) return false;
    // atoi needs a terminated text, and the view goes on into the rest of the entry, so the digits
    // are first copied into a string of their own. From 10 "close" > 1 the copy holds "10".
    out = std::atoi(std::string(text.substr(from, at - from)).c_str());
    return true;
  }
  // Reads a name in double quotes into out, without the quotes. There are no escapes, so a name
  // cannot contain a quote. An empty pair of quotes succeeds and gives an empty name, which
  // entries such as "sword1" > "" use for a state with no follow-up.
  bool quoted(std::string& out) {
    // Leading blanks are skipped by take(). Failing here leaves the parser in front of the
    // unexpected character.
    if (!take('"')) return false;
    // The opening quote is already behind, so this finds the closing one. Blanks before it belong
    // to the name: "1x1 Intro" is one name of nine characters, and "jumptell " with a blank at its
    // end would be a different state from "jumptell".
    const std::size_t end = text.find('"', at);
    // A missing closing quote ends the reading just after the opening one, so the reported
    // position points at the start of the unfinished name. In a longer text the search would more
    // often stop at the next entry's opening quote, and the error would then appear a little
    // later.
    if (end == std::string_view::npos) return false;
    // A copy of its own, so the entry does not depend on the parser or its view.
    out = std::string(text.substr(at, end - at));
    // Steps over the closing quote. Without the extra 1 the next take('"') would read it as the
    // opening quote of another name.
    at = end + 1;
    return true;
  }
  // Reads one entry up to, but not including, its ";". The parts come in a fixed order: number,
  // name, follow-up, loop mark. From 25 "slowBubble" > 25 L it gets number 25, the name, follow-up
  // 25 and loop true. On false the entry may be half filled, so the caller must not use it;
  // parseEntries stops the program instead.
  bool entry(FxEntry& e) {
    // The missing number is what marks a state, so its absence is recorded and not reported as a
    // failure. From here on the flag decides which kind of follow-up is allowed and where it is
    // stored.
    e.numbered = number(e.number);
    // Every entry needs a name, also a numbered one. The name does not have to be unique among
    // numbers: in id 281 nine numbers all play "cerby", and in id 46 both 3 and 4 play "outro" and
    // go on to 86. The number tells them apart, the name picks the art.
    if (!quoted(e.name)) return false;
    // Keeps apart two cases that nextName alone cannot: in "turn" > "" a follow-up was written and
    // is empty, while in "idle" L none was written. The first is complete as it stands, and the
    // second gets its own name further down.
    bool follows = false;
    if (take('>')) {
      follows = true;
      // The follow-up has to be of the entry's own kind. A numbered entry takes a number and a
      // state takes a quoted name, so 1 "idle" > "run" and "idle" > 2 are both refused. Whether
      // the target exists is not checked: id 9 goes on to "hold" without listing it, a name that
      // StateEntry describes as staying on the last frame.
      if (e.numbered ? !number(e.next) : !quoted(e.nextName)) return false;
    }
    // The mark is a capital "L" and comes last. It may stand together with a follow-up to another
    // entry, as in 1 "idle" > 2 L for id 341, and then both the loop flag and the follow-up are
    // stored. A mark placed before the ">" would end the entry there, and the ">" would be
    // reported as unreadable.
    e.loop = take('L');
    // Concerns states alone. A numbered entry may have neither follow-up nor loop mark, as in 4
    // "open", and then keeps the next value that FxEntry starts with. That also holds for 1 "idle"
    // L: unlike a state, a numbered entry with "L" does not become its own follow-up, which is why
    // 1 "idle" > 1 L is written out where that is wanted.
    if (!e.numbered && !follows) {
      // A bare state such as "open" says neither what follows nor that it loops, so it is refused.
      // To end without a successor it has to say so, with > "" or > "hold".
      if (!e.loop) return false;
      // Short form for the common case: "beam" L comes out the same as "beam" > "beam" L.
      e.nextName = e.name;
    }
    return true;
  }
};

// Turns one body's text into a list of entries, in the order written. The id has no influence on
// the result; it just names the culprit in the error message. The text must not be null. The list
// is complete or the program has stopped, so the caller has no error to handle.
std::vector<FxEntry> parseEntries(const char* text, int id) {
  // Order and repeats are kept as written. Id 174 lists "calllightning" twice, and both entries
  // reach its row; a drawable that registers them through addState then keeps the first.
  std::vector<FxEntry> out;
  Parser p{text};
  // Needed before the loop test, so that an empty text or one made of blanks gives an empty list.
  // Without it a text of blanks would enter the loop and be reported as a bad entry.
  p.blanks();
  while (p.at < p.text.size()) {
    // A new entry each time round. entry() writes just the fields that the text mentions, so a
    // reused object would carry the follow-up of one entry over into the next.
    FxEntry e;
    // After an entry there must be a ";" or nothing more. The comma expression first skips blanks
    // and then tests for the end, so blanks after the last entry do no harm. A final ";" is
    // accepted too: it is taken here, and the loop then finds the text finished. In "a" > "b" "c"
    // L the second part fails, because a quote stands where the ";" should be.
    if (!p.entry(e) || (!p.take(';') && (p.blanks(), p.at < p.text.size()))) {
      // The position is where reading stopped, counted from 0 in the joined text of the body, not
      // the start of the faulty entry. When a separator is missing between "a" > "b" and "c" L, it
      // points at the quote before c. For a body with several ids the message names the first of
      // them, since that one is parsed first.
      std::fprintf(stderr, "FX catalogue: unreadable entry of id %d at %zu\n", id, p.at);
      // Ends the program instead of skipping the entry, so a mistake in the table shows at the
      // first lookup of any id and not later as one animation that will not play.
      std::abort();
    }
    // The entry is not used again in this round, so its strings can be moved and need not be
    // copied.
    out.push_back(std::move(e));
    // Brings the position to the next entry or to the end before the loop tests it. Otherwise a
    // blank after a final ";" would count as the start of another entry.
    p.blanks();
  }
  return out;
}

// Works in two passes, and their order matters: the first makes a row for every asset, and the
// second fills in what the bodies say and expects the row to be there. An id that appears in
// neither table keeps a null pointer. The result owns all rows.
std::array<std::unique_ptr<FxRow>, kFxIdCount> buildRows() {
  // Starts out with every pointer null, and that null is what later tells an id without an asset
  // apart from one with an empty row.
  std::array<std::unique_ptr<FxRow>, kFxIdCount> rows;
  for (const AssetRow& a : kAssets) {
    // Fields that the asset does not set, such as the entries, the flags and the default
    // animation, keep the values FxRow starts with. For an id without a body they stay that way.
    auto row = std::make_unique<FxRow>();
    // The row carries its own id, so code that has been handed just the row can still tell which
    // one it is.
    row->id = a.id;
    row->skeleton = a.spec.skeleton;
    row->asset = a.spec.folder;
    // Fills the gap that sheet() and the short form of skeleton() leave. Id 284 keeps
    // "Recolors/turretB" here beside the asset "Recolors/turretC", while id 286 gets "Bat Boss" in
    // both fields. Sheets also get their folder here, so the field is set for every row.
    row->jsonFolder = a.spec.jsonFolder ? a.spec.jsonFolder : a.spec.folder;
    row->trackCode = a.spec.trackCode;
    // The cast avoids a mix of signed and unsigned in the index, but it checks nothing: a negative
    // id would become a huge index. If two lines had the same id, the row of the first would be
    // freed here and the second would stay.
    rows[static_cast<std::size_t>(a.id)] = std::move(row);
  }
  // From here on the rows exist and are changed in place. Bodies are taken in the order of the
  // table, which has no effect as long as each id stands in one body.
  for (const Body& b : kBodies) {
    // The ids of a body end up with equal but separate data. For the body that begins with id 10
    // the same text is parsed 17 times, once for each id, and none of the rows refers to another's
    // entries.
    for (const int id : b.ids) {
      // Borrowed from the array, which goes on owning the row. Nothing in this loop replaces rows,
      // so the pointer stays valid while it is used.
      FxRow* row = rows[static_cast<std::size_t>(id)].get();
      // A body can name an id that kAssets lacks, for instance after a typing error or when an
      // asset line was removed. Without this test the lines below would write through a null
      // pointer. The opposite case, an asset without a body, is allowed and is not reported.
      if (!row) {
        std::fprintf(stderr, "FX catalogue: body for id %d without an asset\n", id);
        std::abort();
      }
      // Replaces the whole list and does not add to it. The names stored here are the ones that
      // the prototypes' animation tables later point at, so the list must not be changed once the
      // catalogue has been handed out: a growing vector moves its entries, and with them the text
      // of short names.
      row->entries = parseEntries(b.entries, id);
      // Each masked value is 0 or the bit itself, so 1, 2 or 4 and not a uniform 1. Its meaning
      // lies in zero or non-zero. All three are written for every id, so a body with flags 0
      // clears them.
      row->keep = b.flags & kKeep;
      row->autoStates = b.flags & kAutoStates;
      row->localOffset = b.flags & kLocalOffset;
      // With a null default neither the kind nor the value is touched, and the row says in effect
      // that the table names no starting animation. Ids 424 to 453 are among these, although each
      // of their bodies lists entries.
      if (const char* d = b.defaultAnimation) {
        // The mark decides between the two readings, so a state whose name begins with "#" could
        // not be given as a default. A bare "1" without the mark would be taken for a state called
        // "1". That difference matters for id 106, whose default "01" really is a state name.
        if (d[0] == '#') {
          row->defaultKind = FxRow::Default::Number;
          // Starts behind the "#", because atoi stops at the first character that is not part of a
          // number and would give 0 for the whole text. From "#10" it reads 10. Text after "#"
          // that is not a number would give 0 as well, without a message.
          row->defaultNumber = std::atoi(d + 1);
        } else {
          row->defaultKind = FxRow::Default::Name;
          // The whole text is the name, with no quotes around it, unlike in the entries: the
          // default of id 154 is left-appear, and its entry is written "left-appear" inside the
          // raw literal. Case counts, as in every name of the table.
          row->defaultName = d;
        }
      }
    }
  }
  // The array holds unique_ptrs and so cannot be copied. It is moved or built in place at the
  // caller, and the rows themselves stay where they are in memory.
  return rows;
}

}  // namespace

// Gives the row of an id, or null if there is none. The row belongs to the catalogue: callers must
// not delete it, may keep the pointer for as long as the program runs, and get the same pointer
// for the same id each time. The table is built before the id is looked at, so even a call with an
// unusable id triggers the building and its checks. The language runs the initialiser of a local
// static once, also when several threads arrive together.
const FxRow* fxCatalogueRow(int id) {
  // Built once and never freed: the prototypes' animation tables point at
  // the names for the rest of the program.
  static const auto* rows = new std::array<std::unique_ptr<FxRow>, kFxIdCount>(buildRows());
  // Lets callers pass an id from elsewhere without testing it first: -1 and kFxIdCount both give
  // null. The test has to come before the cast below, which would turn -1 into the largest
  // possible index.
  if (id < 0 || id >= kFxIdCount) return nullptr;
  // Still null for an id in range that has no asset, such as 1 or 21, so a caller has to test the
  // result in either case. A row that does come back may have an empty entry list, as for id 24 or
  // 108.
  return (*rows)[static_cast<std::size_t>(id)].get();
}

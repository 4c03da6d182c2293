// What the stand-in data holds for the level objects of the catalogue: the
// frame counts of the sprites whose frames the records name (every other
// sprite has one frame), and the English texts of the records' keys ("blue"
// and "red" come with the caves' background pieces).
#pragma once
#include <utility>

namespace standins {

// One row sets a lower bound on a sprite's frame count, not the final figure. spriteFacts() in
// make_editor_data.cpp keeps the larger of this count and the one already entered, so neither a
// repeated sprite nor the order of rows can lower it. A sprite with no entry yet starts from the
// default facts of one 32 x 32 frame, and a row of 4 makes that 4. fitSpritesToMasks() may raise
// it again, since a stretched object's sprite needs at least 3.
struct SpriteFrames {
  // The order of the two members matters: the rows fill them by position, and spriteFacts()
  // unpacks them by position too. The sprite index must stay below kSpriteCount (1000), because
  // the loops that write the table and the pictures stop there. The frames value is a count, so 4
  // means frames 0 to 3. They lie side by side in one strip: at 32 pixels a frame the strip is 128
  // wide and frame 2 begins at x = 64.
  int sprite, frames;
};

// The loop that reads this table takes its length from the array, so a new row needs no other
// change. A count that is too low leaves the picture strip without the later frames a record
// names.
inline constexpr SpriteFrames kLevelObjectSpriteFrames[] = {
    {610, 2}, {611, 2},            // chest and teleporter type icons
    {613, 4},                      // boss gate type icons
    {621, 4},                      // arrow platform: right, up, left, down
    {628, 4}, {659, 4}, {662, 4},  // appearing platforms: four colours
    {399, 4}, {681, 4}, {694, 4},  // strike object and launcher: four colours
    {736, 3}, {737, 3},            // faith block type icons
    {738, 3}, {739, 3},            // orb block type icons
};

// allTranslations() appends these rows after the general table and the themes' texts, without
// looking for repeated keys: a key that also stands in another table gets two lines in the file.
// That is why a new key should be looked up there first; "bossGate", for one, is in the general
// table while its description and types are here. writeTranslations() turns {"chest", "Chest"}
// into the key followed by ten copies of "|Chest", one per language. It escapes only line breaks,
// so a "|" in a key or text would add a column. Neither pointer may be null, as both are read as C
// strings.
inline constexpr std::pair<const char*, const char*> kLevelObjectTranslations[] = {
    {"chest", "Chest"},
    {"chestDesc", "Holds a reward for the player."},
    {"chestType1", "Wooden chest"},
    {"chestType2", "Bonus chest"},
    {"bonusTeleporter", "Bonus teleporter"},
    {"bonusTeleporterDesc", "Takes the player into and out of a bonus room."},
    {"bonusTeleporterType1", "Start teleporter"},
    {"bonusTeleporterType2", "End teleporter"},
    {"bossGateDesc", "Closes behind the player until the fight is over."},
    {"bossGateType1", "Boss gate"},
    {"bossGateType2", "Boss defeated gate"},
    {"bossGateType3", "Miniboss gate"},
    {"bossGateType4", "Miniboss defeated gate"},
    {"bossGateTrigger", "Boss gate trigger"},
    {"bossGateTriggerDesc", "Shuts the boss gates when the player enters it."},
    {"roomCenter", "Room centre"},
    {"roomCenterDesc", "The fixed point of the room's camera."},
    {"playerSpawnObject", "Player spawn"},
    {"playerSpawnObjectDesc", "Where the players appear when the level starts."},
    {"invisibleBarrier", "Invisible barrier"},
    {"invisibleBarrierDesc", "An unseen wall eight tiles wide."},
    {"conveyorBelt", "Conveyor belt"},
    {"conveyorBeltDesc", "Carries what stands on it."},
    {"linearPlatform", "Linear platform"},
    {"linearPlatformDesc", "Moves to and fro between two points."},
    {"flame", "Flame"},
    {"flameDesc", "Burns out of a wall."},
    {"lava", "Lava"},
    {"lavaDesc", "Burns whatever falls in."},
    {"fallingCrystal", "Falling crystal"},
    {"fallingCrystalDesc", "Hangs from a ceiling and drops when the player passes."},
    {"appearingPlatformCrystal", "Appearing platform crystal"},
    {"appearingPlatformCrystalDesc", "Strike it to bring out the platforms of its colour."},
    {"appearingPlatform", "Appearing platform"},
    {"appearingPlatformDesc", "Appears for a while when its crystal is struck."},
    {"green", "Green"},
    {"yellow", "Yellow"},
    {"crystalPathBlock", "Crystal path block"},
    {"crystalPathBlockDesc", "Blocks that travel along a path."},
    {"blockCount", "Blocks"},
    {"ecMinibossSpawn", "Miniboss spawn area"},
    {"ecMinibossSpawnDesc", "Where the miniboss appears."},
    {"gearPlatform", "Gear platform"},
    {"gearPlatformDesc", "A turning gear with platforms on its arms."},
    {"gearSpike", "Spiked gear"},
    {"gearSpikeDesc", "A turning gear with spikes on its arms."},
    {"pendulumPlatform", "Pendulum platform"},
    {"pendulumPlatformDesc", "A platform that swings from a pivot."},
    {"pendulumPlatformFullArc", "Full arc"},
    {"pendulumPlatformHalfArc", "Half arc"},
    {"pendulumSpike", "Pendulum hazard"},
    {"pendulumSpikeDesc", "A spiked weight that swings from a pivot."},
    {"waterfallPlatform", "Log platform"},
    {"waterfallPlatformDesc", "A log that rides down a waterfall."},
    {"cloudAura", "Cloud aura"},
    {"cloudAuraDesc", "A cloud that carries the player."},
    {"cloudShooter", "Cloud geyser"},
    {"cloudShooterDesc", "Blows clouds in its direction."},
    {"windLauncher", "Wind launcher"},
    {"windLauncherDesc", "Launches the player up to its destination."},
    {"windLauncherStrikeObject", "Launcher switch"},
    {"windLauncherStrikeObjectDesc", "Strike it to set off the launchers of its colour."},
    {"activationBasedWindLauncher", "Switched wind launcher"},
    {"activationBasedWindLauncherDesc", "Launches when its switch is struck."},
    {"faithBlockHorizontal", "Faith block"},
    {"faithBlockHorizontalDesc", "A block that holds while the player believes."},
    {"faithBlockHorizontalType1", "Faith block 1"},
    {"faithBlockHorizontalType2", "Faith block 2"},
    {"faithBlockHorizontalType3", "Faith block 3"},
    {"faithBlockVertical", "Vertical faith block"},
    {"faithBlockVerticalDesc", "An upright block that holds while the player believes."},
    {"faithBlockVerticalType1", "Vertical faith block 1"},
    {"faithBlockVerticalType2", "Vertical faith block 2"},
    {"faithBlockVerticalType3", "Vertical faith block 3"},
    {"orbBlockStrike", "Orb strike block"},
    {"orbBlockStrikeDesc", "Strike it to switch the orb blocks."},
    {"orbBlockHorizontal", "Orb block"},
    {"orbBlockHorizontalDesc", "A block that comes and goes with the orb strike block."},
    {"orbBlockVertical", "Vertical orb block"},
    {"orbBlockVerticalDesc", "An upright block that comes and goes with the orb strike block."},
    {"mirror", "Mirror"},
    {"mirrorDesc", "Turns beams of light."},
    {"arrowPlatform", "Arrow platform"},
    {"arrowPlatformDesc", "Moves the way its arrow points."},
    {"laserPlatformHor", "Laser platform"},
    {"laserPlatformHorDesc", "A platform that fires lasers now and then."},
    {"laserPlatformVer", "Vertical laser platform"},
    {"laserPlatformVerDesc", "An upright platform that fires lasers now and then."},
    {"glitchArc", "Glitch arc"},
    {"glitchArcDesc", "Throws projectiles along an arc."},
    {"boltPair", "Bolt pair"},
    {"boltPairDesc", "Two posts with a bolt between them."},
    {"movingWallLaserVer", "Moving wall laser"},
    {"movingWallLaserVerDesc", "A laser that travels sideways."},
    {"movingWallLaserHor", "Horizontal moving wall laser"},
    {"movingWallLaserHorDesc", "A laser that travels up and down."},
    {"projectileCount", "Projectiles"},
};

}  // namespace standins

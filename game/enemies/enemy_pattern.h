// What every ordinary enemy shares: the body it builds over the unit's
// default one, the fade-in before its start time, the firing convention,
// the draw sequence and the co-op state line with the class's own fields.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

class sBullet;

// The masks the enemies' hurt fixtures use.
inline constexpr std::uint32_t kTurretMask = 0x81a, kShotsAndGroundMask = 0xc18,
                               kPlayersAndGroundMask = 0xc12, kExposedMask = 0xc1a;

// A base direction turned by an angle in degrees.
b2Vec2 turnedBy(b2Vec2 base, float degrees);

class EnemyUnit : public PlacedUnit {
 public:
  // The unit part with a body of the type at (x, y), the placement's
  // arguments kept as every placed unit keeps them.
  EnemyUnit(b2BodyType bodyType, int type, float x, float y, float w, float h, std::vector<double> args,
            std::int16_t level);
  // The same in the given physics world.
  EnemyUnit(b2World* world, b2BodyType bodyType, int type, float x, float y, float w, float h,
            std::vector<double> args, std::int16_t level);

  // The drop list of most enemies: the pickup rollDropsB gives, when it
  // gives one. Classes that roll otherwise, or drop nothing, override it.
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;

  // Drawn mirrored horizontally (facing right for most sheets) and vertically:
  // the object's two sync flags under the names the enemies use, so shared
  // code reading the flags sees the pose.
  bool& flipped = syncFlagA;
  bool& aiming = syncFlagB;
  b2Vec2 home{0, 0};  // the spawn point
  // What think decided and act carries out: 0 nothing, 1 begin the tell,
  // 2 fire, or a class's own values.
  std::int32_t actionRequest = 0;
  b2Vec2 aimDirection{0, 0};
  bool anchored = false;  // knock-back from shots does not move it

  // The waiting unit's alpha: 1, or before its start time
  // 1 - (start - clock) / 1250, never below 0.
  float fadeAlpha(double clock) const;

  // Adds one box of half extents (hw, hh) around `centre` with the fixture
  // kind, category 1 and the mask; the body keeps its rotation and stays
  // awake. The fixtures already there stay: clearFixtures removes them.
  b2Fixture* addBox(float hw, float hh, int tagKind, std::uint32_t mask, b2Vec2 centre = {0, 0});
  void clearFixtures();
  // Every fixture of the kind gets the mask (category kept).
  void setKindMask(int tagKind, std::uint32_t mask);
  // A polygon fixture of the points (body coordinates), category 1.
  b2Fixture* addPolygon(const std::vector<b2Vec2>& points, int tagKind, std::uint32_t mask,
                        bool sensor = false);
  // The side strips of the bat-shaped flyers for a w x h unit: sensors of
  // kind 11 (right) and 10 (left) that meet only solid terrain.
  void addSideSensors(float w, float h, float friction = 0);
  // A fixture of the definition shaped as the skeleton slot's attachment
  // (body coordinates, mirrored as asked), of the kind with the definition's
  // filter; false when the slot has none or its polygon cannot make one (too
  // few or too many points, or no area: the physics would assert).
  bool addSlotPolygon(const char* slot, bool flipX, bool flipY, const b2FixtureDef& def, int tagKind,
                      std::vector<b2Vec2>& scratch);
  // The two halves of it: the slot's polygon when it can make a fixture, and
  // a fixture of such points.
  bool slotPolygon(const char* slot, bool flipX, bool flipY, std::vector<b2Vec2>& points) const;
  void addPolygonFixture(const std::vector<b2Vec2>& points, const b2FixtureDef& def, int tagKind);
  // Destroys every fixture of the kind.
  void destroyKindFixtures(int tagKind);

  // Copies the FX id's prototype as the drawable and plays the animation by
  // name (a missing drawable marks the unit dead, as any object without art).
  void makeDrawable(int fxId, const std::string& animation);
  std::string animationName() const;
  // Takes up the animation the art moved on to by itself (its own chain of
  // states): when track 0 plays another index than `shown`, records it there
  // and plays it again from its start. Nothing without a drawable.
  void replayChangedAnimation(std::int32_t& shown);

  // One enemy shot of the kind, on the new-bullet list: the velocity is the
  // base direction turned by the angle (degrees), times the speed.
  sBullet* fire(int bulletKind, b2Vec2 base, float degrees, float speed, double clock);
  // `fire`, and a one-shot muzzle flash of the FX id at the new shot, owned by
  // the unit and turned by `flashDegrees`, on the world's effect list.
  sBullet* fireWithFlash(int bulletKind, b2Vec2 base, float degrees, float speed, double clock, int flashFx,
                         float flashDegrees);

  // The draw sequence: visibility, the common per-frame work, the fade-in,
  // the drawable advanced to the clock and drawn at the body plus the offset.
  // `shift` selects a colour matrix for the draw (0 none).
  void drawPattern(double clock, b2Vec2 offset, int shift = 0, bool flipX = false, bool flipY = false);

  // The common spawn line with extra numbers from the twelfth place on.
  std::string spawnLineWith(std::initializer_list<long long> extra);

  // The co-op state line: the head in one of four shapes, then the class's
  // fields; readSync parses the same shape and hands the class its fields.
  // ByDrawable is the plain unit's pair: "1" and the name when the drawable
  // plays named states, else "0" and the index; the peer follows the flag.
  enum class SyncShape { NamedFlagged, Named, Indexed, ByDrawable };
  std::string writeSync() override;
  void readSync(char** cursor) override;
  virtual SyncShape syncShape() const { return SyncShape::NamedFlagged; }
  // The head's words between the facing and the float: by shape "1" and the
  // animation name, the name, the animation index, or the flag and either;
  // classes with two drawables send both names. A unit without a drawable
  // sends "0 0" for a flagged pair, so the line keeps its length.
  virtual std::vector<std::string> syncNames() const;
  virtual void applySyncNames(const std::vector<std::string>& names);
  // The fields after the head (each " %d" or " %4.4f"); event fields are
  // cleared once written.
  virtual std::string syncFields() { return {}; }
  // A unit sends no fields of its own unless its class adds them.
  virtual std::size_t syncFieldCount() const { return 0; }
  virtual void applySyncFields(const std::vector<std::string>& /*fields*/) {}
  // The head's float: the angle unless the class sends something else.
  virtual float syncValue() const { return angle; }
};

// " %d" of a value, for the class fields of a state line.
std::string syncInt(long long v);
// The two event fields of a state line; each event is sent once, so both are cleared.
std::string takeEventFields(std::int32_t& first, std::int32_t& second);
std::string syncFloat(double v);

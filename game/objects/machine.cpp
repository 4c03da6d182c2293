/*
 * Implements the usable machines of a level, from vending machines and teleporters to pods and
 * story characters, with one class whose behaviour branches on machineKind. Construction runs
 * build, which makes the sensor body, then buildLook for art and label, then setup for quads, pod
 * ledges and teleporter pairing. In a frame, draw compares the current touch in playerAt with the
 * remembered inRange to start arrival and leaving animations. After it drawOffer shows the label,
 * stores the new inRange and clears the touch, so the two must run in that order. The remaining
 * methods handle use, payouts, payment prompts and the label changes for stages, challenges and
 * network play.
 */
#include "game/objects/machine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/stage_records.h"
#include "game/core/text_tables.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/world_label.h"
#include "game/run/run_rules.h"
#include "game/world/machine_request.h"
#include "game/world/speech_bubble.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// What a kind looks like: its drawable's FX id (0 none) and its label, from
// a text number or a key (neither: an empty label; `label` false: none).
struct KindLook {
  int fx = 0;
  bool label = false;
  int text = 0;
  const char* key = nullptr;
  // Style 1 is the one value told apart when the label's prompt is made; other values all count as
  // not 1.
  int style = 2;
  float boxOffset = 1.5f;
  const char* scene = nullptr;
};

// Rows fill KindLook by position, so {377, true, 266, nullptr, 1, 2} means FX 377, text 266, no
// key, style 1 and box offset 2. Reordering the struct's fields would silently change the rows. A
// kind without a row gets neither art nor label.
KindLook lookOf(int kind, std::int32_t pairSide) {
  switch (kind) {
    case kMachineVending: return {371, true, 240};
    case kMachineItemVending: return {371, true, 242};
    case kMachineSlot: return {25, true, 265};
    case kMachineGreyVending: return {371, true};
    case kMachineBloodVending: return {374, true, 243};
    case kMachineToken: return {376, true, 265};
    case kMachineUndeveloped: return {377, true, 266, nullptr, 1, 2};
    case kMachineMemoryIndex: return {378, true, 0, "machine_memoryindexpopup", 1};
    case kMachineEntropy: return {378, true, 0, "machine_entropypopup", 1};
    case kMachineCampaignShop: return {14, true, 259, nullptr, 1};
    case kMachineRevive: return {375, true, 252};
    case kMachineAcePile:
    case kMachineZidiPile:
    case kMachineHawkPile:
    case kMachineDracoPile: return {0, true};
    case kMachineDally: return {368, true, 0, nullptr, 2, 3.5f, "DALLY"};
    case kMachineAlexia: return {231, true, 0, nullptr, 2, 3.5f, "ALEXIA"};
    case kMachineEleanor: return {232, true, 0, nullptr, 2, 3.5f, "ELEANOR"};
    case kMachineVcr: return {368, true, 0, nullptr, 2, 3.5f, "VCR"};
    case kMachineZen: return {347, true, 0, nullptr, 2, 3.5f, "ZEN"};
    case kMachineRamen: return {235, true, 0, nullptr, 2, 3.5f, "RAMEN"};
    case kMachineBeauty: return {233, true, 0, nullptr, 2, 3.5f, "BEAUTY"};
    case kMachineCommunicator: return {234, true, 0, nullptr, 2, 3.5f, "COMMUNICATOR"};
    case kMachineLightUp: return {45, true};
    case kMachineSaveQuit: return {460, true, 249};
    case kMachineChoiceBall: return {462, true, 0, "machine_choiceballpopup", 1};
    case kMachineShopTeleporter: return {14, true, pairSide == 1 ? 258 : 259, nullptr, 1};
    case kMachineChallengeTeleporter:
    case kMachineBonusTeleporter: return {15, true, pairSide == 1 ? 258 : 260, nullptr, 1};
    case kMachineProtoTeleporter: return {16, true, pairSide == 1 ? 258 : 261, nullptr, 1};
    case kMachineFakeTeleporter: return {13, true, 262, nullptr, 1};
    case kMachineFirstPod:
    case kMachineSecondPod:
    case kMachineThirdPod:
    // The pods take texts 245 to 248 in order, which holds while their kind numbers are
    // consecutive.
    case kMachineFourthPod: return {458, true, 245 + (kind - kMachineFirstPod), nullptr, 2, -4};
    case kMachineStasisPod: return {458, true};
    case kMachineFightShrine: return {27, true, 0, "machine_contemplatepopup", 2, -4};
    case kMachineSkullShrine: return {0, true, 250};
    case kMachineLeaderboard: return {457, true, 251, nullptr, 1};
    case kMachineStageSelector: return {13, true, 257, nullptr, 1};
    case kMachineStageUnknown: return {13, true, 262, nullptr, 1};
    case kMachineLevelTeleporter: return {13, true, 0, "ogsplay"};
    case kMachineDaily: return {13, true, 263, nullptr, 1};
    case kMachineDailyHard: return {13, true, 268, nullptr, 1};
    case kMachineWeekly: return {13, true, 264, nullptr, 1};
    case kMachineWeeklyHard: return {13, true, 269, nullptr, 1};
    case kMachineBossRush: return {13, true, 270, nullptr, 1};
    case kMachineToHub: return {13, true, 256, nullptr, 1};
    case kMachineSeed: return {13, true, 271, nullptr, 1};
    case kMachineCoopSetup: return {13, true, 0, "machine_coopsetup"};
    case kMachineVoteStand: return {380, true, 0, menuFlags.editorTestRun ? "machine_endtestchunk" : nullptr};
    default: return {};
  }
}

// The kinds drawn as a textured quad (16-20, 22, 23) and the vote stand's
// two icons, loaded once for the program.
std::array<std::shared_ptr<Texture>, 24> kindTextures;
std::shared_ptr<Texture> likeTexture, dislikeTexture;
bool kindTexturesLoaded = false;

void loadKindTextures() {
  if (kindTexturesLoaded) return;
  // Set before loading, so a file that fails to load is not tried again for each new machine.
  kindTexturesLoaded = true;
  const struct {
    int kind;
    const char* path;
  } files[] = {{16, "img/acePile.dds"},    {17, "img/zidiPile.dds"},  {18, "img/hawkPile.dds"},
               {19, "img/dracoPile.dds"},  {20, "img/Level/cap.dds"}, {22, "img/Icons/pplush.dds"},
               {23, "img/Icons/cdish.dds"}};
  for (const auto& f : files) loadTexture(kindTextures[static_cast<std::size_t>(f.kind)], f.path);
  loadTexture(likeTexture, "img/Icons/seq/like.png");
  loadTexture(dislikeTexture, "img/Icons/seq/dislike.png");
}

// The quads are built from outline points in level coordinates, hence the identity world matrix.
// They do not follow the body if it moves.
void drawQuad(Mesh* quad, const std::shared_ptr<Texture>& texture) {
  if (!quad) return;
  setSamplerTexture(0, texture);
  setShaderMatrix("World", Matrix4().data());
  quad->draw("", -1, 0);
}

// Several tests here are ranges, so a kind inserted into the numbering may join a group unasked.
// The same holds for the range checks in the methods below.
bool unitScaleKind(int k) {
  return k == kMachineVending || k == kMachineSlot || k == kMachineMemoryIndex || k == kMachineEntropy ||
         k == kMachineCampaignShop || k == kMachineRevive ||
         (k >= kMachineChoiceBall && k <= kMachineFakeTeleporter) || k == kMachineFightShrine ||
         (k >= kMachineStageSelector && k <= kMachineCoopSetup);
}

bool rollsForSuccess(int kind) {
  return kind == kMachineVending || kind == kMachineItemVending || kind == kMachineSlotTen ||
         kind == kMachineBloodVending || kind == kMachineRevive || kind == kMachineVoteStand ||
         (kind >= kMachineAcePile && kind <= kMachineDracoPile);
}

void appendCopies(std::vector<int>& list, int item, int count) { list.insert(list.end(), count, item); }

// The three-line label of a challenge entrance.
std::u16string threeLines(int title, int second, int third) {
  return crt::wformat(u"%ls\n%ls\n(%ls)", textById(title), textById(second), textById(third));
}
// The title and the first three modifiers of the hard challenge's set; the
// title alone while fewer than three are marked.
std::u16string skullListLine(int title, bool weekly) {
  int marked = 0;
  // The loop counts marks in one set, weekly or daily. Three are needed because skullOfSet is
  // asked for entries 0, 1 and 2.
  for (const Skull& s : runMarks.skulls) marked += (weekly ? s.weeklySet : s.dailySet) ? 1 : 0;
  if (marked < 3) return textById(title);
  const std::u16string& a = skullOfSet(0, weekly).name;
  const std::u16string& b = skullOfSet(1, weekly).name;
  const std::u16string& c = skullOfSet(2, weekly).name;
  // Language 8 lists the three names bare; the others put text 273 before the first and 274 before
  // the last.
  if (options.language == 8) return crt::wformat(u"%ls\n(%ls, %ls, %ls)", textById(title), a, b, c);
  return crt::wformat(u"%ls\n(%ls %ls, %ls, %ls %ls)", textById(title), textById(273), a, b, textById(274),
                      c);
}
}  // namespace

// Sets just the type and kind: no body, look or label is made and no machine id is taken.
Machine::Machine(int type, int kindNumber) : typeId(type), machineKind(kindNumber) {
  kind = type;
  state = 0;
}

// Kind 2 is stored as kind 1, so later code never sees 2 from here. This form always asks for a
// polygon body.
Machine::Machine(b2World* physics, std::int32_t flagWord, int kindNumber, bool fromPeer,
                 std::vector<b2Vec2> outline, std::int32_t side)
    : typeId(180), machineKind(kindNumber == 2 ? 1 : kindNumber) {
  world = physics;
  motionFlags = flagWord;
  remote = fromPeer;
  pairSide = side;
  outlinePoints = std::move(outline);
  build(true);
}

Machine::Machine(b2World* physics, std::int32_t flagWord, int kindNumber, bool fromPeer,
                 const SpawnEntry& entry)
    : typeId(180), machineKind(kindNumber == 2 ? 1 : kindNumber) {
  world = physics;
  motionFlags = flagWord;
  remote = fromPeer;
  pairSide = entry.param;
  outlinePoints = outlineVectors(entry);
  // An entry that is not marked as an object gets its look and label but no body.
  build(entry.isObject != 0);
}

// The pairing list holds raw pointers, so a machine must leave it before it dies. Partners copied
// the point by value and keep it.
Machine::~Machine() { std::erase(pairedMachines, this); }

// The outline is in level coordinates, so the body's position is an offset from the spawn place.
// With the anchor at (12, 3), a move to (15, 3) sets the body to (3, 0). Without a body the offset
// is stored instead.
void Machine::setPosition(b2Vec2 p) {
  const b2Vec2 to = p - anchor;
  if (body) {
    body->SetTransform(to, body->GetAngle());
  } else {
    storedX = to.x, storedY = to.y;
  }
}

void Machine::build(bool polygon) {
  // Machines from a peer share one fixed id, while local ones count up.
  machineId = remote ? kPeerMachineId : ++machineCounter;
  kind = 180;
  state = 0;
  visible = true;
  for (const b2Vec2& p : outlinePoints) width = std::max(width, p.x);
  b2PolygonShape shape;
  // Box2D polygons take at most b2_maxPolygonVertices points, so further ones are cut off. This is
  // a copy: the revive shift below moves the collision shape and leaves outlinePoints alone.
  std::vector<b2Vec2> points(outlinePoints.begin(),
                             outlinePoints.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                         outlinePoints.size(), b2_maxPolygonVertices)));
  if (machineKind == kMachineRevive)
    for (b2Vec2& p : points) p.y -= 1.0f;
  // An outline that makes no polygon gets no body (Box2D would stop the program).
  if (polygon && world && pointsPolygon(points.data(), points.size(), shape)) {
    b2BodyDef def;
    // Story characters walk, and a static body cannot carry a velocity.
    def.type = isStoryCharacter() ? b2_kinematicBody : b2_staticBody;
    body = world->CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0.2f;
    fixture.density = 1.0f;
    // A sensor reports contacts without blocking, so players can stand in front of the machine.
    fixture.isSensor = true;
    // The chase trigger's mask leaves out the lowest category bit, which other machines accept.
    const bool trigger = machineKind == kMachineChaseGateTrigger;
    addFixture(body, fixture, trigger ? 1 : -1, 0x2000, trigger ? 0xFFFFFFFEu : 0xFFFFFFFFu,
               trigger ? -1 : 0);
    body->SetGravityScale(0);
    // Stored as an sObj pointer, so it must be cast back to sObj and not straight to Machine; the
    // two addresses can differ under multiple inheritance.
    body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(static_cast<sObj*>(this));
  }
  // The order of the random draws is part of the result: the seed first, then possibly one in
  // buildLook, then the 200 stored numbers. Moving a draw changes those after it.
  seed = crt::rand();
  loadKindTextures();
  if (outlinePoints.size() >= 3)
    anchor.Set((outlinePoints[1].x + outlinePoints[2].x) / 2, outlinePoints[1].y);
  buildLook();
  randoms.reserve(200);
  while (randoms.size() < 200) randoms.push_back(crt::rand());
  Machine::setup();
}

// Later steps override earlier ones here, both for the playing animation and for the label. A
// stage selector starts animation 1 and ends on 4, for example.
void Machine::buildLook() {
  KindLook look = lookOf(machineKind, pairSide);
  if (look.fx) drawable = copyFx(look.fx);
  hasLabel = look.label;
  label.style = look.style;
  label.boxOffset = look.boxOffset;
  if (look.text) label.setText(textById(look.text));
  if (look.key) label.setText(textByKey(look.key));
  if (look.scene) sceneName = look.scene;
  if (machineKind == kMachineSeed) name = "SEED RACER";
  // The same character gets another scene when its outline starts left of x = -500.
  if (machineKind == kMachineAlexia && !outlinePoints.empty() && outlinePoints[0].x < -500)
    sceneName = "ALEXIASCENE";
  if (machineKind == kMachineSlotTen) {
    // The look table has no row for this kind, so its label and art are set by hand.
    hasLabel = true;
    if (!drawable) drawable = copyFx(24);
    label.setText(crt::wformat(u"$%d %ls!", 10, textById(265)));
  }
  if (machineKind == kMachineStageUnknown) {
    iconDrawable = copyFx(379);
    iconNames[0] = iconNames[1] = "stageiconunknownon";
    iconNames[1] = "stageiconunknownoff";
    if (iconDrawable) iconDrawable->playAnimation(iconNames[0], false);
  }
  if ((machineKind == kMachineFakeTeleporter || machineKind == kMachineStageUnknown) && drawable) {
    // n runs from 0 to 10, giving time scales from 0.0005 to 0.0015, so machines side by side do
    // not animate in lockstep.
    const int n = crt::rand() % 11;
    drawable->setTimeScale(0.001f + static_cast<float>(n - 5) / 10000, 0);
  }
  if (drawable) {
    if (machineKind == kMachineFakeTeleporter) drawable->setSkin("blank");
    drawable->playAnimationIndex(1, false, 0);
    if (machineKind == kMachineLevelTeleporter || machineKind == kMachineCoopSetup)
      drawable->playAnimationIndex(5, false, 0);
    // These kinds stand at their art's own size, whatever the prototype's scale.
    if (unitScaleKind(machineKind)) drawable->scaleX = drawable->scaleY = 1;
    if (machineKind == kMachineStageSelector) drawable->playAnimationIndex(4, false, 0);
    if (machineKind == kMachineBossRush || machineKind == kMachineSeed)
      drawable->playAnimation("defiant", false);
    if (machineKind == kMachineToHub) drawable->playAnimation("offidle", false);
    if (machineKind == kMachineSkullShrine || machineKind == kMachineLeaderboard)
      drawable->scaleX *= 1.33f, drawable->scaleY *= 1.33f;
    if (machineKind == kMachineSaveQuit) drawable->scaleX = drawable->scaleY = 7;
    if (machineKind == kMachineLightUp) {
      drawable->scaleX = drawable->scaleY = 5.5f;
      drawable->offsetX = 0, drawable->offsetY = 0.4f;
    }
    if (machineKind == kMachineDally || machineKind == kMachineAlexia || machineKind == kMachineVcr ||
        machineKind == kMachineZen)
      drawable->playAnimation("idle", false);
  }
  // Replaces the plain title with the modifier list. For the daily hard kind the refresh further
  // down then overwrites it with the no-connection text.
  if (machineKind == kMachineDailyHard || machineKind == kMachineWeeklyHard)
    label.setText(
        skullListLine(machineKind == kMachineDailyHard ? 268 : 269, machineKind == kMachineWeeklyHard));
  if (machineKind == kMachineChallengeTeleporter || machineKind == kMachineBonusTeleporter)
    setLabelFromPrompt();
  // These three start closed, grey and at half alpha, until refreshLabel is called with the open
  // state; the next group starts open.
  if (machineKind == kMachineDaily || machineKind == kMachineDailyHard || machineKind == kMachineWeekly)
    refreshLabel(kLabelNoConnection);
  if (machineKind == kMachineWeeklyHard || machineKind == kMachineBossRush || machineKind == kMachineSeed)
    refreshLabel(kLabelOpen);
}

void Machine::setup() {
  // Each step needs its points; an outline without them builds and pairs nothing.
  if (outlinePoints.size() >= 2) {
    const b2Vec2 p0 = outlinePoints[0], p1 = outlinePoints[1];
    // Two 2 by 2 squares with a gap of 1 stand above the first point. With points 0 and 1 at (10,
    // 4) and (10, 0), m is 10 and the squares span x 7.5 to 9.5 and 10.5 to 12.5, at y 8.5 to
    // 10.5.
    const float m = (p0.x + p1.x) / 2;
    const float bottom = p0.y + 4.5f, top = p0.y + 6.5f;
    const float rects[2][4] = {{m - 2.5f, bottom, m - 0.5f, top}, {m + 0.5f, bottom, m + 2.5f, top}};
    std::copy(&rects[0][0], &rects[0][0] + 8, &quads[0][0]);
    for (int i = 0; i < 2; ++i) {
      const float* r = rects[i];
      // Corners run top left, bottom left, bottom right, top right, with texture v = 0 at the top.
      const float xs[4] = {r[0], r[0], r[2], r[2]}, ys[4] = {r[3], r[1], r[1], r[3]};
      const float us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
      (i == 0 ? mesh : secondMesh) = makeFlatQuad(xs, ys, us, vs, 0);
    }
  }
  platformFixture = PlatformFixture{3, 0, 0, 1, false, 16, 2, 0};
  if (outlinePoints.size() < 3) return;
  const b2Vec2 p1 = outlinePoints[1], p2 = outlinePoints[2];
  if (machineKind >= kMachineFirstPod && machineKind <= kMachineFourthPod) {
    if (body) {
      // Old ledge fixtures go first, so running this step again does not stack them. The next
      // pointer is read before the fixture is destroyed, because its node is gone afterwards.
      for (b2Fixture* f = body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        if (fixtureKind(f) == 3) destroyFixture(body, f);
        f = next;
      }
    }
    platformFixture.category = 1024;
    motionFlags |= 0x40000000;
    // The ledge is 2 wide and 1 high from point 1. With that point at (20, 5) it covers x 20 to 22
    // and y 5 to 6, and the height is 6.
    height = p1.y + 1;
    if (body) {
      b2PolygonShape top;
      const b2Vec2 corners[4] = {{p1.x, p1.y}, {p1.x + 2, p1.y}, {p1.x + 2, p1.y + 1}, {p1.x, p1.y + 1}};
      top.Set(corners, 4);
      b2FixtureDef def;
      def.shape = &top;
      def.friction = platformFixture.friction;
      def.restitution = platformFixture.restitution;
      def.density = platformFixture.density;
      def.isSensor = platformFixture.sensor;
      addFixture(body, def, platformFixture.tagKind, platformFixture.category, platformFixture.mask,
                 platformFixture.group);
    }
  }
  if (machineKind >= kMachineShopTeleporter && machineKind <= kMachineProtoTeleporter) pairTeleporters();
  (void)p2;
}

// Side 0 is the entrance and any other side an exit. Points are exchanged in both directions, so
// the order in which the ends are built does not matter. Side 1 fills the entrance's first partner
// point and other sides the second. Running out of matches is fine: the machine joins the list and
// waits.
void Machine::pairTeleporters() {
  const b2Vec2 p1 = outlinePoints[1], p2 = outlinePoints[2];
  ownPoint.Set((p1.x + p2.x) / 2, p1.y);
  partnerPoint.SetZero();
  secondPartnerPoint.SetZero();
  hasSecondPartner = false;
  for (Machine* other : pairedMachines) {
    // Both ends must be of one kind, with exactly one of them on side 0; two exits never pair.
    if (other->machineKind != machineKind || ((other->pairSide == 0) == (pairSide == 0))) continue;
    Machine& a = pairSide == 0 ? *this : *other;
    Machine& b = pairSide == 0 ? *other : *this;
    b.partnerPoint = a.ownPoint;
    if (b.pairSide == 1) {
      a.partnerPoint = b.ownPoint;
    } else {
      a.secondPartnerPoint = b.ownPoint;
      a.hasSecondPartner = true;
    }
  }
  pairedMachines.push_back(this);
}

// Writes the machine as one text line: the word om, then 14 integers in fixed order. A reader
// depends on that order: box as min x, max x, min y, max y, then kind, id, prompt, side and three
// points.
std::string Machine::spawnCommand() {
  // The box used when the outline has fewer than three points; the line is still written, after a
  // warning.
  int box[4] = {2, 2, 2, 3};
  if (outlinePoints.size() < 3) {
    const b2Vec2 at = getPosition();
    logf("WARNING: bad machine vertices detected at %4.2f %4.2f", at.x, at.y);
  } else {
    float minX = outlinePoints[0].x, maxX = minX, minY = outlinePoints[0].y, maxY = minY;
    for (const b2Vec2& p : outlinePoints) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The cast cuts toward zero, so -3.7 becomes -3.
    box[0] = static_cast<int>(minX), box[1] = static_cast<int>(maxX);
    box[2] = static_cast<int>(minY), box[3] = static_cast<int>(maxY);
  }
  // Without a second exit the first partner point is sent twice, so the line keeps its length.
  const b2Vec2 second = hasSecondPartner ? secondPartnerPoint : partnerPoint;
  // Points go out in hundredths to keep two decimals in an integer: 12.5 becomes 1250.
  const int values[14] = {box[0],
                          box[1],
                          box[2],
                          box[3],
                          machineKind,
                          machineId,
                          promptOpen ? 1 : 0,
                          pairSide,
                          static_cast<int>(ownPoint.x * 100),
                          static_cast<int>(ownPoint.y * 100),
                          static_cast<int>(partnerPoint.x * 100),
                          static_cast<int>(partnerPoint.y * 100),
                          static_cast<int>(second.x * 100),
                          static_cast<int>(second.y * 100)};
  std::string line = "om ";
  // The longest int takes 11 characters; with the space and the terminator that is 13, within the
  // 16 here.
  char word[16];
  for (const int v : values) {
    std::snprintf(word, sizeof word, "%8d ", v);
    line += word;
  }
  return line;
}

// Returns the colour shift to draw with, or -1 for none. The grey test comes first, so a closed
// machine or an open prompt hides the kind's own colour.
int Machine::colorMatrix() const {
  const int k = machineKind;
  if (labelState != kLabelOpen || promptOpen || k == kMachineGreyVending) return 11;  // grey
  if (k == kMachineDefiantTeleporter || k == kMachineDaily || (k == kMachineStageSelector && stageType == 5))
    return 1;
  if (k == kMachineDailyHard || k == kMachineBossRush || k == kMachineCoopSetup) return 2;
  if (k == kMachineItemVending || k == kMachineCasualTeleporter || k == kMachineSeed) return 5;
  if (k == kMachineWeekly || (k == kMachineStageSelector && stageType == 11)) return 3;
  if (k == kMachineWeeklyHard) return 13;
  return -1;
}

// Moves the drawable alone; the body, the label and the icon keep their own places.
b2Vec2 Machine::drawOffset() const {
  switch (machineKind) {
    case kMachineMemoryIndex:
    case kMachineEntropy:
    case kMachineCampaignShop:
    case kMachineShopTeleporter:
    case kMachineBonusTeleporter:
    case kMachineProtoTeleporter:
    case kMachineStageSelector:
    case kMachineStageUnknown:
    case kMachineLevelTeleporter:
    case kMachineDaily:
    case kMachineDailyHard:
    case kMachineWeekly:
    case kMachineWeeklyHard:
    case kMachineBossRush:
    case kMachineToHub:
    case kMachineSeed:
    case kMachineCoopSetup: return {0, 3};
    case kMachineVending:
    case kMachineSlot:
    case kMachineBloodVending:
    case kMachineFightShrine: return {0, 2};
    case kMachineAlexia:
    case kMachineEleanor:
    case kMachineVcr: return {0, 1.75f};
    case kMachineZen: return {0, 3.5f};
    case kMachineBeauty: return {0, -0.25f};
    case kMachineVoteStand: return {2, 4};
    case kMachineDally: return {2, 1};
    default: return {0, 0};
  }
}

void Machine::draw(double clock, int) {
  if (machineKind == kMachineChaseGateTrigger) return;
  // inRange still holds the last frame's touch. On the first touched frame playerAt is set and
  // inRange false, so the machine is arriving; on the first frame without a touch the reverse
  // holds and it is leaving.
  const bool arriving = playerAt != -1 && !inRange, leaving = playerAt == -1 && inRange;
  const int current = drawable ? drawable->currentAnimation(0) : 0;
  if (drawable) {
    if (machineKind == kMachineItemVending) {
      if (arriving && current != 10) drawable->playAnimationIndex(10, false, 0);
      if (leaving && current != 11) drawable->playAnimationIndex(11, false, 0);
    } else if (machineKind == kMachineSkullShrine || machineKind == kMachineLeaderboard) {
      if (arriving && current != 10 && current != 11 && current != 12)
        drawable->playAnimationIndex(3, false, 0);
      if (current == 1 && leaving) drawable->playAnimationIndex(26, false, 0);
    } else if ((machineKind == kMachineCampaignShop ||
                (machineKind >= kMachineShopTeleporter && machineKind <= kMachineProtoTeleporter) ||
                (machineKind >= kMachineStageUnknown && machineKind <= kMachineCoopSetup)) &&
               !promptOpen) {
      if (arriving) drawable->playAnimationIndex(3, false, 0);
      if (leaving) drawable->playAnimationIndex(5, false, 0);
    }
  }
  // The animation changes above happen for an invisible machine too, so it is in the right pose
  // when shown again.
  if (!visible) return;
  const float alpha = labelState != kLabelOpen ? 0.5f : 1.0f;
  bool shifted = false, tinted = false;
  if (drawable) {
    if (machineKind == kMachineLightUp) {
      tinted = true;
      if (!activated) {
        setColorTint(1, 0.3f, 0.3f, 1, 2);
      } else if (clock < eventTime + 1000) {
        // Fades from red to green over one second. A quarter of the way in, f is 0.25, red is
        // 0.825 and green 0.475.
        const auto f = static_cast<float>((clock - eventTime) / 1000);
        setColorTint(0.3f + 0.7f * (1 - f), 0.3f + 0.7f * f, 0.3f, 1, 2);
      } else {
        setColorTint(0.3f, 1, 0.3f, 1, 2);
      }
    } else if (const int matrix = colorMatrix(); matrix >= 0) {
      setColorShift(matrix);
      shifted = true;
    }
  }
  if (machineKind == kMachineDally && drawable) {
    flipped = true;
    // Scratches at random, with a chance of 1 in 300 per draw while idle and not frozen.
    if (!frozen && drawable->currentAnimationName() == "idle" && crt::rand() % 300 == 0)
      drawable->playAnimation("scratch", false);
    // For this kind eventTime is the moment the petting ends, set by use to one second ahead.
    if (clock > eventTime && drawable->currentAnimationName() == "pet")
      drawable->playAnimation("petoutro", false);
  }
  if (isStoryCharacter() && body) {
    const b2Vec2 v = body->GetLinearVelocity();
    if (v.Length() > 0) {
      // On top of the physics world's own motion of the kinematic body.
      const auto factor = static_cast<float>(gameClocks.frameStep / 1000 / 1000);
      body->SetTransform(body->GetPosition() + factor * v, body->GetAngle());
      // The zen character's art faces the other way.
      const bool inverted = machineKind == kMachineZen;
      if (v.x < 0) flipped = !inverted;
      if (v.x > 0) flipped = inverted;
    }
  }
  // Read after the step above, so the art is drawn where the body now is.
  const b2Vec2 at = getPosition();
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 p = at + drawOffset();
    drawable->draw(p.x, p.y, false, flipped, false, alpha, false, true, false, 0, -1);
  } else if (machineKind >= kMachineAcePile && machineKind <= kMachineDish) {
    // The kind is the index, so kinds in this range must stay below the array's 24 entries.
    drawQuad(mesh.get(), kindTextures[static_cast<std::size_t>(machineKind)]);
  }
  if (machineKind == kMachineVoteStand) {
    drawQuad(mesh.get(), likeTexture);
    drawQuad(secondMesh.get(), dislikeTexture);
  }
  if (iconDrawable) {
    iconDrawable->update(clock);
    iconDrawable->draw(at.x, at.y + 3, false, false, false, alpha, false, true, false, 0, -1);
  }
  if (promptDrawable) {
    // The idle animation is kept going just while the prompt is open. After closing, the drawable
    // is still drawn so that its closing animation can be seen.
    if (promptOpen) promptDrawable->playDefaultIfIdle();
    promptDrawable->update(clock);
    promptDrawable->draw(at.x, at.y + 0.5f, false, false, false, alpha, false, true, false, 0, -1);
  }
  // Shift and tint are shared draw state; left set, they would colour whatever is drawn next.
  if (shifted) resetColorShift();
  if (tinted) resetColorTint();
}

// The prompt object is kept between frames and rebuilt when the text changes. It is given the
// address of labelPromptText, so the text is copied into that member first and not passed from the
// label.
void Machine::drawLabel(float x, float y, int mode, float alpha, float scale, int button) {
  if (!hasLabel || !makeObjectPrompt) return;
  if (!labelPrompt || labelPromptText != label.text) {
    labelPromptText = label.text;
    labelPrompt = makeObjectPrompt(label.boxOffset, label.style == 1, &labelPromptText, x, y);
  }
  if (labelPrompt) labelPrompt->draw(scale * alpha, mode, playerAt, button, 500, x, y);
}

// The kinds named in this first test, and invisible machines, return before playerAt and inRange
// are updated.
void Machine::drawOffer() {
  if (machineKind == kMachineLightUp || machineKind == kMachineFakeTeleporter ||
      machineKind == kMachineChaseGateTrigger || !visible)
    return;
  const b2Vec2 at = getPosition();
  // A story character in the hub before the run shows no label and keeps its marks.
  if (!(isStoryCharacter() && currentLevel.levelNumber == 0 && !machineRunValues.runStarted)) {
    // Remembers the touch for the next draw, which must have seen the old value already.
    inRange = playerAt != -1;
    if (machineKind == kMachineStasisPod) {
      playerAt = -1;
      return;
    }
    if (playerAt != -1) {
      const int k = machineKind;
      if (k == kMachineCampaignShop || (k >= kMachineShopTeleporter && k <= kMachineProtoTeleporter) ||
          (k >= kMachineStageSelector && k <= kMachineSeed)) {
        // The label fades in with the arrival animation and out with the leaving one.
        const float before = worldLabelAlpha;
        if (drawable) {
          const int playing = drawable->currentAnimation(0);
          // A drawable's progress is the time into its animation: as a share
          // of the animation's length, held to 0..1.
          const float length = drawable->getDuration(), into = drawable->getProgress(0);
          // For a length of 2 and 0.5 into it, the share is 0.25 and rest 0.75. The arriving label
          // then has alpha 1 - 0.5625 = 0.4375 and the leaving one 0.5625. A length of 0 skips the
          // division.
          const float rest = 1 - std::clamp(length > 0 ? into / length : into, 0.0f, 1.0f);
          if (playing == 3) worldLabelAlpha = 1 - std::min(1.0f, rest * rest);
          if (playing == 5) worldLabelAlpha = std::min(1.0f, rest * rest);
        }
        drawLabel(anchor.x, anchor.y - 1, 0);
        worldLabelAlpha = before;
      } else if (k >= kMachineFirstPod && k <= kMachineFourthPod) {
        drawLabel(anchor.x, anchor.y, 0);
      } else if (k == kMachineChoiceBall) {
        drawLabel(at.x + 2, at.y + 2, 0);
      } else if (k == kMachineVoteStand) {
        drawLabel(at.x + 2, at.y + 6, 7);
      } else {
        drawLabel(at.x, at.y - 1, 0);
      }
    }
    // The touch counts for one frame, so contact has to set it again while the player stays.
    playerAt = -1;
  }
  if (speechBubble) {
    const int k = machineKind;
    // For the kinds listed these heights repeat the y values in drawOffset, so the bubble stays
    // above the raised art; change them together.
    const float h = k >= kMachineAlexia && k <= kMachineVcr ? 1.75f
                    : k == kMachineZen                      ? 3.5f
                    : k == kMachineBeauty                   ? -0.25f
                                                            : 0.0f;
    speechBubble->draw(1.0f, at.x, at.y + h + 3);
  }
}

b2Vec2 Machine::promptPoint() const {
  if (outlinePoints.size() < 2) return getPosition();
  return outlinePoints[1] + b2Vec2(1, 3);
}

bool Machine::isAnimDone() {
  if (!drawable) return false;
  // Animation numbers mark the end: 4 for the revive machine, 86 for the rest. Without a drawable
  // the answer stays false.
  return drawable->currentAnimation(0) == (machineKind == kMachineRevive ? 4 : 86);
}

// A side outside the range falls back to 1, whereas stageCount moves it to the nearest limit. Side
// 5 outside the campaign gives 1 here and 3 there.
int Machine::pairLimit() const {
  const int limit = playMode.gameMode == kGameModeCampaign ? 10 : 3;
  return pairSide >= 1 && pairSide <= limit ? pairSide : 1;
}

int Machine::stageCount() const {
  return std::clamp(pairSide, 1, playMode.gameMode == kGameModeCampaign ? 10 : 3);
}

// Takes the stored numbers from the back and falls back to a fresh random number once they have
// run out.
int Machine::nextRandom() {
  if (randoms.empty()) return crt::rand();
  const int r = randoms.back();
  randoms.pop_back();
  return r;
}

// Counts an attempt and decides whether the machine is now spent, then plays the matching
// animation and records the user. A spent machine ignores the call. Attempts that do not succeed
// still set the user and the animation.
void Machine::use(sPlayer* player) {
  if (used) return;
  if (rollsForSuccess(machineKind)) {
    ++attempts;
    // The odds improve with use: a base of 8 falls to 7 at attempt 5, 6 at attempt 8 and 5 at
    // attempt 10, and a base of 5 falls to 4, 3 and 2.
    int n = machineKind == kMachineSlotTen || machineKind == kMachineBloodVending ? 8 : 5;
    if (attempts >= 5) --n;
    if (attempts >= 8 && n > 1) --n;
    if (attempts >= 10 && n > 1) --n;
    // Drawn even for the kinds that are sure to succeed, so each counted attempt uses up exactly
    // one number.
    const int r = nextRandom();
    const bool sure = machineKind == kMachineRevive || machineKind == kMachineVoteStand ||
                      (machineKind >= kMachineAcePile && machineKind <= kMachineDracoPile);
    // Kinds that are not sure cannot succeed on the first two attempts, whatever the number.
    if (sure || (attempts > 2 && r % n == 0)) used = true;
    if (used && machineKind == kMachineVoteStand && player) {
      // Only the paired teleporters have a partner point: the thanks show above the stand.
      const b2Vec2 at = getPosition();
      // Words, not a number: shown even when damage numbers are hidden.
      worldLists.worldTexts.add(at.x, at.y + height, textByKey("maker_votesent"), 4, false, 0, 0, 0, 0, 2000);
      if (!iconDrawable) iconDrawable = copyFx(380);
      if (iconDrawable) iconDrawable->playAnimation("thumbsup", false);
    }
  }
  const bool keepsAnimation =
      machineKind == kMachineCampaignShop || machineKind == kMachineDally ||
      (machineKind >= kMachineShopTeleporter && machineKind <= kMachineProtoTeleporter) ||
      (machineKind >= kMachineStageSelector && machineKind <= kMachineSeed);
  if (drawable && !keepsAnimation) drawable->playAnimationIndex(2, false, 0);
  if (machineKind == kMachineLightUp && !activated) {
    activated = true;
    // Starts the one-second fade from red to green in draw. A second use does not restart it.
    eventTime = gameClocks.gameClock;
    if (drawable) drawable->playAnimationIndex(2, false, 0);
  }
  if (machineKind == kMachineLevelTeleporter && drawable) drawable->playAnimationIndex(1, false, 0);
  if (machineKind == kMachineDally) {
    eventTime = gameClocks.gameClock + 1000;
    if (drawable) drawable->playAnimation("petintro", false);
  }
  user = player;
}

// Appends one payout to the list, choosing by a percentage roll. Kinds without a payout leave the
// list alone but still use up a number.
void Machine::rollSlotPayout(std::vector<int>& list) {
  const int d = nextRandom() % 100;
  switch (machineKind) {
    case kMachineVending:
    case kMachineItemVending: {
      const int small = machineKind == kMachineVending ? 1 : 3;
      // A roll of 45 falls in the middle band and gives three copies of the small item; from 60 up
      // it is five copies of 5.
      if (d < 20)
        list.push_back(machineKind == kMachineVending ? 406 : 408);
      else if (d < 60)
        appendCopies(list, small, 3);
      else
        appendCopies(list, 5, 5);
      return;
    }
    case kMachineSlotTen:
      if (d < 50)
        list.push_back(itemPool.pickRandom(1, seed));
      else
        appendCopies(list, 5, 5);
      return;
    case kMachineBloodVending:
      if (d < 50)
        list.push_back(406);
      else
        appendCopies(list, 5, 5);
      return;
    default: return;
  }
}

void Machine::rollNutPayout(std::vector<int>* list) {
  // Returns before drawing, so a null list does not use up a number.
  if (!list) return;
  const int r = nextRandom();
  // One number serves both counts: a is 2 to 4 and b is 3 to 7. A draw of 17 gives a = 4 and b =
  // 5.
  const int a = r % 3 + 2, b = r % 5 + 3;
  if (machineKind == kMachineVending) appendCopies(*list, 1, a);
  if (machineKind == kMachineItemVending) appendCopies(*list, 3, a);
  if (machineKind == kMachineBloodVending) appendCopies(*list, 5, b);
}

// Returns true just for the call that disables the machine; a used or already disabled one, or
// another kind, gives false.
bool Machine::disable() {
  if ((machineKind != kMachineVending && machineKind != kMachineItemVending &&
       machineKind != kMachineBloodVending) ||
      used || disabled)
    return false;
  disabled = true;
  if (drawable) drawable->playAnimationIndex(4, false, 0);
  return true;
}

// Covers one kind more than disable and does not look at disabled, so a disabled machine can still
// be broken open.
bool Machine::breakOpen() {
  const bool chest = machineKind == kMachineVending || machineKind == kMachineVendingPick ||
                     machineKind == kMachineItemVending || machineKind == kMachineBloodVending;
  if (!chest || used || broken) return false;
  broken = true;
  playAnimation(4);
  return true;
}

void Machine::openPrompt() {
  if (machineKind == kMachineStageSelector) {
    // The stage selector swaps to its second icon and leaves promptOpen false, so closePrompt
    // later does nothing for it.
    if (iconDrawable) iconDrawable->playAnimation(iconNames[1], false);
    return;
  }
  // While this is set, draw shows the machine in grey and colorMatrix skips its own colour. The
  // teleporters also stop their arrival and leaving animations.
  promptOpen = true;
  playAnimation(6);
  // The drawable survives closePrompt and is used again on the next opening.
  if (!promptDrawable) promptDrawable = copyFx(77);
  if (promptDrawable) {
    promptDrawable->playAnimationIndex(1, false, 0);
    promptDrawable->scaleX = promptDrawable->scaleY = 9;
    promptDrawable->update(0);
  }
  if (machineKind == kMachineChallengeTeleporter) label.setText(textById(275));
  if (machineKind == kMachineShopTeleporter) label.setText(u"PAY 5 NUTS TO UNLOCK?");
}

void Machine::closePrompt() {
  if (!promptOpen) return;
  promptOpen = false;
  // A player still standing there counts as arriving again on the next draw, which brings the
  // teleporter's arrival animation back.
  inRange = false;
  playAnimation(1);
  if (promptDrawable) promptDrawable->playAnimationIndex(2, false, 0);
  if (machineKind == kMachineChallengeTeleporter) label.setText(textById(pairSide == 1 ? 258 : 260));
  if (machineKind == kMachineShopTeleporter) label.setText(textById(pairSide == 1 ? 258 : 259));
}

void Machine::setLabelFromPrompt() {
  // The text is cut to 127 UTF-16 units.
  if (hasLabel) label.setText(textById(260).substr(0, 127));
}

void Machine::setChallengeLabel() { label.setText(textById(282)); }

// Sets the label state, and for the four daily and weekly kinds also the text to match. Other
// kinds get title 0 and change state alone, which draw shows as grey and half alpha unless open.
// The co-op setup machine ignores the call and keeps its state.
void Machine::refreshLabel(int fill) {
  if (machineKind == kMachineCoopSetup) return;
  const int title = machineKind == kMachineDaily        ? 263
                    : machineKind == kMachineDailyHard  ? 268
                    : machineKind == kMachineWeekly     ? 264
                    : machineKind == kMachineWeeklyHard ? 269
                                                        : 0;
  if (title) {
    if (fill == kLabelOpen)
      label.setText(machineKind == kMachineDailyHard || machineKind == kMachineWeeklyHard
                        ? skullListLine(title, machineKind == kMachineWeeklyHard)
                        : textById(title));
    // Weekly kinds have no text for the played state, so they keep the label they had.
    if (fill == kLabelPlayed && (machineKind == kMachineDaily || machineKind == kMachineDailyHard))
      label.setText(threeLines(title, 275, 277));
    if (fill == kLabelNoConnection) label.setText(threeLines(title, 275, 276));
  }
  labelState = fill;
}

void Machine::setLabelFromStageText() {
  const int choice = stageCount();
  // In the campaign stageCount can reach 10, but just records 1 to 3 are used here; a larger
  // choice leaves the label as it is.
  if (choice < 1 || choice > 3) return;
  const std::int32_t theme = stageLevelKind(runStages.stageRecords[choice].stageId);
  if (theme != 0) label.setText(textById(stageNameTextId(theme)));
}

void Machine::setStageIcons(std::int32_t type, std::int32_t mode) {
  label.setText(textById(282));
  stageType = type;
  // From level 8 on the label counts entries into the final zone: text 282 for none, 283 for one,
  // 284 for more, and 281 when finalStage is set. It returns before any icon is chosen.
  if (currentLevel.levelNumber >= 8) {
    const int c = levelFlow.stage15Count;  // the run's entries into the final zone
    label.setText(textById(machineRunValues.finalStage ? 281 : c == 0 ? 282 : c == 1 ? 283 : 284));
    return;
  }
  static constexpr struct {
    int type;
    const char* name;
    int text;
  } kStages[] = {{1, "zenprimus", 320}, {5, "echobeast", 321},  {6, "absolution", 324},
                 {7, "legacy", 325},    {10, "hootomega", 322}, {11, "lethaltempo", 323}};
  const auto* stage =
      std::find_if(std::begin(kStages), std::end(kStages), [&](const auto& s) { return s.type == type; });
  const bool known = stage != std::end(kStages);
  if (machineKind == kMachineStageSelector) {
    if (!iconDrawable) iconDrawable = copyFx(379);
    if (known) {
      iconNames[0] = std::string("stageicon") + stage->name + "on";
      iconNames[1] = std::string("stageicon") + stage->name + "off";
    } else {
      // Both names are the same, so openPrompt's swap shows no change for an unknown stage.
      iconNames[0] = iconNames[1] = "stageiconunknownoff";
    }
    if (iconDrawable) iconDrawable->playAnimation(iconNames[0], false);
  }
  if (!known) {
    label.setText(u"NOBOSS");
    return;
  }
  const char* modeKey = mode == 1 ? "omsbold" : mode == 2 ? "omsdefiant" : "omsnormal";
  // The first text number is always 20 below the second, as with 300 and 320 for zenprimus, so the
  // two runs of texts must stay parallel.
  label.setText(
      crt::wformat(u"%ls (%ls)\n%ls", textById(stage->text - 20), textByKey(modeKey), textById(stage->text)));
}

void Machine::setNetState(int newState) {
  if (machineKind != kMachineSkullShrine && machineKind != kMachineLevelTeleporter &&
      machineKind != kMachineDaily && machineKind != kMachineDailyHard)
    return;
  if (newState == netState) return;
  // States 1 and 2 cannot follow each other directly; the caller has to go through another state
  // such as 0 first. The call is logged and changes nothing.
  if ((netState == 1 && newState == 2) || (netState == 2 && newState == 1)) {
    logLine("NETWARN: machineset from host->client without de-networking");
    return;
  }
  label.style = 1;
  // This tests the old state: leaving 0 puts up the network texts, and leaving 1 or 2 brings the
  // plain titles back.
  if (netState < 1) {
    if (machineKind == kMachineDaily)
      label.setText(crt::wformat(u"%ls\n(%ls)", textById(263), textById(333)));
    if (machineKind == kMachineDailyHard)
      label.setText(crt::wformat(u"%ls\n(%ls)", textById(268), textById(333)));
    if (machineKind == kMachineLevelTeleporter) {
      if (newState == 1) {
        label.setText(textById(334));
        label.style = 2;
      } else {
        label.setText(crt::wformat(u"%ls\n%ls", textById(253), textById(331)));
      }
    }
  } else {
    if (machineKind == kMachineDaily) label.setText(textById(263));
    if (machineKind == kMachineDailyHard) label.setText(skullListLine(268, false));
    if (machineKind == kMachineLevelTeleporter) label.setText(textById(253));
  }
  if (machineKind == kMachineSkullShrine) label.setText(u"");
  hasLabel = true;
  label.boxOffset = 1.5f;
  // The label is made again, its text standing above the machine.
  labelPromptText = label.text;
  labelPrompt = makeObjectPrompt ? makeObjectPrompt(label.boxOffset, label.style == 1, &labelPromptText,
                                                    anchor.x, anchor.y + 3.5f)
                                 : nullptr;
  // Stored last, because the text choice above depends on the old value.
  netState = newState;
}

void MachineRequest::set(Machine* m, float px, float py) {
  *this = {};
  // The request keeps a plain pointer and does not own the machine. The kind is copied at this
  // moment, and a null machine gives kind 0.
  machine = m;
  x = px, y = py;
  kind = m ? m->machineKind : 0;
}

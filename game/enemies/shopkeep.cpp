/*
 * Runs a talking character that types a greeting into a bubble and can hop between the spots
 * listed in shopSpots. setup() makes the art and calls greet(), which picks the line and builds
 * the bubble and prompt. After that react() advances either the typing or a hop, offer() starts a
 * hop, and draw() and drawBubble() show the result. kindWord steers nearly every choice, and a
 * finished hop replaces it and greets again. talkCount links the halves: react() counts typed
 * characters and drawBubble() fades and reveals by that count.
 */
#include "game/enemies/shopkeep.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/text_tables.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"
#include "platform/d3d9/types.h"
#include "platform/win32/crt.h"

// ownSpot and targetSpot are positions in this list, so appending keeps them valid, while removing
// or reordering entries would not.
void addShopSpot(float x, float y, std::int16_t type) { shopSpots.push_back({x, y, type}); }

// The lookup throws std::out_of_range for a bad index, and -1 cast to size_t is one. The reference
// lasts until the list next grows or is cleared.
const ShopSpot& shopSpotAt(std::size_t index) { return shopSpots.at(index); }

namespace {
// This runs once, for the base constructor. A hop changes kindWord later but leaves the id, so a
// keeper made as type 0 stays 207 on a type 2 spot.
int typeIdOf(std::int16_t type) {
  if (type == kShopkeepKeeper) return 207;
  if (type == kShopkeepShifted) return 210;
  if (type == kShopkeepSmall) return 211;
  return 208;
}

Vertex corner(float x, float y, float u, float v) {
  Vertex out;
  out.x = x, out.y = y, out.z = 0, out.nz = -1, out.u = u, out.v = v;
  return out;
}

// Level numbers of zero or below count as the hub, where the line is fixed by type and flags. In a
// level, types 2, 3, 4 and 7 each take one number from the shared random sequence and the others
// take none, so an added draw would shift later random results.
std::u16string pick(std::int16_t type) {
  const auto text = [](int id) { return textById(id); };
  if (currentLevel.levelNumber <= 0) {
    if (!menuFlags.hubMusic) return text(type == kShopkeepSmall ? 618 : 619);
    if (type == kShopkeepKeeper) return text(runRules.arsenalComplete ? 614 : 610);
    return text(type == kShopkeepSpotOne ? 612 : 615);
  }
  switch (type) {
    // The remainder is 0 to 4, so this reaches texts 604 to 608.
    case kShopkeepSpotTwo: return text(604 + crt::rand() % 5);
    case kShopkeepRed: return text(599 + crt::rand() % 5);
    case kShopkeepUnseen: {
      // The repeated entry gives that line two chances in five and keeps the table at the five
      // entries the remainder can index.
      static const char16_t* const lines[] = {u"ARE YOU FEELING LUCKY?", u"ARE YOU FEELING LUCKY?",
                                              u"GOOD LUCK!", u"CARE TO ROLL THE DICE?", u"SPEND EVERYTHING"};
      return lines[crt::rand() % 5];
    }
    // An empty line leaves react() nothing to type, so this type stays silent in levels.
    case kShopkeepSmall: return {};
    case kShopkeepShifted: {
      static const char16_t* const lines[] = {
          u"FEELING LUCKY?", u"YOU LOOKED LIKE YOU COULD USE THIS GARBAGE I FOUND",
          u"I FOUND THIS IN THE GARBAGE", u"ROLL THE DICE\n\nFRIEND", u"HHEHEHEHEHEHEHEH"};
      return lines[crt::rand() % 5];
    }
    default: return text(609);
  }
}
}  // namespace

Shopkeep::Shopkeep(float x, float y, float w, float h, float placementValue, std::int16_t type)
    : EnemyUnit(b2_dynamicBody, typeIdOf(type), x, y, w, h, {placementValue, double(type)}, type) {
  width = w;
  height = h;
  motionFlags = 0x8000;
  team = 6;
  attackPower = 1000;
  active = true;
  actionInterval = 2000;
  animationIndex = 17;
  // At difficulty 4 this is (4 x 0.25 + 1) x 1000 = 2000.
  setMaxHp(static_cast<std::int64_t>((difficultyLevel(false) * 0.25 + 1) * 1000), false);
  clearFixtures();
  if (body) {
    b2PolygonShape box;
    // SetAsBox takes half sizes, hence the division.
    box.SetAsBox(w / 2, h / 2);
    b2FixtureDef def;
    def.shape = &box;
    def.friction = 0;
    def.restitution = 0;
    def.density = 1;
    def.isSensor = true;
    // It meets nothing: never hit, never pushed.
    addFixture(body, def, -1, 0, 0, 0);
    // Gravity and rotation are off, so the keeper stays where it was placed until a hop moves it
    // by setting its transform.
    body->SetFixedRotation(true);
    body->SetAngularVelocity(0);
    body->SetGravityScale(0);
    body->SetAwake(true);
  }
  if (type == kShopkeepKeeper) {
    addShopSpot(x, y, kShopkeepKeeper);
    // The spot was just appended, so its index is the size less one. Other types keep ownSpot at
    // 0.
    ownSpot = static_cast<std::int32_t>(shopSpots.size()) - 1;
  }
  // The textures are static and loaded as a pair, so testing the first one covers both.
  if (!chatbox) {
    loadTexture(chatbox, "img/chatbox.dds");
    loadTexture(chatbox2, "img/chatbox2.dds");
  }
}

// The destructor is defined here because the header only forward declares Mesh and ObjectPrompt,
// and unique_ptr needs the complete types to delete them.
Shopkeep::~Shopkeep() = default;

// Track 0 goes through the unit's own playAnimation, which keeps animationIndex in step for the
// replay in draw(). Other tracks go straight to the drawable.
void Shopkeep::playOn(int animation, unsigned track) {
  if (!drawable) return;
  if (track == 0) {
    playAnimation(animation);
  } else {
    drawable->playAnimationIndex(animation, false, track);
  }
}

void Shopkeep::setup() {
  const std::int16_t t = kindWord;
  drawable = copyFx(t == kShopkeepRed || t == kShopkeepSmall ? 369 : 365);
  // Without art it still greets: only the animation calls are skipped.
  if (drawable) {
    if (t == kShopkeepRed) drawable->additive = true;
    playOn(1, 0);
    if (t == kShopkeepSmall) {
      drawable->scaleX = 0.7f * width, drawable->scaleY = 0.7f * height;
    } else if (t == kShopkeepRed) {
      drawable->scaleX = 0.8f * width, drawable->scaleY = 0.85f * height;
    } else {
      drawable->scaleX = width, drawable->scaleY = height;
      playOn(102, 1);
      playOn(8, 2);
    }
    drawable->setTimeScale(0.001f, 0);
  }
  greet();
}

// This runs at setup and again after each hop, so kindWord and the position must already be final.
// It replaces the line, the bubble mesh and the prompt.
void Shopkeep::greet() {
  line = pick(kindWord);
  // The greeting buffer holds kLineCapacity characters with its terminator:
  // a longer text is cut, never written past the buffer.
  if (line.size() >= kLineCapacity) line.resize(kLineCapacity - 1);
  // The quad is 10 wide and 4 high with its bottom edge on the anchor. Its top v of 0.1796875
  // leaves out the uppermost 46/256 of the texture.
  const Vertex quad[4] = {corner(-5, 0, 0, 1), corner(-5, 4, 0, 0.1796875f), corner(5, 4, 1, 0.1796875f),
                          corner(5, 0, 1, 1)};
  bubble = makeQuadMesh(quad);
  const b2Vec2 at = getPosition();
  bubbleAnchor = at + (kindWord == kShopkeepSmall ? b2Vec2(-4, 5) : b2Vec2(0, 4));
  // The old prompt goes first, so if no maker is set, none built for the previous line remains.
  worldPrompt.reset();
  if (makeObjectPrompt) worldPrompt = makeObjectPrompt(0.5f, true, &line, bubbleAnchor.x, bubbleAnchor.y);
  // Both boxes are centred on the anchor: the small type's spans x - 8 to x and the other x - 5 to
  // x + 5.
  if (worldPrompt) {
    if (kindWord == kShopkeepSmall)
      worldPrompt->setBox(at.x - 8, at.y + 3.75, 8);
    else
      worldPrompt->setBox(at.x - 5, at.y + 2.75, 10);
  }
}

int Shopkeep::react(float dx, float dy) {
  const double clock = gameClocks.gameClock;
  if (hopping) {
    const ShopSpot& spot = shopSpotAt(static_cast<std::size_t>(targetSpot));
    b2Vec2 v = b2Vec2(spot.x, spot.y) - getPosition();
    const float d = v.Length();
    // The step is proportional to the distance, but below 2 units the vector is stretched back to
    // length 2, so the hop slows to 10 units a second instead of creeping in forever. The d > 0
    // test avoids dividing by zero.
    if (d < 2 && d > 0) v *= 2 / d;
    const b2Vec2 step = static_cast<float>(gameClocks.frameStep * 5 / 1000) * v;
    // A spot at the keeper's own position is reached at once: its step would
    // have no length and the hop would never end.
    if (step.Length() >= d) {
      if (body) body->SetTransform(b2Vec2(spot.x, spot.y), 0);
      // The type must change before greet(), which picks the line by it. The skeleton and scale
      // from setup() stay.
      kindWord = spot.type;
      ownSpot = targetSpot > 0 ? targetSpot : 0;
      targetSpot = -1;
      hopping = false;
      playOn(4, 0);
      greet();
    } else if (body) {
      body->SetTransform(getPosition() + step, body->GetAngle());
    }
    return 0;
  }
  const bool wide = kindWord == kShopkeepSpotTwo || kindWord == kShopkeepRed;
  // Ordinary types start below 6 across and 10 up but fall silent only at 15, so a player at 14
  // keeps a started line going without being able to start one.
  const float nearX = wide ? 20.0f : 6.0f, nearY = wide ? 20.0f : 10.0f, leave = wide ? 20.0f : 15.0f;
  if (talkCount > 0 && (dx >= leave || dy >= leave)) {
    talkCount = 0;
    lastTalk = 0;
    if (usesTrackZeroTalk())
      playOn(1, 0);
    else
      playOn(117, 0);
  }
  // Only a line the prompt can show is typed: without one nothing appears,
  // so no blip sounds either.
  if (clock > lastTalk + kTypeInterval && worldPrompt && talkCount < static_cast<std::int32_t>(line.size()) &&
      ((dx < nearX && dy < nearY) || talkCount > 0)) {
    ++talkCount;
    if (talkCount == 1) {
      // The first character sets the time base, and later ones add exactly 33 ms to it. A late
      // frame therefore does not slow the pace: typed at t and t + 34, the next is due just past t
      // + 66, not t + 67.
      lastTalk = clock;
      playOn(116, usesTrackZeroTalk() ? 0 : 1);
    } else {
      lastTalk += kTypeInterval;
    }
    return talkCount % 2 ? 1 : 2;
  }
  // A frame that typed has already returned, so this waits for a later frame once the line is
  // complete.
  if (talkCount == static_cast<std::int32_t>(line.size()) && drawable &&
      drawable->currentAnimation(0) == 105) {
    if (usesTrackZeroTalk())
      playOn(1, 0);
    else
      playOn(117, 1);
  }
  return 0;
}

int Shopkeep::offer(float dx, float dy, std::int32_t c) {
  // Typing moves lastTalk on about every 33 ms, so at ordinary frame rates the 40 ms wait refuses
  // a hop until the line is finished. The distances are tested as negated comparisons, so a NaN
  // refuses as well. Nothing has changed yet when this returns 0.
  if (hopping || !(gameClocks.gameClock > lastTalk + 40) || !(dx < 6) || !(dy < 10) || c < 0 ||
      static_cast<std::size_t>(c) >= shopSpots.size())
    return 0;
  hopping = true;
  targetSpot = c;
  talkCount = 0;
  lastTalk = gameClocks.gameClock;
  playOn(2, 0);
  // The direction is judged from the keeper's own spot, or from its position if that index is not
  // in the list. An equal x counts as left.
  const float from = static_cast<std::size_t>(ownSpot) < shopSpots.size()
                         ? shopSpotAt(static_cast<std::size_t>(ownSpot)).x
                         : getPosition().x;
  return shopSpotAt(static_cast<std::size_t>(c)).x > from ? 2 : 1;
}

void Shopkeep::draw(double clock, int) {
  const std::int16_t t = kindWord;
  if (t == kShopkeepUnseen) return;
  const bool faded = applyDeathFade(clock);
  replayChangedAnimation(animationIndex);
  if (t == kShopkeepRed) setColorTint(1, 0, 0, 1, 1);
  if (t == kShopkeepShifted && drawState.colorMode != DrawState::kColorShift) setColorShift(13);
  const b2Vec2 at = getPosition();
  if (drawable) {
    drawable->update(clock);
    if (t == kShopkeepRed) {
      // The doubled copy is drawn first so that it lies behind the body, and the scale is put back
      // because the next draw uses the same drawable.
      const float sx = drawable->scaleX, sy = drawable->scaleY;
      drawable->scaleX = 2 * sx, drawable->scaleY = 2 * sy;
      drawable->draw(at.x, at.y, true, true, false, 0.3f, false, false, false, 0, 0);
      drawable->scaleX = sx, drawable->scaleY = sy;
    }
    bool mirrored = t == kShopkeepRed;
    if (t != kShopkeepRed && hopping && targetSpot >= 0 &&
        static_cast<std::size_t>(targetSpot) < shopSpots.size())
      mirrored = shopSpotAt(static_cast<std::size_t>(targetSpot)).x > at.x;
    drawable->draw(at.x, at.y, true, mirrored, false, t <= kShopkeepSpotOne ? 1.0f : 0.9f, false, false,
                   false, 0, 0);
  }
  // The tint of type 3 and the shift of type 7 both fall in this range, so neither leaks into what
  // is drawn next.
  if (t >= kShopkeepSpotOne) {
    resetColorShift();
    resetColorTint();
  }
  // The red keeper's bubble shakes in the draw, where the rest of the game
  // expects it; the shake advances the shared random sequence.
  if (t == kShopkeepRed) {
    // Separate initialisers fix the order of the two draws. Each adds 0.00 to 0.10, so x shakes
    // between 1.95 and 2.05 from the keeper.
    const int a = crt::rand() % 11, b = crt::rand() % 11;
    bubbleAnchor = at + b2Vec2(1.95f + static_cast<float>(a) / 100, 11.95f + static_cast<float>(b) / 100);
    if (worldPrompt) {
      worldPrompt->setPosition(bubbleAnchor.x, bubbleAnchor.y);
      worldPrompt->setBox(bubbleAnchor.x - 5, bubbleAnchor.y - 1.5, 10);
    }
  }
  if (faded) clearDeathFade();
}

void Shopkeep::drawBubble(double clock) {
  // The bubble is hidden during a hop and lastBubbleDraw stands still, so the first draw
  // afterwards fades by the whole elapsed time at once.
  if (hopping) return;
  const auto change = static_cast<float>((clock - lastBubbleDraw) / 500);
  if (talkCount > 0 && bubbleAlpha < 1) bubbleAlpha = std::clamp(bubbleAlpha + change, 0.0f, 1.0f);
  if (talkCount == 0 && bubbleAlpha > 0) bubbleAlpha = std::max(0.0f, bubbleAlpha - change);
  const bool five = kindWord == kShopkeepSmall;
  if ((talkCount > 0 || bubbleAlpha > 0) && bubble) {
    // The 10 unit quad becomes 15 wide, or 11 and mirrored for the small type.
    const Matrix4 world = Matrix4::multiply(Matrix4::scaling(five ? -1.1f : 1.5f, 1, 1),
                                            Matrix4::translation(bubbleAnchor.x, bubbleAnchor.y - 1.65f, 0));
    setShaderMatrix("World", world.data());
    setFadeAlpha(bubbleAlpha * (five ? 0.9f : 0.8f));
    setSamplerTexture(0, five ? chatbox2 : chatbox);
    if (!bubble->draw("", -1, 0)) {
      logLine("ERROR: shopkeep draw 1 failed.  exiting :(");
      fatalExit();
    }
  }
  if (worldPrompt) worldPrompt->draw(1, 0, -1, 6, talkCount, bubbleAnchor.x, bubbleAnchor.y);
  // The fade is reset after the prompt's draw, so the bubble's alpha is still in force while the
  // text is drawn.
  resetFadeAlpha();
  lastBubbleDraw = clock;
}

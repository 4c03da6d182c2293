/*
 * Draws the players of one pass, local or not, and turns the request bits each one has gathered
 * into effects, sounds, screen shake and rewards. Plain effects come from a table that maps a bit
 * to what it spawns; the three reward bits take a path of their own, which rolls an amount and
 * credits it. The order within a player matters: the run animation is sampled on both sides of the
 * draw to time footsteps, and the request bits are cleared last, so a request is served once.
 */
#include "game/frame/player_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/enemies/familiar.h"
#include "game/hud/hud_services.h"
#include "game/net/net_session.h"
#include "game/objects/fx.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_context.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/floating_text.h"
#include "game/world/object_links.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {

// Sets three things at once: the spawn point, the anchor handed to the effect, and the link to the
// player. Attached uses the player's position with both anchor and link; the others use the
// eye-offset centre, where centred has the link only, centredAnchored has both and centredUnlinked
// has neither.
enum class Place { attached, centred, centredAnchored, centredUnlinked };
enum class List { front, behind };

// One effect request bit: what it makes, where, and what it plays.
struct Request {
  std::uint32_t bit;
  // Both slots are spawned when filled, at the same point and with the same flags: bit 0x400 makes
  // 65 and 67 together.
  int effects[2];  // 0: none
  int flags;
  Place place;
  List list;
  int sounds[2];  // 0: none
  bool shake;
};

// Row order is serving order, not bit order, and rows don't exclude each other: a player with
// 0x400 and 0x200 both set gets effects 65, 67 and 65 again, and sound 220 twice.
constexpr Request kRequests[] = {
    {0x1, {388, 0}, 1, Place::attached, List::front, {0, 0}, false},
    {0x2, {388, 0}, 1, Place::attached, List::front, {0, 0}, false},
    {0x10, {388, 0}, 0x8000000, Place::attached, List::behind, {0, 0}, false},
    {0x8, {388, 0}, 0x4000, Place::attached, List::front, {0, 0}, false},
    {0x400, {65, 67}, 1, Place::attached, List::behind, {220, 0}, true},
    {0x200, {65, 0}, 1, Place::attached, List::behind, {220, 0}, true},
    {0x1000, {391, 0}, 1, Place::attached, List::behind, {221, 211}, false},
    {0x10000, {391, 0}, 0x8000000, Place::attached, List::behind, {222, 212}, false},
    {0x20, {387, 0}, 1, Place::centred, List::front, {213, 0}, false},
    {0x20000, {396, 0}, 1, Place::centredAnchored, List::front, {224, 0}, false},
    {0x40000, {396, 0}, 0x8000000, Place::centredUnlinked, List::front, {225, 0}, false},
    {0x80000, {396, 0}, 0x4000, Place::centredAnchored, List::front, {0, 0}, false},
    {0x80, {388, 0}, 1, Place::centred, List::front, {215, 0}, false},
    {0x40, {387, 0}, 1, Place::centred, List::front, {214, 0}, false},
    {0x100, {388, 0}, 1, Place::centred, List::front, {216, 0}, false},
    {0x2000, {389, 0}, 1, Place::centred, List::front, {217, 0}, false},
    {0x4000, {390, 0}, 1, Place::centred, List::front, {218, 0}, false},
    {0x8000, {390, 0}, 1, Place::centred, List::front, {223, 0}, false},
};

// These bits are kept out of the table because they also pay out; serveReward handles them after
// the table's rows.
constexpr std::uint32_t kMemoria = sPlayer::kMemoriaRequest, kPotentia = sPlayer::kPotentiaRequest,
                        kWorldModules = sPlayer::kWorldModulesRequest;

b2Vec2 centreOf(const sPlayer& p) { return p.getPosition() + p.eyeOffset(); }

// Makes an effect in list A (front) or B (behind); linked effects follow the player.
FX* makeEffect(sPlayer& p, int id, int flags, b2Vec2 at, sUnit* anchor, List list, bool linked) {
  auto* fx = (list == List::front ? worldLists.effectsFront : worldLists.effectsBehind)
                 .emplace_back<FX>(physicsWorld, flags, id, p.facing != 0, anchor, at);
  // The link is keyed by the effect's address and is separate from the anchor, so an effect can
  // have one without the other.
  if (linked) linkMap1[fx] = &p;
  return fx;
}

void serveRequest(sPlayer& p, const Request& r) {
  const bool centred = r.place != Place::attached;
  const b2Vec2 at = centred ? centreOf(p) : p.getPosition();
  sUnit* anchor = r.place == Place::attached || r.place == Place::centredAnchored ? &p : nullptr;
  for (const int id : r.effects)
    if (id != 0) makeEffect(p, id, r.flags, at, anchor, r.list, r.place != Place::centredUnlinked);
  for (const int sound : r.sounds)
    if (sound != 0) queueSoundAt(sound, p.x(), p.y());
  // Adds to what is already pending, so two shaking requests in one frame give 10 times the scale.
  if (r.shake) pendingScreenShake += 5 * options.screenShakeScale;
}

// amount x (100 + bonus) / 100, the remainder rounding up with its chance in percent.
int withBonus(int amount, int bonus) {
  // With amount 3 and bonus 50, scaled is 450: the result is 4, or 5 in half the rolls. A
  // remainder of 0 never rounds up.
  const int scaled = amount * (bonus + 100);
  return scaled / 100 + (crt::rand() % 100 < scaled % 100 ? 1 : 0);
}

int memoriaAmount() {
  const int n = skullWeight();
  int lo = 0;
  // Every fourth weight, at 3, 7, 11 and so on, raises the floor; the rest widens the roll. Weight
  // 7 gives lo 2 and hi 5, so the amount is 3 to 12; weight 0 gives 1 to 5.
  for (int i = 1; i <= n; ++i) lo += i % 4 == 3;
  const int hi = n - lo;
  int amount = lo + crt::rand() % (hi + 5) + 1;
  if (currentLevel.levelStage == kLevelStageBossDefeated && currentLevel.levelNumber >= 1) {
    const int extra = currentLevel.levelNumber <= 2   ? 1
                      : currentLevel.levelNumber <= 4 ? 2
                      : currentLevel.levelNumber <= 6 ? 3
                      : currentLevel.levelNumber == 7 ? 4
                                                      : 6;
    // Replaces the first roll rather than adding to it, with a narrower spread and a higher base.
    // At weight 7 on level 5 it is 2 + (0 to 7) + 3, so 5 to 12.
    amount = lo + crt::rand() % (hi + 3) + extra;
  }
  return withBonus(amount, skullBonusA());
}

// "+%d %ls" and its endings, at most 63 characters.
std::u16string rewardText(int amount, const std::u16string& name, const char16_t* ending) {
  // Digits, plus and space are ASCII, so copying char by char into UTF-16 is exact.
  const std::string number = "+" + std::to_string(amount) + " ";
  std::u16string text(number.begin(), number.end());
  text += name;
  text += ending;
  // The cut falls on the end, so a long name loses the ending first.
  if (text.size() > 63) text.resize(63);
  return text;
}

void addRewardText(const sPlayer& p, std::u16string text, float dx = 0) {
  worldLists.unitTexts.emplace_back(p.x() + dx, p.y() + p.height, 2000.0f, std::move(text), 2u, 2);
}

void serveReward(sPlayer& p, std::uint32_t bit) {
  const int effect = bit == kMemoria ? 392 : bit == kPotentia ? 393 : 394;
  makeEffect(p, effect, 1, centreOf(p), nullptr, List::behind, false);
  queueSoundAt(219, p.x(), p.y());
  currencyHud.flashStart = gameClocks.gameClock;
  // Effect, sound and currency flash happen for whichever player asked; the roll, the text, the
  // credit and the message happen only for a local player when this session is not a client.
  if (!p.isLocal() || netSession.isClient()) return;
  if (bit == kMemoria) {
    const int amount = memoriaAmount();
    const std::u16string text = amount == 1  ? rewardText(amount, textById(553), u". :(")
                                : amount < 5 ? rewardText(amount, textById(554), u"")
                                             : rewardText(amount, textById(554), u"!!");
    // The memoria text is put down up to half a unit aside of its player; the text's own jitter comes on top.
    addRewardText(p, text, static_cast<float>(crt::rand() % 51 - 25) / 50);
    // The memoria colour, as its red, green and blue bytes.
    FloatingText& shown = worldLists.unitTexts.back();
    // Relies on addRewardText having just appended its text at the back; adding another text in
    // between would colour the wrong one.
    shown.red = 0xD4, shown.green = 0x00, shown.blue = 0x6F;
    addMemoria(amount);
    addStat(13, amount);
    netSession.queueMessage("scp 0 " + std::to_string(amount));
  } else if (bit == kPotentia) {
    // The base is floored at 1 before the bonus: level 3 with potentiaBase 1 gives 4, and a
    // potentiaBase of level + 1 or more gives 1.
    const int amount =
        withBonus(std::max(1, currentLevel.levelNumber + 2 - runState.potentiaBase), skullBonusB());
    addRewardText(p, rewardText(amount, textByKey("pickup_potentia"), u"!!"));
    addPotentia(amount);
    addStat(13, amount);
    netSession.queueMessage("scp 1 " + std::to_string(amount));
  } else {
    // With a bonus of 30 this is 1, or 2 in 30 of 100 rolls.
    const int amount = withBonus(1, skullBonusC());
    addRewardText(p, rewardText(amount, u"world module", u"!!"));
    runState.worldModules += amount;
    // All three reward kinds add to the same stat, 13.
    addStat(13, amount);
    netSession.queueMessage("scp 2 " + std::to_string(amount));
  }
}

// Footsteps in step with the run animation (a 600 ms cycle, steps at 100 and 400).
void footsteps(sPlayer& p, double before) {
  const double after = p.drawable ? p.drawable->getProgress(0) : 0;
  // A step sounds when the frame crosses a mark: from 690 to 710 the times become 90 and 110,
  // which passes 100. If the animation did not move, both times are equal and nothing sounds.
  const double t0 = std::fmod(before, 600), t1 = std::fmod(after, 600);
  int sound = 0;
  if (t0 < 100 && 100 <= t1)
    sound = p.alternateLook ? 128 : 126;
  else if (t0 < 400 && 400 <= t1)
    sound = p.alternateLook ? 129 : 126;
  if (sound == 0) return;
  queueSoundAt(sound, p.x(), p.y());
  if (p.alternateLook) makeEffect(p, 55, 1, p.getPosition() + b2Vec2(0, 2), nullptr, List::behind, false);
}

bool peerReady(const sPlayer& p) {
  // The player's id is cast to the signed type of peerId for the comparison. A peer with no member
  // entry counts as not ready.
  return std::any_of(coopMembers.begin(), coopMembers.end(), [&](const CoopMember& m) {
    return m.peerId == static_cast<std::int64_t>(p.userId) && m.ready;
  });
}
}  // namespace

void drawPlayers(bool localPass) {
  const auto& list = worldLists.players;
  for (sPlayer* p : list) {
    // Skipped players keep their request bits for the pass that does take them.
    if (!p || p->isLocal() != localPass) continue;
    // 1. The run animation's time before the draw moves it.
    const bool running = p->isRunning();
    const double before = running && p->drawable ? p->drawable->getProgress(0) : 0;
    // 2. Both players on one character look apart.
    p->sameCharacter =
        list.size() >= 2 && p->netId != 0 && list[0] && list[1] && list[0]->character == list[1]->character;
    // 3. A peer's player shows once its member is ready.
    if (p->isLocal() || peerReady(*p)) {
      p->draw(gameClocks.gameClock, 1);
      // Its familiars are in no room's list: they show with their player.
      for (Familiar* f : p->familiars)
        if (f && f->visible && !f->dead) f->draw(gameClocks.gameClock, 1);
    }
    // 4. A recent hit has flashed: the flash parameter goes back to none.
    const double last = *std::max_element(p->lastHitTime, p->lastHitTime + 4);
    // The latest of the four hit times decides, and a long flash doubles the window: a
    // hitFlashTime of 100 then lasts 200.
    if (last + p->hitFlashTime * (p->longFlash ? 2 : 1) > gameClocks.gameClock && !p->flashSuppressed) {
      if (RenderContext* rc = platform ? platform->getRenderContext() : nullptr) {
        const float none[2] = {0, 0};
        rc->setFloatArray("EnemyFlash", none, 2);
      }
      // Outside the context check, so batching comes back on even when there is nothing to reset
      // the parameter on.
      spineDraw::quadBatching.batchingOff = false;
    }
    // 5.
    if (running) footsteps(*p, before);
    // 6. The requested effects, in the table's order.
    for (const Request& r : kRequests)
      if (p->effectRequests & r.bit) serveRequest(*p, r);
    // 7. The first reward asked for.
    for (const std::uint32_t bit : {kMemoria, kPotentia, kWorldModules})
      if (p->effectRequests & bit) {
        // One reward per player and pass, in the order memoria, potentia, world modules.
        serveReward(*p, bit);
        break;
      }
    // Also drops any further reward bits that the break left unserved. This runs for a peer that
    // is not ready too, so its effects are spawned now rather than piling up until it is shown.
    p->effectRequests = 0;
  }
}

/*
 * Holds one process-wide session and answers the public calls from it. setClient supplies the
 * settings, init starts the session, and ending it drops what it gathered. Results are not handed
 * back directly: post queues them, and runCallbacks delivers them to the subscriptions with the
 * same id. The achievement calls return false or empty text until requestCurrentStats has been
 * called and a later runCallbacks has delivered a matching answer.
 */
#include "platform/store/store.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <utility>

namespace store {
namespace {

struct Subscription {
  int id;
  const void* owner;
  std::function<void(const std::any&)> handler;
};

struct State {
  std::optional<ClientSettings> client;
  bool running = false;
  bool statsReceived = false;
  std::map<std::string, bool, std::less<>> achievements;
  std::set<std::string, std::less<>> changed;  // set since the last store
  std::vector<OverlayRequest> overlay;
  std::vector<std::pair<int, std::any>> queue;
  std::vector<Subscription> subscriptions;
};

State& state() {
  static State s;
  return s;
}

// The client settings and the subscriptions survive, so a later init reaches the same handlers.
void endSession(State& s) {
  if (s.running) detail::disconnectBroker();
  s.running = false;
  s.statsReceived = false;
  s.achievements.clear();
  s.changed.clear();
  s.overlay.clear();
  s.queue.clear();
}

}  // namespace

// The old session ends before its settings are replaced, so a running session has settings to
// read; init must be called again afterwards.
void setClient(std::optional<ClientSettings> settings) {
  State& s = state();
  endSession(s);
  if (!settings) detail::clearLeaderboards();
  s.client = std::move(settings);
}

bool init() {
  State& s = state();
  if (!s.client) return false;
  // Set before connecting, because post drops whatever arrives while this is false.
  s.running = true;
  detail::connectBroker(*s.client);
  return true;
}

void shutdown() { endSession(state()); }

bool running() { return state().running; }

void runCallbacks() {
  State& s = state();
  if (!s.running) return;
  // Pumped before the queue is taken, so anything it posts goes out in this same run.
  detail::pumpBroker();
  // Callbacks queued by the handlers themselves wait for the next run.
  auto queue = std::move(s.queue);
  s.queue.clear();
  for (const auto& [id, payload] : queue) {
    // The statistics are this session's once their answer is delivered.
    if (id == StatsReceived::kId) {
      const auto& answer = std::any_cast<const StatsReceived&>(payload);
      // Set ahead of the handlers, so one of them can already call setAchievement. An answer with
      // another result or game id still reaches them but unlocks nothing.
      if (answer.result == 1 && answer.gameId == s.client->appId) s.statsReceived = true;
    }
    // Owners are copied first because a handler may change the subscription list and invalidate
    // iterators into it.
    std::vector<const void*> owners;
    for (const auto& sub : s.subscriptions)
      if (sub.id == id) owners.push_back(sub.owner);
    for (const void* owner : owners) {
      // A handler may remove itself or another one: look each up again.
      auto it = std::find_if(
          s.subscriptions.begin(), s.subscriptions.end(),
          [&, key = id](const Subscription& sub) { return sub.owner == owner && sub.id == key; });
      if (it == s.subscriptions.end()) continue;
      // A copy, so a handler that unsubscribes itself does not destroy the function being run.
      auto handler = it->handler;
      handler(payload);
    }
  }
}

int appBuildId() { return running() ? state().client->buildId : 0; }

std::string currentGameLanguage() { return running() ? state().client->language : std::string(); }

bool loggedOn() { return running() && state().client->loggedOn; }

bool utilitiesAvailable() { return running() && state().client->utilities; }

std::uint32_t appId() { return utilitiesAvailable() ? state().client->appId : 0; }

std::uint32_t serverRealTime() {
  if (!utilitiesAvailable()) return 0;
  // The stand-in server runs on this machine: its clock is ours, unless a client fixes one.
  const std::uint32_t fixed = state().client->serverTime;
  return fixed ? fixed : static_cast<std::uint32_t>(std::time(nullptr));
}

// True means only that an answer was queued; its result may still be a failure.
bool requestCurrentStats() {
  State& s = state();
  if (!loggedOn()) return false;
  detail::post(StatsReceived::kId, StatsReceived{s.client->appId, s.client->statsResult});
  return true;
}

bool setAchievement(std::string_view id) {
  State& s = state();
  if (!s.running || !s.statsReceived) return false;
  auto it = s.achievements.find(id);
  if (it == s.achievements.end()) it = s.achievements.emplace(std::string(id), false).first;
  // Only a change from unset to set counts: setting A, B and A again leaves two entries here.
  if (!it->second) s.changed.insert(std::string(id));
  it->second = true;
  return true;
}

// The return value tells whether statistics are available; an unknown id gives true with *achieved
// false. The pointer may be null.
bool achievement(std::string_view id, bool* achieved) {
  State& s = state();
  if (!s.running || !s.statsReceived) return false;
  const auto it = s.achievements.find(id);
  if (achieved) *achieved = it != s.achievements.end() && it->second;
  return true;
}

bool storeStats() {
  State& s = state();
  if (!s.running || !s.statsReceived) return false;
  // A refusal keeps the changed set, so a later successful store still announces those
  // achievements.
  if (!s.client->storeStatsResult) return false;
  // Queued ahead of the achievement notices: with two changes, three callbacks follow.
  detail::post(StatsStored::kId, StatsStored{s.client->appId, 1});
  // One notice per newly set achievement.
  for (std::size_t i = 0; i < s.changed.size(); ++i)
    detail::post(AchievementStored::kId, AchievementStored{s.client->appId});
  s.changed.clear();
  return true;
}

std::string achievementDisplayAttribute(std::string_view id, std::string_view key) {
  State& s = state();
  if (!s.running || !s.statsReceived) return {};
  const auto& texts = s.client->achievementTexts;
  const auto it = texts.find(std::string(id));
  if (it == texts.end()) return {};
  const auto at = it->second.find(std::string(key));
  return at == it->second.end() ? std::string() : at->second;
}

void activateOverlay(std::string_view dialog) {
  if (running()) state().overlay.push_back({false, std::string(dialog)});
}

void activateOverlayToWebPage(std::string_view url) {
  if (running()) state().overlay.push_back({true, std::string(url)});
}

const std::vector<OverlayRequest>& overlayRequests() { return state().overlay; }

namespace detail {

void subscribe(int id, const void* owner, std::function<void(const std::any&)> handler) {
  state().subscriptions.push_back({id, owner, std::move(handler)});
}

// Removes the owner's subscriptions for every id; the pointer is only compared, not followed.
void unsubscribe(const void* owner) {
  auto& subs = state().subscriptions;
  subs.erase(
      std::remove_if(subs.begin(), subs.end(), [&](const Subscription& s) { return s.owner == owner; }),
      subs.end());
}

void post(int id, std::any payload) {
  if (running()) state().queue.emplace_back(id, std::move(payload));
}

}  // namespace detail
}  // namespace store

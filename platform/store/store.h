// A small store client: the calls the game makes of the store it is sold
// through (start, build id, language, server clock, user statistics and
// achievements, the overlay). Answers that the store gives later come back
// as callbacks, which run only inside runCallbacks, on the caller's thread.
// By default no client is there and init answers false; tests put one on
// the machine with setClient. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// What a client on this machine reports.
struct ClientSettings {
  std::uint32_t appId = 1;
  int buildId = 0;
  std::string language = "english";  // the store's word for the game's language
  bool loggedOn = true;
  bool utilities = true;         // whether the utilities interface (app id, server clock) is there
  std::uint32_t serverTime = 0;  // the server's clock, seconds since 1970 (UTC)
  int statsResult = 1;           // result code of the statistics answer (1 OK)
  bool storeStatsResult = true;  // answer of storeStats
};

// Puts a client on this machine, or takes it away (nullopt). Taking it away
// also ends a running session and drops its undelivered callbacks.
void setClient(std::optional<ClientSettings> settings);

// Starts the session: true when a client is there.
bool init();
void shutdown();
bool running();
// Delivers every callback queued so far to the handlers registered for it.
void runCallbacks();

// Apps: the installed build and the game's language; 0 and "" when not running.
int appBuildId();
std::string currentGameLanguage();

bool loggedOn();

// Utilities: false when the interface is not there (or not running).
bool utilitiesAvailable();
std::uint32_t appId();
std::uint32_t serverRealTime();

// User statistics and achievements. requestCurrentStats answers whether the
// request went out; the statistics come as a StatsReceived callback, and
// setAchievement works only once they did. storeStats queues StatsStored
// and one AchievementStored per achievement set since the last store.
bool requestCurrentStats();
bool setAchievement(std::string_view id);
bool achievement(std::string_view id, bool* achieved);
bool storeStats();

struct StatsReceived {
  static constexpr int kId = 1101;
  std::uint64_t gameId = 0;
  int result = 0;
};
struct StatsStored {
  static constexpr int kId = 1102;
  std::uint64_t gameId = 0;
  int result = 0;
};
struct AchievementStored {
  static constexpr int kId = 1103;
  std::uint64_t gameId = 0;
  std::string name;
};

// The overlay: requests are kept in order (there is no overlay to draw on
// this system, and nothing is ever opened outside the game).
struct OverlayRequest {
  bool webPage = false;  // false: a named dialog
  std::string target;    // the dialog's name or the page's address
  bool operator==(const OverlayRequest&) const = default;
};
void activateOverlay(std::string_view dialog);
void activateOverlayToWebPage(std::string_view url);
const std::vector<OverlayRequest>& overlayRequests();

namespace detail {
void subscribe(int id, const void* owner, std::function<void(const std::any&)> handler);
void unsubscribe(const void* owner);
void post(int id, std::any payload);
}  // namespace detail

// Runs `handler` for every T delivered while the object lives.
template <class T>
class Callback {
 public:
  explicit Callback(std::function<void(const T&)> handler) {
    detail::subscribe(T::kId, this,
                      [h = std::move(handler)](const std::any& a) { h(std::any_cast<const T&>(a)); });
  }
  ~Callback() { detail::unsubscribe(this); }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
};

}  // namespace store

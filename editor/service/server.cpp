/*
 * Decides which service address may be used and puts the session into its starting state.
 * initServerVariables reads the address from the environment, has serviceBaseUrl check it and
 * resets the shared serverSession, which the request code reads and updates. An empty server
 * address there means that the online service is off.
 */
#include "editor/service/server.h"

#include <algorithm>
#include <cctype>

#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

// substr stops at the end of s, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Whether the address after "http://" names this machine.
bool loopbackAuthority(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Whatever stands before the last "@" is user information and not the host: "localhost@other"
  // names the host "other" and is refused.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host;
  // An IPv6 address contains colons itself, so it is split after the closing bracket: "[::1]:8080"
  // gives the host "[::1]" and leaves ":8080".
  if (startsWith(authority, "[")) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(0, close + 1);
    authority.remove_prefix(close + 1);
  } else {
    auto colon = authority.find(':');
    host = authority.substr(0, colon);
    authority.remove_prefix(colon == std::string_view::npos ? authority.size() : colon);
  }
  // Only a port may follow the host; "[::1]x" is refused.
  if (!authority.empty() && authority.front() != ':') return false;
  std::string lower(host);
  // Host names ignore case. The unsigned char parameter matters because tolower is undefined for
  // negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The whole host must match, so "localhost.other" does not pass.
  return lower == "127.0.0.1" || lower == "[::1]" || lower == "localhost";
}

// The error-key table: the service's validation keys and their account error codes.
constexpr std::pair<const char*, double> kAccountErrorKeys[] = {
    {"user.signup.email.invalid", 4},       {"user.signup.email.missing", 6},
    {"user.signup.email.blank", 6},         {"user.signup.username.missing", 2},
    {"user.signup.username.blank", 2},      {"user.signup.username.too-long", 1},
    {"user.user-name-forbidden", 3},        {"user.signup.password.missing", 9},
    {"user.signup.password.blank", 9},      {"user.signup.password.too-short", 8},
    {"user.login.username.blank", 2},       {"user.login.username.missing", 2},
    {"user.profile.email.invalid", 4},      {"user.profile.email.missing", 6},
    {"user.profile.email.blank", 6},        {"user.profile.username.missing", 2},
    {"user.profile.username.blank", 2},     {"user.profile.username.too-long", 1},
    {"user.profile.password.missing", 9},   {"user.profile.password.blank", 9},
    {"user.profile.password.too-short", 8},
};

}  // namespace

std::string serviceBaseUrl(std::string_view configured) {
  const bool secure = startsWith(configured, "https://");
  const bool local = startsWith(configured, "http://") && loopbackAuthority(configured.substr(7));
  if (!secure && !local) return "";
  std::string url(configured);
  // One of the prefixes has matched, so the text is not empty and back() is valid. The slash is
  // needed because the request paths begin without one.
  if (url.back() != '/') url += '/';
  return url;
}

void initAPIEnums() {}

void initServerVariables() {
  const std::string configured = gm::environment_get_variable(kServiceUrlSetting);
  serverSession.server = serviceBaseUrl(configured);
  if (serverSession.server.empty()) {
    // The value itself is not shown: an address can carry a user and password.
    gm::show_debug_message(configured.empty()
                               ? std::string("No service address is set (") + kServiceUrlSetting +
                                     "): the online service is off"
                               : std::string("The service address in ") + kServiceUrlSetting +
                                     " is refused: it must begin with \"https://\" (\"http://\" only for "
                                     "this machine); the online service is off");
  }
  serverSession.passwordMinLength = 8;
  // Endpoint 13 is kApiChunkVote, whose successful answer handleSuccess does not read.
  serverSession.apiEndpointsWithoutResponse = gm::Value::array({13});
  std::vector<gm::Value> pairs;
  // Several keys may share a code: a missing and a blank e-mail address both give 6.
  for (const auto& [key, code] : kAccountErrorKeys) pairs.push_back(gm::Value::array({key, code}));
  serverSession.accountErrorMappings = dsMapCreateKeys(pairs);
  serverSession.password.clear();
  serverSession.accessToken.clear();
  serverSession.lastLoginTimestamp.clear();
  serverSession.retryingAuthorization = false;
  // -1 marks that no request is parked. 0 could not, as it is the number of the signup.
  serverSession.afterRetryingAuthorizationEndpoint = -1;
  serverSession.afterRetryingAuthorizationMethod.clear();
  serverSession.afterRetryingAuthorizationCallback = gm::Value();
  serverSession.afterRetryingAuthorizationParameterTuples = gm::Value::array();
}

}  // namespace morvick

// The online service client's state.
#pragma once
#include <string>
#include <string_view>

#include "platform/gamemaker/value.h"

namespace morvick {

// The environment variable that holds the service's base address.
inline constexpr const char* kServiceUrlSetting = "MORVICK_SERVICE_URL";

// The client's address, account and the request that waits for a new authorization.
struct ServerSession {
  std::string server;  // base address of the online service, ending with "/"
  double passwordMinLength = 8;
  gm::Value apiEndpointsWithoutResponse;
  double accountErrorMappings = -1;  // service error code -> account error
  std::string password, accessToken, lastLoginTimestamp;
  bool retryingAuthorization = false;
  double afterRetryingAuthorizationEndpoint = -1;
  std::string afterRetryingAuthorizationMethod;
  gm::Value afterRetryingAuthorizationCallback;
  gm::Value afterRetryingAuthorizationParameterTuples;
  std::string email;
  // What the password prompt runs once the password it asked for is accepted.
  gm::Value incorrectPasswordCallback;
};
inline ServerSession serverSession;

// The service's request kinds are C++ enums: there is nothing to set up.
void initAPIEnums();
void initServerVariables();

// The base address that the setting's value gives: the value with a "/"
// added when it lacks one, or "" when it is refused. Passwords and tokens
// travel in the requests, so only https is accepted, and plain http only to
// this machine (127.0.0.1, ::1, localhost), where the tests' stand-in runs.
std::string serviceBaseUrl(std::string_view configured);

}  // namespace morvick

// The online service client's state.
#pragma once
#include <string>
#include <string_view>

#include "platform/gamemaker/value.h"

namespace morvick {

// The environment variable that holds the service's base address.
inline constexpr const char* kServiceUrlSetting = "MORVICK_SERVICE_URL";

inline std::string server;  // base address of the online service, ending with "/"
inline double passwordMinLength = 8;
inline gm::Value apiEndpointsWithoutResponse;
inline double accountErrorMappings = -1;  // service error code -> account error
inline std::string password, accessToken, lastLoginTimestamp;
inline bool retryingAuthorization = false;
inline double afterRetryingAuthorizationEndpoint = -1;
inline std::string afterRetryingAuthorizationMethod;
inline gm::Value afterRetryingAuthorizationCallback;
inline gm::Value afterRetryingAuthorizationParameterTuples;

// The service's request kinds are C++ enums: there is nothing to set up.
void initAPIEnums();
void initServerVariables();

// The base address that the setting's value gives: the value with a "/"
// added when it lacks one, or "" when it is refused. Passwords and tokens
// travel in the requests, so only https is accepted, and plain http only to
// this machine (127.0.0.1, ::1, localhost), where the tests' stand-in runs.
std::string serviceBaseUrl(std::string_view configured);

}  // namespace morvick

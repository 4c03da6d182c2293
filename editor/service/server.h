// The online service client's state.
#pragma once
#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

inline std::string server;  // base address of the online service
inline double passwordMinLength = 8;
inline gm::Value apiEndpointsWithoutResponse;
inline double accountErrorMappings = -1;  // service error code -> account error
inline std::string password, accessToken, lastLoginTimestamp;
inline bool retryingAuthorization = false;
inline double afterRetryingAuthorizationEndpoint = -1;
inline std::string afterRetryingAuthorizationMethod;
inline gm::Value afterRetryingAuthorizationCallback;
inline gm::Value afterRetryingAuthorizationParameterTuples;

void initAPIEnums();
void initServerVariables();

}  // namespace morvick

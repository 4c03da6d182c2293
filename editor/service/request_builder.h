// Turns one service request (endpoint number, method, parameter tuples) into
// one HTTP operation of the runtime.
#pragma once
#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

// The endpoint numbers of the service's requests.
inline constexpr int kApiSignup = 0;
inline constexpr int kApiLogin = 1;
inline constexpr int kApiLoginRefresh = 2;
inline constexpr int kApiMyProfile = 3;
inline constexpr int kApiUpdateMyProfile = 4;
inline constexpr int kApiUserGet = 5;
inline constexpr int kApiUserChunkStats = 6;
inline constexpr int kApiChunkUpload = 7;
inline constexpr int kApiChunkSearch = 8;
inline constexpr int kApiChunkGet = 9;
inline constexpr int kApiChunkGetFull = 10;
inline constexpr int kApiChunksByUser = 11;
inline constexpr int kApiChunkDownload = 12;
inline constexpr int kApiChunkVote = 13;
inline constexpr int kApiChunkVoteGet = 14;
inline constexpr int kApiThumbnailGet = 15;
inline constexpr int kApiChunkDelete = 16;
inline constexpr int kApiResendValidationEmail = 17;
inline constexpr int kApiResetPassword = 18;

// The runtime's id of the request (0 or more), -1 when the runtime refused
// the URL, -4 when nothing was sent (an endpoint without a row, 12 among
// them; a thumbnail whose address or id is missing or whose id is no chunk
// ID).
double makeAPIRequest(double endpoint, const std::string& method, const gm::Value& tuples);
// Adds "Content-Type: application/json" (unless withContentType is false)
// and, with the token, "Authorization: Bearer " + accessToken.
void createHeaderMap(double map, bool withToken, const gm::Value& withContentType = gm::Value());
// The JSON object of the tuples; a repeated key keeps its first value.
std::string createJSONBody(const gm::Value& tuples);

}  // namespace morvick

/*
 * Builds the URL, headers and body of a service request and hands them to the runtime.
 * makeAPIRequest looks the endpoint up in a table of paths and flags, then adjusts the few
 * endpoints that differ: search, profile update, upload and thumbnail. Parameters arrive as an
 * array of [key, value] tuples, and for several endpoints their order matters, since values are
 * read by index. The server address and the token come from serverSession, which must be set up
 * first.
 */
#include "editor/service/request_builder.h"

#include "editor/common/chunk_names.h"
#include "editor/common/settings_values.h"
#include "editor/service/server.h"
#include "editor/service/url_encode.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

const gm::Value& tupleValue(const gm::Value& tuples, std::size_t index) {
  return tuples.at(index).at(std::size_t{1});
}

std::string encodedValue(const gm::Value& tuples, std::size_t index) {
  return urlEncode(gm::string(tupleValue(tuples, index)));
}

// Tells makeAPIRequest how to put a request together. The path follows the server address, and
// pathParameter adds the encoded value of the first tuple: endpoint 9 with the value 42 ends in
// "chunk/id/42". jsonBody sends all tuples as one JSON object.
struct Row {
  const char* path;
  bool withToken;
  bool pathParameter;
  bool jsonBody;
};

// Endpoints 0 to 18; 12 and 15 have no row of this kind (nullptr path).
constexpr Row kRows[] = {
    {"user/signup", false, false, true},
    {"user/login", false, false, true},
    {"user/login/refresh", false, false, true},
    {"user/profile/me", true, false, false},
    {"user/profile/me", true, false, false},
    {"user/search?username=", false, true, false},
    {"chunk/user/stats/", false, true, false},
    {"chunk/upload", true, false, false},
    {"chunk/search", true, false, false},
    {"chunk/id/", false, true, false},
    {"chunk/download/", true, true, false},
    {"chunk/user?username=", false, true, false},
    {nullptr, false, false, false},
    {"chunk/vote/", true, true, true},
    {"chunk/vote/", true, true, false},
    {nullptr, false, false, false},
    {"chunk/", true, true, false},
    {"user/signup/resend", false, false, true},
    {"user/reset", false, false, true},
};

// The endpoint's row index, or -1 for a number that names none.
int rowOf(double endpoint) {
  // The number must match exactly: 8 gives row 8, while 8.5 or -1 gives -1. Endpoint 12 is passed
  // over and also gives -1, but 15 is returned although its path is null.
  for (int k = 0; k <= kApiResetPassword; ++k) {
    if (k != kApiChunkDownload && gm::Value(endpoint) == gm::Value(k)) return k;
  }
  return -1;
}

// Two tuples, page 1 and theme 3, give "?page=1&theme=3"; no tuples give an empty string. Only the
// values are encoded, so keys must already be fit for a URL.
std::string searchQuery(const gm::Value& tuples) {
  std::string query;
  const std::size_t n = tuples.arrayLength();
  for (std::size_t i = 0; i < n; ++i) {
    query += i == 0 ? "?" : "&";
    query += gm::string(tuples.at(i).at(std::size_t{0}));
    query += "=";
    query += encodedValue(tuples, i);
  }
  return query;
}

// The contacts tuple holds the handle of a map, which createJSONBody writes as a bare number. Here
// that entry is replaced by the map itself, so that the JSON carries a nested object. Without
// contacts the body stays as it is.
std::string profileBody(const std::string& jsonBody, const gm::Value& contacts) {
  if (contacts.isUndefined()) return jsonBody;
  const double map = gm::json_decode(jsonBody);
  if (gm::ds_map_exists(map, "contacts")) gm::ds_map_delete(map, "contacts");
  gm::ds_map_add_map(map, "contacts", contacts.asReal());
  std::string body = gm::json_encode(map);
  gm::ds_map_destroy(map);
  return body;
}

// Expects the address in the first tuple and the id in the second. The file name built here comes
// back as the result of the HTTP event, where thumbnailArrived loads and deletes the file.
double thumbnailDownload(const gm::Value& tuples) {
  const gm::Value& address = tupleValue(tuples, 0);
  const gm::Value& id = tupleValue(tuples, 1);
  if (address.isUndefined() || id.isUndefined()) return -4;
  // The id comes from an answer and names a file: only a chunk ID may.
  if (!isChunkID(id)) {
    gm::show_debug_message("Thumbnail not requested: its id is no chunk ID");
    return -4;
  }
  return gm::http_get_file(gm::string(address), "tempthumbnails/" + gm::string(id) + ".png");
}

}  // namespace

void createHeaderMap(double map, bool withToken, const gm::Value& withContentType) {
  // An argument left out is undefined and counts as yes; only a given false value drops the
  // content type.
  if (withContentType.isUndefined() || withContentType.truthy()) {
    gm::ds_map_add(map, "Content-Type", "application/json");
  }
  if (withToken) gm::ds_map_add(map, "Authorization", "Bearer " + serverSession.accessToken);
}

std::string createJSONBody(const gm::Value& tuples) {
  const double map = gm::ds_map_create();
  const std::size_t n = tuples.arrayLength();
  for (std::size_t i = 0; i < n; ++i)
    gm::ds_map_add(map, tuples.at(i).at(std::size_t{0}), tupleValue(tuples, i));
  std::string text = gm::json_encode(map);
  gm::ds_map_destroy(map);
  return text;
}

double makeAPIRequest(double endpoint, const std::string& method, const gm::Value& tuples) {
  const double headers = gm::ds_map_create();
  const int row = rowOf(endpoint);
  // The upload's first tuple is already the finished body, so no JSON is built from its tuples.
  const std::string jsonBody = row == kApiChunkUpload ? std::string() : createJSONBody(tuples);
  double result = -4;
  // This has to be decided before the table is read, because the row of endpoint 15 has no path to
  // append.
  if (row == kApiThumbnailGet) {
    result = thumbnailDownload(tuples);
  } else if (row >= 0) {
    const Row& r = kRows[row];
    // Search works with or without an account, so its token depends on the setting and not on the
    // table.
    const bool token = row == kApiChunkSearch ? !editorSettings.playingWithoutAccount : r.withToken;
    createHeaderMap(headers, token);
    std::string url = serverSession.server + r.path;
    if (r.pathParameter) url += encodedValue(tuples, 0);
    std::string body = r.jsonBody ? jsonBody : std::string();
    if (row == kApiChunkSearch) {
      url += searchQuery(tuples);
      gm::show_debug_message(url);
    } else if (row == kApiUpdateMyProfile) {
      body = profileBody(jsonBody, tupleValue(tuples, 4));
    } else if (row == kApiChunkUpload) {
      body = gm::string(tupleValue(tuples, 0));
    }
    result = gm::http_request(url, method, headers, body);
    if (row == kApiChunkUpload) {
      // The token stays out of the debug output.
      const double shown = gm::ds_map_create();
      createHeaderMap(shown, false);
      gm::show_debug_message("Header: " + gm::json_encode(shown) + "\nBody: " + body);
      gm::ds_map_destroy(shown);
    }
  }
  gm::ds_map_destroy(headers);
  return result;
}

}  // namespace morvick

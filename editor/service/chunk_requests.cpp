/*
 * Turns calls about online chunks into service requests. Most functions wrap their arguments as
 * key and value tuples and hand them to callAPI; the search builds an array of tuples first, since
 * its filters are optional. The download fills in a request instance by itself, because its answer
 * goes to a file. An upload from a path checks the file here before the request is made, so a bad
 * file costs no request.
 */
#include "editor/service/chunk_requests.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "editor/chunkfile/chunk_properties.h"
#include "editor/common/chunk_names.h"
#include "editor/common/string_helpers.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/request_builder.h"
#include "editor/service/request_layer.h"
#include "editor/service/service_links.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/system.h"

namespace morvick {

using gm::Value;

// Numbers go by truthy. Text is compared as a word first and then read as a number, which must
// fill the whole text: " 1 " gives true, while "0.5", "1x", "yes" and an empty text give false.
// Values of other types, undefined among them, are false.
bool chunkListVerifiedValue(const Value& verified) {
  if (verified.isNumber()) return verified.truthy();
  if (!verified.isString()) return false;
  std::string word = verified.asString();
  // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
  // can hold for bytes outside ASCII.
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
  if (word == "true") return true;
  if (word == "false") return false;
  const char* begin = word.c_str();
  char* end = nullptr;
  const double number = std::strtod(begin, &end);
  while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  // end stays at begin when strtod finds no number, and stops at the first character it cannot
  // use, so both tests are needed to refuse "abc" and "1x".
  return end != begin && end && *end == '\0' && number > 0.5;
}

void apiChunkList(const Value& orderby, const Value& orderdir, const Value& page, const Value& size,
                  const Value& theme, const Value& phase, const Value& difficulty, const Value& verified,
                  const Value& date, const Value& span, const Value& search, const Value& username,
                  const Value& callback) {
  enum Conversion { kUnchanged, kRounded, kTruth };
  // Tuples are pushed in the order of this table. Its entries hold references to the parameters,
  // so the table must not outlive the call.
  const struct {
    const char* key;
    const Value& value;
    Conversion conversion;
  } filters[] = {
      {"orderby", orderby, kUnchanged},
      {"orderdir", orderdir, kUnchanged},
      {"page", page, kRounded},
      {"size", size, kRounded},
      {"theme", theme, kUnchanged},
      {"phase", phase, kUnchanged},
      {"difficulty", difficulty, kRounded},
      {"verified", verified, kTruth},
      {"date", date, kUnchanged},
      {"span", span, kUnchanged},
      {"search", search, kUnchanged},
      {"username", username, kUnchanged},
  };
  Value tuples = Value::array();
  for (const auto& f : filters) {
    // The skip has to come before the conversions: chunkListVerifiedValue makes false of
    // undefined, so an unset verified filter would otherwise be sent as false.
    if (f.value.isUndefined()) continue;
    Value sent = f.value;
    if (f.conversion == kRounded) sent = gm::round(f.value.asReal());
    if (f.conversion == kTruth) sent = chunkListVerifiedValue(f.value);
    tuples.push(apiTuple(f.key, sent));
  }
  callAPIWithArray(kApiChunkSearch, "GET", callback, tuples);
}

void apiChunkGet(const Value& id, const Value& callback) {
  callAPI(kApiChunkGet, "GET", callback, apiTuple("id", id));
}

void apiChunkGetFull(const Value& id, const Value& callback) {
  callAPI(kApiChunkGetFull, "GET", callback, apiTuple("id", id));
}

void apiChunkDownload(const Value& url, const Value& name, const Value& callback) {
  auto& request = gm::instance_create_depth<objAPICommunicator>(0, 0, 0);
  request.endpoint = kApiChunkDownload;
  request._method = "GET";
  request.callback = callback;
  request.parameterTuples = Value::array();
  // The name comes from an answer and names files: only a chunk ID may.
  if (!isChunkID(name)) {
    // The refusal is reported through the request itself. Its callback is already set, and the
    // negative ID below marks the request as refused.
    gm::show_debug_message("Chunk download not started: its name is no chunk ID");
    request.requestID = -4;
  } else {
    request.requestID = gm::http_get_file(gm::string(url), "tempchunks/" + name.asString() + ".zrlv.gz");
  }
  // Covers both ways to fail: the -4 set for a bad name and a negative ID from http_get_file.
  request.downloadRefused = request.requestID < 0;
}

void apiThumbnailGet(const Value& path, const Value& id, const Value& callback) {
  callAPI(kApiThumbnailGet, "GET", callback, apiTuple("path", path), apiTuple("id", id));
}

void apiChunkVote(const Value& chunkID, const Value& vote) {
  // The empty Value stands for no callback, so the caller of a vote is not told of its answer.
  callAPI(kApiChunkVote, "POST", Value(), apiTuple("chunkID", chunkID), apiTuple("vote", vote));
}

void apiChunkDelete(const Value& chunkID, const Value& callback) {
  callAPI(kApiChunkDelete, "DELETE", callback, apiTuple("chunkID", chunkID));
}

void apiUploadChunk(const Value& contents, const Value& callback) {
  callAPI(kApiChunkUpload, "POST", callback, apiTuple("contents", contents));
}

// The checks run in order: the file must exist before it is read, and its text must pass the
// repeated key check before it is sent. Each failure shows a message and returns without a
// request.
void uploadChunk(const std::string& path) {
  if (!gm::file_exists(path)) {
    const std::string text = getTranslation("chunkDoesntExist");
    // The menu's message function may be unset; the text then goes to the debug output.
    if (serviceLinks.createMenuMessageText) {
      serviceLinks.createMenuMessageText(text);
    } else {
      gm::show_debug_message(text);
    }
    return;
  }
  const std::string contents = fileGetContents(path);
  // A chunk the editor refuses to load is not sent for others to play either.
  if (const std::string why = chunkTextRepeatedKeyReason(contents); !why.empty()) {
    // The console gets the path and the exact reason, the user just the translated message.
    gm::consoleLog("The chunk file " + printableText(path) + " is not uploaded: " + why);
    const std::string text = getTranslation("couldNotLoadChunk");
    if (serviceLinks.createMenuMessageOK) {
      serviceLinks.createMenuMessageOK(text);
    } else {
      gm::show_debug_message(text);
    }
    return;
  }
  apiUploadChunk(contents);
}

}  // namespace morvick

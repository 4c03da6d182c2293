/*
 * Carries one service request from its sending to its end. asyncHttp sorts the answer by HTTP
 * status: handleSuccess decodes it by endpoint and passes plain values to the stored callback,
 * while handleFailure either reports the refusal or starts a silent login. For that login the
 * request is parked in serverSession, and the login's own success sends it again as a new object.
 * A chunk download has a second stage, in which the file is unpacked and asyncSaveLoad copies it
 * to its final place. The object destroys itself when its work is done, so callbacks must not hold
 * on to it.
 */
#include "editor/service/obj_api_communicator.h"

#include <vector>

#include "editor/builder/background_handler.h"
#include "editor/builder/builder_message.h"
#include "editor/common/chunk_names.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "editor/service/account_requests.h"
#include "editor/service/gzip_files.h"
#include "editor/service/request_builder.h"
#include "editor/service/request_layer.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

constexpr double kBuilderRoom = 2;

// The two requests that obtain a token. handleFailure never answers their refusal with another
// login, which would go round in circles.
bool isLogin(double endpoint) { return endpoint == kApiLogin || endpoint == kApiLoginRefresh; }

// An undefined callback means that no one waits for the answer. The arguments come by value
// because script_execute is given a span of non-const values, which must outlive the call.
void call(const gm::Value& callback, std::vector<gm::Value> args) {
  if (callback.isUndefined()) return;
  gm::script_execute(callback, std::span<gm::Value>(args));
}

// The event's record as one JSON line, without the answer text: answers carry
// tokens and e-mail addresses, which no log may hold.
std::string recordLine(double record) {
  // Encoding and decoding again makes a separate map, so deleting "result" leaves the event's own
  // map whole. The copy belongs to this function and has to be destroyed here.
  const double copy = gm::json_decode(gm::json_encode(record));
  if (copy < 0) return "";
  gm::ds_map_delete(copy, "result");
  const std::string line = gm::json_encode(copy);
  gm::ds_map_destroy(copy);
  return line;
}

bool listed(const gm::Value& endpoints, double endpoint) {
  for (std::size_t i = 0; i < endpoints.arrayLength(); ++i) {
    if (endpoints.at(i) == gm::Value(endpoint)) return true;
  }
  return false;
}

// Looks the keys up in the order given, because callbacks receive their arguments by position. A
// key the answer lacks gives undefined in its place, so the later values do not shift.
std::vector<gm::Value> keysOf(double answer, std::initializer_list<const char*> keys) {
  std::vector<gm::Value> values;
  for (const char* key : keys) values.push_back(gm::ds_map_find_value(answer, key));
  return values;
}

// One block per chunk of a user's chunk list; the answer is a JSON array.
void logUserChunks(double answer) {
  // json_decode returns a map even for a top-level array, which it then stores as a list under the
  // key "default". An answer without that list logs nothing.
  if (!gm::ds_map_is_list(answer, "default")) return;
  const double list = gm::ds_map_find_value(answer, "default").asReal();
  for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
    if (!gm::ds_list_is_map(list, i)) continue;
    const double chunk = gm::ds_list_find_value(list, i).asReal();
    const auto v = [chunk](const char* key) { return gm::string(gm::ds_map_find_value(chunk, key)); };
    gm::show_debug_message("\nChunk index " + gm::string(i) + "\n" + "\nID: " + v("id") +
                           "\nName: " + v("name") + "\nDate: " + v("uploadedOn") + "\nTheme: " + v("theme") +
                           "\nPhase: " + v("phase") + "\nWidth: " + v("width") + "\nHeight: " + v("height") +
                           "\nDifficulty: " + v("difficulty") + "\nCreator: " + v("authorName") +
                           "\nCreator icon: " + v("authorIcon") + "\nDownloads: " + v("downloads") +
                           "\nLikes: " + v("likes") + "\nDislikes: " + v("dislikes") + "\n\n");
  }
}

}  // namespace

void objAPICommunicator::create() {
  endpoint = -1;
  requestID = -4;
  callback = gm::Value();
  ignoreThumbnailRequest = false;
  gzipID = -4;
  gzipFileName.clear();
  gzipUnzippedFileName.clear();
  gzipUnzippedFilePath.clear();
  gzipCallback = gm::Value();
  replayed = false;
}

// A request that was never sent gets no answer: it ends here, in the step
// it was made in, so that nothing waits on it for ever.
void objAPICommunicator::endStep() {
  // An id of 0 or more means that an HTTP transfer or an unpacking is still running, and its event
  // will end the object. Only requests that got no id go on from here: -1 also shows a message, -4
  // ends without one.
  if (requestID >= 0 || gzipID >= 0) return;
  if (requestID == -1) showServiceMessage("couldNotConnectToServer");
  // The callback gets the same arguments as in thumbnailArrived, with -1 for the missing sprite,
  // so it needs no separate case for a request that was never sent.
  if (endpoint == kApiThumbnailGet) call(callback, {-1, ""});
  if (downloadRefused) call(callback, {false, ""});
  gm::instance_destroy(*this);
}

void objAPICommunicator::asyncHttp() {
  const double record = gm::async_load();
  const double status = gm::ds_map_find_value(record, "status").asReal();
  // Status 1 only reports progress of a transfer that is still running. The finished answer comes
  // in a later event.
  if (status == 1) return;
  if (status < 0) {
    showServiceMessage("couldNotConnectToServer");
    gm::instance_destroy(*this);
    return;
  }
  // The runtime raises this event for every instance that handles it, so an answer is taken only
  // by the object whose id it carries.
  if (gm::ds_map_find_value(record, "id") != gm::Value(requestID)) return;
  const double httpStatus = gm::ds_map_find_value(record, "http_status").asReal();
  const std::string result = gm::string(gm::ds_map_find_value(record, "result"));
  // Only the 2xx range counts as success: 204 goes to handleSuccess, while 304 and 404 go to
  // handleFailure.
  if (httpStatus >= 200 && httpStatus <= 299) {
    handleSuccess(record, httpStatus, result);
  } else {
    handleFailure(record, httpStatus, result);
  }
}

void objAPICommunicator::handleSuccess(double record, double /*status*/, const std::string& result) {
  // An accepted answer closes the login round, so that a later refusal may start a new one.
  serverSession.retryingAuthorization = false;
  gm::show_debug_message(recordLine(record));
  // With the list set by initServerVariables this is endpoint 13, the vote: its object ends here,
  // without decoding the answer or calling the callback.
  if (listed(serverSession.apiEndpointsWithoutResponse, endpoint)) {
    gm::instance_destroy(*this);
    return;
  }
  const int e = static_cast<int>(endpoint);
  double answer = -1;
  // For these three the result is not decoded: a download and a thumbnail give the path of the
  // stored file, and the vote is logged as it came.
  if (e != kApiChunkDownload && e != kApiChunkVoteGet && e != kApiThumbnailGet) {
    answer = gm::json_decode(result);
    // An answer that cannot be decoded, such as an empty body, becomes an empty map. The cases
    // below then read undefined values and need no check of their own.
    if (answer < 0) answer = gm::ds_map_create();
  }
  switch (e) {
    case kApiSignup:
    case kApiChunkDelete:
    case kApiResendValidationEmail:
    case kApiResetPassword:
      if (e == kApiChunkDelete) gm::show_debug_message("Chunk successfully deleted");
      if (e == kApiResendValidationEmail) gm::show_debug_message("Successfully re-sent activation email");
      if (e == kApiResetPassword) gm::show_debug_message("Successfully sent password reset email");
      call(callback, {});
      break;
    case kApiLogin:
    case kApiLoginRefresh: {
      const gm::Value verified = gm::ds_map_find_value(answer, "verified");
      // Only a verified account stores a token and releases the parked request. The callback hears
      // the value of "verified" in either case.
      if (verified.truthy()) {
        const gm::Value token = gm::ds_map_find_value(answer, "accessToken");
        // A token that is no string is stored as empty, which makes the next handleFailure log in
        // afresh instead of refreshing.
        serverSession.accessToken = token.isString() ? token.asString() : std::string();
        const gm::Value last = gm::ds_map_find_value(answer, "lastLoginTimestamp");
        if (!last.isUndefined()) serverSession.lastLoginTimestamp = gm::string(last);
        // Anything but -1 is a request parked by handleFailure. It is sent before the fields are
        // cleared, since they are its arguments. Without the clearing, each later login would send
        // it again.
        if (serverSession.afterRetryingAuthorizationEndpoint != -1) {
          sendAPIRequest(serverSession.afterRetryingAuthorizationEndpoint,
                         serverSession.afterRetryingAuthorizationMethod,
                         serverSession.afterRetryingAuthorizationCallback,
                         serverSession.afterRetryingAuthorizationParameterTuples)
              .replayed = true;
          gm::show_debug_message("Performing original request...");
          serverSession.afterRetryingAuthorizationEndpoint = -1;
          serverSession.afterRetryingAuthorizationMethod.clear();
          serverSession.afterRetryingAuthorizationCallback = gm::Value();
          serverSession.afterRetryingAuthorizationParameterTuples = gm::Value::array();
        }
      }
      call(callback, {verified});
      break;
    }
    case kApiMyProfile:
    case kApiUpdateMyProfile:
      call(callback, keysOf(answer, {"username", "email", "icon", "enabled", "administrator", "contacts",
                                     "createdOnTimestamp", "lastLoginTimestamp"}));
      break;
    case kApiUserGet: call(callback, keysOf(answer, {"username", "icon", "contacts"})); break;
    case kApiUserChunkStats:
      call(callback, keysOf(answer, {"chunks", "likes", "dislikes", "downloads"}));
      break;
    case kApiChunkUpload:
      // An upload does not call its callback; the user is told directly. The message is drawn in
      // the builder room, and elsewhere the offer of advanced mode takes its place if the settings
      // allow it and the link is set.
      if (gm::room() == kBuilderRoom) {
        drawMessage(1, getTranslation("chunkUploaded"));
      } else if (editorSettings.canAskSwitchAdvancedMode && !(editorSettings.advancedMode > 0.5) &&
                 serviceLinks.askEnableAdvancedMode) {
        serviceLinks.askEnableAdvancedMode();
      } else {
        showServiceMessage("chunkUploaded");
      }
      break;
    case kApiChunkSearch: {
      const gm::Value page = gm::ds_map_find_value(answer, "page");
      const gm::Value total = gm::ds_map_find_value(answer, "total");
      const gm::Value results = gm::ds_map_find_value(answer, "results");
      gm::show_debug_message("Page " + gm::string(page) + " of " + gm::string(total) +
                             ". Total results: " + gm::string(results));
      // An answer without a list of items reads as an empty page, so that
      // the browser always gets a list it can copy.
      if (!gm::ds_map_is_list(answer, "items")) {
        // The delete has to come first: ds_map_add does not replace an existing key, so a wrong
        // "items" value would stay.
        gm::ds_map_delete(answer, "items");
        gm::ds_map_add_list(answer, "items", gm::ds_list_create());
      }
      // The list belongs to the answer map and goes with it at the end of this method, so the
      // callback has to copy what it wants to keep.
      const gm::Value items = gm::ds_map_find_value(answer, "items");
      const double list = items.asReal();
      for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
        const gm::Value entry = gm::ds_list_find_value(list, i);
        if (!entry.isNumber() || !gm::ds_list_is_map(list, i)) continue;
        const double chunk = entry.asReal();
        // The address moves to "thumbnailPath" before "thumbnail" is overwritten with -2. In the
        // other order it would be lost.
        gm::ds_map_set(chunk, "thumbnailPath", gm::ds_map_find_value(chunk, "thumbnail"));
        gm::ds_map_set(chunk, "thumbnail", -2);
      }
      call(callback, {page, total, results, items});
      break;
    }
    case kApiChunkGet:
      call(callback, keysOf(answer, {"id", "name", "uploadedOn", "theme", "phase", "width", "height",
                                     "difficulty", "authorName", "authorIcon", "downloads", "likes",
                                     "dislikes", "thumbnail", "verified"}));
      break;
    case kApiChunkGetFull:
      call(callback,
           keysOf(answer, {"id", "theme", "phase", "width", "height", "difficulty", "resource", "data"}));
      break;
    case kApiChunksByUser: logUserChunks(answer); break;
    case kApiChunkVoteGet: gm::show_debug_message("Vote: " + result); break;
    case kApiChunkDownload: chunkFileArrived(result); break;
    case kApiThumbnailGet: thumbnailArrived(result); break;
    default: break;
  }
  if (answer >= 0) gm::ds_map_destroy(answer);
  // A download whose unpacking has begun holds a gzipID of 0 or more and must live on until
  // asyncSaveLoad. For other requests it is still -4, or -1 if the unpacking could not start, and
  // the object ends here.
  if (gzipID < 0) gm::instance_destroy(*this);
}

// Starts the second stage of a download. The last three characters of the path are cut off for the
// unpacked file: "level.abcd.gz" has 13, so the first 10 give "level.abcd". string_copy counts
// from 1.
void objAPICommunicator::chunkFileArrived(const std::string& path) {
  if (!gm::file_exists(path)) {
    call(callback, {false, ""});
    return;
  }
  const std::string unzippedPath = gm::string_copy(path, 1, gm::string_length(path) - 3);
  const std::string name = gm::filename_name(path);
  const std::string unzippedName = gm::string_copy(name, 1, gm::string_length(name) - 3);
  gzipID = gzip_unzip(path, unzippedPath);
  if (gzipID == -1) {
    call(callback, {false, ""});
    return;
  }
  // The save event comes later, so the paths and the callback are kept in fields for
  // asyncSaveLoad.
  gzipFileName = path;
  gzipUnzippedFileName = unzippedName;
  gzipUnzippedFilePath = unzippedPath;
  gzipCallback = callback;
}

// A thumbnail request that was never sent has no transfer to cancel and is left to endStep.
void objAPICommunicator::ignoreThumbnail() {
  ignoreThumbnailRequest = true;
  if (endpoint != kApiThumbnailGet || requestID < 0) return;
  // A picture no one waits for would otherwise hold a connection until it
  // comes or times out, and a browser paging through a server whose
  // pictures never come would gather them.
  gm::http::cancel(requestID);
  gm::instance_destroy(*this);
}

void objAPICommunicator::thumbnailArrived(const std::string& path) {
  if (ignoreThumbnailRequest) return;
  gm::show_debug_message("Thumbnail stored at " + path);
  double sprite = -1;
  // Without a stored file the sprite stays -1, and the callback is still called.
  if (!path.empty() && gm::file_exists(path)) {
    sprite = gm::sprite_add(path, 1, false, false, 0, 0, kThumbnailLimit);
    // Once the sprite is made the file has served its purpose, so the path handed to the callback
    // no longer names a file. The sprite is not freed by this object; whoever receives it has to
    // delete it.
    gm::file_delete(path);
  }
  call(callback, {sprite, path});
}

void objAPICommunicator::handleFailure(double record, double status, const std::string& result) {
  // A 401, 403 or anything from 500 up may be cured by a new login, while 404, for instance, goes
  // straight to the report below. The login is tried only if none is under way and this request is
  // not itself a replay.
  const bool relogin = status == 401 || status == 403 || status >= 500;
  // A download carries no token and cannot be sent again: its refusal is
  // reported at once rather than lost in a replay that never comes.
  if (relogin && !isLogin(endpoint) && endpoint != kApiChunkDownload &&
      !serverSession.retryingAuthorization && !replayed) {
    serverSession.retryingAuthorization = true;
    if (!serverSession.accessToken.empty()) {
      apiUserLoginRefresh(localProfile.profileName, serverSession.password);
    } else {
      apiUserLogin(localProfile.profileName, serverSession.password);
    }
    // The login is answered in a later event, so parking the request after sending it is early
    // enough. handleSuccess reads these fields once the account is verified.
    serverSession.afterRetryingAuthorizationEndpoint = endpoint;
    serverSession.afterRetryingAuthorizationMethod = _method;
    serverSession.afterRetryingAuthorizationCallback = callback;
    serverSession.afterRetryingAuthorizationParameterTuples = parameterTuples;
    gm::show_debug_message("Retrying authorization...");
    gm::instance_destroy(*this);
    return;
  }
  // If it is the login itself that was refused, this also drops the parked request, so that a
  // later login does not send it.
  serverSession.retryingAuthorization = false;
  serverSession.afterRetryingAuthorizationEndpoint = -1;
  handleAPIError(status, result, gm::ds_map_find_value(record, "response_headers").asReal(), endpoint);
  gm::show_debug_message(recordLine(record));
  gm::instance_destroy(*this);
}

void objAPICommunicator::asyncSaveLoad() {
  const double record = gm::async_load();
  // Other file operations raise the same event, so both the id and a running unpacking are
  // checked.
  if (gzipID < 0 || gm::ds_map_find_value(record, "id") != gm::Value(gzipID)) return;
  if (gm::ds_map_find_value(record, "status").truthy()) {
    // Cuts a five-character ending: "level.abcd" becomes "level", the bare name from which
    // downloadedChunkPath builds the destination.
    const std::string name =
        gm::string_copy(gzipUnzippedFileName, 1, gm::string_length(gzipUnzippedFileName) - 5);
    // Nothing else makes the folder: the start-up clean-up only renews it.
    if (!gm::directory_exists(kDownloadedChunkFolder)) gm::directory_create(kDownloadedChunkFolder);
    // If the plain name is taken, the numbers 1, 2 and so on are tried until a path is free, so an
    // earlier download is not overwritten.
    std::string destination = downloadedChunkPath(name);
    for (int n = 1; gm::file_exists(destination); ++n) {
      destination = downloadedChunkPath(name, n);
    }
    // A copy that did not land is reported as a failure, never as a chunk
    // that is not there.
    const bool copied = gm::file_copy(gzipUnzippedFilePath, destination);
    // Both working files go whether or not the copy landed; only the destination is meant to stay.
    gm::file_delete(gzipUnzippedFilePath);
    gm::file_delete(gzipFileName);
    if (copied) {
      call(gzipCallback, {true, destination});
    } else {
      call(gzipCallback, {false, ""});
    }
  } else {
    call(gzipCallback, {false, ""});
  }
  gm::instance_destroy(*this);
}

}  // namespace morvick

/*
 * Turns a failed answer into what the user sees, through an ordered chain in which the first step
 * that handles it ends the work. The main menu's phase is asked first, then the endpoint, then the
 * ban header, and the bare status comes last. Steps that need the body decode it for themselves.
 * Output goes through optional hooks in serviceLinks or, in the builder room, through drawMessage.
 */
#include "editor/service/service_errors.h"

#include <algorithm>
#include <vector>

#include "editor/builder/builder_message.h"
#include "editor/service/accounts.h"
#include "editor/service/request_builder.h"
#include "editor/service/server.h"
#include "editor/service/service_links.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

constexpr double kBuilderRoom = 2;
// Stands for any refusal without a code of its own, and for a body that could not be read to its
// end.
constexpr double kGeneralError = 11;

// A decoded error body, released on every path out of the step that made it.
class DecodedBody {
 public:
  // A negative handle counts as "not decoded"; the destructor and the readers all test for it.
  explicit DecodedBody(const std::string& body) : map_(gm::json_decode(body)) {}
  ~DecodedBody() {
    if (map_ >= 0) gm::ds_map_destroy(map_);
  }
  // A copy would own the same handle and destroy the map a second time.
  DecodedBody(const DecodedBody&) = delete;
  DecodedBody& operator=(const DecodedBody&) = delete;

  bool decoded() const { return map_ >= 0; }
  double map() const { return map_; }
  // "message" when the body held it as text; a body that is no JSON object
  // has no members.
  std::string message() const {
    if (!decoded()) return "";
    const gm::Value m = gm::ds_map_find_value(map_, "message");
    return m.isString() ? m.asString() : std::string();
  }
  bool hasArgumentList() const { return decoded() && gm::ds_map_is_list(map_, "arguments"); }
  // Ask hasArgumentList first. The list belongs to the decoded map, so its handle must not outlive
  // this object.
  double arguments() const { return gm::ds_map_find_value(map_, "arguments").asReal(); }

 private:
  double map_;
};

// The handle is checked before the lookup, so an answer without a header map simply has no
// headers.
bool hasHeader(double headers, const char* name) {
  return gm::mapFromHandle(headers) && gm::ds_map_exists(headers, name);
}

// A header the answer lacks reads as the empty text.
std::string header(double headers, const char* name) {
  return hasHeader(headers, name) ? gm::string(gm::ds_map_find_value(headers, name)) : std::string();
}

// Step 1: the account pages' error codes.
void mapAccountErrors(MainMenuServiceState& menu, const std::string& body) {
  // Declared outside the try so that codes gathered before a runtime error survive it.
  std::vector<double> codes;
  bool failed = false;
  try {
    DecodedBody decoded(body);
    const std::string message = decoded.message();
    if (message == "validation-error") {
      if (!decoded.hasArgumentList()) {
        failed = true;
      } else {
        const double list = decoded.arguments();
        // Unknown or non-text arguments become the general code, and duplicates stay. Arguments
        // mapped to 5 and 0 plus one unknown give 5, 0, 11, sorted below to 0, 5, 11. An empty
        // list gives no codes at all.
        for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
          const gm::Value key = gm::ds_list_find_value(list, i);
          if (key.isString() && gm::ds_map_exists(serverSession.accountErrorMappings, key.asString())) {
            codes.push_back(
                gm::ds_map_find_value(serverSession.accountErrorMappings, key.asString()).asReal());
          } else {
            codes.push_back(kGeneralError);
          }
        }
      }
    } else if (message == "user.user-already-exists") {
      codes.push_back(0);
    } else if (message == "user.user-name-forbidden") {
      codes.push_back(3);
    } else if (message == "user.email-already-exists") {
      codes.push_back(5);
    } else if (message == "user.user-login-failed") {
      codes.push_back(10);
    } else {
      // An undecodable body also lands here, because its message reads as empty.
      codes.push_back(kGeneralError);
    }
  } catch (const gm::RuntimeError&) {
    failed = true;
  }
  // A body that breaks off halfway still shows what it held, then the
  // general line, unsorted.
  if (failed) {
    codes.push_back(kGeneralError);
  } else {
    std::stable_sort(codes.begin(), codes.end());
  }
  std::vector<gm::Value> values(codes.begin(), codes.end());
  menu.accountErrors = gm::Value::array(std::move(values));
  // Only the login phase has its message box rebuilt, the old one going first; the other account
  // phases just get the new list.
  if (menu.menuPhase == menu_phase::login) {
    if (serviceLinks.destroyMenuMessage) serviceLinks.destroyMenuMessage();
    if (serviceLinks.menuLoginCreateMessageBox) serviceLinks.menuLoginCreateMessageBox();
  }
}

// Step 5: the upload's own refusals. True when one was shown; any other
// refusal goes on to the ban and status messages, so that the upload's
// waiting note never stays up without a button.
bool showUploadRefusal(const std::string& body) {
  try {
    DecodedBody decoded(body);
    const std::string message = decoded.message();
    if (message == "chunk.upload-limit") {
      // The limit text needs its minutes, so a refusal without a first argument counts as not
      // shown and falls through to the general messages.
      if (!decoded.hasArgumentList() || gm::ds_list_size(decoded.arguments()) < 1) return false;
      const std::string minutes = gm::string(gm::ds_list_find_value(decoded.arguments(), 0));
      showServiceMenuMessage(
          gm::string_replace(getTranslation("chunkUploadLimitReached"), "{minutes}", minutes));
      return true;
    }
    if (message == "chunk.chunk-name-forbidden") {
      showServiceMenuMessage(getTranslation("chunkNameForbidden"));
      return true;
    }
    if (message == "chunk.chunk-hash-already-exists") {
      showServiceMenuMessage(getTranslation("chunkAlreadyInDatabase"));
      return true;
    }
  } catch (const gm::RuntimeError&) {
    return false;
  }
  return false;
}

// Expects text that is already translated and filled in; showServiceMessage is the way in for a
// bare key.
void showWhereItFits(const std::string& text) {
  if (gm::room() == kBuilderRoom) {
    drawMessage(1, text);
  } else {
    showServiceMenuMessage(text);
  }
}

}  // namespace

void showServiceMenuMessage(const std::string& text) {
  if (serviceLinks.createMenuMessageOK) {
    serviceLinks.createMenuMessageOK(text);
  } else {
    // Without the hook the text reaches only the debug log.
    gm::show_debug_message(text);
  }
}

void showServiceMessage(const std::string& key) { showWhereItFits(getTranslation(key)); }

void handleAPIError(double status, const std::string& body, double headers, double endpoint) {
  // A missing hook and a null menu are treated alike: the menu steps are skipped and the general
  // ones still run.
  if (MainMenuServiceState* menu = serviceLinks.mainMenu ? serviceLinks.mainMenu() : nullptr) {
    const double phase = menu->menuPhase;
    // These phases end here for every failure, so a ban or a 500 also shows up as account codes
    // and not as a message.
    if (phase == menu_phase::createAccount || phase == menu_phase::login || phase == menu_phase::myAccount) {
      mapAccountErrors(*menu, body);
      return;
    }
    if (phase == menu_phase::validateEmail) return;
    // While the password prompt is up, any failure leads to a new prompt, whatever the status or
    // body says.
    if (menu->drawingMessageEnterPassword) {
      if (serviceLinks.destroyMenuMessage) serviceLinks.destroyMenuMessage();
      if (serviceLinks.createMenuMessageEnterPassword)
        serviceLinks.createMenuMessageEnterPassword(serverSession.incorrectPasswordCallback, true);
      canUseMenu = false;
      return;
    }
    // Only the unknown-id refusal ends here; it also clears the finding flag. Other failures go on
    // to the general steps.
    if (phase == menu_phase::browseChunks) {
      try {
        DecodedBody decoded(body);
        if (decoded.message() == "chunk.invalid-chunk-id") {
          showServiceMenuMessage(getTranslation("chunkBrowsingChunkDoesntExist"));
          menu->chunkBrowsingFindingID = false;
          return;
        }
      } catch (const gm::RuntimeError&) {
        // Dropped: the generic steps below still tell the user.
      }
    }
  }
  if (endpoint == kApiChunkUpload && showUploadRefusal(body)) return;
  // A thumbnail that does not exist is passed over silently; other thumbnail failures are still
  // reported.
  if (endpoint == kApiThumbnailGet && status == 404) return;
  // Must precede the status checks: a ban sent with 403 would otherwise read as a wrong user name
  // or password.
  if (hasHeader(headers, "X-Ban")) {
    const std::string until = header(headers, "X-Ban-Until");
    // Keeps the date part: "2021-03-31T17:05:25.000Z" gives "2021-03-31". A missing header leaves
    // the date empty.
    const std::string date = gm::string_copy(until, 1, 10);
    const std::string text = gm::string_replace(getTranslation("userBanned"), "{date}", date);
    // The note goes in last, so a "{date}" inside it is left as it stands.
    showWhereItFits(gm::string_replace(text, "{note}", header(headers, "X-Ban-Note")));
    return;
  }
  if (status == 401 || status == 403) {
    showWhereItFits(getTranslation("invalidUsernamePassword"));
  } else if (status >= 500) {
    showWhereItFits(getTranslation("couldNotConnectToServer"));
  } else {
    // Takes whatever is left below 500, such as 404 or 429, and puts the number into the text.
    showWhereItFits(
        gm::string_replace(getTranslation("serverStatusCodeError"), "{code}", gm::string(status)));
  }
}

}  // namespace morvick

/*
 * Turns each account action into one callAPI call: an endpoint constant, an HTTP method, the
 * callback and the request's fields as name and value pairs. Requests that only read use GET, the
 * profile update uses PUT and the others use POST. No state is kept here and no field is checked,
 * so callers run their form checks first, and answers arrive only through the callback.
 */
#include "editor/service/account_requests.h"

#include "editor/service/request_builder.h"
#include "editor/service/request_layer.h"
#include "platform/gamemaker/system.h"

namespace morvick {

using gm::Value;

void apiUserSignup(const Value& username, const Value& password, const Value& email, const Value& icon,
                   const Value& callback) {
  callAPI(kApiSignup, "POST", callback, apiTuple("username", username), apiTuple("password", password),
          apiTuple("email", email), apiTuple("icon", icon));
}

void apiUserLogin(const Value& username, const Value& password, const Value& callback) {
  callAPI(kApiLogin, "POST", callback, apiTuple("username", username), apiTuple("password", password));
}

// Sends the same two fields as apiUserLogin; only the endpoint differs.
void apiUserLoginRefresh(const Value& username, const Value& password, const Value& callback) {
  callAPI(kApiLoginRefresh, "POST", callback, apiTuple("username", username), apiTuple("password", password));
}

// Carries no field naming a user, unlike apiUserGet.
void apiMyProfile(const Value& callback) { callAPI(kApiMyProfile, "GET", callback); }

void apiUpdateMyProfile(const Value& username, const Value& password, const Value& email, const Value& icon,
                        const Value& contacts, const Value& callback) {
  callAPI(kApiUpdateMyProfile, "PUT", callback, apiTuple("username", username),
          apiTuple("password", password), apiTuple("email", email), apiTuple("icon", icon),
          apiTuple("contacts", contacts));
}

void apiUserGet(const Value& username, const Value& callback) {
  callAPI(kApiUserGet, "GET", callback, apiTuple("username", username));
}

void apiUserChunkStats(const Value& username, const Value& callback) {
  callAPI(kApiUserChunkStats, "GET", callback, apiTuple("username", username));
}

void apiResendValidationEmail(const Value& username, const Value& callback) {
  // gm::string turns the Value into text, so the concatenation works whatever type the name has.
  gm::show_debug_message("Requesting new activation email for user " + gm::string(username));
  callAPI(kApiResendValidationEmail, "POST", callback, apiTuple("username", username));
}

void apiResetPassword(const Value& username, const Value& callback) {
  callAPI(kApiResetPassword, "POST", callback, apiTuple("username", username));
}

}  // namespace morvick

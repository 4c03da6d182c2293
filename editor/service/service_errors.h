// The service's error mapper: what the user sees of a failed answer.
#pragma once

#include <string>

namespace morvick {

// Turns a failed answer (its status, undecoded body, header map and the
// request's endpoint) into account error codes for the account pages or into
// at most one message. Never calls the request's callback.
void handleAPIError(double status, const std::string& body, double headers, double endpoint);

// The text of the translation key in the builder's message box (in the
// builder room) or in a menu message with an OK button.
void showServiceMessage(const std::string& key);
// The text in a menu message with an OK button, whichever room is current.
void showServiceMenuMessage(const std::string& text);

}  // namespace morvick

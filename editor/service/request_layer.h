// The request layer: one request object per service request.
#pragma once
#include <string>
#include <utility>

#include "platform/gamemaker/value.h"

namespace morvick {

class objAPICommunicator;

// A parameter tuple [key, value].
inline gm::Value apiTuple(std::string key, gm::Value value) {
  return gm::Value::array({gm::Value(std::move(key)), std::move(value)});
}

// Creates the request object, fills it and sends the request. The object
// keeps the very tuple array it is given.
void callAPIWithArray(double endpoint, const std::string& method, const gm::Value& callback,
                      const gm::Value& tuples);
// callAPIWithArray, handing back the request object it made.
objAPICommunicator& sendAPIRequest(double endpoint, const std::string& method, const gm::Value& callback,
                                   const gm::Value& tuples);
// The same with the tuples as trailing arguments, in order.
template <class... Tuples>
void callAPI(double endpoint, const std::string& method, const gm::Value& callback, Tuples&&... tuples) {
  callAPIWithArray(endpoint, method, callback,
                   gm::Value::array({gm::Value(std::forward<Tuples>(tuples))...}));
}

}  // namespace morvick

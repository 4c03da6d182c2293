/*
 * Creates a request object, fills it and sends its request within one call.
 */
#include "editor/service/request_layer.h"

#include "editor/service/obj_api_communicator.h"
#include "editor/service/request_builder.h"
#include "platform/gamemaker/instance.h"

namespace morvick {

objAPICommunicator& sendAPIRequest(double endpoint, const std::string& method, const gm::Value& callback,
                                   const gm::Value& tuples) {
  auto& request = gm::instance_create_depth<objAPICommunicator>(0, 0, 0);
  gm::detail::SelfScope scope(request);
  request.endpoint = endpoint;
  request._method = method;
  request.callback = callback;
  request.parameterTuples = tuples;
  // The id has to be set in the step the object is made: endStep destroys an object whose id is
  // still negative, and asyncHttp finds its answer by it.
  request.requestID = makeAPIRequest(endpoint, method, tuples);
  return request;
}

void callAPIWithArray(double endpoint, const std::string& method, const gm::Value& callback,
                      const gm::Value& tuples) {
  sendAPIRequest(endpoint, method, callback, tuples);
}

}  // namespace morvick

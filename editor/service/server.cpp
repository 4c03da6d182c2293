#include "editor/service/server.h"

#include "platform/gamemaker/ds.h"

namespace morvick {

void initAPIEnums() {}

void initServerVariables() {
  // The service's own set-up gives the address; nothing is built in here.
  server.clear();
  passwordMinLength = 8;
  apiEndpointsWithoutResponse = gm::Value::array();
  accountErrorMappings = gm::ds_map_create();
  password.clear();
  accessToken.clear();
  lastLoginTimestamp.clear();
  retryingAuthorization = false;
  afterRetryingAuthorizationEndpoint = -1;
  afterRetryingAuthorizationMethod.clear();
  afterRetryingAuthorizationCallback = gm::Value();
  afterRetryingAuthorizationParameterTuples = gm::Value::array();
}

}  // namespace morvick

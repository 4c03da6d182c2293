#include "editor/service/server.h"

#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/system.h"

namespace morvick {

void initAPIEnums() {}

void initServerVariables() {
  // The address is a setting of the installation, not part of the program.
  server = gm::environment_get_variable("MORVICK_SERVER");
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

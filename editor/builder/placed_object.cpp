#include "editor/builder/placed_object.h"

#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"

namespace morvick {

void objBuilderPlacedObject::cleanUp() {
  if (hasPath) dsListDestroySafe(path);
  dsMapDestroySafe(unrecognizedDataMap);
}

}  // namespace morvick

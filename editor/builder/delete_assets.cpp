#include "editor/builder/delete_assets.h"

namespace morvick {

// Comes with deleting assets; until then the right button deletes nothing.
void builderHandleDeleteAssets() {}

}  // namespace morvick

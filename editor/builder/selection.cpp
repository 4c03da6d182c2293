#include "editor/builder/selection.h"

namespace morvick {

// The hover test, the selection rectangle, the pick and the selected
// object's window come with the selection; until then they take no input.
void builderHandleHoverAsset() {}
void builderHandleMultiSelect() {}
void builderHandleSelectAssetAtMouse() {}
void builderHandleSelectedObject() {}

}  // namespace morvick

// The builder's set-up of its global state, run at every builder start.
#pragma once

namespace morvick {

// Resets the layer depths and switches, the palette side of category 1 and
// the basic-mode options, then builds the catalogue.
void initGlobalBuilderVariables();

}  // namespace morvick

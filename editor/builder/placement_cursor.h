// The placement cursor: the palette's asset at the mouse, snapped to the
// tile grid, in the allowed or refused colours, placed on click.
#pragma once

namespace morvick {

// Runs once per frame in the builder's draw event, as the builder object.
void builderDrawSelectedAsset();

}  // namespace morvick

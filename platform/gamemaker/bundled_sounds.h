// The sounds among the bundled files: "Sounds/sounds.txt" lists sound asset
// indices, one a line and each optionally followed by its name, with its
// samples in "Sounds/<index>.wav".
#pragma once

namespace gm::bundled {
// Registers every listed sound (read when it first has to sound); without the
// list the sound table is left as it is.
void loadSounds();
}  // namespace gm::bundled

// Test stand-ins for the shell services the sound system, the input devices
// and the controls use; they record what they are given. Weak, so that the
// real ones win wherever they are linked.
#pragma once

class InputDevices;

#include <string>
#include <vector>

namespace shell_stub {

std::vector<std::string>& loggedLines();
std::vector<std::string>& debugLines();
std::vector<bool>& yieldCalls();
void setInput(InputDevices* devices);
// Back to the values the game starts with.
void reset();

}  // namespace shell_stub

// Binding of the outside text library.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

inline constexpr const char* kRemoveSubstringLibrary = "DLL/RemoveSubstring.dll";
inline gm::Value funcRemoveSubstring;  // undefined until bound

// Binds "remove_substring"; a missing library is a runtime error.
void initDLLFunctions();
// Releases the library when it was bound.
void freeDLLFunctions();

}  // namespace morvick

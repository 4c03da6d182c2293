#include "editor/shell/dll_functions.h"

#include <string>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/external.h"
#include "platform/gamemaker/files.h"

namespace morvick {

void initDLLFunctions() {
  // The runtime provides the function itself, so the file is what tells us
  // the installation is whole.
  if (!gm::file_exists(kRemoveSubstringLibrary))
    gm::throwError(std::string("external_define: cannot load library \"") + kRemoveSubstringLibrary + "\"");
  funcRemoveSubstring = gm::external_define(kRemoveSubstringLibrary, "remove_substring", gm::dll_cdecl,
                                            gm::ty_string, 2, gm::ty_string, gm::ty_string);
}

void freeDLLFunctions() {
  if (!funcRemoveSubstring.isUndefined()) gm::external_free(kRemoveSubstringLibrary);
}

}  // namespace morvick

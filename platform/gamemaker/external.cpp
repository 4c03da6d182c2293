/*
 * Binds functions of outside libraries by name but runs code built into the program.
 * external_define looks up the library and function in a fixed table and appends a binding, whose
 * index is the handle; external_call checks the arguments against that binding, then runs its
 * function. Freeing a library only flags its bindings, and reset empties the list. The list is
 * shared by the whole program, without a lock.
 */
#include "platform/gamemaker/external.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace gm {

namespace {

struct Provided {
  const char* library;
  const char* function;
  Value (*call)(std::span<Value> args);
};

Value callRemoveSubstring(std::span<Value> args) {
  return remove_substring(args[0].asString(), args[1].asString());
}

// The outside libraries the editor binds, provided in-process.
constexpr Provided kProvided[] = {
    {"dll/removesubstring.dll", "remove_substring", callRemoveSubstring},
};

struct Binding {
  std::string library;  // normalised
  const Provided* provided;
  int resultType;
  std::vector<int> argumentTypes;
  // Freed bindings stay in the list, because erasing one would shift the handles behind it.
  bool freed = false;
};

std::vector<Binding>& bindings() {
  static std::vector<Binding> list;
  return list;
}

// Paths compare without regard to case or separator, as on the platform the
// editor was written for.
std::string normalise(std::string_view path) {
  // ".\DLL\RemoveSubstring.dll" becomes "dll/removesubstring.dll", so the table must spell its
  // paths in that form. Leading "./" goes last, once backslashes have been replaced.
  std::string out;
  out.reserve(path.size());
  for (char c : path)
    out.push_back(c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  while (out.rfind("./", 0) == 0) out.erase(0, 2);
  return out;
}

}  // namespace

std::string remove_substring(std::string_view text, std::string_view sub) {
  // An empty sub would be found at the same place forever, since the search advances by its
  // length.
  if (sub.empty()) return std::string(text);
  std::string out;
  std::size_t at = 0;
  // Removing "ab" from "xabyab" hits at 1 and 4, keeping "x" and "y".
  for (std::size_t hit; (hit = text.find(sub, at)) != std::string_view::npos; at = hit + sub.size()) {
    out.append(text.substr(at, hit - at));
  }
  out.append(text.substr(at));
  return out;
}

double external_define(const std::string& library, const std::string& function, int callConvention,
                       int resultType, int argumentCount, std::span<const int> argumentTypes) {
  std::string lib = normalise(library);
  const Provided* found = nullptr;
  bool libraryKnown = false;
  for (const Provided& p : kProvided) {
    if (lib != p.library) continue;
    libraryKnown = true;
    if (function == p.function) found = &p;
  }
  if (!libraryKnown) throwError("external_define: cannot load library \"" + library + "\"");
  if (!found) throwError("external_define: function \"" + function + "\" not found in \"" + library + "\"");
  if ((callConvention != dll_cdecl && callConvention != dll_stdcall) ||
      (resultType != ty_real && resultType != ty_string) || argumentCount < 0 ||
      static_cast<std::size_t>(argumentCount) != argumentTypes.size()) {
    throwError("external_define: bad signature for \"" + function + "\"");
  }
  // Defining the same function twice gives two bindings with separate handles.
  bindings().push_back({lib, found, resultType, {argumentTypes.begin(), argumentTypes.end()}});
  return static_cast<double>(bindings().size() - 1);
}

Value external_call(double handle, std::span<Value> args) {
  auto& list = bindings();
  // The negated comparison also rejects NaN, and both range checks must precede the cast and the
  // lookup.
  if (!(handle >= 0) || handle >= static_cast<double>(list.size()) ||
      list[static_cast<std::size_t>(handle)].freed) {
    throwError("external_call: " + string(handle) + " is not a bound function");
  }
  const Binding& b = list[static_cast<std::size_t>(handle)];
  if (args.size() != b.argumentTypes.size()) throwError("external_call: wrong number of arguments");
  for (std::size_t i = 0; i < args.size(); ++i) {
    bool wantString = b.argumentTypes[i] == ty_string;
    if (wantString ? !args[i].isString() : !args[i].isNumber())
      throwError("external_call: wrong argument type");
  }
  Value result = b.provided->call(args);
  // The result takes the type declared in external_define, whatever the function returned.
  return b.resultType == ty_string ? Value(string(result)) : Value(real(result));
}

void external_free(const std::string& library) {
  std::string lib = normalise(library);
  for (Binding& b : bindings()) {
    if (b.library == lib) b.freed = true;
  }
}

namespace external {
// Handles start at 0 again, so earlier ones must not be used afterwards.
void reset() { bindings().clear(); }
}  // namespace external

}  // namespace gm

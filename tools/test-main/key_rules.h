// The walk over a program's source tree that both programs' text-key checks
// share: each rule says where a key reaches the program's text lookup, and
// the walk gathers every key with the places that look it up.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "tools/test-main/source_literals.h"

namespace srcscan {

// Where a key reaches the lookup. A rule with a file applies to that file
// only, and must find at least one key there, so that a rule whose code has
// moved fails instead of checking nothing.
struct KeyRule {
  enum Kind { Call, Held, Field, Table, Assign, Stem } kind;
  const char* file;  // below the program's folder; nullptr for every file
  const char* name;  // the function (called with a literal, for Held a variable, for Field a record's
                     // member), table or variable
  int position;      // the argument or the record's field; -1 for all
  int width = 0;     // a table's records of this many fields only; 0 for any
  int numbered = 0;  // the literals are stems: the keys are stem1 to stem<numbered>
};

struct KeyUse {
  std::string file;  // below the program's folder
  int line;
};

struct KeyWalk {
  std::map<std::string, std::vector<KeyUse>> keys;
  // One line for each rule with a file that found no key there.
  std::vector<std::string> movedRules;
};

// Keys a program finds in its own way in one file (its path below the
// program's folder).
using ExtraKeys =
    std::function<std::vector<Found>(const std::string& file, const std::vector<Token>& tokens)>;

// Applies the rules to every code file below `root`.
KeyWalk walkKeyRules(const std::filesystem::path& root, std::span<const KeyRule> rules,
                     const ExtraKeys& extra = {});

}  // namespace srcscan

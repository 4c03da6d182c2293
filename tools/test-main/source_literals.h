// Finds the string literals a program's code hands to its text lookup, so that
// a test can hold every such key against the generated text tables. The
// scanner reads C++ source as tokens: comments, character literals and
// preprocessor lines are dropped, adjacent literals are joined, and a literal
// joined to other text with "+" is a piece of a composed key, not a key.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace srcscan {

struct Token {
  enum Kind { Identifier, Literal, Punct, Other } kind;
  std::string text;  // a literal's text is its contents, escapes undone
  int line;
};

std::vector<Token> tokenize(std::string_view source);

struct Found {
  std::string key;
  int line;
};

// The literals of argument `arg` (0-based; -1 any) of each call `name(...)`;
// those of a call inside it are that call's own.
std::vector<Found> callArguments(const std::vector<Token>& tokens, std::string_view name, int arg);
// The literals inside the braces that follow `name` (an array or a list's
// initialiser): field `field` of each braced record inside, at any depth,
// that has `width` fields (any number when 0), or every literal when `field`
// is -1.
std::vector<Found> tableEntries(const std::vector<Token>& tokens, std::string_view name, int field,
                                int width = 0);
// The literals of each `name = ...;` (a declaration's initialiser or an assignment).
std::vector<Found> assignedValues(const std::vector<Token>& tokens, std::string_view name);

// The keys a call `name(held)` or `name(held[...])` reaches through a
// variable: the literals of the nearest table `held` declared before the
// call, and of every `held = ...;` in the file.
std::vector<Found> heldValues(const std::vector<Token>& tokens, std::string_view name);

// The keys a call `name(x.field)` reaches through a record: field `field`
// of every table, in the same file, of each struct that has that member.
std::vector<Found> fieldValues(const std::vector<Token>& tokens, std::string_view name);

// The keys of each call `name("stem" + std::to_string(... % n + 1))`: stem1 to stemn.
std::vector<Found> numberedStems(const std::vector<Token>& tokens, std::string_view name);

// The code files (.cpp and .h, tests and their fixtures left out) below a folder, sorted.
std::vector<std::filesystem::path> codeFiles(const std::filesystem::path& folder);
std::string readFile(const std::filesystem::path& file);

}  // namespace srcscan

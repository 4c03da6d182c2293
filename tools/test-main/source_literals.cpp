/*
 * Turns C++ source into a flat list of tokens and searches that list for literals that reach a
 * named function, table or variable. The searches match token patterns and pair brackets; they
 * know nothing of scopes, types or macros, so names are compared by spelling alone. Most of them
 * accept a literal only when no "+" joins it to other text, while the search for numbered stems
 * looks for just such a join. Results keep the line of the literal, not of the call, and may hold
 * the same key more than once.
 */
#include "tools/test-main/source_literals.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace srcscan {

namespace {

// The cast matters: isalpha and its kin are undefined for a negative char, which bytes outside
// ASCII can be.
bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

char unescaped(char c) {
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '0': return '\0';
    // The rest yield the character after the backslash, so an escaped quote or backslash becomes
    // the plain one.
    default: return c;
  }
}

// The prefixes a string literal can carry. Those that end in R are raw, which tokenize tells by
// the last letter.
bool isPrefix(std::string_view word) {
  for (std::string_view p : {"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"})
    if (word == p) return true;
  return false;
}

}  // namespace

// Scans once from left to right; each branch moves i past what it consumed and keeps the line
// count in step. The order of the branches matters: comments go before operators, or "//" would
// become two slashes, and words go before quotes, so that a literal's prefix is recognised.
std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  int line = 1;
  bool lineStart = true;
  std::size_t i = 0;
  // Reads as '\0' past the end, so looking one character ahead needs no check of its own.
  const auto at = [&](std::size_t k) { return k < s.size() ? s[k] : '\0'; };
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#' && lineStart) {
      // A preprocessor line, continuations included: an include's name is no text.
      while (i < s.size() && s[i] != '\n') {
        // Steps over the backslash here and the line break below, so the directive goes on. The
        // break that ends it is left to the main loop, which counts it.
        if (s[i] == '\\' && at(i + 1) == '\n') {
          ++line;
          ++i;
        }
        ++i;
      }
      continue;
    }
    // Blanks don't get this far, so an indented "#" still begins a directive.
    lineStart = false;
    if (c == '/' && at(i + 1) == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && at(i + 1) == '*') {
      i += 2;
      while (i < s.size() && !(s[i] == '*' && at(i + 1) == '/')) {
        if (s[i] == '\n') ++line;
        ++i;
      }
      // An unterminated comment would otherwise carry i past the end.
      i = std::min(s.size(), i + 2);
      continue;
    }
    std::string prefix;
    if (identStart(c)) {
      std::size_t j = i;
      while (j < s.size() && identChar(s[j])) ++j;
      std::string word(s.substr(i, j - i));
      // A prefix counts only when the quote follows directly; a variable named u or L stays an
      // identifier.
      if (!(at(j) == '"' && isPrefix(word))) {
        out.push_back({Token::Identifier, std::move(word), line});
        i = j;
        continue;
      }
      prefix = std::move(word);
      i = j;
    }
    if (s[i] == '"') {
      const int startLine = line;
      std::string text;
      if (!prefix.empty() && prefix.back() == 'R') {
        const std::size_t open = s.find('(', i);
        // For R"-(raw"text)-" the delimiter is )-" and so the quote inside the text doesn't end
        // it. Without an opening bracket, or without the delimiter, the literal runs to the end of
        // the source.
        const std::string delimiter = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
        const std::size_t close = open == std::string_view::npos ? s.size() : s.find(delimiter, open);
        const std::size_t end = close == std::string_view::npos ? s.size() : close;
        if (open != std::string_view::npos) text = std::string(s.substr(open + 1, end - open - 1));
        // Raw text may span lines, and the main loop never sees the breaks inside it.
        line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        i = std::min(s.size(), end + delimiter.size());
      } else {
        ++i;
        while (i < s.size() && s[i] != '"' && s[i] != '\n') {
          if (s[i] == '\\' && i + 1 < s.size()) {
            text += unescaped(s[i + 1]);
            i += 2;
          } else {
            text += s[i++];
          }
        }
        ++i;
      }
      // Adjacent literals are one text.
      if (!out.empty() && out.back().kind == Token::Literal) {
        // The joined token keeps the first piece's line. Comments and line breaks leave no token,
        // so pieces with only those between them join too.
        out.back().text += text;
      } else {
        out.push_back({Token::Literal, std::move(text), startLine});
      }
      continue;
    }
    // A placeholder stands in for the character, so '"' opens no string. An escape is skipped as
    // two characters, so '\'' ends at its last quote.
    if (c == '\'') {
      ++i;
      while (i < s.size() && s[i] != '\'' && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      ++i;
      out.push_back({Token::Other, "'", line});
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // Digit separators and exponents stay inside the number.
      std::size_t j = i;
      // Without this the separator in 1'000 would open a character literal. In 1e+5 the sign
      // belongs to the number only because an e stands before it.
      while (j < s.size() && (identChar(s[j]) || s[j] == '.' || s[j] == '\'' ||
                              ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
        ++j;
      out.push_back({Token::Other, std::string(s.substr(i, j - i)), line});
      i = j;
      continue;
    }
    static constexpr std::string_view kPairs[] = {
        "==", "!=", "<=", ">=", "+=", "-=", "->", "::", "&&", "||", "++", "--", "*=", "/=", "|=", "&="};
    std::string op(1, c);
    // The searches rely on whole operators: "==" must not pass for "=", nor "->" for a closing
    // ">". Pairs not listed, such as ">>", stay two tokens, so each ">" of nested templates stands
    // alone.
    for (std::string_view p : kPairs)
      if (s.substr(i, 2) == p) op = std::string(p);
    out.push_back({Token::Punct, op, line});
    i += op.size();
  }
  return out;
}

namespace {

// False past the end, so callers may look ahead freely. Testing the kind keeps a literal whose
// text is "(" from passing for a bracket.
bool is(const std::vector<Token>& t, std::size_t k, std::string_view text) {
  return k < t.size() && t[k].kind == Token::Punct && t[k].text == text;
}

// A literal that is a key of its own: not a piece joined to other text.
bool wholeLiteral(const std::vector<Token>& t, std::size_t k) {
  if (t[k].kind != Token::Literal) return false;
  // Covers both a + "min" and text += "min"; the check for k > 0 comes first because the index is
  // unsigned.
  const bool before = k > 0 && (is(t, k - 1, "+") || is(t, k - 1, "+="));
  return !before && !is(t, k + 1, "+");
}

bool opens(const Token& t) {
  return t.kind == Token::Punct && (t.text == "(" || t.text == "[" || t.text == "{");
}
bool closes(const Token& t) {
  return t.kind == Token::Punct && (t.text == ")" || t.text == "]" || t.text == "}");
}

// The index of the bracket that closes the one at `open`.
std::size_t matching(const std::vector<Token>& t, std::size_t open) {
  // One depth serves all three kinds of bracket. If the source ends too early the result is
  // t.size(), which callers can still use as a loop bound.
  int depth = 0;
  for (std::size_t k = open; k < t.size(); ++k) {
    if (opens(t[k])) ++depth;
    if (closes(t[k]) && --depth == 0) return k;
  }
  return t.size();
}

void literalsBetween(const std::vector<Token>& t, std::size_t from, std::size_t to, std::vector<Found>& out) {
  for (std::size_t k = from; k < to && k < t.size(); ++k)
    if (wholeLiteral(t, k)) out.push_back({t[k].text, t[k].line});
}

// Field `field` of every braced record in (open, close), at any depth, that
// has `width` fields (any number when 0).
void recordFields(const std::vector<Token>& t, std::size_t open, std::size_t close, int field, int width,
                  std::vector<Found>& out) {
  // Held back until the closing brace, since the number of fields is known only then. Nested
  // records therefore put their keys in the output first.
  std::vector<Found> own;
  int index = 0;
  for (std::size_t k = open + 1; k < close; ++k) {
    if (is(t, k, "{")) {
      const std::size_t end = matching(t, k);
      recordFields(t, k, end, field, width, out);
      // Jumping to the end keeps the commas of a nested record out of this one's count.
      k = end;
      continue;
    }
    if (opens(t[k])) {
      // Other brackets are skipped whole, so in {1, f(2, "a"), "b"} "b" is field 2 and "a" is no
      // field.
      k = matching(t, k);
      continue;
    }
    if (is(t, k, ",")) ++index;
    if (index == field && wholeLiteral(t, k)) own.push_back({t[k].text, t[k].line});
  }
  const bool trailingComma = close > open + 1 && is(t, close - 1, ",");
  // Commas plus one, except that a trailing comma starts no field: {1, 2} and {1, 2,} both have
  // two, {} has none.
  const int fields = close > open + 1 ? index + (trailingComma ? 0 : 1) : 0;
  if (width == 0 || fields == width) out.insert(out.end(), own.begin(), own.end());
}

}  // namespace

std::vector<Found> callArguments(const std::vector<Token>& t, std::string_view name, int arg) {
  std::vector<Found> out;
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k].kind != Token::Identifier || t[k].text != name || !is(t, k + 1, "(")) continue;
    const std::size_t close = matching(t, k + 1);
    int index = 0;
    // Per open bracket inside the arguments: whether it is a call of another
    // function, whose literals are its own arguments; a conversion to a
    // string passes its text on.
    std::vector<bool> call;
    // Traced for get(f(a, "inner"), "second") with argument 1: the bracket of f is pushed as a
    // call, so its comma doesn't count and "inner" is not taken. After it closes, the next comma
    // raises index to 1 and "second" is found.
    for (std::size_t j = k + 2; j < close; ++j) {
      if (opens(t[j])) {
        const bool named = is(t, j, "(") && t[j - 1].kind == Token::Identifier && t[j - 1].text != "string" &&
                           t[j - 1].text != "string_view";
        call.push_back(named);
      }
      if (closes(t[j]) && !call.empty()) call.pop_back();
      // Only commas outside every inner bracket count, so all of {"list", "of"} belongs to one
      // argument.
      if (call.empty() && is(t, j, ",")) ++index;
      // One enclosing call at any level is enough to rule a literal out; plain brackets and braces
      // are not.
      const bool own = std::find(call.begin(), call.end(), true) == call.end();
      if (own && (arg < 0 || index == arg) && wholeLiteral(t, j)) out.push_back({t[j].text, t[j].line});
    }
  }
  return out;
}

std::vector<Found> tableEntries(const std::vector<Token>& t, std::string_view name, int field, int width) {
  std::vector<Found> out;
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k].kind != Token::Identifier || t[k].text != name) continue;
    std::size_t j = k + 1;
    // The size and the "=" are both optional, so name[] = {, name = { and name{ all match. A mere
    // use such as name[i] has no brace after it and is passed over.
    if (is(t, j, "[")) j = matching(t, j) + 1;
    if (is(t, j, "=")) ++j;
    if (!is(t, j, "{")) continue;
    const std::size_t close = matching(t, j);
    if (field < 0) {
      literalsBetween(t, j + 1, close, out);
    } else {
      recordFields(t, j, close, field, width, out);
    }
  }
  return out;
}

std::vector<Found> assignedValues(const std::vector<Token>& t, std::string_view name) {
  std::vector<Found> out;
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k].kind != Token::Identifier || t[k].text != name || !is(t, k + 1, "=")) continue;
    // Only the value's own literals: those inside a call or a list are its arguments.
    int depth = 0;
    for (std::size_t j = k + 2; j < t.size(); ++j) {
      if (opens(t[j])) ++depth;
      // A closing bracket that was not opened in the value belongs to the code around it, as in if
      // ((key = "a")), and ends the value.
      if (closes(t[j]) && --depth < 0) break;
      // A comma outside brackets ends the value too, since the next declarator may follow.
      if (depth == 0 && (is(t, j, ";") || is(t, j, ","))) break;
      if (depth == 0 && wholeLiteral(t, j)) out.push_back({t[j].text, t[j].line});
    }
  }
  return out;
}

std::vector<Found> heldValues(const std::vector<Token>& t, std::string_view name) {
  std::vector<Found> out;
  for (std::size_t k = 0; k + 3 < t.size(); ++k) {
    if (t[k].kind != Token::Identifier || t[k].text != name || !is(t, k + 1, "(")) continue;
    if (t[k + 2].kind != Token::Identifier) continue;
    const std::size_t close = matching(t, k + 1);
    std::size_t end = k + 3;
    if (is(t, end, "[")) end = matching(t, end) + 1;
    // get(kKeys[i]) passes because the bracket's end is followed at once by the call's own;
    // get(kKeys[i] + 1) and get(other.key) don't.
    if (end != close) continue;  // the argument is more than a variable or an element of one
    const std::string& held = t[k + 2].text;
    // Walks back from the call, so of two tables with one name the later one wins, whatever scope
    // it is in. Mentions of the variable without a brace are skipped. The condition tests j before
    // lowering it, which stops an unsigned index at 0.
    for (std::size_t j = k; j-- > 0;) {
      if (t[j].kind != Token::Identifier || t[j].text != held) continue;
      std::size_t open = j + 1;
      if (is(t, open, "[")) open = matching(t, open) + 1;
      if (is(t, open, "=")) ++open;
      if (!is(t, open, "{")) continue;
      literalsBetween(t, open + 1, matching(t, open), out);
      break;
    }
    // Assignments count wherever they stand in the file, after the call as well. Two calls with
    // the same variable report its values twice.
    for (const Found& f : assignedValues(t, held)) out.push_back(f);
  }
  return out;
}

namespace {

// The data members of each `struct NAME { ... };` in the tokens, in order.
std::vector<std::pair<std::string, std::vector<std::string>>> structs(const std::vector<Token>& t) {
  // The order of the members matters to fieldValues, which uses a member's index as the field of a
  // record and the number of members as its width.
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (std::size_t k = 0; k + 2 < t.size(); ++k) {
    if (t[k].kind != Token::Identifier || t[k].text != "struct" || t[k + 1].kind != Token::Identifier ||
        !is(t, k + 2, "{"))
      continue;
    const std::size_t close = matching(t, k + 2);
    std::vector<std::string> members;
    // One declaration runs to its ";"; its declarators are split by top-level commas,
    // each named by its last identifier before an initialiser.
    std::string last;
    bool function = false, initialiser = false;
    int depth = 0;
    for (std::size_t j = k + 3; j < close; ++j) {
      // A bracket outside any other marks a function, whose name must not enter the list, or later
      // members would shift by one.
      if (depth == 0 && is(t, j, "(")) function = true;
      if (opens(t[j])) {
        if (depth == 0 && is(t, j, "{")) initialiser = true;
        ++depth;
      }
      // A body needs no ";" after it, so the state is reset here for the next declaration.
      if (closes(t[j]) && --depth == 0 && function && is(t, j, "}")) {
        // A member function's body ends its declaration.
        last.clear();
        function = initialiser = false;
        continue;
      }
      if (depth > 0) continue;
      if (is(t, j, "=")) initialiser = true;
      // The last identifier wins: const char *name, *key; gives name and then key. In int target =
      // 3; the "=" stops the search at target.
      if (t[j].kind == Token::Identifier && !initialiser) last = t[j].text;
      if (is(t, j, ",") || is(t, j, ";")) {
        if (!function && !last.empty()) members.push_back(last);
        last.clear();
        initialiser = false;
        if (is(t, j, ";")) function = false;
      }
    }
    out.emplace_back(t[k + 1].text, std::move(members));
  }
  return out;
}

}  // namespace

std::vector<Found> fieldValues(const std::vector<Token>& t, std::string_view name) {
  std::vector<Found> out;
  // Works in two steps: collect the member names the calls pass, then read that member's column in
  // tables of each struct that declares one of that name. The type of x is not known, so two
  // structs that share a member name both contribute.
  const auto records = structs(t);
  std::vector<std::string> fields;
  for (std::size_t k = 0; k + 4 < t.size(); ++k) {
    if (t[k].kind != Token::Identifier || t[k].text != name || !is(t, k + 1, "(")) continue;
    const std::size_t close = matching(t, k + 1);
    // name(x.field), name(x->field) or name(x[i].field)
    if (close < 2 || t[close - 1].kind != Token::Identifier) continue;
    if (!is(t, close - 2, ".") && !is(t, close - 2, "->")) continue;
    fields.push_back(t[close - 1].text);
  }
  // Sorted for the binary search below, and made unique so that a member passed by several calls
  // is not read once per call.
  std::sort(fields.begin(), fields.end());
  fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
  for (const auto& [type, members] : records)
    for (std::size_t m = 0; m < members.size(); ++m) {
      if (!std::binary_search(fields.begin(), fields.end(), members[m])) continue;
      // Every table of the type: `type name[] = {`, `type name{` or `std::array<type, n> name{`.
      for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        // Skips the struct's own definition, whose brace holds members and no records.
        if (t[k].kind != Token::Identifier || t[k].text != type || (k > 0 && t[k - 1].text == "struct"))
          continue;
        std::size_t j = k + 1;
        // Inside a template's arguments: the table's name follows the closing ">".
        if (is(t, j, ","))
          while (j < t.size() && !is(t, j, ">") && !is(t, j, ";")) ++j;
        if (is(t, j, ">")) ++j;
        if (j >= t.size() || t[j].kind != Token::Identifier) continue;
        std::size_t open = j + 1;
        if (is(t, open, "[")) open = matching(t, open) + 1;
        if (is(t, open, "=")) ++open;
        if (!is(t, open, "{")) continue;
        // Only records with as many fields as the struct has members count, which leaves out
        // smaller lists nested in them.
        recordFields(t, open, matching(t, open), static_cast<int>(m), static_cast<int>(members.size()), out);
      }
    }
  return out;
}

std::vector<Found> numberedStems(const std::vector<Token>& t, std::string_view name) {
  std::vector<Found> out;
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k].kind != Token::Identifier || t[k].text != name || !is(t, k + 1, "(")) continue;
    const std::size_t close = matching(t, k + 1);
    for (std::size_t j = k + 2; j + 5 < close; ++j) {
      if (t[j].kind != Token::Literal || !is(t, j + 1, "+") || t[j + 2].text != "std" ||
          !is(t, j + 3, "::") || t[j + 4].text != "to_string" || !is(t, j + 5, "("))
        continue;
      // The number's own expression ends in "% n + 1": the keys run from 1 to n.
      const std::size_t end = matching(t, j + 5);
      // Counted back from the closing bracket: for "% 3 + 1" the tokens before it are "1", "+",
      // "3" and "%". Any other expression gives no keys, since its range is unknown.
      if (end < 4 || !is(t, end - 4, "%") || !is(t, end - 2, "+") || t[end - 1].text != "1") continue;
      // For "jeer" and 3 the keys are jeer1, jeer2 and jeer3. A named constant reads as 0 and
      // gives none.
      const int count = std::atoi(t[end - 3].text.c_str());
      for (int n = 1; n <= count; ++n) out.push_back({t[j].text + std::to_string(n), t[j].line});
    }
  }
  return out;
}

std::vector<std::filesystem::path> codeFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::filesystem::path& p = entry.path();
    // Only the file's own name is tested below, not its folders.
    const std::string name = p.filename().string();
    // Tests and their fixtures name keys of their own making.
    const bool test = name.find("_test") != std::string::npos || name.find("fixture") != std::string::npos;
    if ((p.extension() == ".cpp" || p.extension() == ".h") && !test) files.push_back(p);
  }
  // The order of a directory walk is unspecified; sorting makes results the same on each run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string readFile(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are. A file that can't be opened reads as empty text.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace srcscan

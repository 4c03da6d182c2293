/*
 * Tokenizes each code file below the root once and runs over it the rules that cover its path. A
 * rule's kind picks the search, and what it finds is filed under the key with its path and line.
 * Hits are counted per rule across the whole walk, so rules without one are named only after the
 * last file.
 */
#include "tools/test-main/key_rules.h"

namespace srcscan {

namespace {

std::vector<Found> apply(const KeyRule& rule, const std::vector<Token>& tokens) {
  switch (rule.kind) {
    case KeyRule::Call: return callArguments(tokens, rule.name, rule.position);
    case KeyRule::Held: return heldValues(tokens, rule.name);
    case KeyRule::Field: return fieldValues(tokens, rule.name);
    case KeyRule::Table: return tableEntries(tokens, rule.name, rule.position, rule.width);
    case KeyRule::Assign: return assignedValues(tokens, rule.name);
    case KeyRule::Stem: return numberedStems(tokens, rule.name);
  }
  return {};
}

}  // namespace

KeyWalk walkKeyRules(const std::filesystem::path& root, std::span<const KeyRule> rules,
                     const ExtraKeys& extra) {
  KeyWalk walk;
  std::vector<int> hits(rules.size(), 0);
  for (const std::filesystem::path& file : codeFiles(root)) {
    const std::string relative = std::filesystem::relative(file, root).generic_string();
    const auto tokens = tokenize(readFile(file));
    for (std::size_t r = 0; r < rules.size(); ++r) {
      const KeyRule& rule = rules[r];
      // A prefix test on the relative path, so "hud/" would cover a whole folder.
      if (rule.file && !relative.starts_with(rule.file)) continue;
      for (const Found& f : apply(rule, tokens)) {
        ++hits[r];
        if (rule.numbered == 0) walk.keys[f.key].push_back({relative, f.line});
        // With numbered 2, "stem" files stem1 and stem2 at the same line; the bare stem is not a
        // key.
        for (int n = 1; n <= rule.numbered; ++n)
          walk.keys[f.key + std::to_string(n)].push_back({relative, f.line});
      }
    }
    // These keys add no hits, so they can't hide a rule that found nothing.
    if (extra)
      for (const Found& f : extra(relative, tokens)) walk.keys[f.key].push_back({relative, f.line});
  }
  for (std::size_t r = 0; r < rules.size(); ++r)
    if (rules[r].file && hits[r] == 0)
      walk.movedRules.push_back(std::string("the key rule for ") + rules[r].name + " in " + rules[r].file +
                                " finds no key: the code has moved");
  return walk;
}

}  // namespace srcscan

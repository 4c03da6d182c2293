// One offer of a choice ball: the item, its count, three names each with two
// numbers, and three further numbers.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct ChoiceOption {
  ChoiceOption() = default;
  // The empty offer of an item (item 0: "no_mod").
  explicit ChoiceOption(int item) : itemId(item) {
    if (item == 0)
      for (auto& n : names) n.text = "no_mod";
  }
  struct Name {
    std::string text;
    std::int32_t a = 0, b = 0;
  };
  std::int32_t itemId = 0, count = 0;
  std::array<Name, 3> names{};
  std::array<std::int32_t, 3> extra{};
};

#include "game/core/owned_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/test_support.h"

namespace {

// Writes its name to the log when it goes, and whether the list it watches
// still held it then.
struct Noted {
  Noted(std::string n, std::vector<std::string>* l, const OwnedList<Noted>* w = nullptr)
      : name(std::move(n)), log(l), watched(w) {}
  virtual ~Noted() {
    if (watched && watched->contains(this)) log->push_back(name + " still listed");
    log->push_back(name);
  }
  std::string name;
  std::vector<std::string>* log;
  const OwnedList<Noted>* watched;
};
struct Derived : Noted {
  using Noted::Noted;
  ~Derived() override { log->push_back(name + " as derived"); }
  int extra = 7;
};

struct OwnedListTest : ::testing::Test {
  std::vector<std::string> log;
  OwnedList<Noted> list;
  void fill(std::initializer_list<const char*> names) {
    for (const char* n : names) list.push_back(std::make_unique<Noted>(n, &log, &list));
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Noted* o : list) out.push_back(o->name);
    return out;
  }
};

TEST_F(OwnedListTest, ReadsAsPointersInOrder) {
  fill({"a", "b", "c"});
  Derived* d = list.emplace_back<Derived>("d", &log);
  EXPECT_EQ(d->extra, 7);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list[3], d);
  EXPECT_EQ(list.back(), d);
  EXPECT_EQ(list.front()->name, "a");
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d"}));
  const auto it = std::find(list.begin(), list.end(), d);
  EXPECT_EQ(it - list.begin(), 3);
  const std::vector<Noted*> copy(list.begin() + 1, list.end());
  EXPECT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy[0]->name, "b");
  EXPECT_EQ(list.push_back(std::unique_ptr<Noted>()), nullptr);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_TRUE(log.empty());
  list.erase(d);
  EXPECT_EQ(log, (std::vector<std::string>{"d as derived", "d"}));
}

// Each clear frees every object once, in its own order, and each object has
// left the list when its destructor runs; only the release and a new list
// give back the storage the list reserved.
TEST_F(OwnedListTest, ClearsFreeInTheirOrder) {
  struct Case {
    void (*clear)(OwnedList<Noted>&);
    std::vector<std::string> freed;
    bool keepsStorage;
  };
  const Case cases[] = {
      {[](OwnedList<Noted>& l) { l.clear(); }, {"a", "b", "c"}, true},
      {[](OwnedList<Noted>& l) { l.clearFromBack(); }, {"c", "b", "a"}, true},
      {[](OwnedList<Noted>& l) { l.release(); }, {"a", "b", "c"}, false},
      {[](OwnedList<Noted>& l) { l = OwnedList<Noted>(); }, {"a", "b", "c"}, false},
  };
  for (const Case& c : cases) {
    log.clear();
    list.reserve(500);
    fill({"a", "b", "c"});
    c.clear(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(log, c.freed);
    EXPECT_EQ(list.capacity() >= 500, c.keepsStorage);
  }
}

TEST(OwnedList, DestructorFreesFrontToBack) {
  std::vector<std::string> log;
  {
    OwnedList<Noted> list;
    list.push_back(std::make_unique<Noted>("a", &log));
    list.push_back(std::make_unique<Noted>("b", &log));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(OwnedListTest, ErasingFreesOnlyWhatGoes) {
  fill({"a", "b", "c", "d", "e"});
  Noted* b = list[1];
  EXPECT_TRUE(list.erase(b));
  EXPECT_FALSE(list.erase(b));  // gone already: nothing more is freed
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_EQ(list.eraseIf([](const Noted* o) { return o->name == "a" || o->name == "d"; }), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "d"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"c", "e"}));
  list.eraseAt(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "d", "e"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"c"}));
}

// The walks that free as they go: erase hands back the next place.
TEST_F(OwnedListTest, EraseDuringAWalkVisitsEveryOther) {
  fill({"a", "b", "c", "d"});
  std::vector<std::string> seen;
  for (auto it = list.begin(); it != list.end();) {
    seen.push_back((*it)->name);
    if ((*it)->name == "b" || (*it)->name == "c")
      it = list.erase(it);
    else
      ++it;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "d"}));
}

TEST_F(OwnedListTest, TakingMovesOwnershipWithoutFreeing) {
  fill({"a", "b", "c"});
  OwnedList<Noted> other;
  Noted* b = list[1];
  other.push_back(list.take(b));
  EXPECT_EQ(list.take(b), nullptr);
  other.push_back(list.takeAt(0));
  other.insert(other.begin(), list.takeBack());
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(log.empty());
  std::vector<std::string> order;
  for (const Noted* o : other) order.push_back(o->name);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
  list.push_back(std::make_unique<Noted>("z", &log));
  list.appendAll(other);
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(names(), (std::vector<std::string>{"z", "c", "b", "a"}));
  EXPECT_TRUE(log.empty());
}

// A process-long list lets go of its objects at the end: none is freed, the
// list is empty, and the objects live on with whoever still holds them.
TEST_F(OwnedListTest, LettingGoFreesNothing) {
  std::vector<std::unique_ptr<Noted>> kept;
  {
    OwnedList<Noted> lasting;
    for (const char* n : {"a", "b"}) kept.emplace_back(lasting.emplace_back<Noted>(n, &log));
    lasting.letGo();
    EXPECT_TRUE(lasting.empty());
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(kept[1]->name, "b");
}

// A test's objects replace what the list held: the others are freed first,
// front to back, while one the list already held stays alive and listed.
TEST_F(OwnedListTest, OwningAllFreesTheOthersAndKeepsWhatIsHandedAgain) {
  fill({"a", "b", "c"});
  Noted* c = list[2];
  zarn::testing::ownAll(list, c, new Noted("d", &log, &list));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(list.front(), c);
}

}  // namespace

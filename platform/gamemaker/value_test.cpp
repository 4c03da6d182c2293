/*
 * Checks the script value type through its public operations: truth, comparison, conversion to
 * text and number, arrays, structs, bound methods and arithmetic. The tests build their own values
 * and share no state, so their order does not matter. Conversions and truth run from case tables,
 * while the sharing tests copy a value and then write through one copy to see what the other
 * shows. Errors are expected as RuntimeError.
 */
#include "platform/gamemaker/value.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(ValueTest, TruthTest) {
  struct Case {
    Value v;
    bool truth;
  };
  const Case cases[] = {
      {Value(1.0), true},        {Value(0.5), false},   {Value(0.51), true},     {Value(-1.0), false},
      {Value(true), true},       {Value(false), false}, {Value::int64(1), true}, {Value::int64(0), false},
      {Value::int64(-3), false}, {Value(), false},      {Value("1"), false},     {Value::array({1}), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.truthy(), c.truth) << string(c.v);
}

// The cases bracket the tolerance: a gap of 0.000005 counts as equal and one of 0.00002 does not.
// Ordering has to agree with that, so 1.0 is not less than 1.000005 and is also >= it.
TEST(ValueTest, ComparisonsUseTolerance) {
  EXPECT_TRUE(Value(1.0) == Value(1.000005));
  EXPECT_FALSE(Value(1.0) == Value(1.00002));
  EXPECT_TRUE(Value::int64(2) == Value(2.0));
  EXPECT_TRUE(Value(true) == Value(1.0));
  EXPECT_FALSE(Value(1.0) < Value(1.000005));
  EXPECT_TRUE(Value(1.0) >= Value(1.000005));
  EXPECT_TRUE(Value(1.0) <= Value(1.000005));
  EXPECT_TRUE(Value(1.0) < Value(1.0001));
  // Different kinds are unequal and unordered, never an error.
  EXPECT_FALSE(Value() == Value(0.0));
  EXPECT_TRUE(Value() == Value());
  // With undefined on one side >= cannot be written as the negation of <, because both must be
  // false.
  EXPECT_FALSE(Value() < Value(1.0));
  EXPECT_FALSE(Value() > Value(1.0));
  EXPECT_FALSE(Value() >= Value(1.0));
  EXPECT_FALSE(Value("1") == Value(1.0));
  EXPECT_TRUE(Value("ab") == Value("ab"));
  EXPECT_FALSE(Value("ab") == Value("Ab"));
  EXPECT_TRUE(Value("a") < Value("b"));
  // Arrays are equal only when they are the same one.
  Value a = Value::array({1, 2});
  Value b = Value::array({1, 2});
  Value c = a;
  // Equal contents in separate arrays do not make a and b equal; array_equals is the comparison
  // that looks at the elements.
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == c);
  EXPECT_TRUE(array_equals(a, b));
}

// Whole reals print without decimals and others with two, so 2.5 gives "2.50" and a third gives
// "0.33". Negative zero loses its sign, and text is quoted only inside an array.
TEST(ValueTest, StringConversion) {
  struct Case {
    Value v;
    const char* text;
  };
  const Case cases[] = {
      {Value(1.0), "1"},        {Value(404.0), "404"},    {Value(-2500.0), "-2500"},
      {Value(2.5), "2.50"},     {Value(12.5), "12.50"},   {Value(-0.0), "0"},
      {Value(1.0 / 3), "0.33"}, {Value::int64(-7), "-7"}, {Value(true), "1"},
      {Value(), "undefined"},   {Value("text"), "text"},  {Value::array({1, Value("a")}), "[ 1,\"a\" ]"},
  };
  for (const auto& c : cases) EXPECT_EQ(string(c.v), c.text);
}

// Blanks around the number are accepted, but the whole text must be a plain decimal. The C
// library's strtod would take "0x10" and "nan", and would read "1x" as 1; here they throw.
TEST(ValueTest, RealConversion) {
  EXPECT_DOUBLE_EQ(real(Value(" 12.5 ")), 12.5);
  EXPECT_DOUBLE_EQ(real(Value("-3")), -3);
  EXPECT_DOUBLE_EQ(real(Value::int64(5)), 5);
  for (const char* bad : {"", "abc", "1x", "0x10", "nan"}) {
    EXPECT_THROW(real(Value(bad)), RuntimeError) << bad;
  }
}

TEST(ValueTest, ArrayWritesGrowAndCopyOnWrite) {
  Value a;
  a.setAt(2, Value("x"));  // a non-array becomes an array
  ASSERT_EQ(a.arrayLength(), 3u);
  // The write at index 2 fills the gap with real zeros, not undefined, which would compare unequal
  // to 0.0.
  EXPECT_TRUE(a.at(std::size_t{0}) == Value(0.0));
  EXPECT_TRUE(a.at(std::size_t{1}) == Value(0.0));
  Value b = a;
  b.setAt(0, Value(9.0));
  EXPECT_TRUE(a.at(std::size_t{0}) == Value(0.0)) << "a write through one copy leaves the other alone";
  EXPECT_TRUE(b.at(std::size_t{0}) == Value(9.0));
}

TEST(ValueTest, ArrayReadErrors) {
  Value a = Value::array({1, 2});
  try {
    a.at(std::size_t{5});
    // FAIL returns from the test and throws nothing, so the catch below cannot hide a missing
    // error.
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "index out of bounds request 5 maximum size is 2");
  }
  try {
    Value(3.0).at(std::size_t{0});
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "trying to index variable that is not an array");
  }
  // A negative index has to be refused before it becomes an unsigned one.
  EXPECT_THROW(a.at(-1.0), RuntimeError);
  EXPECT_EQ(Value(3.0).arrayLength(), 0u);
}

// Unlike an array, a copied struct stays the same object after a write: the member set through t
// appears in s.
TEST(ValueTest, StructsAreShared) {
  Value s = Value::newStruct();
  Value t = s;
  t.setMember("a", 1);
  EXPECT_TRUE(s.hasMember("a"));
  EXPECT_TRUE(s.member("missing").isUndefined());
  EXPECT_TRUE(s == t);
}

TEST(ValueTest, MethodsSeeTheirSelf) {
  Value self = Value::newStruct();
  self.setMember("n", 2);
  Value m = Value::method(self, [](Value& me, std::span<Value> args) { return me.member("n") * args[0]; });
  EXPECT_TRUE(m(Value(21.0)) == Value(42.0));
}

// Two integers stay a 64-bit integer, and a real operand makes the result real. Text plus a number
// throws instead of joining, and division by zero throws instead of giving infinity.
TEST(ValueTest, Arithmetic) {
  EXPECT_TRUE(Value("a") + Value("b") == Value("ab"));
  EXPECT_TRUE(Value::int64(2) + Value::int64(3) == Value::int64(5));
  EXPECT_TRUE((Value::int64(2) + Value::int64(3)).isInt64());
  EXPECT_TRUE((Value::int64(2) + Value(0.5)).isReal());
  EXPECT_THROW(Value("a") + Value(1.0), RuntimeError);
  EXPECT_THROW(Value(1.0) / Value(0.0), RuntimeError);
}

// The new value comes from inside the old one, so assignment must secure it before letting go of
// the target's former content.
TEST(ValueTest, AssigningAValueItsOwnElementOrSelf) {
  Value a = Value::array({Value("s"), Value(2.0)});
  a = a.at(std::size_t{0});
  EXPECT_TRUE(a == Value("s"));
  Value b = Value::array({Value::array({1}), Value(2.0)});
  b = std::move(b.mutableElements()[0]);
  EXPECT_EQ(b.arrayLength(), 1u);
  Value self = Value::newStruct();
  Value m = Value::method(self, [](Value&, std::span<Value>) { return Value(); });
  // Drops the outer reference, leaving the struct held through the method that is about to be
  // overwritten.
  self = Value();
  m = m.boundSelf();
  EXPECT_TRUE(m.isStruct());
}

}  // namespace
}  // namespace gm

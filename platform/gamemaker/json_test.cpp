/*
 * Pins down both directions of the JSON code: the exact bytes written for maps, lists and values,
 * and what is built from well-formed, lenient, damaged and very deep text. Most checks go through
 * a map, since json_encode takes a map handle and json_decode returns one; a value under test
 * therefore sits under a key such as "v". Numbers are judged against snprintf and strtod, and
 * whole documents by decoding and encoding them again. Maps made here live until they are
 * destroyed, so each test frees its own, and some then look up nested handles to show that they
 * died with their owner.
 */
#include "platform/gamemaker/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/gamemaker/ds.h"

namespace gm {
namespace {

// The text of a decoded document, which is then freed; "-1" for a failure.
std::string decodeToText(std::string_view text) {
  // json_decode gives -1 on failure and no map is left to free, so the early return leaks nothing.
  // Otherwise destroying the root also frees the nested maps and lists it owns.
  double m = json_decode(text);
  if (m == -1) return "-1";
  std::string out = json_encode(m);
  ds_map_destroy(m);
  return out;
}

// Returns an unowned map: the caller must destroy it or hand it to a container by marking the
// entry. The keys are added in one order and expected back in another, which is what makes the
// map's own iteration order visible in the text.
double chunkHeader(const char* name) {
  double h = ds_map_create();
  // Added in the order the chunk writer adds them.
  ds_map_add(h, "theme", "ZEZEZIDUZ");
  ds_map_add(h, "phase", "FREEFALL");
  ds_map_add(h, "name", name);
  ds_map_add(h, "chunk-height", 2);
  ds_map_add(h, "chunk-width", 3);
  ds_map_add(h, "yEnter", 0);
  ds_map_add(h, "xEnter", 1);
  ds_map_add(h, "yExit", 1);
  ds_map_add(h, "xExit", 2);
  ds_map_add(h, "difficulty", 1);
  ds_map_add(h, "author", "");
  ds_map_add(h, "authorIcon", 4);
  ds_map_add(h, "upwind", 0);
  return h;
}

TEST(JsonEncode, ChunkDocumentIsWrittenByteForByte) {
  double doc = ds_map_create();
  double data = ds_list_create();
  ds_map_add_list(doc, "Data", data);
  ds_list_add(data, chunkHeader("a/b"));
  // Adding a map's handle to a list stores just a number. The mark makes the encoder write element
  // 0 as an object and lets the list own it, so that destroying doc frees it too.
  ds_list_mark_as_map(data, 0);
  double entry = ds_map_create();
  ds_map_add(entry, "id", "CRATE");
  ds_map_add(entry, "x", 64);
  ds_map_add(entry, "y", 128);
  ds_list_add(data, entry);
  ds_list_mark_as_map(data, 1);
  // Added as id, x, y but written as x, id, y: the text follows the map's iteration order. Code
  // that reads these documents byte for byte depends on that order staying put.
  EXPECT_EQ(json_encode(entry), R"({ "x": 64.0, "id": "CRATE", "y": 128.0 })");
  EXPECT_EQ(
      json_encode(doc),
      R"({ "Data": [ { "upwind": 0.0, "difficulty": 1.0, "yEnter": 0.0, "phase": "FREEFALL", "author": "", )"
      R"("authorIcon": 4.0, "yExit": 1.0, "chunk-width": 3.0, "xEnter": 1.0, "xExit": 2.0, )"
      R"("chunk-height": 2.0, "theme": "ZEZEZIDUZ", "name": "a\/b" }, { "x": 64.0, "id": "CRATE", "y": 128.0 } ] })");
  ds_map_destroy(doc);
}

TEST(JsonEncode, ValueForms) {
  struct Case {
    Value value;
    const char* text;
  };
  // Each row fixes one branch of the value writer. 1e20 has 21 digits, fits in the 32 of "%.32g"
  // and so gets plain digits plus ".0"; 1e300 needs an exponent and already has a point, so
  // nothing is appended. -9007199254740993 is -(2^53 + 1), which no double can hold, so it comes
  // out right only if 64-bit integers skip the double path. Control bytes below 0x20 are escaped,
  // while 0x7f and UTF-8 bytes pass through unchanged.
  const Case cases[] = {
      {Value(12), "12.0"},
      {Value(-4), "-4.0"},
      {Value(0), "0.0"},
      {Value(-0.0), "-0.0"},
      {Value(0.5), "0.5"},
      {Value(0.1), "0.10000000000000000555111512312578"},
      {Value(1e20), "100000000000000000000.0"},
      {Value(123456789012345680.0), "123456789012345680.0"},
      {Value(1e300), "1.0000000000000000525047602552044e+300"},
      {Value::int64(-9007199254740993), "-9007199254740993"},
      {Value(true), "true"},
      {Value(false), "false"},
      {Value(), "null"},
      {Value("a/b\"c\\d"), R"("a\/b\"c\\d")"},
      {Value("\b\t\n\r\x01\x1f\x7f"), R"("\b\t\n\r\u0001\u001f)"
                                      "\x7f\""},
      {Value("gr\xC3\xBC\xC3\x9F"), "\"gr\xC3\xBC\xC3\x9F\""},
      {Value::array({Value(1), Value("s"), Value::array()}), R"([ 1.0, "s", [ ] ])"},
  };
  for (const Case& c : cases) {
    double m = ds_map_create();
    ds_map_add(m, "v", c.value);
    EXPECT_EQ(json_encode(m), std::string("{ \"v\": ") + c.text + " }") << c.text;
    ds_map_destroy(m);
  }
}

// The seed is fixed, so a failing value turns up again on the next run with the same library.
TEST(JsonEncode, NumbersMatchPrintf) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 20000; ++i) {
    double d;
    // Four kinds of number in turn, 5000 of each: magnitudes up to a million, binary exponents
    // from -100 to 99, integers of varying bit length (negative when the top bit survives the
    // shift), and sixteenths, which have at most four decimals and end early.
    switch (i % 4) {
      case 0: d = unit(random) * 1e6; break;
      case 1: d = std::ldexp(unit(random), static_cast<int>(random() % 200) - 100); break;
      case 2: d = static_cast<double>(static_cast<std::int64_t>(random() >> (random() % 64))); break;
      default: d = std::round(unit(random) * 100000) / 16; break;
    }
    // The longest "%.32g" text is a sign, 32 digits, a point and an exponent such as "e-300", 39
    // characters plus the terminator, so 64 is ample.
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.32g", d);
    std::string want = expected;
    if (want.find('.') == std::string::npos) want += ".0";
    double m = ds_map_create();
    ds_map_add(m, "v", d);
    ASSERT_EQ(json_encode(m), "{ \"v\": " + want + " }") << d;
    ds_map_destroy(m);
  }
}

TEST(JsonEncode, EmptyContainersUnmarkedHandlesAndNumberKeys) {
  double m = ds_map_create();
  EXPECT_EQ(json_encode(m), "{ }");
  double l = ds_list_create();
  ds_map_add_list(m, "list", l);
  // This map is added without a mark, so m holds only its number. The text must show that number,
  // and plain has to be destroyed separately below because m does not own it.
  double plain = ds_map_create();
  ds_map_add(m, "plain", plain);
  ds_map_add(m, 5, "five");
  ds_map_add(m, Value::int64(6), "six");
  // Handle numbers vary from run to run, so the entries are searched for one by one instead of
  // comparing the whole text. The real key 5 becomes "5.0" while the 64-bit key 6 becomes "6":
  // keys follow the same number rules as values.
  std::string text = json_encode(m);
  EXPECT_NE(text.find("\"list\": [ ]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"plain\": " + string(plain) + ".0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"5.0\": \"five\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"6\": \"six\""), std::string::npos) << text;
  // Decoding and encoding again keeps the order of number keys.
  EXPECT_EQ(decodeToText(text), text);
  ds_map_destroy(m);
  ds_map_destroy(plain);
  // m is dead by now; encoding a dead handle must throw, not give an empty object.
  EXPECT_THROW(json_encode(m), RuntimeError);
}

TEST(JsonEncode, CyclesFailCleanlyAndDeepNestingWorks) {
  double a = ds_map_create(), b = ds_map_create();
  ds_map_add_map(a, "b", b);
  ds_map_add_map(b, "a", a);
  EXPECT_THROW(json_encode(a), RuntimeError);
  // Deleting the entry breaks the cycle and leaves a itself alive, as the next check shows. It has
  // to happen before the destroy, since until then each map owns the other.
  ds_map_delete(b, "a");
  EXPECT_EQ(json_encode(a), R"({ "b": { } })");
  ds_map_destroy(a);

  Value s = Value::newStruct();
  s.setMember("self", s);
  double m = ds_map_create();
  ds_map_add(m, "s", s);
  EXPECT_THROW(json_encode(m), RuntimeError);
  s.removeMember("self");  // break the cycle so the struct is freed
  ds_map_destroy(m);

  // Deep enough that code using a call stack frame per level would be likely to overflow the
  // stack. Encoding, decoding and destroying all have to cope with it.
  const int depth = 100000;
  double root = ds_map_create();
  double cur = ds_list_create();
  ds_map_add_list(root, "d", cur);
  for (int i = 1; i < depth; ++i) {
    double next = ds_list_create();
    ds_list_add(cur, next);
    ds_list_mark_as_list(cur, 0);
    cur = next;
  }
  std::string text = json_encode(root);
  // `{ "d": ` and ` }` take 9 characters, each list around another takes 4 ("[ " and " ]"), and
  // the innermost "[ ]" takes 3. That is 9 + 4 * (depth - 1) + 3 = 4 * depth + 8, or 400008.
  EXPECT_EQ(text.size(), 4 * static_cast<std::size_t>(depth) + 8);
  EXPECT_EQ(decodeToText(text), text);
  ds_map_destroy(root);
  // cur is the innermost list after the loop, so its death shows that destroying the root reached
  // the very end of the chain.
  EXPECT_EQ(listFromHandle(cur), nullptr);
}

TEST(JsonDecode, TheFirstRepeatedKeyIsTold) {
  struct Case {
    const char* text;
    const char* repeated;
  };
  const Case cases[] = {
      {R"({ "a": 1, "b": 2 })", ""},
      {R"({ "a": 1, "a": 2, "b": 3, "b": 4 })", "a"},
      {R"({ "Data": [ { "w": 1, "x": 2 }, { "x": 1, "y": 2, "x": 3 } ] })", "x"},
      // The same key in two objects is no repeat.
      {R"({ "k": { "k": 1 }, "l": [ { "k": 2 } ] })", ""},
      // An object text that is invalid is read again in another form: no key is told.
      {R"({ "a": 1, "a": 2 )", ""},
      // Nor is one of a list text that fails: nothing is read.
      {R"([ { "a": 1, "a": 2 } x ])", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts non-empty on purpose: the call must clear it when nothing repeats and also when
    // decoding fails, or a caller reusing the string would see an old key.
    std::string repeated = "left over";
    const double m = json_decode(c.text, repeated);
    EXPECT_EQ(repeated, c.repeated);
    if (m >= 0) ds_map_destroy(m);
  }
  // The map keeps the later value, as without the report.
  std::string repeated;
  const double m = json_decode(R"({ "a": 1, "a": [ 2 ] })", repeated);
  // The later value replaces a number with a list, so the nested mark has to change along with the
  // value.
  EXPECT_TRUE(ds_map_is_list(m, "a"));
  ds_map_destroy(m);
}

TEST(JsonDecode, NumbersReadAsTheNearestDouble) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 20000; ++i) {
    double d = std::ldexp(unit(random), static_cast<int>(random() % 120) - 60);
    if (i % 3 == 0) d = std::round(d * 1e4) / 1e4;
    // The same double in long, round-trip, short and exponent form. The short ones lose digits, so
    // the result is compared with strtod of the text and not with d.
    for (const char* format : {"%.32g", "%.17g", "%.6g", "%.3e"}) {
      char text[80];
      std::snprintf(text, sizeof text, format, d);
      double m = json_decode(std::string("{\"v\":") + text + "}");
      ASSERT_NE(m, -1) << text;
      EXPECT_EQ(ds_map_find_value(m, "v").asReal(), std::strtod(text, nullptr)) << text;
      ds_map_destroy(m);
    }
  }
}

TEST(JsonDecode, TrickyNumbersMatchStrtodBitForBit) {
  // Chosen around the limits of fast number reading. 9007199254740993 is 2^53 + 1, halfway between
  // two doubles, and goes to the even one, ...992. 18446744073709551616 is 2^64, one more than an
  // unsigned 64-bit integer holds. 1e22 is the largest power of ten that is exactly a double, 1e23
  // is not. 2e-324 is under half the smallest positive double and becomes 0, while 1e400 becomes
  // infinity.
  const char* numbers[] = {
      "0",
      "-0",
      "0.0",
      "-0.0",
      "0.000",
      "16.0",
      "-12.500",
      "1.5E+2",
      "1.5e-0",
      "2e0",
      "0.1",
      "0.30000000000000004440892098500626",
      "0.10000000000000000555111512312578",
      "9007199254740991",
      "9007199254740992",
      "9007199254740993",
      "9007199254740993.0",
      "-9007199254740995",
      "123456789012345678",
      "1234567890123456789",
      "12345678901234567890",
      "18446744073709551616",
      "18446744073709551616.0",
      "36893488147419103232",
      "99999999999999999999",
      "4503599627370497.5",
      "1e22",
      "1e23",
      "7.0e22",
      "1e-22",
      "1e-23",
      "123.456e-20",
      "100000000000000000000000e-3",
      "0.000000000000000000001",
      "0.0000000000000000000000000001e5",
      "1.00000000000000000000000000001",
      "0.12345678901234567890123",
      "1.7976931348623157e308",
      "1.7976931348623159e308",
      "2.2250738585072014e-308",
      "4.9e-324",
      "2e-324",
      "1e-400",
      "-1e-400",
      "1e400",
      "1e00000000000000000001",
      "1e-99999999999999",
      "2.0000000000000002220446049250313",
      "5e-1",
      "0e10",
      "-0e-10",
  };
  for (const char* n : numbers) {
    double m = json_decode(std::string("{\"v\":") + n + "}");
    ASSERT_NE(m, -1) << n;
    const double got = ds_map_find_value(m, "v").asReal(), want = std::strtod(n, nullptr);
    // Compared as bits because == calls 0.0 and -0.0 equal, which would hide a lost sign in "-0"
    // or "-1e-400".
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << n;
    ds_map_destroy(m);
  }
}

TEST(JsonDecode, NumbersFollowedByMoreTextReadTheSame) {
  // Inside a longer text the common numbers are read from one word: every form must give what the
  // general path gives, and near misses must fall through to it.
  const char* numbers[] = {"0",         "-0",
                           "0.0",       "-0.0",
                           "7",         "-7",
                           "16.0",      "240.0",
                           "999999",    "999999.0",
                           "-123456",   "1234567",
                           "1234567.0", "12345678",
                           "0.5",       "1.05",
                           "10.01",     "1.00",
                           "5.0e1",     "5.0E-1",
                           "5e1",       "7E0",
                           "0.000",     "16.05",
                           "100.0",     "0.30000000000000004440892098500626"};
  for (const char* n : numbers) {
    for (const char* tail : {", 1, 2, 3", " ,\n\t1,\r\n 2 ,3"}) {
      double m = json_decode(std::string("{\"v\":[") + n + tail + "]}");
      ASSERT_NE(m, -1) << n;
      const double v = ds_map_find_value(m, "v").asReal();
      ASSERT_EQ(ds_list_size(v), 4) << n;
      const double got = ds_list_find_value(v, 0).asReal(), want = std::strtod(n, nullptr);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << n;
      // The last element is right only if reading resumed exactly after the number; a wrong length
      // would shift or break what follows.
      EXPECT_EQ(ds_list_find_value(v, 3).asReal(), 3) << n;
      ds_map_destroy(m);
      // The same as a map's value.
      m = json_decode(std::string("{\"v\":") + n + ", \"w\": [1, 2, 3]}");
      ASSERT_NE(m, -1) << n;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(ds_map_find_value(m, "v").asReal()),
                std::bit_cast<std::uint64_t>(want))
          << n;
      ds_map_destroy(m);
    }
  }
  // Forms that JSON forbids though strtod would take a prefix or all of several. The result is -1
  // and not a "default" map because the second attempt, as string text, stops at the bare quotes
  // around "v".
  for (const char* bad : {"01", "-01", "00.0", "5.", "5.e1", "-", "--1", "1.0.0", "1e", "0x10"}) {
    EXPECT_EQ(json_decode(std::string("{\"v\":[") + bad + ", 1, 2, 3]}"), -1) << bad;
  }
}

TEST(JsonDecode, ShortStringsReadTheSameWhereverTheyStand) {
  // Strings of up to seven bytes are found from one word, unless the text ends within it; both
  // ways must find the same strings.
  for (std::size_t n = 0; n < 10; ++n) {
    const std::string s = std::string("abcdefghij").substr(0, n);
    const std::string q = "\"" + s + "\"";
    // Places the same string as first key, list element, value before a comma, repeated key and
    // last value right before the end of the text. With n = 0 it also covers the empty key.
    const std::string doc =
        "{" + q + ": [" + q + ", " + q + ", 1, 2, 3], \"k\": " + q + ", " + q + ": " + q + "}";
    double m = json_decode(doc);
    ASSERT_NE(m, -1) << n;
    EXPECT_EQ(ds_map_size(m), 2) << n;  // the repeated key keeps its place and takes the later value
    EXPECT_EQ(ds_map_find_value(m, s).asString(), s) << n;
    EXPECT_EQ(ds_map_find_value(m, "k").asString(), s) << n;
    ds_map_destroy(m);
    m = json_decode("{" + q + ": [" + q + ", " + q + ", 1, 2, 3], \"k\": [" + q + "]}");
    ASSERT_NE(m, -1) << n;
    const double v = ds_map_find_value(m, s).asReal();
    ASSERT_EQ(ds_list_size(v), 5) << n;
    EXPECT_EQ(ds_list_find_value(v, 1).asString(), s) << n;
    EXPECT_EQ(ds_list_find_value(ds_map_find_value(m, "k").asReal(), 0).asString(), s) << n;
    ds_map_destroy(m);
  }
  // A backslash or a raw control byte among the first bytes, and a quote right after the closing one.
  struct Case {
    const char* input;
    const char* key;
    const char* value;
  };
  // Raw control bytes inside strings are accepted as they stand. A null key marks text that must
  // fail: in "cd""e" the second quote follows a finished value where a comma or brace is due.
  const Case cases[] = {
      {R"({"a\"b": "c\\d", "x": 1})", "a\"b", "c\\d"},
      {"{\"a\tb\": \"\x01\x02\", \"x\": 1}", "a\tb", "\x01\x02"},
      {R"({"ab": "cd""e", "x": 1})", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const double m = json_decode(c.input);
    if (!c.key) {
      EXPECT_EQ(m, -1) << c.input;
      continue;
    }
    ASSERT_NE(m, -1) << c.input;
    EXPECT_EQ(ds_map_find_value(m, c.key).asString(), c.value) << c.input;
    EXPECT_EQ(ds_map_find_value(m, "x").asReal(), 1) << c.input;
    ds_map_destroy(m);
  }
}

TEST(JsonDecode, ContainersOfMixedSizesKeepEveryElement) {
  // Siblings of falling and rising sizes, marks that start partway through a list, and a map that
  // outgrows the linear search and then repeats keys.
  std::string big = "{";
  for (int i = 0; i < 40; ++i) big += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Repeats three of the 40 keys with another kind of value: a list, a string and an empty map.
  // The object has 43 members but must end with 40 entries, and the marks must follow the new
  // values.
  big += R"("k3":[1],"k30":"late","k0":{}})";
  const std::string doc =
      R"({"a":[[1,2,3,4,5,6,7,8,9,10],[1],[],[1,2],[{},3,[]],[5,{"x":1}]],"b":)" + big + "}";
  double m = json_decode(doc);
  ASSERT_NE(m, -1);
  const double a = ds_map_find_value(m, "a").asReal();
  const double sizes[] = {10, 1, 0, 2, 3, 2};
  ASSERT_EQ(ds_list_size(a), 6);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(ds_list_is_list(a, i));
    const double inner = ds_list_find_value(a, i).asReal();
    EXPECT_EQ(ds_list_size(inner), sizes[i]) << i;
    // List 2 is empty and list 4 starts with a map, whose handle is not predictable, so neither
    // has a first number to check.
    if (sizes[i] > 0 && i != 4) {
      EXPECT_EQ(ds_list_find_value(inner, 0).asReal(), i == 5 ? 5 : 1) << i;
    }
  }
  const double mixed = ds_list_find_value(a, 4).asReal(), tail = ds_list_find_value(a, 5).asReal();
  EXPECT_TRUE(ds_list_is_map(mixed, 0));
  // The plain 3 stands between a map and a list. A mark leaking onto it would make the encoder
  // take 3 for a handle.
  EXPECT_FALSE(ds_list_is_map(mixed, 1) || ds_list_is_list(mixed, 1));
  EXPECT_TRUE(ds_list_is_list(mixed, 2));
  EXPECT_FALSE(ds_list_is_map(tail, 0));
  EXPECT_TRUE(ds_list_is_map(tail, 1));
  const double b = ds_map_find_value(m, "b").asReal();
  EXPECT_EQ(ds_map_size(b), 40);
  EXPECT_EQ(ds_map_find_value(b, "k39").asReal(), 39);
  EXPECT_TRUE(ds_map_is_list(b, "k3"));
  EXPECT_EQ(ds_map_find_value(b, "k30").asString(), "late");
  EXPECT_TRUE(ds_map_is_map(b, "k0"));
  EXPECT_FALSE(ds_map_is_map(b, "k1"));
  const std::string once = json_encode(m);
  EXPECT_EQ(decodeToText(once), once);
  // Counted after decodeToText has freed its own maps, and only the difference is checked, so maps
  // left alive elsewhere do not matter.
  const std::size_t live = liveMapCount();
  ds_map_destroy(m);
  EXPECT_EQ(liveMapCount(), live - 5);  // the root, b, b's k0 and the two maps in a's lists
}

TEST(JsonDecode, StringsAlikeButForOneByteStayApart) {
  // Pairs that share their first and last bytes, of the lengths where a string is read in pieces.
  const std::string pairs[][2] = {{"ab", "bb"},
                                  {"aXb", "aYb"},
                                  {"aaXbb", "aaYbb"},
                                  {"abcdXefgh", "abcdYefgh"},
                                  {"aaaaaaaaXbbbbbbbb", "aaaaaaaaYbbbbbbbb"},
                                  {std::string(16, 'a'), std::string(15, 'a') + "b"}};
  for (const auto& [x, y] : pairs) {
    double m = json_decode(R"({")" + x + R"(":1,")" + y + R"(":2,"v":[")" + x + R"(",")" + y + R"("]})");
    ASSERT_NE(m, -1) << x;
    // Three entries are x, y and "v". If the differing middle byte were skipped when comparing
    // keys, y would overwrite x and the size would be 2.
    EXPECT_EQ(ds_map_size(m), 3) << x;
    EXPECT_EQ(ds_map_find_value(m, x).asReal(), 1) << x;
    EXPECT_EQ(ds_map_find_value(m, y).asReal(), 2) << y;
    const double v = ds_map_find_value(m, "v").asReal();
    EXPECT_EQ(ds_list_find_value(v, 0).asString(), x);
    EXPECT_EQ(ds_list_find_value(v, 1).asString(), y);
    ds_map_destroy(m);
  }
}

TEST(JsonDecode, QuotesAndEscapesAtEveryOffset) {
  for (std::size_t n = 0; n < 24; ++n) {
    const std::string head(n, 'a'), tail(n % 5, 'b');
    // The growing head moves the closing quote and both escapes through every position of an
    // eight-byte word, three times over. For n = 6 the value decodes to aaaaaa"\b, with one b as
    // tail since 6 % 5 is 1.
    double m = json_decode(R"({")" + head + R"(":")" + head + R"(\"\\)" + tail + R"("})");
    ASSERT_NE(m, -1) << n;
    EXPECT_EQ(ds_map_find_value(m, head).asString(), head + "\"\\" + tail) << n;
    ds_map_destroy(m);
  }
}

TEST(JsonDecode, ValuesAndNesting) {
  double m = json_decode(
      R"({"n": -1.5e2, "t": true, "f": false, "z": null, "s": "\u00e9\ud83d\ude00\/", "o": {"k": [1, {"x": 2}]}, "n": 7})");
  ASSERT_NE(m, -1);
  EXPECT_EQ(ds_map_find_value(m, "n").asReal(), 7);  // a repeated key takes the later value
  EXPECT_TRUE(ds_map_find_value(m, "t").isReal());
  EXPECT_EQ(ds_map_find_value(m, "t").asReal(), 1);
  EXPECT_EQ(ds_map_find_value(m, "f").asReal(), 0);
  EXPECT_TRUE(ds_map_exists(m, "z"));
  EXPECT_TRUE(ds_map_find_value(m, "z").isUndefined());
  EXPECT_EQ(ds_map_find_value(m, "s").asString(), "\xC3\xA9\xF0\x9F\x98\x80/");
  ASSERT_TRUE(ds_map_is_map(m, "o"));
  double o = ds_map_find_value(m, "o").asReal();
  ASSERT_TRUE(ds_map_is_list(o, "k"));
  double k = ds_map_find_value(o, "k").asReal();
  EXPECT_TRUE(ds_list_is_map(k, 1));
  double inner = ds_list_find_value(k, 1).asReal();
  ds_map_destroy(m);
  EXPECT_EQ(mapFromHandle(o), nullptr);
  EXPECT_EQ(listFromHandle(k), nullptr);
  EXPECT_EQ(mapFromHandle(inner), nullptr);
}

TEST(JsonDecode, EncodeDecodeEncodeIsByteIdentical) {
  // Written in the encoder's spacing and in the maps' iteration order, as in x, id, y; any other
  // key order would decode well but not come back identical.
  const char* docs[] = {
      R"({ "Data": [ { "x": 64.0, "id": "A\/B", "y": 0.10000000000000000555111512312578 } ] })",
      R"({ "b": [ [ ], { }, "\u0001\n" ], "c": -1.0000000000000000250590918352088e-300, "a": null })",
      R"({ "default": [ 1.0, 2.5, "three", null ] })",
  };
  for (const char* doc : docs) {
    std::string once = decodeToText(doc);
    EXPECT_EQ(once, doc);
    EXPECT_EQ(decodeToText(once), once);
  }
}

TEST(JsonDecode, LenientForms) {
  struct Case {
    const char* input;
    const char* text;
  };
  // Text that opens with [ and ends with ] is held to be a list and gets no second try, so "[1,]"
  // fails, while the unclosed "[1, 2" is kept as plain text. A broken object does get one: {abc}
  // succeeds as string text, but {"a":} fails again at its bare quote. Spaces around plain text
  // are kept, a leading byte order mark is not.
  const Case cases[] = {
      {R"({"a":1})", R"({ "a": 1.0 })"},
      {"\xEF\xBB\xBF {\"a\":1}\n", R"({ "a": 1.0 })"},
      {"{}", "{ }"},
      {" [1, \"x\"] ", R"({ "default": [ 1.0, "x" ] })"},
      {"[]", R"({ "default": [ ] })"},
      {"[1,]", "-1"},
      {"[1] [2]", "-1"},
      {"[1, 2", R"({ "default": "[1, 2" })"},
      {"", R"({ "default": "" })"},
      {"\xEF\xBB\xBF", R"({ "default": "" })"},
      {"Not Found", R"({ "default": "Not Found" })"},
      {" 404 ", R"({ "default": " 404 " })"},
      {"true", R"({ "default": "true" })"},
      {"line\r\n", R"({ "default": "line\r\n" })"},
      {R"(tab\tand\/slash)", R"({ "default": "tab\tand\/slash" })"},
      {R"(say "hi")", "-1"},
      {R"(bad \q escape)", "-1"},
      {R"(ends with \)", "-1"},
      {R"({abc})", R"({ "default": "{abc}" })"},
      {R"({"a":})", "-1"},
      {R"({"a":1,})", "-1"},
      {R"({"a":1} x)", "-1"},
      {R"({"a":1}})", "-1"},
      {"{\"a\":01}", "-1"},
      {"{\"a\":1.}", "-1"},
      {"{\"a\":+1}", "-1"},
      {"{\"a\":\"\\u12\"}", "-1"},
      {"{\"a\":tru}", "-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeToText(c.input), c.text) << c.input;
}

TEST(JsonDecode, HostileInputsNeitherCrashNorHang) {
  const int depth = 100000;
  // The outer `{ "default": ` and ` }` take 15 characters and the lists 4 * depth - 1, hence the
  // 14.
  EXPECT_EQ(decodeToText(std::string(depth, '[') + std::string(depth, ']')).size(),
            4 * static_cast<std::size_t>(depth) + 14);
  std::string open;
  for (int i = 0; i < depth; ++i) open += "{\"a\":";
  EXPECT_EQ(decodeToText(open + "}"), "-1");
  EXPECT_EQ(decodeToText(std::string(depth, '[') + "]"), "-1");

  const std::string doc = R"({"Data":[{"x":64,"id":"A\u00e9\"","y":-1.5e-3},[true,false,null,{}]]})";
  // Cuts the document at every byte, including inside escapes, numbers and words. Only the
  // prefixes "" and "{" hold no quote and can become a "default" text; from two bytes on the bare
  // quote makes the second attempt fail.
  for (std::size_t n = 0; n < doc.size(); ++n) {
    std::string out = decodeToText(doc.substr(0, n));
    EXPECT_TRUE(out == "-1" || out.starts_with("{ \"default\"")) << n;
  }

  struct Case {
    const char* input;
    const char* text;
  };
  // Overflow decodes to infinity, which the encoder writes as null, so such a number does not
  // survive a round trip. The 30-digit integer is rounded to the nearest double, whose exact
  // digits still fit in 32.
  const Case numbers[] = {
      {R"({"a":1e999})", R"({ "a": null })"},
      {R"({"a":-1e999})", R"({ "a": null })"},
      {R"({"a":1e-999})", R"({ "a": 0.0 })"},
      {R"({"a":123456789012345678901234567890})", R"({ "a": 123456789012345677877719597056.0 })"},
      {R"({"a":9007199254740993})", R"({ "a": 9007199254740992.0 })"},
      {R"({"a":-0})", R"({ "a": -0.0 })"},
  };
  for (const Case& c : numbers) EXPECT_EQ(decodeToText(c.input), c.text) << c.input;
  EXPECT_EQ(decodeToText("{\"a\":" + std::string(5000, '9') + "}"), R"({ "a": null })");
}

}  // namespace
}  // namespace gm

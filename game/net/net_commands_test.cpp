/*
 * Checks how lines are matched to handlers and how their fields are read. Each test puts small
 * handlers into the global table, queues lines in the session and runs the dispatcher once.
 * Handlers are plain function pointers and cannot capture, so they report through statics or
 * through `seen`, which must be emptied before use.
 */
#include "game/net/net_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"

namespace {

struct Seen {
  std::string word;
  std::vector<std::string> fields;
};
std::vector<Seen> seen;

// Reads the word that ran and three fields with the skipping split.
void recordSkipping(NetCommandLine& line) {
  Seen s;
  for (int i = 0; i < 3; ++i) s.fields.emplace_back(line.word());
  seen.push_back(s);
}

// Starts with an empty table, so only the handlers a test installs can run, and kept_ puts the
// globals back when the fixture is destroyed.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    std::fill(std::begin(netCommandHandlers), std::end(netCommandHandlers), nullptr);
    netSession.incomingLines.clear();
  }
  // The word must be in the table: an unknown one gives -1, which would index outside the array.
  static void on(const char* word, NetCommandHandler h) { netCommandHandlers[netCommandIndex(word)] = h; }
  // The handlers, the trace and the lines as the test found them.
  RestoreAtEnd<netCommandHandlers, netTraceSink, sessionMember<&NetSession::incomingLines>> kept_;
};

TEST_F(Commands, TheIndexHoldsEveryWordOnce) {
  const std::set<std::string> distinct(netCommandWords.begin(), netCommandWords.end());
  EXPECT_EQ(distinct.size(), 137u);
  EXPECT_EQ(netCommandIndex("ps"), 0);
  EXPECT_EQ(netCommandIndex("mmsyncps"), 136);
  EXPECT_EQ(netCommandIndex("lskel"), -1);
  EXPECT_EQ(netCommandIndex("jcancel"), -1);
}

TEST_F(Commands, OnlyTheWholeWordInItsCaseSelectsItsHandler) {
  static std::vector<std::string> ran;
  ran.clear();
  on("e", [](NetCommandLine&) { ran.push_back("e"); });
  on("effb", [](NetCommandLine&) { ran.push_back("effb"); });
  on("r", [](NetCommandLine&) { ran.push_back("r"); });
  on("rh", [](NetCommandLine&) { ran.push_back("rh"); });
  on("g", [](NetCommandLine&) { ran.push_back("g"); });
  on("ps", [](NetCommandLine&) { ran.push_back("ps"); });
  // "gs" has no handler here and must not fall to "g". "PS" differs in case, "zz" is unknown, and
  // the empty and blank lines hold no word. "  g" still runs, as leading blanks are skipped.
  netSession.incomingLines = {"effb 1", "rh 2", "gs 3", "r", "e 4", "PS 1 2", "", "   ", "  g", "zz 1"};
  handleNetCommands();
  EXPECT_EQ(ran, (std::vector<std::string>{"effb", "rh", "r", "e", "g"}));
  EXPECT_TRUE(netSession.incomingLines.empty());
}

TEST_F(Commands, PcAndPspRunOneHandlerWithTheSameFields) {
  on("pc", recordSkipping);
  netSession.incomingLines = {"pc 7 1.5000 x", "psp 7 1.5000 x"};
  handleNetCommands();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].fields, seen[1].fields);
  EXPECT_EQ(seen[0].fields, (std::vector<std::string>{"7", "1.5000", "x"}));
}

TEST_F(Commands, TheTwoSplitsReadBlanksTheirOwnWay) {
  static std::vector<std::string> exact;
  exact.clear();
  on("ps", recordSkipping);
  on("pe", [](NetCommandLine& line) {
    for (int i = 0; i < 3; ++i) exact.emplace_back(line.exactField());
  });
  // In "pe  5 6" the first blank ends the word and the second ends an empty field, giving "", "5",
  // "6". The skipping split reads "5", "6" and then nothing from the same text. The bare "pe" adds
  // three empty fields.
  netSession.incomingLines = {"ps  5 6", "pe  5 6", "ps 5 6 ", "pe 5 6 ", "pe"};
  handleNetCommands();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].fields, (std::vector<std::string>{"5", "6", ""}));
  EXPECT_EQ(seen[1].fields, (std::vector<std::string>{"5", "6", ""}));
  EXPECT_EQ(exact, (std::vector<std::string>{"", "5", "6", "5", "6", "", "", "", ""}));
}

TEST_F(Commands, ABareWordRunsItsHandlerWithEveryFieldAbsent) {
  static std::vector<double> values;
  values.clear();
  on("hp", [](NetCommandLine& line) {
    values.push_back(line.readInt());
    values.push_back(static_cast<double>(line.readInt64()));
    values.push_back(line.readReal());
    values.push_back(*line.word() == '\0' ? 1 : 0);
    // The exact split starts here with the line already used up, so it too must read 0.
    values.push_back(line.exactInt());
  });
  netSession.incomingLines = {"hp"};
  handleNetCommands();
  EXPECT_EQ(values, (std::vector<double>{0, 0, 0, 1, 0}));
}

// Integers stop at the first character that is not a digit, so "1e3" is 1 as an integer but 1000
// as a real. Values too large stop at the limit of the type, so one text can be cut to 2147483647
// as an int and still be whole as 64 bits.
TEST_F(Commands, NumbersReadTheirLeadingDigits) {
  struct Case {
    const char* text;
    int i;
    std::int64_t i64;
    double real;
  };
  const Case cases[] = {
      {"42", 42, 42, 42},
      {"-17x", -17, -17, -17},
      {"+3", 3, 3, 3},
      {"  12", 12, 12, 12},
      {"abc", 0, 0, 0},
      {"", 0, 0, 0},
      {"-", 0, 0, 0},
      {"12.5000", 12, 12, 12.5},
      {"76561198000000001", 2147483647, 76561198000000001LL, 76561198000000001.0},
      {"-99999999999999999999", -2147483647 - 1, INT64_MIN, -1e20},
      {"1e3", 1, 1, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NetCommandLine::toInt(c.text), c.i);
    EXPECT_EQ(NetCommandLine::toInt64(c.text), c.i64);
    EXPECT_DOUBLE_EQ(NetCommandLine::toReal(c.text), c.real);
  }
  EXPECT_EQ(NetCommandLine::toInt(nullptr), 0);
}

TEST_F(Commands, ALongLineIsCutToTheBuffer) {
  static std::size_t field = 0, rest = 0, whole = 0;
  on("so", [](NetCommandLine& line) {
    field = std::strlen(line.word());
    rest = std::strlen(line.word());
    whole = line.line().size();
  });
  netSession.incomingLines = {"so " + std::string(10000, 'x') + " 1"};
  handleNetCommands();
  // The buffer keeps 8191 bytes and "so " takes 3, leaving 8188 of the x's. The " 1" is cut off,
  // so the next field is empty, while line() still has all 3 + 10000 + 2 bytes.
  EXPECT_EQ(field, 8191u - 3);
  EXPECT_EQ(rest, 0u);
  EXPECT_EQ(whole, 10005u);
}

TEST_F(Commands, TheTraceSeesEveryLineAndLaterLinesWait) {
  static std::vector<std::string> traced;
  traced.clear();
  netTraceSink = [](std::string_view t) { traced.emplace_back(t); };
  // Adds to the list while the dispatcher is working. The new line must be neither traced nor run
  // in this call, only left waiting.
  on("cc", [](NetCommandLine&) { netSession.incomingLines.push_back("ccw"); });
  // "nothing" is no command word, but it is traced all the same because tracing comes before the
  // lookup.
  netSession.incomingLines = {"cc 1", "nothing"};
  handleNetCommands();
  EXPECT_EQ(traced, (std::vector<std::string>{"INC: cc 1", "INC: nothing"}));
  EXPECT_EQ(netSession.incomingLines, std::vector<std::string>{"ccw"});
}

}  // namespace

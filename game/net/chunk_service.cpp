/*
 * Carries one exchange at a time with the chunk service: a query whose reply names chunks to
 * download, or a playthrough report. A send function marks chunkService busy, starts the POST and
 * loops on pollService, which moves the transfer group on and steps serviceState: 1, 2, 4 for a
 * query, 3, 4 for a report, and 5 for a query that failed. The outcome is left in chunkService,
 * where the caller reads the state, the chunk records and the token. A finished exchange may still
 * count as busy until pollService runs once more, and a send made before that is ignored. Settings
 * text is parsed and applied separately, and takes effect with the next request.
 */
#include "game/net/chunk_service.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/log.h"
#include "game/net/chunk_http.h"
#include "game/net/net_session.h"
#include "platform/win32/bounded_parse.h"

namespace {
// The reply of the POST under way; a fresh one for every request.
std::shared_ptr<std::string> responseBuffer = std::make_shared<std::string>();
// The count from the latest performGroup; pollWhile sleeps on the group only while it is not zero.
int runningTransfers = 0;
// A request that could not be started; read when a query ends.
bool transferFailed = false;

// The text with every "token" string value emptied, for the log. The value
// is walked with its escapes, so an escaped quote cannot leave a tail behind;
// a value that never ends is dropped to the end of the text.
std::string withoutToken(std::string text) {
  constexpr std::string_view key = "\"token\"";
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t from = 0;
  while ((from = text.find(key, from)) != std::string::npos) {
    std::size_t at = from + key.size();
    while (at < text.size() && isBlank(text[at])) ++at;
    // The word can also be a value, as in {"a": "token"}: no colon follows, so the search goes on
    // behind it.
    if (at >= text.size() || text[at] != ':') {
      from = at;
      continue;
    }
    ++at;
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at >= text.size() || text[at] != '"') {
      from = at;
      continue;
    }
    const std::size_t open = at++;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    // An escape advances two bytes, so a text ending in a backslash can push the position one past
    // the end; the minimum brings it back.
    const std::size_t close = std::min(at, text.size());
    // Both quotes stay: "token": "a\"b" becomes "token": "".
    text.erase(open + 1, close - open - 1);
    from = open + 1;
  }
  return text;
}

// Moves the group on; the number of transfers still running.
int performGroup() {
  // Without a transport nothing counts as running, so the state under way ends at the next poll
  // instead of waiting forever.
  runningTransfers = chunkService.chunkTransport ? chunkService.chunkTransport->perform() : 0;
  return runningTransfers;
}

void postServiceRequest(const std::string& body, const std::string& address) {
  logLine(withoutToken(body));
  // The pointer is replaced rather than the string cleared: a holder of the old buffer can still
  // write to it without touching this reply.
  responseBuffer = std::make_shared<std::string>();
  const std::vector<std::string> headers = {
      "Content-Type: application/json",
      "Authorization: Game-Client " + chunkServiceSetup.chunkServiceCredential};
  if (!chunkService.chunkTransport ||
      !chunkService.chunkTransport->startPost(address, headers, body, responseBuffer)) {
    // The state is not changed here. For a query, pollService finds the flag once nothing runs and
    // turns it into state 5; a report does not read it and ends in 4.
    transferFailed = true;
    return;
  }
  performGroup();
}

// Every download starts at once: they all run together in the group.
void downloadServiceResources() {
  // A chunk whose download does not start keeps its empty data, which pollService later turns into
  // status 3; the others go on.
  for (auto& chunk : chunkService.serviceChunks) {
    if (chunk->status != 0 || !chunkService.chunkTransport) continue;
    // The record's bytes are shared with the transfer, which keeps the record alive.
    if (!chunkService.chunkTransport->startGet(chunk->resource,
                                               std::shared_ptr<std::string>(chunk, &chunk->data)))
      logf("PieceworkManager: download could not start, chunk skipped: %.200s", chunk->resource.c_str());
  }
  performGroup();
}

// A missing member and one that is no string both give an empty text. The value must be an object,
// which the callers check first.
std::string stringMember(const rapidjson::Value& v, const char* name) {
  const auto it = v.FindMember(name);
  return it != v.MemberEnd() && it->value.IsString()
             ? std::string(it->value.GetString(), it->value.GetStringLength())
             : std::string();
}

// Runs with the state already at 2. A refused document sets 5 and returns before any download
// starts; otherwise the state stays at 2 for the downloads. The last manifest is dropped first, so
// a reply that gets this far and then fails leaves no chunks.
void parseServiceReply(const std::string& text) {
  chunkService.serviceChunks.clear();
  rapidjson::Document doc;
  const win32::BoundedParse parsed = win32::parseBoundedJson(doc, text);
  if (parsed == win32::BoundedParse::TooDeep) {
    logLine("PieceworkManager: POST response nests too deep, refused");
    chunkService.serviceState = 5;
    return;
  }
  if (parsed != win32::BoundedParse::Parsed) {
    logLine("PieceworkManager: POST response parse failed");
    chunkService.serviceState = 5;
    return;
  }
  if (!doc.IsObject()) {
    logLine("PieceworkManager: json doc is not object");
    chunkService.serviceState = 5;
    return;
  }
  const rapidjson::Value& root = doc;  // const iterators compare unambiguously
  if (const auto token = root.FindMember("token"); token != root.MemberEnd()) {
    // Emptied before the new value is looked at, so a token that is too long or no string leaves
    // none, not the one of an earlier reply. The manifest is still read in both cases.
    chunkService.serviceToken.clear();
    if (token->value.IsString() && token->value.GetStringLength() > kMaxServiceTokenBytes)
      logLine("PieceworkManager: token too long, dropped");
    else if (token->value.IsString())
      chunkService.serviceToken.assign(token->value.GetString(), token->value.GetStringLength());
    else
      logLine("PieceworkManager: token is not string, continuing anyway");
  }
  // A reply without a manifest is no failure: nothing is downloaded, and the next poll ends the
  // exchange in state 4 with no chunks.
  if (const auto manifest = root.FindMember("manifest"); manifest != root.MemberEnd()) {
    if (!manifest->value.IsArray()) {
      logLine("PieceworkManager: manifest is not array");
      chunkService.serviceState = 5;
      return;
    }
    for (const auto& entry : manifest->value.GetArray()) {
      if (!entry.IsObject()) continue;
      // Only chunks already taken count towards the limit; entries skipped for missing fields do
      // not.
      if (chunkService.serviceChunks.size() == kMaxServiceChunks) {
        logLine("PieceworkManager: manifest cut to " + std::to_string(kMaxServiceChunks) + " chunks");
        break;
      }
      const std::string theme = stringMember(entry, "theme"), phase = stringMember(entry, "phase"),
                        resource = stringMember(entry, "resource");
      // All three must be there, but their names need not be known: theme VADUDIVI with phase NOPE
      // is kept, with zone 5 and folder "oops".
      if (theme.empty() || phase.empty() || resource.empty()) continue;
      auto chunk = std::make_shared<ServiceChunk>();
      chunk->resource = resource;
      chunk->zone = zoneIdFromThemeName(theme);
      chunk->folder = phaseFolderFromNames(theme, phase);
      // Only a whole number that fits an int is taken; 1.5 or "1" leaves the record's default.
      if (const auto d = entry.FindMember("difficulty"); d != entry.MemberEnd() && d->value.IsInt())
        chunk->difficulty = d->value.GetInt();
      chunk->id = stringMember(entry, "id");
      chunkService.serviceChunks.push_back(std::move(chunk));
    }
  }
  downloadServiceResources();
}
}  // namespace

// One step of the exchange, without sleeping: each state under way first moves the group on and
// returns while transfers still run.
void pollService() {
  switch (chunkService.serviceState) {
    // The send loops stop as soon as the state is 4 or 5, before coming here, so it takes one more
    // poll from outside to free the client.
    case 4:
    case 5: chunkService.serviceBusy = 0; break;
    case 1: {
      // Zero running means the POST ended, was cancelled or never started; the flag and the text
      // below tell these apart.
      if (performGroup() != 0) return;
      if (transferFailed) {
        chunkService.serviceState = 5;
        transferFailed = false;
        return;
      }
      // Takes the text out of the shared buffer. A POST that brought nothing leaves it empty and
      // fails the length check below.
      const std::string text = std::exchange(*responseBuffer, std::string());
      if (text.size() > kMaxServiceReplyBytes) {
        logLine("PieceworkManager: reply too large");
        chunkService.serviceBusy = 0;
        chunkService.serviceState = 5;
        return;
      }
      logLine(withoutToken(text));
      // The reply must begin with {"token exactly: the brace and the quote are bytes 0 and 1, the
      // word is bytes 2 to 6. With a blank after the brace, or the manifest first, the query ends
      // in 5 and the last manifest stays. The length check also keeps the compare from starting
      // past the end, which would throw.
      if (text.size() >= 10 && text.compare(2, 5, "token") == 0) {
        // Set before parsing, because parseServiceReply overwrites the state with 5 when it
        // refuses the reply.
        chunkService.serviceBusy = 3;
        chunkService.serviceState = 2;
        parseServiceReply(text);
      } else {
        chunkService.serviceBusy = 0;
        chunkService.serviceState = 5;
      }
      break;
    }
    case 2:
      if (performGroup() != 0) return;
      // The exchange ends in 4 even if every download failed; the status of each chunk tells which
      // arrived.
      chunkService.serviceState = 4;
      for (auto& chunk : chunkService.serviceChunks) {
        // Too large a chunk is emptied and so falls under the same rule as one that never came: no
        // data is status 3, anything else 2.
        if (chunk->data.size() > kMaxServiceChunkBytes) chunk->data.clear();
        chunk->status = chunk->data.empty() ? 3 : 2;
      }
      break;
    case 3:
      // The reply to a report is not looked at, so the report ends in 4 whatever came back.
      if (performGroup() != 0) return;
      chunkService.serviceState = 4;
      break;
    default: break;
  }
}

namespace {
// A group still running its transfers this many passes after it was told to
// end them is left to itself: the wait ends all the same.
constexpr int kCancelPasses = 3;

// Ends the exchange under way as its transfers would have ended, failed,
// without them.
void abandonExchange() {
  // A query cut off before its manifest has failed as a whole, while one cut off during downloads
  // ends in 4 with every chunk marked failed.
  if (chunkService.serviceState == kServiceQuerySent) {
    chunkService.serviceState = 5;
  } else if (chunkService.serviceState == kServiceDownloading) {
    // What a download left behind may be cut: none of it is used.
    for (auto& chunk : chunkService.serviceChunks) {
      chunk->data.clear();
      chunk->status = 3;
    }
    chunkService.serviceState = 4;
  } else if (chunkService.serviceState == kServiceReportSent) {
    chunkService.serviceState = 4;
  }
  runningTransfers = 0;
}

// The send operations block until their transfers end, sleeping on the
// group between steps rather than spinning, and for no longer than the
// exchange's limit: a service that trickles must not hold the game.
void pollWhile(bool (*underWay)(), const std::function<void()>& step) {
  // One deadline spans the query and its downloads: with a limit of 2000 ms, a reply after 1500 ms
  // leaves 500 ms for the chunks. The steady clock keeps changes of the system time out of it.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(chunkServiceSetup.chunkExchangeLimitMs);
  int cancels = 0;
  while (underWay()) {
    pollService();
    // Checked again before the deadline, so an exchange that ends in this very poll is not
    // reported as too slow.
    if (!underWay()) break;
    if (std::chrono::steady_clock::now() >= deadline && chunkService.chunkTransport) {
      if (cancels == 0)
        logLine("PieceworkManager: the service took longer than " +
                std::to_string(chunkServiceSetup.chunkExchangeLimitMs) + " ms, its transfers were ended");
      // With three passes, cancel is called when the count is 0, 1 and 2, with a poll after each;
      // if the exchange is still under way at 3, it is abandoned. The limit itself is logged only
      // the first time.
      if (cancels == kCancelPasses) {
        logLine("PieceworkManager: the transfers did not end when told to, the wait ends without them");
        abandonExchange();
        break;
      }
      ++cancels;
      // Also the downloads that a reply at the last moment started.
      chunkService.chunkTransport->cancel();
      // Goes straight to the next poll, without the step or the sleep, so that the ended transfers
      // are picked up at once.
      continue;
    }
    // Called between polls while the exchange is under way, so the caller can keep working during
    // a blocking send.
    if (step) step();
    if (chunkService.chunkTransport && runningTransfers != 0) chunkService.chunkTransport->wait(10);
  }
}
}  // namespace

// Returns once the query and its downloads have ended, with the result in serviceState. Setting 0
// or a busy client returns at once and leaves state and chunks as they were.
void sendChunkQuery(int setting, const std::string& body) {
  if (setting == 0 || chunkService.serviceBusy != 0) return;
  chunkService.serviceBusy = 1;
  chunkService.serviceState = 1;
  transferFailed = false;  // a report that could not start must not fail this query
  postServiceRequest(body, chunkServiceSetup.chunkQueryEndpoint);
  pollWhile(
      [] {
        return chunkService.serviceState == kServiceQuerySent ||
               chunkService.serviceState == kServiceDownloading;
      },
      serviceWaitStep);
}

// Blocks like a query, but ignores the call while another exchange is busy, so the report is then
// not sent.
void sendPlaythrough(const std::string& body) {
  if (chunkService.serviceBusy != 0) return;
  chunkService.serviceBusy = 1;
  chunkService.serviceState = 3;
  postServiceRequest(body, chunkServiceSetup.chunkPlaythroughEndpoint);
  // No loading screen over the run that just ended.
  pollWhile([] { return chunkService.serviceState == kServiceReportSent; }, nullptr);
}

// Hands the token out once: a second call gets an empty string until another reply brings one.
std::string takeServiceToken() { return std::exchange(chunkService.serviceToken, std::string()); }

namespace {
// Far above any real settings file; a larger one is not read at all.
constexpr std::size_t kMaxSettingsText = 64 * 1024;
constexpr std::size_t kMaxAddressBytes = 2048;
constexpr std::size_t kMaxCredentialBytes = 256;

// Returns a view into the given text, which must outlive it. The carriage return counts as blank,
// so lines ending in CRLF read the same as plain ones.
std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Only printable ASCII: anything else could end the header line or the
// address early and smuggle in another.
bool printable(std::string_view s, bool spaces) {
  // Bytes from 0x80 up are refused whether char is signed or not: they are then either negative or
  // above 0x7e.
  for (const char c : s)
    if (c < (spaces ? 0x20 : 0x21) || c > 0x7e) return false;
  return true;
}

bool usableAddress(std::string_view address) {
  const auto scheme = address.find("://");
  return address.size() <= kMaxAddressBytes && isFetchableAddress(address) && printable(address, false) &&
         scheme != std::string_view::npos && address.size() > scheme + 3;
}
}  // namespace

// Starts from the defaults and replaces only what a line gives validly, so a bad line costs just
// its own value. When a key comes twice, the last valid line wins.
ChunkServiceSettings parseChunkServiceSettings(std::string_view text) {
  ChunkServiceSettings settings;
  if (text.size() > kMaxSettingsText) {
    logLine("CHUNKSERVICE: settings file too large, defaults kept");
    return settings;
  }
  int number = 0;
  while (!text.empty()) {
    // The last line may lack its newline; the find then gives npos, and the minimum makes the line
    // run to the end of the text.
    const auto end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    // Counted before blank lines and comments are skipped, so the numbers in the log match the
    // lines of the file.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    // Only the first equals sign splits the line, so a credential may contain more of them: a=b
    // stays whole as a value.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      logLine("CHUNKSERVICE: line " + std::to_string(number) + " is no key=value, skipped");
      continue;
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    std::string_view value = trimmed(line.substr(equals + 1));
    if (key == "chunk_service_address") {
      while (!value.empty() && value.back() == '/') value.remove_suffix(1);
      if (usableAddress(value))
        settings.base = value;
      else
        logLine("CHUNKSERVICE: line " + std::to_string(number) +
                ": not an http or https address, default kept");
    } else if (key == "chunk_service_credential") {
      // The value itself is never logged.
      if (!value.empty() && value.size() <= kMaxCredentialBytes && printable(value, true))
        settings.credential = value;
      else
        logLine("CHUNKSERVICE: line " + std::to_string(number) + ": credential refused, default kept");
    } else {
      // Only the line number is logged, not the text, since a mistyped key may stand before a
      // credential.
      logLine("CHUNKSERVICE: line " + std::to_string(number) + ": unknown key, skipped");
    }
  }
  return settings;
}

// The base must come without a trailing slash. Endpoints and credential are read when a request is
// sent, so one already under way keeps its old ones.
void applyChunkServiceSettings(const ChunkServiceSettings& settings) {
  chunkServiceSetup.chunkQueryEndpoint = settings.base + "/chunk/query";
  chunkServiceSetup.chunkPlaythroughEndpoint = settings.base + "/chunk/playthrough";
  chunkServiceSetup.chunkServiceCredential = settings.credential;
}

// Names match exactly, case included. An unknown theme gets 1, the same zone as BURNING_TEMPLE.
int zoneIdFromThemeName(const std::string& theme) {
  static const std::map<std::string, int> zones = {{"BURNING_TEMPLE", 1}, {"VADUDIVI", 5},
                                                   {"VAZAZIDOR", 11},     {"ROVAROREV", 7},
                                                   {"ZEZEZIDUZ", 10},     {"REVURAZA", 6}};
  const auto it = zones.find(theme);
  return it == zones.end() ? 1 : it->second;
}

// The phase is looked up within its theme, since themes share phase names: STAIRS is
// vazazidor/A1_stairs in one and zezeziduz/A2_rooftops in another. An unknown theme or phase gives
// "oops", which the caller stores like any other folder.
std::string phaseFolderFromNames(const std::string& theme, const std::string& phase) {
  using Phases = std::map<std::string, std::string>;
  static const std::map<std::string, Phases> folders = {
      {"BURNING_TEMPLE",
       {{"OPEN", "bt/A1_rngforest"},
        {"CHASE", "bt/A4_chase"},
        {"TEMPLE", "bt/A8_temple"},
        {"BONUS", "bt/bonus"}}},
      {"VADUDIVI",
       {{"MOUTH", "vadudivi/A1_mouth"},
        {"CRYSTAL_ZONE", "vadudivi/A2_czone"},
        {"DEEPCAVE", "vadudivi/A5_deep"},
        {"BONUS", "vadudivi/bonus"}}},
      {"VAZAZIDOR",
       {{"STAIRS", "vazazidor/A1_stairs"},
        {"PUZZLE", "vazazidor/A3_puzzle"},
        {"CLOCK_TOWER_RIGHT", "vazazidor/A8_towerr"},
        {"CLOCK_TOWER_LEFT", "vazazidor/A10_towerl"},
        {"BONUS", "vazazidor/bonus"}}},
      {"ZEZEZIDUZ",
       {{"ROOFTOPS", "zezeziduz/A1_rndtops"},
        {"STAIRS", "zezeziduz/A2_rooftops"},
        {"ASCENT", "zezeziduz/A6_ascent"},
        {"FREEFALL", "zezeziduz/A11_freefall"},
        {"OPEN", "zezeziduz/A13_open"},
        {"BONUS", "zezeziduz/bonus"}}},
      {"REVURAZA",
       {{"LEFTRIGHTFLAT", "revuraza/A1_leftrightflat"},
        {"ZIGZAGUPDOWN", "revuraza/A4_zigzagupdown"},
        {"ZIGZAGUP", "revuraza/A7_zigzagup"},
        {"SPIRE", "revuraza/A9_spire"},
        {"BONUS", "revuraza/bonus"}}},
      {"ROVAROREV",
       {{"ZIGZAG", "rovarorev/A1_zigzag"},
        {"DPADS", "rovarorev/A3_dpad"},
        {"MAINFRAME", "rovarorev/A6_mainframe"},
        {"BONUS", "rovarorev/bonus"}}},
  };
  const auto t = folders.find(theme);
  if (t == folders.end()) return "oops";
  const auto p = t->second.find(phase);
  return p == t->second.end() ? "oops" : p->second;
}

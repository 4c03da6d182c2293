#include "platform/gamemaker/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gamemaker/buffer.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/filesystem.h"
#include "platform/gamemaker/runtime.h"

namespace gm {

namespace {

struct Transfer {
  double id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string url;
  std::string method;
  std::string body;  // curl reads the request body from here until the end
  std::string answer;
  std::vector<std::pair<std::string, std::string>> answerHeaders;
  std::optional<std::filesystem::path> file;  // a download's target
  std::string localPath;                      // ... as the caller named it
  bool overLimit = false;
  // Reported without a transfer (nothing could be started).
  bool failedAtStart = false;
  // The whole request, redirects included, ends by then.
  std::chrono::steady_clock::time_point deadline;
  int redirects = 0;
  std::string refusedRedirect;  // where a redirect that was not followed led
  // The scheme, host and port it is sent to (redirects stay on them), and
  // whether it is in curl's hands yet or still waits for a free place.
  std::string server;
  bool running = false;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

struct State {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;  // in the order they were asked for
  std::size_t running = 0;
  std::map<std::string, std::size_t> runningOn;  // by server
  double nextId = 0;
  std::size_t limit = http::kDefaultMaxAnswerBytes;
  long timeLimitMs = http::kDefaultTimeLimitMs;
};

constexpr int kMaxRedirects = 10;

State& state() {
  static State s;
  return s;
}

CURLM* multi() {
  State& s = state();
  if (!s.multi) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) throwError("HTTP: libcurl could not be initialised");
    s.multi = curl_multi_init();
    if (!s.multi) throwError("HTTP: libcurl could not be initialised");
    // Idle connections kept for reuse hold descriptors too.
    curl_multi_setopt(s.multi, CURLMOPT_MAXCONNECTS, static_cast<long>(http::kMaxRunningTransfers));
  }
  return s.multi;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// What a log line may show of an address: no query, which can carry keys.
std::string shownUrl(std::string_view url) { return std::string(url.substr(0, url.find('?'))); }

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return std::string(s);
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->answer.size() + n > state().limit) {
    t->overLimit = true;
    return 0;  // ends the transfer with a write error
  }
  t->answer.append(data, n);
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  // A new status line starts the headers of another answer (a redirect's
  // target, or the final answer after "100 Continue").
  if (startsWith(line, "HTTP/")) {
    t->answerHeaders.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string name = trimmed(line.substr(0, colon));
    std::string value = trimmed(line.substr(colon + 1));
    auto same = std::find_if(t->answerHeaders.begin(), t->answerHeaders.end(),
                             [&](const auto& h) { return h.first == name; });
    if (same == t->answerHeaders.end()) {
      t->answerHeaders.emplace_back(std::move(name), std::move(value));
    } else {
      same->second += ", " + value;  // repeated headers fold into one list
    }
  }
  return size * count;
}

// A header that could smuggle further header lines into the request.
bool unsafeHeader(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// What the transfer asks for next: its address and the time left of its
// limit. Used for the first request and again for each redirect followed.
bool aimTransfer(Transfer& t) {
  CURL* e = t.easy;
  using namespace std::chrono;
  const long left = static_cast<long>(duration_cast<milliseconds>(t.deadline - steady_clock::now()).count());
  // Rounded up, so that curl ends no sooner; 0 would mean no limit at all.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(left + 1, 1L));
  return curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()) == CURLE_OK;
}

// The scheme, host and port of an address, as one text ("" where curl cannot read it).
std::string serverOf(std::string_view url);

// Hands a waiting transfer to curl; its time limit starts now. A transfer
// curl does not take is reported as not started.
void run(Transfer& t) {
  State& s = state();
  t.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(s.timeLimitMs);
  if (!aimTransfer(t) || curl_multi_add_handle(multi(), t.easy) != CURLM_OK) {
    consoleLog("HTTP request " + string(t.id) + " could not be started");
    t.failedAtStart = true;
    return;
  }
  t.running = true;
  ++s.running;
  ++s.runningOn[t.server];
}

std::size_t runningOn(const std::string& server);

bool hasRoomFor(const Transfer& t) {
  return state().running < http::kMaxRunningTransfers &&
         runningOn(t.server) < http::kMaxRunningTransfersPerServer;
}

// Takes a transfer out of curl's hands (a no-op for one still waiting).
void stopRunning(Transfer& t) {
  State& s = state();
  if (!t.running) return;
  if (s.multi) curl_multi_remove_handle(s.multi, t.easy);
  t.running = false;
  --s.running;
  if (const auto on = s.runningOn.find(t.server); on != s.runningOn.end() && --on->second == 0)
    s.runningOn.erase(on);
}

std::size_t runningOn(const std::string& server) {
  const auto on = state().runningOn.find(server);
  return on == state().runningOn.end() ? 0 : on->second;
}

// Starts the waiting transfers that have room now: first those of the server
// that runs the fewest, so that one that never answers cannot keep the places
// it frees from the others; on one server the oldest first.
void runWaiting() {
  for (;;) {
    Transfer* next = nullptr;
    for (auto& t : state().transfers)
      if (!t->running && !t->failedAtStart && hasRoomFor(*t) &&
          (!next || runningOn(t->server) < runningOn(next->server)))
        next = t.get();
    if (!next) return;
    run(*next);
  }
}

double startTransfer(std::unique_ptr<Transfer> t, std::string_view method) {
  State& s = state();
  t->id = s.nextId++;
  t->method = method;
  t->server = serverOf(t->url);
  CURL* e = curl_easy_init();
  t->easy = e;
  bool ok = e != nullptr;
  if (ok) {
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one by one, so that each can be checked.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.limit));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // A server that stops answering must not hold a request for ever.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    const std::string& m = t->method;
    if (m == "GET") {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (m == "HEAD") {
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
    }
    if (m != "GET" && m != "HEAD") {
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  }
  if (!ok) {
    consoleLog("HTTP request " + string(t->id) + " could not be started");
    t->failedAtStart = true;
  }
  Transfer& added = *t;
  s.transfers.push_back(std::move(t));
  // Older transfers waiting for room are all blocked by what blocks this
  // one or by their own server: this one starts now or waits its turn.
  if (!added.failedAtStart && hasRoomFor(added)) run(added);
  return added.id;
}

// A finished answer that sends the request elsewhere: true when the
// transfer goes on there (restarted in the group), false when this answer
// ends it. What was sent with a body, and anything to another server or
// scheme, is never sent on.
bool followRedirect(Transfer& t) {
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 300 || status > 399) return false;
  char* location = nullptr;
  if (curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) return false;
  const std::string to = location;
  const bool hasBody = t.method != "GET" && t.method != "HEAD";
  if (hasBody || !http::redirectAllowed(t.url, to) || t.redirects >= kMaxRedirects) {
    t.refusedRedirect = to;
    return false;
  }
  ++t.redirects;
  curl_multi_remove_handle(state().multi, t.easy);
  t.url = to;
  t.answer.clear();
  t.answerHeaders.clear();
  if (aimTransfer(t) && curl_multi_add_handle(state().multi, t.easy) == CURLM_OK) return true;
  t.refusedRedirect = to;
  return false;
}

void queueReport(double id, double status, double httpStatus, const std::string& result,
                 const std::vector<std::pair<std::string, std::string>>& headers) {
  const double map = ds_map_create();
  ds_map_add(map, "id", id);
  ds_map_add(map, "status", status);
  ds_map_add(map, "http_status", httpStatus);
  ds_map_add(map, "result", result);
  const double headerMap = ds_map_create();
  for (const auto& [name, value] : headers) ds_map_add(headerMap, name, value);
  ds_map_add_map(map, "response_headers", headerMap);
  async_queue(Event::AsyncHttp, map, [map] { ds_map_destroy(map); });
}

void finish(Transfer& t, CURLcode code) {
  long httpStatus = 0;
  if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &httpStatus);
  double status = 0;
  if (t.failedAtStart) {
    status = -1;
  } else if (!t.refusedRedirect.empty()) {
    consoleLog("HTTP request to " + shownUrl(t.url) + " was sent on to " + shownUrl(t.refusedRedirect) +
               "; the redirect was not followed");
    status = -1;
  } else if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    consoleLog("HTTP answer of " + shownUrl(t.url) + " is larger than the limit of " +
               std::to_string(state().limit) + " bytes; the transfer failed");
    status = -1;
  } else if (code == CURLE_OPERATION_TIMEDOUT &&
             // curl times the limit on its own clock, which may end it a
             // little before ours says the deadline is there.
             std::chrono::steady_clock::now() + std::chrono::milliseconds(50) >= t.deadline) {
    consoleLog("HTTP request to " + shownUrl(t.url) + " did not end within its limit of " +
               std::to_string(state().timeLimitMs) + " ms; the transfer failed");
    status = -1;
  } else if (code != CURLE_OK) {
    consoleLog("HTTP request to " + shownUrl(t.url) + " failed: " + curl_easy_strerror(code));
    status = -1;
  } else if (t.file && httpStatus >= 200 && httpStatus < 300) {
    if (!writeFileAtomic(*t.file, t.answer)) {
      consoleLog("HTTP download of " + shownUrl(t.url) + " could not be saved to " + t.localPath);
      status = -1;
    }
  }
  if (status < 0) t.answer.clear();
  queueReport(t.id, status, status < 0 ? 0 : static_cast<double>(httpStatus), t.file ? t.localPath : t.answer,
              t.answerHeaders);
}

}  // namespace

double http_request(std::string_view url, std::string_view method, double headerMap, std::string_view body) {
  if (!startsWith(url, "http://") && !startsWith(url, "https://")) return -1;
  auto t = std::make_unique<Transfer>();
  t->url = url;
  t->body = body;
  if (headerMap >= 0) {
    const Map* m = mapFromHandle(headerMap);
    if (!m) throwError("http_request: " + string(headerMap) + " is not a map");
    // Only live entries, in the map's own order: erased headers are not sent.
    std::vector<std::uint32_t> order;
    m->orderInto(order);
    for (const std::uint32_t i : order) {
      const Map::Entry& entry = m->entry(i);
      const std::string name = string(entry.key);
      const std::string value = string(entry.value);
      if (name.empty() || unsafeHeader(name) || unsafeHeader(value) || name.find(':') != std::string::npos) {
        consoleLog("http_request: header \"" + name + "\" dropped: it holds a line break or colon");
        continue;
      }
      // "Name;" is how curl is told to send a header with an empty value.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      t->headers = curl_slist_append(t->headers, line.c_str());
    }
  }
  return startTransfer(std::move(t), method);
}

double http_get_file(std::string_view url, std::string_view localPath) {
  if (!startsWith(url, "http://") && !startsWith(url, "https://")) return -1;
  std::optional<std::filesystem::path> target = writeLocation(localPath);
  if (!target) {
    consoleLog("http_get_file: refused to save outside the data folder: " + std::string(localPath));
    return -1;
  }
  auto t = std::make_unique<Transfer>();
  t->url = url;
  t->file = std::move(target);
  t->localPath = localPath;
  return startTransfer(std::move(t), "GET");
}

namespace http {

void setMaxAnswerBytes(std::size_t bytes) { state().limit = bytes; }
std::size_t maxAnswerBytes() { return state().limit; }
void setTimeLimitMs(long ms) { state().timeLimitMs = std::max(ms, 1L); }
long timeLimitMs() { return state().timeLimitMs; }

void reset() {
  State& s = state();
  for (auto& t : s.transfers) stopRunning(*t);
  s.transfers.clear();
  if (s.multi) curl_multi_cleanup(s.multi);
  s.multi = nullptr;
  s.nextId = 0;
  s.limit = kDefaultMaxAnswerBytes;
  s.timeLimitMs = kDefaultTimeLimitMs;
}

void poll() {
  for (const AsyncSaveResult& r : takeFinishedAsyncSaves()) {
    const double map = ds_map_create();
    ds_map_add(map, "id", r.id);
    ds_map_add(map, "status", r.status);
    async_queue(Event::AsyncSaveLoad, map, [map] { ds_map_destroy(map); });
  }
  State& s = state();
  if (s.transfers.empty()) return;
  // Transfers that never started are reported now, after their call returned.
  for (auto it = s.transfers.begin(); it != s.transfers.end();) {
    if ((*it)->failedAtStart) {
      stopRunning(**it);
      finish(**it, CURLE_FAILED_INIT);
      it = s.transfers.erase(it);
    } else {
      ++it;
    }
  }
  if (!s.multi || s.transfers.empty()) return;
  int running = 0;
  curl_multi_perform(s.multi, &running);
  bool ended = false;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    const CURLcode code = msg->data.result;
    auto it =
        std::find_if(s.transfers.begin(), s.transfers.end(), [&](const auto& p) { return p.get() == t; });
    if (it == s.transfers.end()) continue;
    if (code == CURLE_OK && followRedirect(*t)) continue;
    stopRunning(*t);
    finish(*t, code);
    s.transfers.erase(it);
    ended = true;
  }
  if (ended) runWaiting();
}

bool cancel(double id) {
  State& s = state();
  const auto it =
      std::find_if(s.transfers.begin(), s.transfers.end(), [&](const auto& t) { return t->id == id; });
  if (it == s.transfers.end()) return false;
  stopRunning(**it);
  s.transfers.erase(it);  // its connection closes with it
  runWaiting();
  return true;
}

std::size_t running() { return state().running; }

void wait(int timeoutMs) {
  State& s = state();
  if (!s.multi || s.transfers.empty()) return;
  int ready = 0;
  curl_multi_wait(s.multi, nullptr, 0, timeoutMs, &ready);
}

std::size_t pending() { return state().transfers.size(); }

namespace {
struct Origin {
  std::string scheme, host, port;
};

// The scheme, host and port of an absolute http(s) address, lower case,
// the port filled in when the address leaves it out.
std::optional<Origin> originOf(std::string_view url) {
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  std::optional<Origin> out;
  const std::string text(url);
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      out = Origin{scheme, host, port};
      for (std::string* part : {&out->scheme, &out->host})
        for (char& c : *part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(u);
  if (out && out->scheme != "http" && out->scheme != "https") return std::nullopt;
  return out;
}
}  // namespace

}  // namespace http

namespace {
std::string serverOf(std::string_view url) {
  const std::optional<http::Origin> o = http::originOf(url);
  return o ? o->scheme + "://" + o->host + ":" + o->port : std::string();
}
}  // namespace

namespace http {

bool redirectAllowed(std::string_view from, std::string_view to) {
  // Only an absolute address: curl hands over a relative one resolved.
  if (to.find("://") == std::string_view::npos) return false;
  const std::optional<Origin> a = originOf(from), b = originOf(to);
  return a && b && a->scheme == b->scheme && a->host == b->host && a->port == b->port;
}

}  // namespace http
}  // namespace gm

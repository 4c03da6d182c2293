/*
 * Runs a group of HTTP transfers side by side on one curl multi handle, each filling a string that
 * the caller shares. A start call sets up an easy handle and adds it; after that, data moves only
 * while perform() runs, with wait() sleeping between rounds. Bytes reach the strings through
 * onData, which holds each transfer to its own limit and the group to a shared total. A transfer
 * that fails leaves its string empty, so the caller tells success by the content.
 */
#include "game/net/chunk_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <list>
#include <string>
#include <utility>

#include "game/core/log.h"

namespace {
// Plain record with no destructor: the curl handle and header list are freed by release(), which
// has to run before the record is erased.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::shared_ptr<std::string> out;
  std::size_t limit = 0;
  // Points at the group's running total, shared by its transfers.
  std::size_t* groupBytes = nullptr;
  std::size_t groupLimit = 0;
  bool overflow = false;
};

// Curl may deliver a body in many pieces, so both limits are checked before each append. With a
// limit of 100 and 90 bytes held, a piece of 10 fits, while one of 20 takes the 90 back off the
// group total and ends the transfer.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->out->size() + n > t->limit || *t->groupBytes + n > t->groupLimit) {
    t->overflow = true;
    *t->groupBytes -= t->out->size();  // its bytes are dropped with it
    t->out->clear();
    return 0;  // ends the transfer
  }
  t->out->append(data, n);
  *t->groupBytes += n;
  return n;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

class HttpTransferGroup : public ChunkTransferGroup {
 public:
  explicit HttpTransferGroup(ChunkHttpLimits limits) : limits_(limits) {
    if (initHttpLibrary()) multi_ = curl_multi_init();
  }
  ~HttpTransferGroup() override {
    for (Transfer& t : transfers_) release(t);
    if (multi_) curl_multi_cleanup(multi_);
  }
  HttpTransferGroup(const HttpTransferGroup&) = delete;
  HttpTransferGroup& operator=(const HttpTransferGroup&) = delete;

  bool startPost(const std::string& address, const std::vector<std::string>& headers, const std::string& body,
                 std::shared_ptr<std::string> reply) override {
    Transfer* t = begin(address, std::move(reply), std::min(limits_.maxBytes, kMaxServiceReplyBytes),
                        limits_.requestMs);
    if (!t) return false;
    for (const std::string& h : headers) t->headers = curl_slist_append(t->headers, h.c_str());
    curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(t->easy, CURLOPT_POST, 1L);
    // The size is set before the body, because CURLOPT_COPYPOSTFIELDS uses it to know how much to
    // copy. The copy lets the caller's body go once this returns.
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(t->easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    return add(*t);
  }

  bool startGet(const std::string& address, std::shared_ptr<std::string> data) override {
    Transfer* t = begin(address, std::move(data), limits_.maxBytes, limits_.downloadMs);
    return t && add(*t);
  }

  int perform() override {
    if (!multi_ || transfers_.empty()) return 0;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](const Transfer& t) { return t.easy == msg->easy_handle; });
      if (it == transfers_.end()) continue;
      // The result is read before release(), since removing the handle from the multi handle
      // invalidates msg.
      finish(*it, msg->data.result);
      release(*it);
      transfers_.erase(it);
    }
    // Bytes of finished transfers stay counted while others still run; the total starts again only
    // once the group is empty.
    if (transfers_.empty()) groupBytes_ = 0;
    return static_cast<int>(transfers_.size());
  }

  void wait(int ms) override {
    if (multi_ && !transfers_.empty()) curl_multi_poll(multi_, nullptr, 0, ms, nullptr);
  }

  void cancel() override {
    if (transfers_.empty()) return;
    logLine("PieceworkManager: transfer failed: ended with the service's time");
    for (Transfer& t : transfers_) {
      t.out->clear();
      release(t);
    }
    transfers_.clear();
    groupBytes_ = 0;
  }

 private:
  // A new transfer of the group with its bounds; null when it is refused.
  Transfer* begin(const std::string& address, std::shared_ptr<std::string> out, std::size_t limit,
                  long timeLimitMs) {
    // The string is emptied before any check, so a refused start leaves no old content; it must
    // not be null.
    out->clear();
    if (!multi_) return nullptr;
    if (!isFetchableAddress(address)) {
      logLine("PieceworkManager: address refused: not http or https");
      return nullptr;
    }
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    Transfer& t = transfers_.emplace_back();
    t.easy = e;
    t.out = std::move(out);
    t.limit = limit;
    t.groupBytes = &groupBytes_;
    t.groupLimit = limits_.maxGroupBytes;
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeLimitMs);
    // Stops a reply whose announced size is too large; onData counts what really arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    return &t;
  }

  // On failure pop_back() drops the right record only because begin() has just appended t.
  bool add(Transfer& t) {
    if (curl_multi_add_handle(multi_, t.easy) == CURLM_OK) return true;
    release(t);
    transfers_.pop_back();
    return false;
  }

  void finish(Transfer& t, CURLcode code) {
    const std::size_t got = t.out->size();
    if (code != CURLE_OK) {
      // After an overflow got is 0, as onData has already taken the bytes off, so nothing is
      // subtracted twice.
      groupBytes_ -= got;
      // The address is left out: a download address may carry a signed query.
      logLine(std::string("PieceworkManager: transfer failed: ") +
              (t.overflow || code == CURLE_FILESIZE_EXCEEDED ? "reply too large" : curl_easy_strerror(code)));
      t.out->clear();
      return;
    }
    // Curl reports CURLE_OK for a 404 too, so the status is checked separately.
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // An error page (or a redirect, which is not followed) is no chunk and no answer.
    if (status < 200 || status > 299) {
      logLine("PieceworkManager: transfer failed: HTTP status " + std::to_string(status));
      groupBytes_ -= got;
      t.out->clear();
    }
  }

  // The easy handle leaves the multi handle before its cleanup, and the headers go last because
  // curl does not copy the list.
  void release(Transfer& t) {
    if (multi_) curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
  }

  ChunkHttpLimits limits_;
  CURLM* multi_ = nullptr;
  // A list keeps each transfer where its write callback points.
  std::list<Transfer> transfers_;
  std::size_t groupBytes_ = 0;
};
}  // namespace

bool isFetchableAddress(std::string_view address) {
  return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

std::unique_ptr<ChunkTransferGroup> makeHttpChunkTransport(ChunkHttpLimits limits) {
  return std::make_unique<HttpTransferGroup>(limits);
}

bool initHttpLibrary() {
  // The static runs the initialisation on the first call only; a failure is remembered as well and
  // not retried.
  static const bool ready = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
  return ready;
}

#include "game/net/chunk_http.h"

#include <curl/curl.h>

#include <cctype>
#include <string>

#include "game/core/log.h"

namespace {
struct Sink {
  std::string* out;
  std::size_t limit;
  bool overflow = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  if (sink->out->size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // ends the transfer
  }
  sink->out->append(data, n);
  return n;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

class HttpChunkTransport : public ChunkTransport {
 public:
  explicit HttpChunkTransport(ChunkHttpLimits limits) : limits_(limits) { ready_ = initHttpLibrary(); }

  bool post(const std::string& address, const std::vector<std::string>& headers, const std::string& body,
            std::string& reply) override {
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    const bool ok = transfer(address, &body, list, reply);
    curl_slist_free_all(list);
    return ok;
  }

  bool get(const std::string& address, std::string& data) override {
    return transfer(address, nullptr, nullptr, data);
  }

 private:
  bool transfer(const std::string& address, const std::string* body, curl_slist* headers, std::string& out) {
    out.clear();
    if (!ready_) return false;
    if (!isFetchableAddress(address)) {
      logLine("PieceworkManager: address refused: not http or https");
      return false;
    }
    CURL* e = curl_easy_init();
    if (!e) return false;
    Sink sink{&out, limits_.maxBytes};
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.transferMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    if (headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    if (body) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body->c_str());
    }
    const CURLcode code = curl_easy_perform(e);
    long status = 0;
    if (code == CURLE_OK) curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(e);
    if (code != CURLE_OK) {
      // The address is left out: a download address may carry a signed query.
      logLine(
          std::string("PieceworkManager: transfer failed: ") +
          (sink.overflow || code == CURLE_FILESIZE_EXCEEDED ? "reply too large" : curl_easy_strerror(code)));
      out.clear();
      return false;
    }
    // An error page (or a redirect, which is not followed) is no chunk and no answer.
    if (status < 200 || status > 299) {
      logLine("PieceworkManager: transfer failed: HTTP status " + std::to_string(status));
      out.clear();
      return false;
    }
    return true;
  }

  ChunkHttpLimits limits_;
  bool ready_ = false;
};
}  // namespace

bool isFetchableAddress(std::string_view address) {
  return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

std::unique_ptr<ChunkTransport> makeHttpChunkTransport(ChunkHttpLimits limits) {
  return std::make_unique<HttpChunkTransport>(limits);
}

bool initHttpLibrary() {
  static const bool ready = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
  return ready;
}

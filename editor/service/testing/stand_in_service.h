// A stand-in of the online chunk service for tests: an HTTP server on
// 127.0.0.1 at a free port, started by the constructor and stopped by the
// destructor. It answers every endpoint of the editor's client from a small
// table of accounts and chunks, issues tokens, serves the chunk files
// (gzip) and thumbnails (PNG) at the addresses it hands out, and records
// every request. Tests can script the next answers of a path.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

struct RecordedRequest {
  std::string method;
  std::string target;  // the raw path and query, as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The value of a header, or nullopt when it was not sent.
  std::optional<std::string> header(const std::string& name) const;
};

struct Account {
  std::string username, password, email;
  double icon = 0;
  bool verified = true;  // the e-mail address has been validated
  bool enabled = true, administrator = false;
  std::string contactsJson = "{ }";
};

struct Chunk {
  std::string id;  // eight letters and digits, or anything a test wants to hand out
  std::string name = "Chunk", theme = "theme0", phase = "phase0";
  double width = 1, height = 1, difficulty = 1;
  std::string author;
  double authorIcon = 0;
  double downloads = 0, likes = 0, dislikes = 0;
  bool verified = false;
  std::string uploadedOn = "2021-03-31T17:05:25.000Z";
  std::string text;  // the chunk file
};

// A scripted answer, used once by the next request of its path.
struct Answer {
  int status = 200;
  std::string body = "{ }";
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;  // e.g. {"X-Ban", "..."}
  std::chrono::milliseconds delay{0};
  std::string redirectTo;  // a Location: answered 302 with it
  bool drop = false;       // the connection closes before any byte of the body
  bool stall = false;      // two bytes of a body without a length, then nothing until the service ends

  static Answer of(int status, std::string body = "{ }", std::string contentType = "application/json") {
    Answer a;
    a.status = status;
    a.body = std::move(body);
    a.contentType = std::move(contentType);
    return a;
  }
  static Answer dropped() {
    Answer a;
    a.drop = true;
    return a;
  }
  static Answer stalled() {
    Answer a;
    a.stall = true;
    return a;
  }
  static Answer delayed(std::chrono::milliseconds by) {
    Answer a;
    a.delay = by;
    return a;
  }
  static Answer redirect(std::string location) {
    Answer a;
    a.redirectTo = std::move(location);
    return a;
  }
  Answer& withHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
  }
};

class Service {
 public:
  Service();
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT/": what the editor's base address setting takes.
  std::string baseUrl() const;

  void addAccount(Account account);
  void addChunk(Chunk chunk);
  // The chunk's file as the service holds it now (uploads land here).
  std::optional<Chunk> chunk(const std::string& id) const;
  std::optional<Account> account(const std::string& username) const;

  // Tokens: one per log-in; an expired one is refused with 401.
  std::vector<std::string> issuedTokens() const;
  void expireToken(const std::string& token);
  void expireTokens();

  // The addresses handed out for a chunk's file and thumbnail.
  std::string resourceUrl(const std::string& id) const;
  std::string thumbnailUrl(const std::string& id) const;
  // Serves these bytes at the chunk's resource address instead of its gzip
  // file (not gzip data, a gzip bomb, ...).
  void setResourceBytes(const std::string& id, std::string bytes);

  // The next request whose path (without the query and the leading "/")
  // is path gets this answer; several queue up in order.
  void script(const std::string& path, Answer answer);

  std::vector<RecordedRequest> requests() const;
  // The requests whose target begins with "/" + pathPrefix.
  std::vector<RecordedRequest> requestsTo(const std::string& pathPrefix) const;
  void clearRequests();

  // A small PNG picture (the thumbnails).
  static std::string pngBytes();
  // The gzip form of the bytes.
  static std::string gzip(const std::string& bytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace standin

/*
 * Runs an HTTP server on a background thread and answers from tables held in memory. Each request
 * enters Impl::handle, which records it and then either takes the oldest scripted answer queued
 * for its path or calls serve, which matches the method and path segments against the built-in
 * routes. One mutex guards the tables, because tests change them through Service while server
 * threads read them; serve and the find helpers rely on the caller holding it. Scripted delays,
 * stalls and drops are carried out after the lock is released.
 */
#include "editor/service/testing/stand_in_service.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "platform/raster/image.h"
#include "tools/test-main/stalled_answers.h"

namespace standin {
namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string number(double d) {
  // Whole values print without a fraction, so 3.0 gives "3"; the 1e15 bound keeps the cast within
  // long long. Other values get 17 significant digits, enough to read back the same double.
  if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}

// A JSON object built member by member.
class Obj {
 public:
  Obj& str(const char* k, const std::string& v) { return raw(k, quoted(v)); }
  Obj& num(const char* k, double v) { return raw(k, number(v)); }
  Obj& boolean(const char* k, bool v) { return raw(k, v ? "true" : "false"); }
  Obj& raw(const char* k, const std::string& json) {
    // The json text goes in unchecked, so callers must pass a complete JSON value. Nothing looks
    // for a repeated key; a second one would simply be appended.
    text_ += (text_.empty() ? "" : ", ") + quoted(k) + ": " + json;
    return *this;
  }
  std::string done() const { return "{ " + text_ + " }"; }

 private:
  std::string text_;
};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string percentDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Both digits must be present: in "%41" at i = 0 the test is 2 < 3 and the result is "A". A
    // cut-off or malformed escape is kept literally, and "+" stays a plus sign.
    if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Splits before decoding, so an escaped %26 inside a value does not end the pair. "a=1&b" gives a
// -> "1" and b -> "".
std::map<std::string, std::string> queryOf(const std::string& query) {
  std::map<std::string, std::string> params;
  std::size_t start = 0;
  while (start < query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    // emplace keeps the first value when a key is repeated. Without "=", eq is npos and the whole
    // pair becomes the key.
    params.emplace(percentDecode(pair.substr(0, eq)),
                   eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1)));
    start = end + 1;
  }
  return params;
}

// Returns "" alike for a body that is no object, a missing member and a member that is not a
// string, so callers treat all of these as "not given".
std::string memberText(const rapidjson::Document& d, const char* key) {
  if (!d.IsObject() || !d.HasMember(key) || !d[key].IsString()) return "";
  return d[key].GetString();
}

std::string errorBody(const std::string& message) { return Obj().str("message", message).done(); }

}  // namespace

std::optional<std::string> RecordedRequest::header(const std::string& name) const {
  for (const auto& [k, v] : headers) {
    // The four-iterator form also compares lengths, so a name that is merely a prefix of another
    // does not match. With repeated headers the first one wins.
    if (std::equal(k.begin(), k.end(), name.begin(), name.end(),
                   [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); })) {
      return v;
    }
  }
  return std::nullopt;
}

// The state shared by the test's thread and the server's threads. Apart from base, which is fixed
// before listening starts, and the stalled connections, its data is used under the mutex.
struct Service::Impl {
  httplib::Server server;
  std::thread thread;
  mutable std::mutex mutex;
  // Stalled answers hold their connection until the service ends.
  zarn::testing::StalledAnswers stalled;
  std::vector<Account> accounts;
  std::vector<Chunk> chunks;
  std::map<std::string, std::string> tokens;  // live token -> user name
  // Keeps each token in order of issue, even after expiry; expiring one removes it from tokens
  // alone.
  std::vector<std::string> issued;
  std::map<std::string, std::string> resourceOverrides;
  // Keyed by the raw path without its leading "/", percent escapes left as sent.
  std::map<std::string, std::vector<Answer>> scripted;
  std::vector<RecordedRequest> recorded;
  int nextToken = 1, nextUpload = 1;
  std::string base;

  // The pointer leads into the vector, so it is good until an account is added and must not
  // outlive the lock. With duplicate names the first account added is found.
  Account* findAccount(const std::string& name) {
    for (Account& a : accounts) {
      if (a.username == name) return &a;
    }
    return nullptr;
  }
  Chunk* findChunk(const std::string& id) {
    for (Chunk& c : chunks) {
      if (c.id == id) return &c;
    }
    return nullptr;
  }
  // The user of the request's bearer token, or "" when it has none that lives.
  std::string bearer(const httplib::Request& req) {
    const std::string auth = req.get_header_value("Authorization");
    // rfind with position 0 tests for a prefix; 7 is the length of "Bearer ". An expired token is
    // no longer in the map and so counts as no user.
    if (auth.rfind("Bearer ", 0) != 0) return "";
    auto it = tokens.find(auth.substr(7));
    return it == tokens.end() ? "" : it->second;
  }

  // The description shared by the upload, search, per-user and id answers. The chunk's text is
  // left out; clients get it through the address in the download answer.
  std::string record(const Chunk& c) {
    return Obj()
        .str("id", c.id)
        .str("name", c.name)
        .str("uploadedOn", c.uploadedOn)
        .str("theme", c.theme)
        .str("phase", c.phase)
        .num("width", c.width)
        .num("height", c.height)
        .num("difficulty", c.difficulty)
        .str("authorName", c.author)
        .num("authorIcon", c.authorIcon)
        .num("downloads", c.downloads)
        .num("likes", c.likes)
        .num("dislikes", c.dislikes)
        .str("thumbnail", base + "thumbnail/" + c.id + ".png")
        .boolean("verified", c.verified)
        .done();
  }
  // The password is not included. contactsJson is inserted raw, so an account must carry valid
  // JSON there.
  std::string profile(const Account& a) {
    return Obj()
        .str("username", a.username)
        .str("email", a.email)
        .num("icon", a.icon)
        .boolean("enabled", a.enabled)
        .boolean("administrator", a.administrator)
        .raw("contacts", a.contactsJson)
        .str("createdOnTimestamp", "2021-01-01T00:00:00.000Z")
        .str("lastLoginTimestamp", "2021-03-31T17:05:25.000Z")
        .done();
  }

  void answer(httplib::Response& res, int status, const std::string& body,
              const std::string& type = "application/json") {
    res.status = status;
    res.set_content(body, type);
  }

  // The answer of the service's own table for one request; the lock is held.
  void serve(const httplib::Request& req, httplib::Response& res, const std::string& path,
             const std::map<std::string, std::string>& query) {
    std::vector<std::string> seg;
    // Splits at "/" first and decodes each piece afterwards, so an escaped %2F stays inside its
    // segment. At least one segment is pushed even for an empty path, which is why seg[0] can be
    // read below without a check. A trailing "/" adds an empty segment and changes n.
    for (std::size_t start = 0;;) {
      std::size_t slash = path.find('/', start);
      seg.push_back(
          percentDecode(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start)));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    const std::string& m = req.method;
    const auto q = [&](const char* k) {
      auto it = query.find(k);
      return it == query.end() ? std::string() : it->second;
    };
    const std::string user = bearer(req);
    // Sends the 401 itself when there is no user, so a route just returns when this gives false.
    const auto needUser = [&] {
      if (!user.empty()) return true;
      answer(res, 401, errorBody("user.unauthorized"));
      return false;
    };
    rapidjson::Document body;
    // Runs for every request, including uploads and empty bodies. A failed parse leaves the
    // document null, which memberText and the IsObject() test turn into "no members".
    body.Parse(req.body.c_str(), req.body.size());
    const std::size_t n = seg.size();
    if (n == 2 && seg[0] == "user" && seg[1] == "signup" && m == "POST") {
      const std::string name = memberText(body, "username");
      if (name.empty())
        return answer(res, 400,
                      Obj()
                          .str("message", "validation-error")
                          .raw("arguments", "[ \"user.signup.username.blank\" ]")
                          .done());
      if (findAccount(name)) return answer(res, 409, errorBody("user.user-already-exists"));
      Account a;
      a.username = name;
      a.password = memberText(body, "password");
      a.email = memberText(body, "email");
      // Log-in gives an unverified account no token, and no route here sets the flag. A test that
      // needs a signed-in user adds a verified account through addAccount.
      a.verified = false;
      accounts.push_back(a);
      return answer(res, 201, "{ }");
    }
    // Refreshing takes the same path as logging in: it needs the user name and password again and
    // issues a further token.
    if (seg[0] == "user" && n >= 2 && seg[1] == "login" && m == "POST" &&
        (n == 2 || (n == 3 && seg[2] == "refresh"))) {
      Account* a = findAccount(memberText(body, "username"));
      // An unknown name and a wrong password get the same answer.
      if (!a || a->password != memberText(body, "password")) {
        return answer(res, 401, errorBody("user.user-login-failed"));
      }
      Obj o;
      o.boolean("verified", a->verified);
      if (a->verified) {
        // The counter makes tokens differ between log-ins, such as "tok1-ann" then "tok2-ann".
        // Earlier tokens stay live until a test expires them.
        const std::string token = "tok" + std::to_string(nextToken++) + "-" + a->username;
        tokens[token] = a->username;
        issued.push_back(token);
        o.str("accessToken", token);
      }
      return answer(res, 200, o.str("lastLoginTimestamp", "2021-03-31T17:05:25.000Z").done());
    }
    if (n == 3 && seg[0] == "user" && seg[1] == "profile" && seg[2] == "me" && (m == "GET" || m == "PUT")) {
      if (!needUser()) return;
      // Found for any live token, since tokens are issued for existing accounts, and accounts are
      // neither removed nor renamed.
      Account* a = findAccount(user);
      if (m == "PUT" && body.IsObject()) {
        // An empty or missing text member leaves the old value, so a PUT can change the password
        // or email but not blank it.
        if (!memberText(body, "password").empty()) a->password = memberText(body, "password");
        if (!memberText(body, "email").empty()) a->email = memberText(body, "email");
        if (body.HasMember("icon") && body["icon"].IsNumber()) a->icon = body["icon"].GetDouble();
      }
      return answer(res, 200, profile(*a));
    }
    if (n == 2 && seg[0] == "user" && seg[1] == "search" && m == "GET") {
      // An exact match on one name, answered without the email and the other private members of
      // the profile.
      Account* a = findAccount(q("username"));
      if (!a) return answer(res, 404, errorBody("user.not-found"));
      return answer(
          res, 200,
          Obj().str("username", a->username).num("icon", a->icon).raw("contacts", a->contactsJson).done());
    }
    if (n == 3 && seg[0] == "user" && seg[1] == "signup" && seg[2] == "resend" && m == "POST") {
      return answer(res, 200, "{ }");
    }
    if (n == 2 && seg[0] == "user" && seg[1] == "reset" && m == "POST") return answer(res, 200, "{ }");
    // Ends the user routes: past this point seg[0] is "chunk", "resource" or "thumbnail", which
    // lets several routes below test seg[1] alone.
    if (seg[0] != "chunk" && !(seg[0] == "resource" || seg[0] == "thumbnail")) {
      return answer(res, 404, errorBody("not-found"));
    }
    if (n == 4 && seg[1] == "user" && seg[2] == "stats" && m == "GET") {
      // An author without chunks gets zeros, not a 404.
      double count = 0, likes = 0, dislikes = 0, downloads = 0;
      for (const Chunk& c : chunks) {
        if (c.author != seg[3]) continue;
        ++count;
        likes += c.likes;
        dislikes += c.dislikes;
        downloads += c.downloads;
      }
      return answer(res, 200,
                    Obj()
                        .num("chunks", count)
                        .num("likes", likes)
                        .num("dislikes", dislikes)
                        .num("downloads", downloads)
                        .done());
    }
    if (n == 2 && seg[1] == "upload" && m == "POST") {
      if (!needUser()) return;
      Chunk c;
      char id[16];
      // Numbers uploads from 1, so the first id is "up000001" and tests can predict it.
      std::snprintf(id, sizeof id, "up%06d", nextUpload++);
      c.id = id;
      c.name = "Uploaded";
      c.author = user;
      // Stored unchanged; the resource route compresses it on the way out, so a client that
      // unpacks the file gets the uploaded bytes back.
      c.text = req.body;
      chunks.push_back(c);
      return answer(res, 201, record(c));
    }
    if (n == 2 && seg[1] == "search" && m == "GET") {
      // Pointers into chunks hold here because the lock keeps the vector unchanged until the
      // answer is built.
      std::vector<const Chunk*> found;
      for (const Chunk& c : chunks) {
        // An empty parameter means no filter, and both filters must pass when both are given. The
        // name test is a case-sensitive substring search.
        if (!q("search").empty() && c.name.find(q("search")) == std::string::npos) continue;
        if (!q("username").empty() && c.author != q("username")) continue;
        found.push_back(&c);
      }
      // atof gives 0 for text that is no number, which max then raises to 1; this also keeps the
      // divisor below from being zero.
      const double size = q("size").empty() ? 6 : std::max(1.0, std::atof(q("size").c_str()));
      // Pages count from 1, as the browser asks for them.
      const double page = q("page").empty() ? 1 : std::max(1.0, std::atof(q("page").c_str()));
      std::string items;
      // Page 2 with size 6 covers indexes 6 to 11. A page past the end skips the loop and gives an
      // empty list.
      for (std::size_t i = static_cast<std::size_t>((page - 1) * size); i < found.size() && i < page * size;
           ++i) {
        items += (items.empty() ? "" : ", ") + record(*found[i]);
      }
      // "total" counts pages and "results" counts matches: 7 matches at size 6 give ceil(7 / 6) =
      // 2 pages. size is a double, so the division keeps its fraction.
      return answer(res, 200,
                    Obj()
                        .num("page", page)
                        .num("total", std::ceil(found.size() / size))
                        .num("results", static_cast<double>(found.size()))
                        .raw("items", "[ " + items + " ]")
                        .done());
    }
    if (n == 2 && seg[1] == "user" && m == "GET") {
      std::string items;
      for (const Chunk& c : chunks) {
        // Unlike the search, this answers with a bare array and no paging. Without a username
        // parameter it matches chunks whose author is empty.
        if (c.author == q("username")) items += (items.empty() ? "" : ", ") + record(c);
      }
      return answer(res, 200, "[ " + items + " ]");
    }
    if (n == 3 && seg[1] == "id" && m == "GET") {
      Chunk* c = findChunk(seg[2]);
      if (!c) return answer(res, 404, errorBody("chunk.invalid-chunk-id"));
      return answer(res, 200, record(*c));
    }
    if (n == 3 && seg[1] == "download" && m == "GET") {
      if (!needUser()) return;
      Chunk* c = findChunk(seg[2]);
      if (!c) return answer(res, 404, errorBody("chunk.invalid-chunk-id"));
      // Counted when the download description is asked for, not when the file itself is fetched,
      // so fetching resourceUrl directly leaves the number alone.
      ++c->downloads;
      return answer(res, 200,
                    Obj()
                        .str("id", c->id)
                        .str("theme", c->theme)
                        .str("phase", c->phase)
                        .num("width", c->width)
                        .num("height", c->height)
                        .num("difficulty", c->difficulty)
                        .str("resource", base + "resource/" + c->id + ".zrlv.gz")
                        .raw("data", "{ }")
                        .done());
    }
    if (n == 3 && seg[1] == "vote") {
      if (!needUser()) return;
      if (!findChunk(seg[2])) return answer(res, 404, errorBody("chunk.invalid-chunk-id"));
      // Votes are acknowledged but not stored, so likes and dislikes stay as the test set them.
      // Methods other than POST get the number 0.
      return answer(res, 200, m == "POST" ? "{ }" : "0");
    }
    if (n == 2 && seg[0] == "chunk" && m == "DELETE") {
      if (!needUser()) return;
      auto it = std::find_if(chunks.begin(), chunks.end(), [&](const Chunk& c) { return c.id == seg[1]; });
      if (it == chunks.end()) return answer(res, 404, errorBody("chunk.invalid-chunk-id"));
      chunks.erase(it);
      return answer(res, 200, "{ }");
    }
    if (n == 2 && seg[0] == "resource" && m == "GET") {
      // Cuts at the first dot, so "up000001.zrlv.gz" gives "up000001"; an id that itself contains
      // a dot would not be found.
      const std::string id = seg[1].substr(0, seg[1].find('.'));
      // Looked up before the chunk, so a test can serve bytes even for an id that has no chunk.
      if (auto o = resourceOverrides.find(id); o != resourceOverrides.end()) {
        return answer(res, 200, o->second, "application/gzip");
      }
      Chunk* c = findChunk(id);
      if (!c) return answer(res, 404, errorBody("not-found"));
      return answer(res, 200, gzip(c->text), "application/gzip");
    }
    if (n == 2 && seg[0] == "thumbnail" && m == "GET") {
      // The id merely has to exist; every chunk shares the same picture.
      if (!findChunk(seg[1].substr(0, seg[1].find('.')))) return answer(res, 404, errorBody("not-found"));
      return answer(res, 200, pngBytes(), "image/png");
    }
    // A known path with a method no route accepts also ends here, as a 404.
    answer(res, 404, errorBody("not-found"));
  }

  void handle(const httplib::Request& req, httplib::Response& res) {
    const std::string target = req.target.empty() ? req.path : req.target;
    const std::size_t mark = target.find('?');
    // Drops the leading "/" and the query. In "/chunk/search?page=2" the mark is at 13, so 12
    // characters from index 1 give "chunk/search".
    const std::string path = target.substr(1, mark == std::string::npos ? std::string::npos : mark - 1);
    std::optional<Answer> next;
    {
      std::lock_guard lock(mutex);
      RecordedRequest r{req.method, target, {}, req.body};
      for (const auto& [k, v] : req.headers) {
        // The HTTP library adds these four entries itself; leaving them out keeps the record to
        // what the client sent.
        if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT")
          r.headers.emplace_back(k, v);
      }
      // Recorded before an answer is chosen, so requests that are dropped, stalled or refused show
      // up too.
      recorded.push_back(std::move(r));
      auto it = scripted.find(path);
      if (it != scripted.end() && !it->second.empty()) {
        // Moved out and erased under the lock, so two simultaneous requests cannot take the same
        // answer.
        next = std::move(it->second.front());
        it->second.erase(it->second.begin());
      }
      if (!next) {
        serve(req, res, path, queryOf(mark == std::string::npos ? "" : target.substr(mark + 1)));
        return;
      }
    }
    // Sleeping without the lock lets other requests and the test's own calls proceed meanwhile.
    // The delay applies to any kind of scripted answer; after it, stall takes precedence over
    // drop, and drop over a redirect.
    if (next->delay.count() > 0) std::this_thread::sleep_for(next->delay);
    if (next->stall) {
      stalled.stall(res, "application/json", "{ ");
      return;
    }
    if (next->drop) {
      // Promises a body and closes the connection before any of it.
      res.set_content_provider(1000, "application/json",
                               [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    if (!next->redirectTo.empty()) {
      res.set_redirect(next->redirectTo);
    } else {
      res.status = next->status;
      res.set_content(next->body, next->contentType);
    }
    // Reached for redirects and plain answers; the stalled and dropped ones have returned before
    // their extra headers could be set.
    for (const auto& [k, v] : next->headers) res.set_header(k, v);
  }
};

Service::Service() : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    impl_->handle(req, res);
  };
  s.server.Get(".*", handler);
  s.server.Post(".*", handler);
  s.server.Put(".*", handler);
  s.server.Delete(".*", handler);
  // Binding before the thread starts makes the port known here, so base is complete before the
  // first request can be handled.
  port_ = s.server.bind_to_any_port("127.0.0.1");
  // Thrown before the thread exists, so no running thread is left behind.
  if (port_ <= 0) throw std::runtime_error("stand-in service: no free port on 127.0.0.1");
  s.base = "http://127.0.0.1:" + std::to_string(port_) + "/";
  s.thread = std::thread([&s] { s.server.listen_after_bind(); });
  // stop() is lost on a server whose loop has not begun yet.
  while (!s.server.is_running()) std::this_thread::yield();
}

Service::~Service() {
  // The order matters: the listening loop waits for its workers to finish, so a connection still
  // held by a stalled answer would keep join() from returning.
  impl_->stalled.release();
  impl_->server.stop();
  impl_->thread.join();
}

std::string Service::baseUrl() const { return impl_->base; }

void Service::addAccount(Account account) {
  std::lock_guard lock(impl_->mutex);
  impl_->accounts.push_back(std::move(account));
}

void Service::addChunk(Chunk chunk) {
  std::lock_guard lock(impl_->mutex);
  impl_->chunks.push_back(std::move(chunk));
}

std::optional<Chunk> Service::chunk(const std::string& id) const {
  std::lock_guard lock(impl_->mutex);
  // Returns a copy made under the lock, so later requests do not alter what the test holds.
  if (Chunk* c = impl_->findChunk(id)) return *c;
  return std::nullopt;
}

std::optional<Account> Service::account(const std::string& username) const {
  std::lock_guard lock(impl_->mutex);
  if (Account* a = impl_->findAccount(username)) return *a;
  return std::nullopt;
}

std::vector<std::string> Service::issuedTokens() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->issued;
}

void Service::expireToken(const std::string& token) {
  std::lock_guard lock(impl_->mutex);
  // Later requests with this token are treated as having no user. Erasing an unknown token does
  // nothing.
  impl_->tokens.erase(token);
}

void Service::expireTokens() {
  std::lock_guard lock(impl_->mutex);
  impl_->tokens.clear();
}

std::string Service::resourceUrl(const std::string& id) const {
  // Needs no lock because base does not change after construction. The path must keep matching the
  // resource route in serve.
  return impl_->base + "resource/" + id + ".zrlv.gz";
}
std::string Service::thumbnailUrl(const std::string& id) const {
  return impl_->base + "thumbnail/" + id + ".png";
}

void Service::setResourceBytes(const std::string& id, std::string bytes) {
  std::lock_guard lock(impl_->mutex);
  // A second call for the same id replaces the bytes.
  impl_->resourceOverrides[id] = std::move(bytes);
}

void Service::script(const std::string& path, Answer answer) {
  std::lock_guard lock(impl_->mutex);
  impl_->scripted[path].push_back(std::move(answer));
}

std::vector<RecordedRequest> Service::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->recorded;
}

std::vector<RecordedRequest> Service::requestsTo(const std::string& pathPrefix) const {
  std::vector<RecordedRequest> out;
  // requests() returns a temporary copy that lives for the whole loop, so moving entries out of it
  // leaves the service's own record intact.
  for (RecordedRequest& r : requests()) {
    if (r.target.rfind("/" + pathPrefix, 0) == 0) out.push_back(std::move(r));
  }
  return out;
}

void Service::clearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->recorded.clear();
}

std::string Service::pngBytes() {
  raster::Image image(4, 3, 0xFF3366CCu);
  const std::vector<std::uint8_t> bytes = raster::encode_png(image);
  return std::string(bytes.begin(), bytes.end());
}

std::string Service::gzip(const std::string& bytes) {
  z_stream z{};
  // 15 is the largest window size, and adding 16 makes zlib write a gzip header and trailer
  // instead of its own.
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream. A buffer of at least that size lets one deflate
  // call with Z_FINISH take the whole input.
  std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
  // zlib's input pointer is not const by default, but deflate does not write through it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // Cuts the buffer to the bytes written; this must come before deflateEnd releases the stream's
  // state.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace standin

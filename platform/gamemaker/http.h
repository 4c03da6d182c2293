// HTTP transfers and the asynchronous events that report them.
//
// A transfer runs in the background; its outcome arrives as an asynchronous
// HTTP event, never inside the call that started it, with async_load holding:
//   "id"               the transfer's id, as the call returned it
//   "status"           0 when the transfer ended, below 0 when it failed
//                      (no connection, a refused redirect, an answer over
//                      the size limit, a download that could not be saved)
//   "http_status"      the answer's status code (0 when there was none)
//   "result"           the answer's body as text; for http_get_file the
//                      local path in the form it was passed
//   "response_headers" a map of the answer's headers, name to text (the
//                      event's map owns it)
// Only http and https are spoken. A GET or HEAD follows redirects only on
// its own server and scheme; a request with a body follows none (its body
// is never sent on). Answers are held to a size limit and every request,
// its redirects included, to a time limit. Finished buffer_save_async saves arrive the
// same way, as save/load events with "id" and "status" (true when written).
//
// Only so many transfers run at once, in all and on one server (scheme, host
// and port): each running one holds a connection, and a server that never
// answers would otherwise gather connections until the process has no
// descriptors left. Transfers beyond the bounds wait, in the order they were
// asked for, and start as others end.
#pragma once

#include <cstddef>
#include <string_view>

namespace gm {

// Starts a request: the method ("GET", "POST", "PUT", "DELETE", ...), the
// headers of a map (name to value, taken now: the map may be destroyed right
// after; -1 for none) and the body. The transfer's id (0 or more), or -1 for
// a URL that begins with neither "http://" nor "https://".
double http_request(std::string_view url, std::string_view method, double headerMap, std::string_view body);
// Downloads the answer's body into a file of the data folder. The file is
// written, atomically, only when the answer's status is 200 to 299. -1 for a
// URL as above, or for a local path that leaves the data folder.
double http_get_file(std::string_view url, std::string_view localPath);

namespace http {

inline constexpr std::size_t kDefaultMaxAnswerBytes = std::size_t{64} << 20;
// The most bytes an answer's body may have; a longer answer fails.
void setMaxAnswerBytes(std::size_t bytes);
std::size_t maxAnswerBytes();
// The longest a whole request may take, from its start (when it leaves the
// wait for room, not when it was asked for) to its last byte; a request still
// running then fails.
inline constexpr long kDefaultTimeLimitMs = 120000;
void setTimeLimitMs(long ms);
long timeLimitMs();

// At most this many transfers run at once in all, and at most this many on
// one server: a page of the chunk browser asks for six pictures and its
// search together, which fit one server's share, and three servers that
// never answer still leave the service a full share. 32 connections are a
// small part of the usual 1,024 descriptors.
inline constexpr std::size_t kMaxRunningTransfers = 32;
inline constexpr std::size_t kMaxRunningTransfersPerServer = 8;

// Ends a transfer that has not been reported, running or waiting, and
// closes its connection; it is never reported. False when no such transfer
// is pending (never started, or already reported).
bool cancel(double id);

// Drops every transfer without a report and numbers transfers afresh; the
// limits return to their defaults.
void reset();
// Once per frame, before it runs: moves the transfers on and queues the
// reports of those that ended, and of finished asynchronous saves.
void poll();
// Waits at most timeoutMs for activity on the transfers' connections (tests
// poll in a loop with this instead of sleeping); returns at once when no
// transfer runs.
void wait(int timeoutMs);
// Transfers that have not yet been reported, and those of them running now.
std::size_t pending();
std::size_t running();

// Whether a GET or HEAD to from follows a redirect to the absolute address
// to: only on the same scheme, host and port.
bool redirectAllowed(std::string_view from, std::string_view to);

}  // namespace http
}  // namespace gm

// The game's client of the online chunk service: the chunk query before a
// level and the playthrough report after a run. Requests and downloads run
// in one transfer group; without one the service is out of reach, every
// query fails and levels are built from local chunks.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One chunk of a query's manifest; the level generation reads it and marks
// it used when it places the chunk in the run.
struct ServiceChunk {
  std::string data;  // the chunk file as received
  int status = 0;    // 0 not downloaded, 2 downloaded, 3 failed (no data)
  std::string resource;
  int zone = 0;
  std::string folder;
  bool used = false;
  int difficulty = 0;
  std::string id;
};

// The service's states.
inline constexpr int kServiceIdle = 0;
inline constexpr int kServiceQuerySent = 1;
inline constexpr int kServiceDownloading = 2;
inline constexpr int kServiceReportSent = 3;
inline constexpr int kServiceDone = 4;
inline constexpr int kServiceFailed = 5;

// The one transfer group of the service: the request and every download of
// a manifest run in it together, moved on only by `perform`.
class ChunkTransferGroup {
 public:
  virtual ~ChunkTransferGroup() = default;
  // Starts a POST whose reply body lands in `*reply` (left empty when the
  // transfer fails); false when it could not be started.
  virtual bool startPost(const std::string& address, const std::vector<std::string>& headers,
                         const std::string& body, std::shared_ptr<std::string> reply) = 0;
  // Starts a download into `*data` (left empty when it fails); false when
  // the address is refused or the transfer could not be set up.
  virtual bool startGet(const std::string& address, std::shared_ptr<std::string> data) = 0;
  // Moves every transfer on without blocking; how many still run.
  virtual int perform() = 0;
  // Waits at most `ms` for any transfer to make progress.
  virtual void wait(int /*ms*/) {}
  // Ends every transfer now, as failed: their replies and downloads stay
  // empty, and perform then counts none of them.
  virtual void cancel() = 0;
};

// A service that answers each request in full when it is started. `post`
// gives the reply body (false: no reply, as after a refused connection);
// `get` gives a resource's bytes.
class ChunkTransport : public ChunkTransferGroup {
 public:
  virtual bool post(const std::string& address, const std::vector<std::string>& headers,
                    const std::string& body, std::string& reply) = 0;
  virtual bool get(const std::string& address, std::string& data) = 0;

  bool startPost(const std::string& address, const std::vector<std::string>& headers, const std::string& body,
                 std::shared_ptr<std::string> reply) override {
    std::string text;
    if (post(address, headers, body, text)) *reply = std::move(text);
    return true;
  }
  bool startGet(const std::string& address, std::shared_ptr<std::string> data) override {
    std::string bytes;
    if (get(address, bytes)) *data = std::move(bytes);
    return true;
  }
  int perform() override { return 0; }  // each request ended when it was started
  // Nothing runs: every transfer ended when it started.
  void cancel() override {}
};
// The exchange with the service as it stands: the request under way, its
// token and manifest, and the transfer group they run in.
struct ChunkServiceState {
  // 0 free, 1 a request is under way, 3 a query reply was taken and its
  // downloads run.
  int serviceBusy = 0;
  // 0 idle, 1 query sent, 2 downloading, 3 report sent, 4 done, 5 failed.
  int serviceState = 0;
  std::string serviceToken;
  std::vector<std::shared_ptr<ServiceChunk>> serviceChunks;
  std::unique_ptr<ChunkTransferGroup> chunkTransport;
};
inline ChunkServiceState chunkService;
// The online-chunk setting's values.
inline constexpr int kOnlineChunksOff = 0;
inline constexpr int kOnlineChunksVerified = 1;  // verified chunks only
inline constexpr int kOnlineChunksAll = 2;

// The service's settings: its base address and the client credential sent
// with every request. The game reads them at start-up from its user folder's
// settings file; what the file leaves out keeps these defaults.
struct ChunkServiceSettings {
  std::string base = "http://127.0.0.1:8088";
  std::string credential = "<zqx>";
};
inline constexpr std::string_view kChunkServiceSettingsFile = "Zarn_chunkservice.cfg";
// The settings file's text, one "key=value" a line ("#" starts a comment):
// "chunk_service_address" and "chunk_service_credential". A value that is no
// http(s) address, or a credential that a header line could not carry,
// keeps the default, logged (never the credential itself).
ChunkServiceSettings parseChunkServiceSettings(std::string_view text);
// Makes the settings the ones the next request uses; the two addresses are
// derived from the base here.
void applyChunkServiceSettings(const ChunkServiceSettings& settings);

// The longest a send operation waits: a query with all its downloads, or a
// report. What still runs then fails, and the level goes on without it.
inline constexpr long kDefaultChunkExchangeLimitMs = 10000;
// How the game uses the service: the online-chunk setting, the addresses
// and credential of the settings applied, and the exchange's time limit.
struct ChunkServiceSetup {
  // The online-chunk setting: 0 off, 1 on with the quality filter, 2 on;
  // the options publish the player's choice here.
  int onlineChunkMode = 1;
  // The two addresses on the settings' base, set only by
  // applyChunkServiceSettings; empty until the game applied its settings,
  // and a request to an empty address fails.
  std::string chunkQueryEndpoint;
  std::string chunkPlaythroughEndpoint;
  std::string chunkServiceCredential;
  long chunkExchangeLimitMs = kDefaultChunkExchangeLimitMs;
};
inline ChunkServiceSetup chunkServiceSetup;
// Run at every step of a chunk query's wait, so that the game goes on
// drawing (its loading screen) while the service answers. The report at a
// run's end is waited for without it: the run's last frame stays on screen.
inline std::function<void()> serviceWaitStep;

// Posts the query (setting 0 off; 1 and 2 on) and waits until it and its
// downloads end; serviceChunks then holds the manifest.
void sendChunkQuery(int setting, const std::string& body);
// Posts the playthrough report (busy: ignored) and waits until it ends;
// its reply is not read.
void sendPlaythrough(const std::string& body);
std::string takeServiceToken();
// What the client keeps of a reply, whatever the service sends: the reply
// text, the token and the manifest's records; and the most one download may
// bring (a larger one fails).
inline constexpr std::size_t kMaxServiceReplyBytes = std::size_t(1) << 20;
inline constexpr std::size_t kMaxServiceTokenBytes = 4096;
inline constexpr std::size_t kMaxServiceChunks = 256;
inline constexpr std::size_t kMaxServiceChunkBytes = std::size_t(8) << 20;
// One step of the request under way; the main loop calls it every frame.
void pollService();

int zoneIdFromThemeName(const std::string& theme);
std::string phaseFolderFromNames(const std::string& theme, const std::string& phase);

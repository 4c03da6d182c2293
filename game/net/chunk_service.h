// The game's client of the online chunk service: the chunk query before a
// level. Requests go through a transport that answers each one in full;
// without a transport the service is out of reach, every query fails and
// levels are built from local chunks.
#pragma once
#include <memory>
#include <string>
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

// 0 free, 1 a request is under way, 3 a query reply was taken and its
// downloads run.
inline int serviceBusy = 0;
// 0 idle, 1 query sent, 2 downloading, 3 report sent, 4 done, 5 failed.
inline int serviceState = 0;
inline std::string serviceToken;
inline std::vector<std::shared_ptr<ServiceChunk>> serviceChunks;

// The way requests reach the service. `post` gives the reply body (false: no
// reply, as after a refused connection); `get` gives a resource's bytes.
class ChunkTransport {
 public:
  virtual ~ChunkTransport() = default;
  virtual bool post(const std::string& address, const std::vector<std::string>& headers,
                    const std::string& body, std::string& reply) = 0;
  virtual bool get(const std::string& address, std::string& data) = 0;
};
inline std::unique_ptr<ChunkTransport> chunkTransport;
// The online-chunk setting: 0 off, 1 on with the quality filter, 2 on.
inline int onlineChunkMode = 1;
// The client credential sent with every request; a setting.
inline std::string chunkServiceCredential = "<zqx>";

// Posts the query (setting 0 off; 1 and 2 on) and waits until it and its
// downloads end; serviceChunks then holds the manifest.
void sendChunkQuery(int setting, const std::string& body);
// Posts the playthrough report (busy: ignored) and waits until it ends;
// its reply is not read.
void sendPlaythrough(const std::string& body);
std::string takeServiceToken();
// The longest the downloads of one query may take together (ms): the level
// waits for them on the main thread.
inline long serviceDownloadBudgetMs = 8000;
// One step of the request under way; the main loop calls it every frame.
void pollService();

int zoneIdFromThemeName(const std::string& theme);
std::string phaseFolderFromNames(const std::string& theme, const std::string& phase);

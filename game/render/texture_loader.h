// The texture loader: a request gives an empty texture at once; the worker
// thread reads and decodes the file, and the main thread creates the device
// texture later, a few a call within a time budget.
#pragma once
#include <pthread.h>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class RenderContext;
class Texture;

// One queued load.
struct TextureLoadJob {
  std::shared_ptr<Texture> texture;  // the job's own reference
  std::string path;
  std::string extension;  // the last four characters, lower case
  int format = 1;         // 1 (A8R8G8B8) or 3 (A8)
  int levels = 0;
  std::vector<std::uint8_t> pixels;  // decoded pixels, or the file's bytes
  int width = -1, height = -1;       // -1 until decoded
};
// Jobs keyed by the texture object's identity.
using TextureJobSet = std::map<const Texture*, TextureLoadJob>;

// A worker thread: started by the owner's constructor through start().
class Thread {
 public:
  explicit Thread(std::string name) : name_(std::move(name)) {}
  // Stops and joins the thread.
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  virtual void run() = 0;
  virtual void requestStop() = 0;
  void start();
  void join();
  bool running() const { return started_; }

 private:
  std::string name_;
  pthread_t thread_{};
  bool started_ = false;
};

class TextureLoadThread : public Thread {
 public:
  TextureLoadThread(RenderContext* context, bool workerCreatesTextures, TextureJobSet* requests,
                    TextureJobSet* decoded, std::mutex* requestLock, std::mutex* decodedLock,
                    std::atomic<int>* decodedCount);
  ~TextureLoadThread() override;
  void run() override;
  void requestStop() override { stopRequested = true; }

  std::atomic<bool> stopRequested{false};
  bool workerCreatesTextures;
  std::atomic<bool> decodePaused{false};

 private:
  RenderContext* context_;
  TextureJobSet* requests_;
  TextureJobSet* decoded_;
  std::mutex* requestLock_;
  std::mutex* decodedLock_;
  std::atomic<int>* decodedCount_;
};

class TextureLoader {
 public:
  explicit TextureLoader(RenderContext* context);
  ~TextureLoader();
  TextureLoader(const TextureLoader&) = delete;
  TextureLoader& operator=(const TextureLoader&) = delete;

  // An empty handle when the file does not exist. Unless `raw`, the path
  // goes through the platform's translation first.
  std::shared_ptr<Texture> requestTexture(std::shared_ptr<Texture>& out, const std::string& path, int levels,
                                          bool raw);
  // The main thread's step: creates device textures for decoded jobs for
  // about 8 ms (at least one job).
  void uploadFinished();
  // Stops and joins the worker (at shutdown); later requests stay waiting.
  void stop();
  bool running() const { return worker_ && worker_->running(); }
  void setDecodePaused(bool paused) {
    if (worker_) worker_->decodePaused = paused;
  }
  // Jobs decoded by the worker and not yet taken over.
  int decodedWaiting() const { return decodedCount_.load(); }

  // Requested and not yet uploaded or dropped (main thread only).
  int loadingCount = 0;
  std::atomic<bool> uploadsPaused{false};

 private:
  void decodeOnMainThread(TextureLoadJob& job);

  RenderContext* context_;
  std::unique_ptr<TextureLoadThread> worker_;
  TextureJobSet requests_;
  TextureJobSet decoded_;
  TextureJobSet waiting_;
  std::mutex requestLock_;
  std::mutex decodedLock_;
  std::atomic<int> decodedCount_{0};
};

// Decodes a PNG, JPEG or BMP file's bytes into the job (B, G, R, A for 4
// channels, grey for format 3); false leaves width and height at -1.
bool decodePictureInto(TextureLoadJob& job, const std::vector<std::uint8_t>& bytes);

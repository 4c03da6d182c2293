// Textures and the texture-loading thread: requests are read from disk on
// the worker, and handed back to the main thread, which takes them over.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RenderContext;

class Texture {
 public:
  explicit Texture(std::string path) : path(std::move(path)) {}
  std::string path;
  std::vector<std::uint8_t> bytes;  // the file, once read
  bool loaded = false;              // taken over by the main thread
  bool missing = false;             // the file could not be read
};

class TextureLoader {
 public:
  explicit TextureLoader(RenderContext* context);
  ~TextureLoader();
  TextureLoader(const TextureLoader&) = delete;
  TextureLoader& operator=(const TextureLoader&) = delete;

  // `levels` -1: no size limit.
  std::shared_ptr<Texture> requestTexture(const std::string& path, int levels);
  // Requests not yet taken over by the main thread.
  int waitingCount() const;
  // Takes over the textures the worker has read.
  void uploadFinished();
  // Stops and joins the worker; later requests stay waiting.
  void stop();
  bool running() const { return worker_.joinable(); }

 private:
  void run();

  RenderContext* context_;
  mutable std::mutex requestsLock_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Texture>> requests_;
  mutable std::mutex doneLock_;
  std::vector<std::shared_ptr<Texture>> done_;
  std::atomic<int> waiting_{0};
  bool stopping_ = false;
  std::thread worker_;
};

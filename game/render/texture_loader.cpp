#include "game/render/texture_loader.h"

#include "platform/win32/files.h"

TextureLoader::TextureLoader(RenderContext* context) : context_(context) {
  worker_ = std::thread([this] { run(); });
}

TextureLoader::~TextureLoader() { stop(); }

std::shared_ptr<Texture> TextureLoader::requestTexture(const std::string& path, int) {
  auto texture = std::make_shared<Texture>(path);
  {
    std::lock_guard lock(requestsLock_);
    requests_.push_back(texture);
  }
  ++waiting_;
  wake_.notify_one();
  return texture;
}

int TextureLoader::waitingCount() const { return waiting_.load(); }

void TextureLoader::uploadFinished() {
  std::vector<std::shared_ptr<Texture>> taken;
  {
    std::lock_guard lock(doneLock_);
    taken.swap(done_);
  }
  for (auto& t : taken) {
    t->loaded = !t->missing;
    --waiting_;
  }
}

void TextureLoader::stop() {
  {
    std::lock_guard lock(requestsLock_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void TextureLoader::run() {
  for (;;) {
    std::shared_ptr<Texture> next;
    {
      std::unique_lock lock(requestsLock_);
      wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
      if (stopping_) return;
      next = std::move(requests_.front());
      requests_.pop_front();
    }
    next->missing = !win32::readFile(win32::resolvePath(next->path).string(), next->bytes);
    std::lock_guard lock(doneLock_);
    done_.push_back(std::move(next));
  }
}

/*
 * Loads textures in two stages joined by job maps. A request queues a job under requestLock_, the
 * worker takes the queue, reads and decodes without a lock, and hands each job over under
 * decodedLock_. The main thread then moves decoded jobs to its own waiting_ map and creates the
 * device textures there. Each job holds a reference to its texture, so the address used as map key
 * cannot be reused while the job is queued.
 */
#include "game/render/texture_loader.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <thread>

#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/render/render_context.h"
#include "game/render/texture.h"
#include "platform/d3d9/dxt.h"
#include "platform/d3d9/picture.h"
#include "platform/win32/files.h"

namespace {
void workerSleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string extensionOf(const std::string& path) {
  // Takes the last four characters, so "A.PNG" gives ".png" but "a.jpeg" gives "jpeg", which
  // isPicture does not accept.
  std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool isPicture(const std::string& ext) { return ext == ".png" || ext == ".jpg" || ext == ".bmp"; }

// How many decoded jobs may wait before the worker holds back.
constexpr int kDecodedLimit = 8;
}  // namespace

bool readTextureFile(const std::string& path, std::vector<std::uint8_t>& out) {
  return win32::readFile(path, out);
}

bool decodePictureInto(TextureLoadJob& job, const std::vector<std::uint8_t>& bytes) {
  // A8 asks for one channel, which matches the one byte a pixel of the texture the pixels are
  // copied into later.
  auto picture = d3d9::decodePicture(bytes, job.format == kFormatA8 ? 1 : 4);
  if (!picture) return false;
  job.width = picture->width;
  job.height = picture->height;
  job.pixels = std::move(picture->bytes);
  return true;
}

Thread::~Thread() = default;

void Thread::start() {
  // The worker's own stack of 8 MiB, whatever the process default is.
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, std::size_t{8} << 20);
  started_ = pthread_create(
                 &thread_, &attr,
                 [](void* self) -> void* {
                   static_cast<Thread*>(self)->run();
                   return nullptr;
                 },
                 this) == 0;
  pthread_attr_destroy(&attr);
  // Linux limits a thread name to 15 characters and a terminator and refuses longer ones, so
  // "TextureLoadThread" becomes "TextureLoadThre".
  if (started_) pthread_setname_np(thread_, name_.substr(0, 15).c_str());
}

void Thread::join() {
  if (started_) pthread_join(thread_, nullptr);
  started_ = false;
}

TextureLoadThread::TextureLoadThread(RenderContext* context, bool workerCreatesTextures,
                                     TextureJobSet* requests, TextureJobSet* decoded, std::mutex* requestLock,
                                     std::mutex* decodedLock, std::atomic<int>* decodedCount)
    : Thread("TextureLoadThread"),
      workerCreatesTextures(workerCreatesTextures),
      context_(context),
      requests_(requests),
      decoded_(decoded),
      requestLock_(requestLock),
      decodedLock_(decodedLock),
      decodedCount_(decodedCount) {}

TextureLoadThread::~TextureLoadThread() {
  // The join has to happen here, while this object's members and its run override still exist; in
  // the base destructor it would be too late.
  requestStop();
  join();
}

void TextureLoadThread::run() {
  // Decoding gives way to the frame: the worker runs a step below the
  // priority of the thread that started it.
  const auto self = static_cast<id_t>(gettid());
  // getpriority can return -1 as a valid nice value, so errno is cleared first and tells a failure
  // from a result.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, self);
  if (errno == 0) setpriority(PRIO_PROCESS, self, nice + 1);
  if (workerCreatesTextures && context_ && !context_->bindLoaderThread()) workerCreatesTextures = false;
  while (!stopRequested) {
    TextureJobSet local;
    {
      std::lock_guard lock(*requestLock_);
      // Swapping takes the whole queue at once, so the lock is not held during file reading and
      // new requests can be added meanwhile.
      local.swap(*requests_);
    }
    if (local.empty()) {
      workerSleep(4);
      continue;
    }
    while (!local.empty() && !stopRequested) {
      auto it = local.begin();
      // Hold back while enough decoded images wait for the main thread.
      while ((decodedCount_->load() > kDecodedLimit || decodePaused) && !stopRequested) workerSleep(4);
      if (stopRequested) break;
      workerSleep(1);
      TextureLoadJob& job = it->second;
      std::vector<std::uint8_t> bytes;
      const bool read = readTextureFile(job.path, bytes);
      if (isPicture(job.extension)) {
        // A failed read or decode leaves width at -1, which later sends the job to
        // decodeOnMainThread for another try.
        if (read) decodePictureInto(job, bytes);
      } else if (read) {
        job.pixels = std::move(bytes);
      }
      std::lock_guard lock(*decodedLock_);
      // The map node itself moves across, so neither the job nor its pixels are copied. The count
      // is stored under the same lock and so agrees with the set.
      decoded_->insert(local.extract(it));
      decodedCount_->store(static_cast<int>(decoded_->size()));
    }
  }
}

TextureLoader::TextureLoader(RenderContext* context) : context_(context) {
  worker_ =
      std::make_unique<TextureLoadThread>(context, context && context->texturesOnLoaderThread(), &requests_,
                                          &decoded_, &requestLock_, &decodedLock_, &decodedCount_);
  // The worker uses pointers to this object's queues, locks and counter, so it starts in the
  // constructor body, when all of them exist.
  worker_->start();
}

// Members are destroyed in reverse order, which would take the queues and locks before worker_;
// the thread must be joined first.
TextureLoader::~TextureLoader() { stop(); }

void TextureLoader::stop() {
  if (!worker_) return;
  worker_->requestStop();
  worker_->join();
}

std::shared_ptr<Texture> TextureLoader::requestTexture(std::shared_ptr<Texture>& out, const std::string& path,
                                                       int levels, bool raw) {
  out.reset();
  const std::string file = raw ? path : win32::translatePath(path);
  if (!context_ || !win32::fileExists(file)) return out;
  out = context_->createTexture();
  TextureLoadJob job;
  job.texture = out;
  job.path = file;
  job.extension = extensionOf(file);
  // The folder is looked for in the path as passed in, before translation.
  job.format = path.find("fonts/") != std::string::npos ? kFormatA8 : kFormatA8R8G8B8;
  job.levels = levels;
  ++loadingCount;
  {
    std::lock_guard lock(requestLock_);
    requests_.emplace(out.get(), std::move(job));
  }
  return out;
}

void TextureLoader::decodeOnMainThread(TextureLoadJob& job) {
  auto* texture = static_cast<Texture_DX9*>(job.texture.get());
  if (job.extension == ".dds") {
    std::vector<std::uint8_t> bytes = std::move(job.pixels);
    // The worker's bytes are used when there are any; otherwise the file is read again, and a
    // second failure leaves an empty buffer to be parsed.
    if (bytes.empty() && !readTextureFile(job.path, bytes)) bytes.clear();
    if (const auto info = d3d9::parseDds(bytes)) {
      const int format = info->format == d3d9::Format::dxt1   ? kFormatDXT1
                         : info->format == d3d9::Format::dxt3 ? kFormatDXT3
                                                              : kFormatDXT5;
      texture->loadWithD3DX(job.path, job.levels, format, info->width, info->height, bytes.data(),
                            bytes.size());
    }
  } else if (isPicture(job.extension)) {
    std::vector<std::uint8_t> bytes = std::move(job.pixels);
    if (bytes.empty() && !readTextureFile(job.path, bytes)) bytes.clear();
    if (decodePictureInto(job, bytes)) {
      if (!texture->create(job.width, job.height, job.levels, job.format)) {
        logLine("TEXTURE LOAD ERROR: " + job.path);
      } else if (std::uint8_t* p = texture->lock(0)) {
        std::copy(job.pixels.begin(), job.pixels.end(), p);
        texture->unlock(0);
      }
    }
  }
  job.pixels.clear();
  job.pixels.shrink_to_fit();
  // Failures and unknown extensions end here too, so code waiting for isLoaded does not wait for
  // ever on a bad file.
  texture->markLoaded();
}

void TextureLoader::uploadFinished() {
  if (uploadsPaused) return;
  {
    std::lock_guard lock(decodedLock_);
    // waiting_ may still hold jobs from earlier calls. Setting the count to zero releases the
    // worker, as its limit does not include jobs already taken over.
    waiting_.merge(decoded_);
    decoded_.clear();
    decodedCount_.store(0);
  }
  const int loadingAtEntry = loadingCount;
  const int processing = static_cast<int>(waiting_.size());
  if (waiting_.empty()) return;
  const std::int32_t deadline = FrameClock::nowMs() + 8;
  int handled = 0;
  do {
    auto it = waiting_.begin();
    TextureLoadJob& job = it->second;
    const auto id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(job.texture.get()));
    logf("load start: %x, %s\n", id, job.path);
    // One reference is the job's own. A count of 1 means the requester has let go, so no device
    // texture is made and the erase below frees the object.
    if (job.texture.use_count() > 1) {
      // A size of at least 1 x 1 means that the worker decoded a picture. DDS files still have -1
      // here and go the other way.
      if (job.width >= 1 && job.height >= 1) {
        Texture& t = *job.texture;
        if (!t.create(job.width, job.height, job.levels, job.format)) {
          logLine("TEXTURE LOAD ERROR: " + job.path);
        } else if (std::uint8_t* p = t.lock(0)) {
          std::copy(job.pixels.begin(), job.pixels.end(), p);
          t.unlock(0);
        }
        t.markLoaded();
      } else {
        decodeOnMainThread(job);
      }
    }
    logf("load finish: %x, %s\n", id, job.path);
    waiting_.erase(it);
    --loadingCount;
    ++handled;
  } while (!waiting_.empty() && FrameClock::nowMs() <= deadline);
  logf("Loading: %d, Processing: %d, Processed: %d, Remaining: %d\n", loadingAtEntry, processing, handled,
       static_cast<int>(waiting_.size()));
}

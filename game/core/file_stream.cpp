/*
 * Streams bytes out of and into files that hold a flag byte and a payload, and reads from a block
 * of memory. The reader's open settles whether data is raw or compressed, and read then drains a
 * buffer that refill loads, so callers see plain bytes either way. The writer gathers bytes in a
 * buffer, passes them through deflate as it fills, and close ends the zlib stream before the file
 * is committed. Both open calls close first, so one object can serve several files in turn.
 */
#include "game/core/file_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/files.h"

DeflateFileReader::~DeflateFileReader() { close(); }

bool DeflateFileReader::open(std::string_view path, int mode) {
  close();
  // Through the platform's checked opening: a FIFO, a device or an oversized
  // file in a chunk's place fails here, as a missing one does.
  const int fd = win32::openForReading(win32::resolvePath(path), win32::kMaxDataFileBytes);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "rb");
  // Until fdopen succeeds nothing else owns the descriptor, so it is closed by hand here.
  if (!file_) {
    ::close(fd);
    return false;
  }
  if (mode == 2) {
    std::uint8_t flag = 0;
    // An empty file has no flag byte and counts as raw: open succeeds and the first read returns
    // 0.
    flag_ = std::fread(&flag, 1, 1, file_) == 1 ? flag : 0;
  } else if (mode == 0) {
    flag_ = 0;
  }
  position_ = available_ = 0;
  streamEnded_ = false;
  input_.resize(kFileStreamBufferSize);
  if (!compressed()) {
    current_ = input_.data();
    return true;
  }
  output_.resize(kFileStreamBufferSize);
  current_ = output_.data();
  // Zeroed fields select zlib's default allocators, and avail_in of 0 makes the first refill read
  // from the file.
  zs_ = z_stream{};
  if (inflateInit2(&zs_, 15) != Z_OK) {
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  inflating_ = true;
  return true;
}

bool DeflateFileReader::refill() {
  position_ = available_ = 0;
  if (!file_) return false;
  if (!compressed()) {
    available_ = std::fread(input_.data(), 1, input_.size(), file_);
    return available_ > 0;
  }
  zs_.next_out = output_.data();
  zs_.avail_out = static_cast<uInt>(output_.size());
  // A finished or broken stream gives nothing more, even with file bytes left.
  while (zs_.avail_out > 0 && !streamEnded_) {
    if (zs_.avail_in == 0) {
      const std::size_t got = std::fread(input_.data(), 1, input_.size(), file_);
      // The file ran out before the stream's end; what was decoded so far is still handed on.
      if (got == 0) break;
      zs_.next_in = input_.data();
      zs_.avail_in = static_cast<uInt>(got);
    }
    const uInt before = zs_.avail_out;
    const int rc = inflate(&zs_, Z_NO_FLUSH);
    // Counted before the result is checked, so bytes decoded ahead of an error still reach the
    // caller.
    available_ += before - zs_.avail_out;
    // Z_BUF_ERROR means no progress was possible this time, not a broken stream, so the loop goes
    // on.
    if (rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR)) streamEnded_ = true;
  }
  return available_ > 0;
}

std::size_t DeflateFileReader::read(void* destination, std::size_t n) {
  auto* out = static_cast<std::uint8_t*>(destination);
  std::size_t copied = 0;
  while (copied < n) {
    if (position_ >= available_ && !refill()) break;
    const std::size_t take = std::min(n - copied, available_ - position_);
    std::memcpy(out + copied, current_ + position_, take);
    position_ += take;
    copied += take;
  }
  return copied;
}

void DeflateFileReader::close() {
  if (inflating_) inflateEnd(&zs_);
  inflating_ = false;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  position_ = available_ = 0;
}

DeflateFileWriter::~DeflateFileWriter() { close(); }

bool DeflateFileWriter::open(std::string_view path) {
  close();
  failed_ = false;
  flushes_ = 0;
  if (!file_.open(win32::translatePath(path))) return false;
  // The flag goes out ahead of deflate, since the reader needs it before it can choose how to read
  // the rest.
  writeOut(&flag_, 1);
  input_.resize(kFileStreamBufferSize);
  output_.resize(kFileStreamBufferSize);
  fill_ = 0;
  zs_ = z_stream{};
  if (deflateInit2(&zs_, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    file_.abandon();
    return false;
  }
  deflating_ = true;
  return true;
}

void DeflateFileWriter::write(const void* source, std::size_t n) {
  if (!file_.isOpen()) return;
  const auto* in = static_cast<const std::uint8_t*>(source);
  while (n > 0) {
    // A full buffer goes out only when more bytes come, so an exact fill
    // never makes an empty flush.
    if (fill_ == input_.size()) {
      flush(false);
      ++flushes_;
    }
    const std::size_t take = std::min(n, input_.size() - fill_);
    std::memcpy(input_.data() + fill_, in, take);
    fill_ += take;
    in += take;
    n -= take;
  }
}

void DeflateFileWriter::flush(bool finish) {
  if (flag_ == 0) {
    writeOut(input_.data(), fill_);
    fill_ = 0;
    return;
  }
  zs_.next_in = input_.data();
  zs_.avail_in = static_cast<uInt>(fill_);
  // Zlib may keep the input inside and give no output yet; writeOut then gets a length of 0 and
  // does nothing.
  while (zs_.avail_in > 0) {
    zs_.next_out = output_.data();
    zs_.avail_out = static_cast<uInt>(output_.size());
    deflate(&zs_, Z_NO_FLUSH);
    writeOut(output_.data(), output_.size() - zs_.avail_out);
  }
  if (finish) {
    int rc = Z_OK;
    // Z_FINISH returns Z_OK while output remains, so it is repeated until Z_STREAM_END. This runs
    // with no input too, which gives an empty payload a complete zlib stream.
    do {
      zs_.next_out = output_.data();
      zs_.avail_out = static_cast<uInt>(output_.size());
      rc = deflate(&zs_, Z_FINISH);
      writeOut(output_.data(), output_.size() - zs_.avail_out);
    } while (rc == Z_OK);
  }
  fill_ = 0;
}

void DeflateFileWriter::writeOut(const std::uint8_t* bytes, std::size_t n) {
  // A failed write (a full disk) ends the writing for good.
  if (!failed_ && n > 0 && !file_.write(bytes, n)) failed_ = true;
}

bool DeflateFileWriter::close() {
  if (!file_.isOpen()) return !failed_;
  if (deflating_) {
    flush(true);
    deflateEnd(&zs_);
    deflating_ = false;
  }
  if (failed_)
    file_.abandon();
  else
    failed_ = !file_.commit();
  return !failed_;
}

bool BufferedFileStream::read(void* destination, std::size_t n) {
  // Compares with what is left instead of adding n to the position, so a huge n cannot wrap round.
  // The position never passes m_size, so the subtraction cannot either.
  if (n > m_size - position()) return false;
  std::memcpy(destination, m_ptr, n);
  m_ptr += n;
  return true;
}

// Buffered file streams: the compressed container (a flag byte, then either
// the raw payload or one zlib stream) and an in-memory read stream.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/win32/files.h"

inline constexpr std::size_t kFileStreamBufferSize = 262144;

class DeflateFileReader {
 public:
  DeflateFileReader() = default;
  ~DeflateFileReader();
  DeflateFileReader(const DeflateFileReader&) = delete;
  DeflateFileReader& operator=(const DeflateFileReader&) = delete;

  // Mode 2 takes the first byte as the compressed flag; mode 0 reads the
  // whole file as raw payload; other modes keep the current flag.
  bool open(std::string_view path, int mode);
  // Copies up to n bytes; returns how many came. A short count leaves the
  // rest of the destination as it was.
  std::size_t read(void* destination, std::size_t n);
  void close();

  bool compressed() const { return flag_ != 0; }

 private:
  bool refill();

  std::FILE* file_ = nullptr;
  std::uint8_t flag_ = 0;
  std::vector<std::uint8_t> input_, output_;
  const std::uint8_t* current_ = nullptr;
  std::size_t position_ = 0, available_ = 0;
  z_stream zs_{};
  bool inflating_ = false;
  bool streamEnded_ = false;
};

class DeflateFileWriter {
 public:
  DeflateFileWriter() = default;
  ~DeflateFileWriter();
  DeflateFileWriter(const DeflateFileWriter&) = delete;
  DeflateFileWriter& operator=(const DeflateFileWriter&) = delete;

  // The file appears whole at close, or not at all: a failed or killed
  // write keeps the old one.
  bool open(std::string_view path);
  void write(const void* source, std::size_t n);
  // Finishes the stream and puts the file in place; false when any write
  // failed. The destructor does the same.
  bool close();
  // Intermediate flushes so far (each hands a full buffer to zlib).
  int flushes() const { return flushes_; }

 private:
  void flush(bool finish);
  void writeOut(const std::uint8_t* bytes, std::size_t n);

  win32::AtomicFileWriter file_;
  std::uint8_t flag_ = 1;
  std::vector<std::uint8_t> input_, output_;
  std::size_t fill_ = 0;
  z_stream zs_{};
  bool deflating_ = false;
  bool failed_ = false;
  int flushes_ = 0;
};

// Reads from a block of memory the caller owns.
class BufferedFileStream {
 public:
  BufferedFileStream(const void* data, std::size_t size)
      : m_data(static_cast<const std::uint8_t*>(data)), m_ptr(m_data), m_size(size) {}

  // Copies n bytes and moves on; a read that would pass the end of the data
  // copies nothing and returns false.
  bool read(void* destination, std::size_t n);
  std::size_t position() const { return static_cast<std::size_t>(m_ptr - m_data); }

 private:
  const std::uint8_t* m_data;
  const std::uint8_t* m_ptr;
  std::size_t m_size;
};

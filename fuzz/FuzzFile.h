#pragma once
// Decoders that read from a path get each input through one file per process, rewritten per input.
// The file lives in memory (/dev/shm) where there is one: rewriting a file on a disk's file system
// costs more than decoding most inputs, as truncating it flushes it first.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace qv::fuzz {

inline std::filesystem::path folder() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// The file of one extension, removed when the process ends.
struct InputFile {
  explicit InputFile(const char* extension)
      : path((folder() / ("qorva_fuzz_" + std::to_string(::getpid()) + extension)).string()) {}
  ~InputFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  std::string path;
};

inline std::string inputFile(const uint8_t* data, size_t size, const char* extension) {
  static const InputFile input(extension);  // one extension per target
  const std::string& file = input.path;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return file;
}

}  // namespace qv::fuzz

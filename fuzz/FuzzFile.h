#pragma once
// Decoders that read from a path get each input through one file per process, rewritten per input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace qv::fuzz {

inline std::string inputFile(const uint8_t* data, size_t size, const char* extension) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("qorva_fuzz_" + std::to_string(::getpid()))).string();
  const std::string file = path + extension;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return file;
}

}  // namespace qv::fuzz

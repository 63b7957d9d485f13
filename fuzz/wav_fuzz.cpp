#include "fuzz/ClipFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return qv::fuzz::decodeClip(data, size, ".wav"); }

#pragma once
// A finger record as a file, in the form of a project's data asset, so a
// recorded run can be kept beside the project (or in its data/ folder) and
// replayed later:
//
//   {"type": "Data_FingerRecord", "fields": {"_recordedFingers": [
//   {"age": -1, "ghost": true},
//   {"set": true, "ghost": true, "screenPosition": [1040, 700], ...},
//   ...]}}
//
// One finger record per line (see FingerCodec.h); members at their default
// value are left out, and the snapshot list that all records of one touch
// share (it grows with the live finger) is written once, with the touch's
// first record, so a long drag does not write its path once per frame.
#include <filesystem>
#include <string>

#include "recorders/Data_FingerRecord.h"

namespace qv {

std::string fingerRecordJson(const Data_FingerRecord& record);

// Throws std::runtime_error naming the file and the first problems: not readable, not JSON,
// not a finger record, or a finger that does not read.
Data_FingerRecord readFingerRecordFile(const std::filesystem::path& file);

}  // namespace qv

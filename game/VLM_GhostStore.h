#pragma once
// The best run of a level as a file in the game's data folder, so its ghost
// outlives the launch: ghosts/<level>.json, holding the player's body and
// hammer, one sample per physics step from the start of play to the win.
//
//   {"format": "qorva hammer ghost", "version": 1, "level": "Level1",
//    "physicsStep": 0.02, "steps": 774, "seconds": 15.48,
//    "body": {"position": [[x, y, z], ...], "rotation": [[x, y, z, w], ...], "scale": [...]},
//    "hammer": {...}}
//
// A file is written whole or not at all (writeFileAtomically). Reading checks
// every part, so a damaged, foreign or mismatched file is refused with the
// reason and never half-played.
#include <filesystem>
#include <optional>
#include <string>

#include "recorders/Data_TransformRecord.h"

namespace qv {

struct VLM_GhostRun {
  std::string level;
  float physicsStep = 0;  // the step the run was sampled at; playback goes one sample per step
  TransformData body;
  TransformData hammer;

  int steps() const { return int(body.position.size()); }
  double seconds() const { return double(steps()) * physicsStep; }
};

// The longest run kept: 20 minutes at 60 steps a second.
inline constexpr int kMaxGhostSteps = 72000;

// True when the level's name can name a file of its own (letters, digits, '-', '_', not empty).
bool isGhostLevelName(const std::string& level);
std::filesystem::path ghostFile(const std::filesystem::path& dataFolder, const std::string& level);

std::string ghostJson(const VLM_GhostRun& run);

struct VLM_GhostLoad {
  std::optional<VLM_GhostRun> run;
  bool missing = false;  // no file: a level never won yet
  std::string refused;   // why a file that is there cannot be played
};
// Reads the ghost of `level` recorded at `physicsStep`; a file of another level or another step
// rate is refused like a damaged one.
VLM_GhostLoad loadGhost(const std::filesystem::path& file, const std::string& level, float physicsStep);

// Throws std::runtime_error when the file cannot be written; the old file then stays.
void saveGhost(const std::filesystem::path& file, const VLM_GhostRun& run);

}  // namespace qv

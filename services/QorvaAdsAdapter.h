#pragma once
// Fills the ads facade's show slots with the installed ad service and maps
// its outcomes onto the facade's outcome slots, raised as they stand at that
// moment (so a caller that overwrote a slot in between is the one that hears).
// Without an installed service the show slots stay empty.
namespace qv {

class QorvaAdsAdapter {
 public:
  // Start-up hook; also what a test calls after installing its service.
  static void Initialize();
};

}  // namespace qv

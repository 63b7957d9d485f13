/*
 * In AddressSanitizer builds, walks the loaded libraries and pins those matching
 * kGlDriverLeakSuppressions, the same list that is handed to LeakSanitizer. Only libraries already
 * loaded are seen, so the call has to come after the GL driver is in.
 */
#include "runner/GlDriverPin.h"

#include "platform/app/GlDriverLeaks.h"

#if defined(__SANITIZE_ADDRESS__)
#define QORVA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORVA_LEAK_CHECKED 1
#endif
#endif

#ifdef QORVA_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>

extern "C" const char* __lsan_default_suppressions() { return qv::kGlDriverLeakSuppressions; }

namespace qv::app {
namespace {
int pin(dl_phdr_info* info, size_t, void*) {
  const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
  std::string_view list = kGlDriverLeakSuppressions;
  while (!list.empty() && !name.empty()) {
    const size_t end = list.find('\n');
    // For a line "leak:libGL" the newline is at 10, so 5 characters from position 5 give "libGL".
    // Each line, the last included, must end in a newline: without one, end is npos, end + 1 wraps
    // to 0 and the loop never advances.
    std::string_view library = list.substr(5, end - 5);  // after "leak:"
    if (name.find(library) != std::string_view::npos) {
      // RTLD_NOLOAD loads nothing new; together with RTLD_NODELETE it only marks the library
      // already in memory as one to keep.
      dlopen(std::string(name).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
      break;
    }
    list.remove_prefix(end + 1);
  }
  // Zero tells dl_iterate_phdr to go on to the next library.
  return 0;
}
}  // namespace

void keepGlDriverLoaded() { dl_iterate_phdr(pin, nullptr); }

}  // namespace qv::app
#else
namespace qv::app {
void keepGlDriverLoaded() {}
}  // namespace qv::app
#endif

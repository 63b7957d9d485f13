#pragma once
// The browser build keeps the prefs store in IndexedDB: the page mounts it (IDBFS) as /prefs
// before the game starts and fills it from the database, and after every committed write the
// whole mount is copied back. Copies are asynchronous and never overlap: a write committed while
// one runs starts another when it ends, so the last committed write always reaches IndexedDB.
#include <string>

namespace qv {

// Starts copying the store's mount to IndexedDB (nothing for a store outside it).
void keepInBrowserStorage(const std::string& storePath);

}  // namespace qv

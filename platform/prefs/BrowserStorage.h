#pragma once
// The browser build keeps the prefs store in IndexedDB: the page mounts it (IDBFS) as /prefs
// before the game starts and fills it from the database, and after every committed write the
// whole mount is copied back. Those copies are asynchronous, so a tab closed in the milliseconds
// after a write would lose it: each commit therefore also puts the whole (small) store file into
// localStorage, which is written before the call returns, under a version that rises with every
// commit. The version goes into IndexedDB beside the file (path + ".version"); when a copy that
// holds a version has been confirmed, the localStorage copy up to it is dropped. On start the
// newer of the two becomes the store file.
#include <string>

namespace qv {

// Before the store at storePath is opened: when the page's synchronous copy is newer than what
// IndexedDB gave back, it becomes the store file (logged) and is copied to IndexedDB.
void restoreFromBrowserStorage(const std::string& storePath);
// After every commit: the synchronous copy, then a copy of the mount to IndexedDB. False (with
// why) when the synchronous copy could not be made, so the write is not durable yet. A store
// outside the mount needs neither and gives true.
bool keepInBrowserStorage(const std::string& storePath, std::string& why);

}  // namespace qv

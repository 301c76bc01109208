// Saves in a web page: the data folder is a folder of the page's memory that the browser keeps
// in its IndexedDB. Elsewhere these do nothing (Ready() is called at once).
#pragma once

#include <filesystem>

namespace engine {

// Mounts the browser's store at `folder` and copies what it holds into it; `ready` runs once
// that is done (or failed: then the folder starts empty and a warning says so).
void OpenBrowserStorage(const std::filesystem::path& folder, void (*ready)(void*), void* context);
// Hands what changed in the folder to the browser's store. Asynchronous; a request made while
// one is under way is carried out after it.
void PersistBrowserStorage();
// True once nothing asked of PersistBrowserStorage is still on its way (tests wait for it).
bool BrowserStorageSettled();

}  // namespace engine

// Saves in a web page: the data folder is a folder of the page's memory that the browser keeps
// in its IndexedDB. Elsewhere these do nothing (Ready() is called at once).
#pragma once

#include <filesystem>

namespace engine {

enum class BrowserStorage { Open, InUse };
// Mounts the browser's store at `folder` and copies what it holds into it; `ready` runs once
// that is done (Open; a store that could not be read leaves the folder empty, with a warning),
// or with InUse when another tab of the page holds the saves: that tab is the game.
void OpenBrowserStorage(const std::filesystem::path& folder, void (*ready)(void*, BrowserStorage), void* context);
// Hands what changed in the folder to the browser's store. Asynchronous; a request made while
// one is under way is carried out after it.
void PersistBrowserStorage();
// True once nothing asked of PersistBrowserStorage is still on its way (tests wait for it).
bool BrowserStorageSettled();

}  // namespace engine

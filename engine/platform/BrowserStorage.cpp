#include "engine/platform/BrowserStorage.h"

#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/platform/Log.h"

namespace engine {

#if defined(__EMSCRIPTEN__)

namespace {

void (*g_ready)(void*, BrowserStorage) = nullptr;
void* g_readyContext = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pw_storage_opened(int ok, const char* why) {
    if (!ok) Log::Warning(std::string("browser storage: saved progress could not be read (") + why + "); starting afresh");
    if (g_ready) g_ready(g_readyContext, BrowserStorage::Open);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pw_storage_busy() {
    if (g_ready) g_ready(g_readyContext, BrowserStorage::InUse);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pw_storage_failed(const char* why) {
    Log::Error(std::string("browser storage: progress not kept by the browser: ") + why);
}

namespace {

// clang-format off
EM_JS(void, MountAndLoad, (const char* path), {
    const folder = UTF8ToString(path);
    // One tab at a time on the saves, as one process a folder on the desktop: every tab writes
    // its whole folder back, so a second one would put back what the first had replaced. The
    // lock is the browser's, held while the page lives and dropped when it closes.
    // A page reloaded waits a moment for the one it replaces to let go.
    if (navigator.locks && navigator.locks.request) {
        const busy = () => Module.ccall("pw_storage_busy", null, [], []);
        const wait = typeof AbortSignal !== "undefined" && AbortSignal.timeout;
        navigator.locks.request("pinewander-saves:" + folder, wait ? {signal: AbortSignal.timeout(3000)} : {ifAvailable: true},
            (lock) => {
                if (!lock) {
                    busy();
                    return;
                }
                Module.pwStorageOpen(folder);
                return new Promise(() => {});
            }).catch(busy);
    } else {
        Module.pwStorageOpen(folder);
    }
});

EM_JS(void, DefineOpen, (), {
  Module.pwStorageOpen = (folder) => {
    const done = (ok, why) => {
        const text = allocateUTF8(why || "");
        Module.ccall("pw_storage_opened", null, ["number", "number"], [ok, text]);
        _free(text);
    };
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        done(0, "no IndexedDB: " + e);
        return;
    }
    // One sync at a time: a request during one runs once it is done.
    const s = {busy: false, again: false};
    s.sync = () => {
        if (s.busy) { s.again = true; return; }
        s.busy = true;
        FS.syncfs(false, (err) => {
            s.busy = false;
            if (err) {
                const text = allocateUTF8(String(err));
                Module.ccall("pw_storage_failed", null, ["number"], [text]);
                _free(text);
            }
            if (s.again) { s.again = false; s.sync(); }
        });
    };
    FS.syncfs(true, (err) => {
        Module.pwStorage = s;
        done(err ? 0 : 1, err ? String(err) : "");
    });
  };
});

EM_JS(void, SyncStorage, (), { if (Module.pwStorage) Module.pwStorage.sync(); });
EM_JS(int, StorageSettled, (), { const s = Module.pwStorage; return !s || (!s.busy && !s.again) ? 1 : 0; });
// clang-format on

}  // namespace

void OpenBrowserStorage(const std::filesystem::path& folder, void (*ready)(void*, BrowserStorage), void* context) {
    g_ready = ready;
    g_readyContext = context;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    DefineOpen();
    MountAndLoad(folder.c_str());
}

void PersistBrowserStorage() { SyncStorage(); }

bool BrowserStorageSettled() { return StorageSettled() != 0; }

#else

void OpenBrowserStorage(const std::filesystem::path&, void (*ready)(void*, BrowserStorage), void* context) {
    ready(context, BrowserStorage::Open);
}
void PersistBrowserStorage() {}
bool BrowserStorageSettled() { return true; }

#endif

}  // namespace engine

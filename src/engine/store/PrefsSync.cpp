/*
 * Once per frame, gives the current preference store, if there is one, its chance to sync.
 */
#include "engine/store/PrefsSync.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"

namespace engine {

void PrefsSync::EndFrame() {
    if (PrefsStore* store = PlayerPrefs::Store()) store->SyncIfDue();
}

}  // namespace engine

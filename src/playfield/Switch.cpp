/*
 * Decides once, at Start; a missing manager or value leaves the object as it was.
 */
#include "playfield/Switch.h"

#include "engine/scene/GameObject.h"
#include "server/NetInfoMgr.h"

void Switch::Start() {
    NetInfoMgr* net = NetInfoMgr::GetInstance();
    if (net && net->NetServerData.apple_pie.value_or("") == "apple") gameObject()->SetActive(false);
}

#pragma once

#include "minigames/FragmentItemInfo.h"

/// Credits a won fragment record: the profile's collection of the record's kind gets the count
/// (through DataMgr, which stores it) and today's fragment total grows by it. False, with
/// nothing changed, when no collection has that kind (a RandomType record).
bool GrantFragment(const FragmentItemInfo& record);

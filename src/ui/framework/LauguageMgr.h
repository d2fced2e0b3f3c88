#pragma once

#include <map>
#include <string>

#include "ui/framework/ConfigManagerByJson.h"

/// Texts by id from the key/value resource "LauguageJSONConfig" (read on first use; an
/// absent or broken file gives no texts).
class LauguageMgr {
  public:
    LauguageMgr();
    /// The text for `id`, or empty when there is none.
    std::string ShowText(const std::string& id) const;

  private:
    std::map<std::string, std::string> _DicLauguageCache;
};

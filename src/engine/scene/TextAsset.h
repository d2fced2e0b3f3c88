#pragma once

#include <string>

#include "engine/scene/Object.h"

namespace engine {

/// A text resource (a JSON or plain text file under the resources root), loaded by path
/// without extension through Resources::LoadText. Resources owns it.
class TextAsset final : public Object {
  public:
    std::string text;  ///< the file's bytes, UTF-8
};

}  // namespace engine

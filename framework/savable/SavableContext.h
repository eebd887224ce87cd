#pragma once

#include <string>

namespace isles {

// Settings of a save store: where its file lives.
struct SavableContext {
    std::string SourceFilePath;
};

}  // namespace isles

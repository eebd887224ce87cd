#include "framework/utils/SerializableUtils.h"

#include <fmt/format.h>

#include "framework/utils/NumberText.h"

namespace isles::SerializableUtils {

std::string SerializableVector3::ToString() const {
    return fmt::format("[{}, {}, {}]", NumberText::General(x), NumberText::General(y),
                       NumberText::General(z));
}

std::string SerializableQuaternion::ToString() const {
    return fmt::format("[{}, {}, {}, {}]", NumberText::General(x), NumberText::General(y),
                       NumberText::General(z), NumberText::General(w));
}

}  // namespace isles::SerializableUtils

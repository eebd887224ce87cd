#pragma once

namespace isles {

// Marker base of every signal record. Records are small value types: each handler receives its
// own copy, so a record never carries state shared between handlers.
struct ISignal {};

}  // namespace isles

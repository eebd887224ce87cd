#pragma once

namespace isles {

// Describes every component class of the engine so that scene files can name them.
void RegisterEngineClasses();

}  // namespace isles

#pragma once

namespace isles {

// Describes every component class of the framework (and the engine's) so that scene files can name them.
void RegisterFrameworkClasses();

}  // namespace isles

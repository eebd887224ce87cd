#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace isles {

// Which Adjust back end receives the attribution: the test one or the live one.
enum class AdjustEnvironment { Sandbox, Production };

// How much the Adjust SDK writes to the device log.
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// The names the SDK gives its environments and log levels.
template <>
struct EnumNames<AdjustEnvironment> {
    static constexpr EnumName<AdjustEnvironment> kNames[] = {{AdjustEnvironment::Sandbox, "sandbox"},
                                                             {AdjustEnvironment::Production, "production"}};
};
template <>
struct EnumNames<AdjustLogLevel> {
    static constexpr EnumName<AdjustLogLevel> kNames[] = {
        {AdjustLogLevel::Verbose, "verbose"},  {AdjustLogLevel::Debug, "debug"},
        {AdjustLogLevel::Info, "info"},        {AdjustLogLevel::Warn, "warn"},
        {AdjustLogLevel::Error, "error"},      {AdjustLogLevel::Assert, "assert"},
        {AdjustLogLevel::Suppress, "suppress"}};
};

// What Adjust is started with. The app token is a secret setting of the build: it is handed to
// the SDK and never logged or recorded.
struct AdjustConfig {
    AdjustConfig() = default;
    AdjustConfig(std::string token, AdjustEnvironment env, bool allowSuppress)
        : appToken(std::move(token)), environment(env), allowSuppressLogLevel(allowSuppress) {}

    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Sandbox;
    // Whether the log level may be set to Suppress (production builds allow it).
    bool allowSuppressLogLevel = false;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    // Whether the SDK keeps sending while the app is in the background.
    bool sendInBackground = false;
};

// The Adjust SDK's scene object: the game adds it to an object named "Adjust" before starting the
// SDK. A real SDK runs its session from it; the stand-in holds nothing on it.
class Adjust final : public Component {
public:
    static void Describe(ClassInfo<Adjust>& c) { c.Base<Component>().Builtin(); }
};

}  // namespace isles

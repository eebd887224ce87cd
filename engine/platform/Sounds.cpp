#include "engine/platform/Sounds.h"

#include <map>
#include <memory>
#include <set>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformCalls.h"

namespace isles {

namespace {

struct SoundsState {
    // Samples are never freed or moved while the run lasts: the audio thread may be reading them.
    std::map<std::string, std::unique_ptr<const std::vector<float>>, std::less<>> clips;
    std::set<std::string, std::less<>> reportedUnknown;
    Mixer mixer;
    std::unique_ptr<AudioDevice> device;
};

SoundsState& State() {
    static SoundsState state;
    return state;
}

}  // namespace

void Sounds::Register(const std::string& name, std::vector<float> samples) {
    SoundsState& state = State();
    if (state.clips.contains(name)) {
        return;
    }
    state.clips.emplace(name, std::make_unique<const std::vector<float>>(std::move(samples)));
}

bool Sounds::IsRegistered(const std::string& name) {
    return State().clips.contains(name);
}

void Sounds::Play(const std::string& name, float gain) {
    SoundsState& state = State();
    auto clip = state.clips.find(name);
    if (clip == state.clips.end()) {
        if (state.reportedUnknown.insert(name).second) {
            Log::Warning("No sound named '" + name + "' is registered; it stays silent");
        }
        return;
    }
    PlatformCalls::Record("sound", name, {{"gain", gain}});
    if (state.device) {
        state.mixer.Play(clip->second->data(), clip->second->size(), gain);
    }
}

bool Sounds::OpenDevice() {
    SoundsState& state = State();
    if (state.device) {
        return true;
    }
    std::string error;
    state.device = AudioDevice::Open(state.mixer, error);
    if (!state.device) {
        Log::Info(error + "; the game plays silently");
    }
    return state.device != nullptr;
}

void Sounds::CloseDevice() {
    State().device.reset();
}

}  // namespace isles

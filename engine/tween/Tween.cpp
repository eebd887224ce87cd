#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenEngine.h"

namespace isles {

// Each operation finds its record by index and generation and does nothing when the tween is
// gone.

bool Tween::IsActive() const {
    TweenEngine* engine = TweenEngine::FindById(_engine);
    const TweenEngine::Record* record = engine ? engine->Find(_index, _generation) : nullptr;
    // A destroyed target ends the tween at its next step; it is over already.
    return record && !engine->TargetGone(_index);
}

float Tween::ElapsedPercentage() const {
    TweenEngine* engine = TweenEngine::FindById(_engine);
    const TweenEngine::Record* record = engine ? engine->Find(_index, _generation) : nullptr;
    if (!record) {
        return 0.0f;
    }
    double running = engine->Clock(record->update) - record->start - record->delay;
    if (record->duration <= 0.0f) {
        return running >= 0.0 ? 1.0f : 0.0f;
    }
    return Clamp01(static_cast<float>(running / record->duration));
}

Tween& Tween::SetEase(Ease ease) {
    TweenEngine* engine = TweenEngine::FindById(_engine);
    if (TweenEngine::Record* record = engine ? engine->Find(_index, _generation) : nullptr) {
        record->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenEngine* engine = TweenEngine::FindById(_engine);
    if (TweenEngine::Record* record = engine ? engine->Find(_index, _generation) : nullptr) {
        record->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update) {
    TweenEngine* engine = TweenEngine::FindById(_engine);
    if (TweenEngine::Record* record = engine ? engine->Find(_index, _generation) : nullptr) {
        record->update = update;
        record->start = engine->Clock(update);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenEngine* engine = TweenEngine::FindById(_engine);
    if (engine && engine->Find(_index, _generation)) {
        engine->_extras[_index].onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    TweenEngine* engine = TweenEngine::FindById(_engine);
    if (engine && engine->Find(_index, _generation)) {
        engine->Finish(_index, complete);
    }
}

}  // namespace isles

#pragma once

#include <string>

namespace isles {

class Text;

// The settings of a stepped count from start to end shown in a text element. It only records
// them: UpdateStep does not advance anything.
class CounterAnimationWithStep {
public:
    CounterAnimationWithStep(int start, int end, int step, Text* text)
        : _start(start), _end(end), _time(step), _text(text) {}

    // Does nothing.
    void UpdateStep() {}

    int Start() const { return _start; }
    int End() const { return _end; }
    int Step() const { return _time; }
    Text* TextElement() const { return _text; }
    // The text being built, empty at creation.
    const std::string& Builder() const { return _builder; }

private:
    int _start;
    int _end;
    int _time;
    std::string _builder;
    Text* _text;
};

}  // namespace isles

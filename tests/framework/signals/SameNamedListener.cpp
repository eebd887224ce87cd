#include <string>
#include <vector>

#include "framework/signals/SignalBus.h"

namespace isles {
namespace {

// Named as the record and listener of SignalBusTest.cpp, and in an unnamed namespace as those are:
// different types, which the bus and its handler functions must not take for the same.
struct Ping : ISignal {
    std::string text = "there";
};

struct Listener {
    std::vector<std::string>* calls;
    void OnPing(Ping ping) { calls->push_back(ping.text); }
};

}  // namespace

// Used by SignalBusTest.cpp, which sees only these declarations.
void SubscribeSameNamedListener(SignalBus& bus, std::vector<std::string>& calls) {
    static Listener listener;
    listener.calls = &calls;
    bus.Sub<&Listener::OnPing>(&listener);
}

void FireSameNamedPing(SignalBus& bus) {
    bus.Fire(Ping{});
}

}  // namespace isles

#pragma once

namespace isles {

class Component;
class InjectedMono;
class ServiceList;
class SignalBus;

// Fills a component's marked fields and (un)subscribes its marked handler methods, reading the
// registration tables of its runtime class and of every base class. Holds no state.
class GeneralInstaller {
public:
    // Fills every reference field by its mark: In from the services (exact class only), Get from
    // the component's own object, GetChild from the object and its descendants, Find from the scene.
    void Inject(InjectedMono& to, const ServiceList& injection) const;
    // Subscribes each Sub-marked handler to the signal type of its parameter.
    void SubscribeSignals(SignalBus& signalBus, Component& to) const;
    // Removes every subscription of each Sub-marked handler of that object.
    void UnSubscribeSignals(SignalBus& signalBus, Component& to) const;
};

}  // namespace isles

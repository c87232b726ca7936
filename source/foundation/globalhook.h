// One process-wide registration of a service object, for code that cannot
// be handed the object: the layer that owns it (the main window, the
// application's dialog sets, a test's fake) registers it, and lower code
// asks for it. The hook never owns the object. Registering returns the
// object registered before, so registrations undo in reverse order;
// ScopedHook does that for the length of a scope.
#pragma once

#include <utility>

template <typename Service>
class GlobalHook {
public:
    GlobalHook() = delete;

    // The registered object, or null.
    static Service* Get() noexcept { return s_registered; }
    // Registers the object (null unregisters) and returns the one
    // registered before.
    static Service* Set(Service* service) noexcept { return std::exchange(s_registered, service); }

private:
    static inline Service* s_registered = nullptr;
};

// Registers an object while it lives, then puts back the one before.
template <typename Service>
class ScopedHook {
public:
    explicit ScopedHook(Service* service) : m_previous(GlobalHook<Service>::Set(service)) {}
    ~ScopedHook() { GlobalHook<Service>::Set(m_previous); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    Service* m_previous;
};

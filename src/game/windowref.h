// A window that another window calls: one made already, or one made the first time it is
// needed, so that start-up pays only for the windows of the first frame.
#pragma once

#include <functional>
#include <utility>

template <class T>
class TWindowRef {
public:
    TWindowRef() = default;
    // A window that exists already (or none).
    TWindowRef(T* window) : FWindow(window) {}  // NOLINT(google-explicit-constructor)
    // A window made by make when first needed; make keeps owning it.
    static TWindowRef OnFirstUse(std::function<T*()> make)
    {
        TWindowRef ref;
        ref.FMake = std::move(make);
        return ref;
    }

    // prepare runs once on the window as soon as it exists: now, when it does already.
    void WhenMade(std::function<void(T&)> prepare)
    {
        FPrepare = std::move(prepare);
        if (FWindow && FPrepare)
            std::exchange(FPrepare, nullptr)(*FWindow);
    }

    // The window, made now when it has not been yet; null when there is none.
    T* Get()
    {
        if (!FWindow && FMake) {
            FWindow = std::exchange(FMake, nullptr)();
            if (FWindow && FPrepare)
                std::exchange(FPrepare, nullptr)(*FWindow);
        }
        return FWindow;
    }
    // The window when it has been made, without making it.
    T* IfMade() const { return FWindow; }

    // There is a window, made or to be made.
    explicit operator bool() const { return FWindow || FMake; }
    T* operator->() { return Get(); }
    T& operator*() { return *Get(); }

private:
    T* FWindow = nullptr;
    std::function<T*()> FMake;
    std::function<void(T&)> FPrepare;
};

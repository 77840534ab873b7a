#pragma once
// What takes the keyboard focus, as a screen reader hears it: AT-SPI's focus
// events. Some nodes can be reached no other way: a popup menu is no child of
// its application or its control, only its focused item is announced.

#include "Atspi.h"

#include <chrono>
#include <functional>
#include <memory>

class FocusWatch {
public:
    // Listens from now on, until the object goes.
    FocusWatch();
    ~FocusWatch();
    FocusWatch(const FocusWatch&) = delete;
    FocusWatch& operator=(const FocusWatch&) = delete;

    // The first node focused since the last call that match accepts; empty
    // when none came in time.
    AccessibleNode waitFor(const std::function<bool(const AccessibleNode&)>& match, std::chrono::seconds timeout);

private:
    struct Heard;
    std::unique_ptr<Heard> heard_;
};

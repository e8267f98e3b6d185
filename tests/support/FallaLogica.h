#pragma once
#include <QString>
#include <functional>
#include <stdexcept>

// The text of the std::logic_error `paso` throws (a window built against its own rules stops
// so, naming the fault); empty when it throws nothing.
inline QString falla_logica_de(const std::function<void()>& paso)
{
    try {
        paso();
    } catch (const std::logic_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

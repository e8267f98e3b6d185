#pragma once
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

// The records subsystems keep from one event to the next (the employee's dates, the form 107
// months being typed, the submission state ...), one of each type, held by the application
// context: created empty on first use and destroyed with the context, so that installing a new
// context (the program at start-up, each test) starts every record afresh. The platform knows
// none of their types: each subsystem reaches its own through an accessor of its own.
class EstadosPrograma {
public:
    EstadosPrograma() = default;
    EstadosPrograma(const EstadosPrograma&) = delete;
    EstadosPrograma& operator=(const EstadosPrograma&) = delete;
    EstadosPrograma(EstadosPrograma&&) = default;  // the records go along; none is shared
    EstadosPrograma& operator=(EstadosPrograma&&) = default;

    // The record of type T, value-initialised the first time it is asked for.
    template <class T>
    T& de()
    {
        std::shared_ptr<void>& hueco = huecos_[std::type_index(typeid(T))];
        if (!hueco)
            hueco = std::make_shared<T>();
        return *static_cast<T*>(hueco.get());
    }

private:
    // shared_ptr<void> remembers how to destroy what it holds.
    std::map<std::type_index, std::shared_ptr<void>> huecos_;
};

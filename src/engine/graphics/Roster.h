#pragma once

#include "base/Services.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Motor {

/// The enabled components of one class, in the order they were enabled. They join and leave by themselves.
template <class T>
class Roster {
public:
    static void Join(T& member) { Base::Services::Get<Roster>().members.push_back(&member); }
    static void Leave(T& member) { std::erase(Base::Services::Get<Roster>().members, &member); }

    static const std::vector<T*>& Members() { return Base::Services::Get<Roster>().members; }

    /// For a walk that calls out to code which may enable or disable members.
    static std::vector<Ref<T>> Snapshot() { return {Members().begin(), Members().end()}; }

private:
    std::vector<T*> members;
};

}  // namespace Motor

/*
 * Describes the switch for a location's input; the class is not listed as constructible, since its
 * `TouchBegan` is pure virtual.
 */
#include "game/table/input/CardLocationInputHandler.h"

#include "base/Reflection.h"

void CardLocationInputHandler::Describe(Base::TypeBuilder<CardLocationInputHandler>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>();
    type.For(Audience::Templates | Audience::Console).Field("InputEnabled", &CardLocationInputHandler::InputEnabled);
}

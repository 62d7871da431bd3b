/*
 * Offers formulas a small object graph that covers the kinds of member they can reach: inherited
 * and own fields, a nested value, a reference, a property and methods, one of them overloaded.
 * Each Describe sets which audience sees which member, and Introduce registers the classes before
 * it hands a hero to a context.
 */
#pragma once

#include "base/Reflection.h"
#include "script/EvaluatorVariables.h"

#include <numeric>

// Objects for formulas to work on.
namespace Testing {

struct Spot {
    float X = 0;

    static void Describe(Base::TypeBuilder<Spot>& type) { type.For(Base::Audience::Expressions).Field("X", &Spot::X); }
};

struct Creature : Base::Trackable {
    virtual ~Creature() = default;

    int Health = 10;

    static void Describe(Base::TypeBuilder<Creature>& type) {
        type.Named("Creature").For(Base::Audience::Expressions).Field("Health", &Creature::Health);
    }
};

struct Hero : Creature {
    std::string Name = "Ann";
    bool Brave = true;
    Spot Position;
    Base::Ref<Creature> Pet;
    int Secret = 42;

    int Level() const { return 3; }
    void Heal(double amount) { Health += static_cast<int>(amount > 0); }
    double Twice(double number) const { return 2 * number; }
    // Shares the name "Twice" with the method above. It gives -1 for any text, so the result shows
    // which overload a formula reached: Twice(4) gives 8.
    double TwiceText(const std::string&) const { return -1; }
    // Initials(2) gives "An". A count beyond the name's length gives the whole name, and so does a
    // negative one, which becomes a huge size.
    std::string Initials(int count) const { return Name.substr(0, static_cast<std::size_t>(count)); }
    double Sum(const std::vector<double>& numbers) const {
        return std::accumulate(numbers.begin(), numbers.end(), 0.0);
    }
    void Forget() { Secret = 0; }

    static void Describe(Base::TypeBuilder<Hero>& type) {
        type.Named("Hero").Extends<Creature>();
        type.For(Base::Audience::Expressions)
            .Field("Name", &Hero::Name)
            .Field("Brave", &Hero::Brave)
            .Field("Position", &Hero::Position)
            .Field("Pet", &Hero::Pet)
            .Property("Level", &Hero::Level)
            .Method("Heal", &Hero::Heal)
            .Method("Twice", &Hero::Twice)
            .Method("Twice", &Hero::TwiceText)
            .Method("Initials", &Hero::Initials)
            .Method("Sum", &Hero::Sum);
        // Registered for the console only, apart from the members for expressions.
        type.For(Base::Audience::Console).Field("Secret", &Hero::Secret).Method("Forget", &Hero::Forget);
    }
};

/// Registers the classes above, and puts the hero into the context as `$h`.
inline void Introduce(Hero& hero, Zarel::Util::EvaluatorVariables& context) {
    Base::TypeRegistry::Instance().Add<Hero, Creature>();
    context.SetContextValue("$h", Base::ToVariant(&hero));
}

}  // namespace Testing

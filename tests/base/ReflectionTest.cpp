/*
 * Describes a few animal classes to the reflection layer and then uses them by name only. Static
 * Describe functions fill a TypeBuilder, TypeOf hands out the resulting Type, and an ObjectRef
 * pairs an object with its dynamic type so that members and methods can be applied to it. Values
 * pass in and out as Variants, which convert on the way or refuse. Each member is opened to named
 * audiences, and a lookup for another audience finds nothing.
 */
#include "base/Reflection.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace Zoo {
namespace {

using Base::Audience;
using Base::ObjectRef;
using Base::TypeOf;
using Base::Variant;

enum class Diet : std::uint8_t { Grass, Meat };

// Nothing here calls this by name; the reflection layer finds it through the enum's namespace,
// hence the attribute. The names stand in the order of the enumerators, so "Meat" means
// Diet::Meat.
[[maybe_unused]] void Describe(Base::TypeBuilder<Diet>& type) {
    type.Enumerators({"Grass", "Meat"});
}

struct Spot {
    static void Describe(Base::TypeBuilder<Spot>& type) { type.For(Audience::Console).Field("Size", &Spot::Size); }
    bool operator==(const Spot&) const = default;

    int Size = 0;
};

// Has no description, and comes first among Leopard's bases. As both bases are polymorphic, Animal
// then lies at another address than the Leopard, and a cast that forgot to adjust the pointer
// would read a wrong Volume.
struct Noisy {
    virtual ~Noisy() = default;
    int Volume = 3;
};

class Animal : public Base::Trackable {
public:
    static void Describe(Base::TypeBuilder<Animal>& type) {
        // A message is found by the Messages audience and not, for example, by Expressions.
        type.Message("Feed", &Animal::Feed);
        // The audiences given to For hold for the members chained after it, while Mark attaches to
        // the member just before, here Weight.
        type.For(Audience::Templates | Audience::Console)
            .Field("Eats", &Animal::Eats)
            .Field("Friend", &Animal::Friend)
            .Property("Weight", &Animal::Weight, &Animal::SetWeight)
            .Mark(Base::ValueRange{0, 500});
        // Name has a getter and no setter, so setting it throws. The getter is virtual, so a
        // Leopard answers "leopard".
        type.For(Audience::Expressions).Method("Greet", &Animal::Greet).Property("Name", &Animal::ToString);
    }
    virtual ~Animal() = default;

    Diet Eats = Diet::Grass;
    Base::Ref<Animal> Friend;

    float Weight() const { return weight; }
    void SetWeight(float value) { weight = value; }
    void Feed(int amount) { weight += static_cast<float>(amount); }
    std::string Greet(std::string_view word, Animal& other) const { return std::string(word) + other.ToString(); }
    virtual std::string ToString() const { return "animal"; }

private:
    float weight = 0;
};

class Leopard : public Noisy, public Animal {
public:
    static void Describe(Base::TypeBuilder<Leopard>& type) {
        // Templates may create a Leopard; another audience such as Archives gets an
        // InvalidOperationError from Create.
        type.Extends<Noisy, Animal>().Constructible(Audience::Templates);
        type.For(Audience::Console).Field("Spots", &Leopard::Spots).Field("Cub", &Leopard::Cub);
    }

    std::vector<Spot> Spots;
    std::unique_ptr<Leopard> Cub;

    std::string ToString() const override { return "leopard"; }
};

// Has no Describe of its own, and the one it inherits takes a builder for Animal. It still gets a
// Type of its own that extends Animal's.
class Sheep : public Animal {};

TEST(Reflection, InheritedMembersWorkThroughAnyBase) {
    const std::unique_ptr<Animal> animal = TypeOf<Leopard>().CreateUnique<Animal>(Audience::Templates);
    // Given only an Animal reference, the ObjectRef must find the dynamic class, as the name check
    // below confirms.
    const ObjectRef object = ObjectRef::To(*animal);
    const Base::Type& type = object.GetType();
    ASSERT_EQ(type.Name, "Zoo.Leopard");

    type.FindMember("Eats", Audience::Templates)->Set(object, "Meat");
    type.FindMember("Weight", Audience::Templates)->Set(object, 40);
    // The text "2" is converted to the int that Feed takes, so the weight goes from 40 to 42.
    type.FindMethod("Feed", Audience::Messages)->Invoke(object, Base::List{"2"});

    EXPECT_EQ(animal->Eats, Diet::Meat);
    EXPECT_EQ(animal->Weight(), 42);
    EXPECT_EQ(object.As<Noisy>()->Volume, 3);
    EXPECT_EQ(type.FindMember("Weight", Audience::Console)->Markers.Find<Base::ValueRange>()->Max, 500);
    EXPECT_EQ(type.FindMethod("Greet", Audience::Expressions)->Invoke(object, Base::List{"hi ", object}), "hi leopard");
    EXPECT_EQ(Variant(object).ToString(), "leopard");
}

TEST(Reflection, NothingIsOpenToAnAudienceThatWasNotNamed) {
    const Base::Type& type = TypeOf<Leopard>();
    EXPECT_FALSE(type.FindMember("Eats", Audience::Expressions));
    EXPECT_FALSE(type.FindMethod("Feed", Audience::Expressions));
    EXPECT_THROW(type.Create(Audience::Archives), Base::InvalidOperationError);
    // Using TypeOf describes a class but does not register it, so a lookup by name fails until Add
    // is called.
    EXPECT_FALSE(Base::TypeRegistry::Instance().Find("Zoo.Leopard"));

    std::vector<std::string> names;
    for (const Base::Member* member : type.AllMembers(Audience::Console))
        names.push_back(member->Name);
    // A class's own members come first, then the inherited ones, in the order they were described.
    EXPECT_THAT(names, testing::ElementsAre("Spots", "Cub", "Eats", "Friend", "Weight"));
}

TEST(Reflection, WrongValuesAreRefusedAndChangeNothing) {
    Leopard leopard;
    Sheep sheep;
    const ObjectRef object = ObjectRef::To(leopard);
    // Looks members up for Anybody, so that a refusal below is due to the value and not to the
    // audience.
    const auto member = [](std::string_view name) { return TypeOf<Leopard>().FindMember(name, Audience::Anybody); };

    // Names are matched with their case, and 256 must not be cut down to a byte, where it would
    // become 0 and pass for Grass.
    for (const Variant& diet : Base::List{"meat", 256, true, nullptr})
        EXPECT_THROW(member("Eats")->Set(object, diet), Base::CastError) << diet;
    EXPECT_THROW(member("Friend")->Set(object, Base::ToVariant(Spot{})), Base::CastError);
    // The first element is good and the second is not. The list is refused as a whole, and Spots
    // is still empty at the end.
    EXPECT_THROW(member("Spots")->Set(object, Base::List{Base::ToVariant(Spot{}), 1}), Base::CastError);
    EXPECT_THROW(member("Spots")->Get(ObjectRef::To(sheep)), Base::CastError);
    EXPECT_THROW(member("Name")->Set(object, "tiger"), Base::InvalidOperationError);
    // Cub is held by a unique_ptr and can be read but not assigned through reflection.
    EXPECT_FALSE(member("Cub")->CanSet());
    EXPECT_TRUE(leopard.Spots.empty());
}

TEST(Reflection, AClassWithoutItsOwnDescriptionExtendsTheOneItInherits) {
    EXPECT_TRUE(TypeOf<Sheep>().IsA(TypeOf<Animal>()));
    EXPECT_TRUE(TypeOf<Sheep>().FindMethod("Feed", Audience::Messages));
}

TEST(Reflection, AVariantNoticesThatItsObjectIsGone) {
    auto sheep = std::make_unique<Sheep>();
    // The variant refers to the sheep without owning it, which is why a shared_ptr cannot be had
    // from it.
    const Variant held = Base::ToVariant(*sheep);
    const auto ref = held.To<Base::Ref<Animal>>();
    EXPECT_EQ(ref, sheep.get());
    EXPECT_FALSE(held.TryTo<std::shared_ptr<Animal>>());

    sheep.reset();
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref->Weight(), Base::NullError);
    // Converting to a raw pointer gives null for a dead object, whereas using the object, through
    // the Ref or a member, throws.
    EXPECT_EQ(held.To<Animal*>(), nullptr);
    EXPECT_THROW(TypeOf<Animal>().Members[0].Get(held.AsObject()), Base::NullError);
}

TEST(Reflection, ContainersSurviveARoundTrip) {
    // The keyword template is needed because the type of value depends on T.
    const auto roundTrip = []<class T>(const T& value) { EXPECT_EQ(Base::ToVariant(value).template To<T>(), value); };
    roundTrip(std::vector<Spot>{{1}, {2}});
    roundTrip(std::vector<bool>{true, false});
    roundTrip(std::array<std::optional<int>, 2>{std::nullopt, 4});
    roundTrip(std::set<std::string>{"a", "b"});
    roundTrip(std::map<Diet, double>{{Diet::Meat, 0.5}});
    roundTrip(Base::OrderedMap<std::string, std::vector<int>>{{"z", {1}}, {"a", {}}});
    // One element does not fill an array of two, and the rest is not made up with defaults.
    EXPECT_FALSE((Variant(Base::List{1}).TryTo<std::array<int, 2>>()));
}

TEST(TypeRegistry, FindsByFullNameOrByAShortNameThatIsUnique) {
    // Hides Zoo::Sheep inside this test and takes the name "Farm.Sheep", so two registered classes
    // share the short name "Sheep".
    struct Sheep {
        static void Describe(Base::TypeBuilder<Sheep>& type) { type.Named("Farm.Sheep"); }
    };
    auto& registry = Base::TypeRegistry::Instance();
    // Leopard is added twice, which neither fails nor makes its short name ambiguous.
    registry.Add<Leopard, Leopard, Zoo::Sheep, Sheep>();
    EXPECT_EQ(registry.Find("Leopard"), &TypeOf<Leopard>());
    EXPECT_EQ(registry.Find("Farm.Sheep"), &TypeOf<Sheep>());
    EXPECT_EQ(registry.Find("Sheep"), nullptr);
}

}  // namespace
}  // namespace Zoo

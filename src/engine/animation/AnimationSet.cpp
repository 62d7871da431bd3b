/*
 * Reads an animation set from JSON, going down from layers to states, and from there to tracks,
 * keys and events. Names of states become indexes on the way, and sprites are fetched through the
 * asset store. Each reader checks its own part and raises on the first thing that does not fit, so
 * Load returns either a complete set or none.
 */
#include "engine/animation/AnimationSet.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "engine/graphics/Sprite.h"
#include "engine/resources/templates/ValueReader.h"

#include <algorithm>

namespace Motor {
namespace {

void Require(bool met, const std::string& reason) {
    if (!met)
        throw Base::FormatError(reason);
}

// Refusing unknown keys makes a misspelt optional key fail, where it would otherwise quietly take
// its default.
void CheckKeys(const Json& json, std::initializer_list<std::string_view> known) {
    Require(json.is_object(), "expected keys with their values, in braces");
    for (const auto& [key, value] : json.items())
        Require(std::ranges::count(known, key) > 0, "\"" + key + "\" means nothing here");
}

/// Runs `read`, and puts `place` before the reason if it fails.
template <class Read>
auto Within(const std::string& place, Read read) {
    // Nested calls build up the path to the fault, as in "layer 1: Walk: track 2: a time cannot be
    // negative". Errors from the JSON library come out as FormatError too.
    try {
        return read();
    } catch (const std::exception& error) {
        throw Base::FormatError(place + ": " + error.what());
    }
}

float ReadNumber(const Json& json) {
    constexpr double Largest = 1e9;
    // The size is tested as a double, before the value is narrowed to float on return.
    Require(json.is_number() && std::abs(json.get<double>()) <= Largest, "expected a number, not " + json.dump());
    return json;
}

float ReadSeconds(const Json& json) {
    Require(ReadNumber(json) >= 0, "a time cannot be negative");
    return json;
}

Track::Ease ReadEase(const std::string& name) {
    // The position in this list becomes the enum value, so the order must match Track::Ease.
    // "smooth", for example, gives 3.
    constexpr std::string_view Names[] = {"linear", "in", "out", "smooth", "back", "step"};
    const auto found = std::ranges::find(Names, name);
    Require(found != std::end(Names), "there is no ease \"" + name + "\"");
    return static_cast<Track::Ease>(found - Names);
}

Track::Target ReadTarget(const std::string& object, const std::string& property) {
    // "Body/Arm:Shadow" splits into the path "Body/Arm" and the component "Shadow". Without a
    // colon the whole text is the path and the component stays empty.
    const std::size_t colon = std::min(object.find(':'), object.size());
    const std::size_t dot = property.find('.');
    Track::Target target{object.substr(0, colon), object.substr(std::min(colon + 1, object.size())),
                         property.substr(0, dot), std::nullopt};
    if (dot != std::string::npos) {
        // The letters form two runs of four, so the remainder gives the same channel for both: Y
        // is at 1 and gives 1, A is at 7 and gives 3. Only one letter may follow the dot, so
        // "Position.XY" is refused.
        const std::size_t letter = std::string_view("XYZWRGBA").find(property.back());
        Require(dot + 2 == property.size() && letter != std::string::npos, "a channel is one of X Y Z R G B A");
        target.Channel = static_cast<int>(letter % 4);
    }
    return target;
}

// The JSON does not name the property's type, so the kind of value and the ending of the
// property's name decide how it is read.
Track::Value ReadValue(const Json& json, const Track::Target& target, AssetStore& store) {
    if (json.is_boolean())
        return {{}, json.get<bool>()};
    if (json.is_string() && target.Property.ends_with("Color")) {
        const Color color = ReadColor(json);
        return {{color.R, color.G, color.B, color.A}};
    }
    if (json.is_string() && target.Property.ends_with("Sprite"))
        return {{}, Base::ToVariant(ReadAsset<Sprite>(json, store))};
    if (json.is_string())
        return {{}, json.get<std::string>()};
    if (!json.is_array()) {
        // A bare number for a rotation turns about Z, so 90 becomes (0, 0, 90, 0). Elsewhere, and
        // where a channel is named, it fills all four places, so that any channel finds it.
        const bool turnsFlat = target.Property.ends_with("Rotation") && !target.Channel;
        return {ReadNumber(json) * (turnsFlat ? Vector4(0, 0, 1, 0) : Vector4(1))};
    }
    Require(json.size() <= 4, "a value has at most four numbers");
    // Numbers left out keep these defaults: a scale of [2, 3] becomes (2, 3, 1, 1), and a color of
    // [1, 0, 0] gets an alpha of 1.
    Vector4 numbers(0, 0, target.Property.ends_with("Scale") ? 1 : 0, 1);
    for (int channel = 0; const Json& number : json)
        numbers[channel++] = ReadNumber(number);
    return {numbers};
}

Track ReadTrack(const Json& json, AssetStore& store) {
    CheckKeys(json, {"object", "property", "relative", "keys"});
    // The target is read before the keys, because ReadValue needs its property and channel.
    Track track{ReadTarget(json.value("object", "."), json.at("property")), json.value("relative", false), {}};
    for (const Json& key : json.at("keys")) {
        Require(key.is_array() && (key.size() == 2 || key.size() == 3),
                "a key is [time, value] or [time, value, ease]");
        track.Keys.push_back({ReadSeconds(key[0]), ReadValue(key[1], track.Moves, store),
                              key.size() == 3 ? ReadEase(key[2]) : Track::Ease::Linear});
    }
    // Two keys may share a time. The order also makes the last key the latest, which ReadState
    // relies on for the length.
    Require(!track.Keys.empty() && std::ranges::is_sorted(track.Keys, {}, &Track::Key::Time),
            "a track needs keys, in order of time");
    return track;
}

// Counts in the order in which the JSON object is walked. ReadLayer fills States in that same
// order, so the result is also the index there; changing one walk means changing the other.
std::size_t IndexOf(const std::string& name, const Json& states) {
    Require(states.contains(name), "there is no state \"" + name + "\"");
    return static_cast<std::size_t>(std::distance(states.begin(), states.find(name)));
}

AnimationSet::State ReadState(const std::string& name, const Json& states, AssetStore& store) {
    const Json& json = states[name];
    CheckKeys(json, {"length", "loop", "next", "tracks", "events"});
    AnimationSet::State state;
    state.Name = name;
    state.Length = ReadSeconds(json.value("length", Json(0)));
    state.Loop = json.value("loop", false);
    if (json.contains("next"))
        state.Next = IndexOf(json["next"], states);
    for (const Json& track : json.value("tracks", Json::array())) {
        const std::string place = "track " + std::to_string(state.Tracks.size() + 1);
        state.Tracks.push_back(Within(place, [&] { return ReadTrack(track, store); }));
        // The declared length is only a minimum: with a length of 1 and a last key at 1.5, the
        // state lasts 1.5.
        state.Length = std::max(state.Length, state.Tracks.back().Keys.back().Time);
    }
    for (const Json& event : json.value("events", Json::array())) {
        state.Events.push_back({ReadSeconds(event.at(0)), event.at(1)});
        state.Length = std::max(state.Length, state.Events.back().Time);
    }
    // Events may be written in any order, unlike keys. The stable sort keeps those with equal
    // times as they were written.
    std::ranges::stable_sort(state.Events, {}, &AnimationSet::Event::Time);
    // Tested last, since tracks and events can give a length to a state that declares none.
    Require(!state.Loop || (state.Length > 0 && !state.Next), "a loop needs a length, and has no next state");
    return state;
}

AnimationSet::Transition ReadTransition(const Json& json, const Json& states) {
    CheckKeys(json, {"from", "to", "trigger", "if", "unless", "blend"});
    AnimationSet::Transition transition{.From = {},
                                        .To = IndexOf(json.at("to"), states),
                                        .Trigger = json.value("trigger", ""),
                                        .If = json.value("if", ""),
                                        .Unless = json.value("unless", ""),
                                        .Blend = ReadSeconds(json.value("blend", Json(0)))};
    for (const Json& name : json.value("from", Json::array()))  // A single name is walked as a list of one.
        transition.From.push_back(IndexOf(name, states));
    return transition;
}

AnimationSet::Layer ReadLayer(const Json& json, AssetStore& store) {
    CheckKeys(json, {"states", "transitions"});
    // Transitions and "next" are looked up in this object alone, so they can reach only states of
    // their own layer.
    const Json& states = json.at("states");
    Require(states.is_object() && !states.empty(), "a layer needs states, by name");
    AnimationSet::Layer layer;
    for (const auto& state : states.items())
        layer.States.push_back(Within(state.key(), [&] { return ReadState(state.key(), states, store); }));
    for (const Json& transition : json.value("transitions", Json::array()))
        layer.Transitions.push_back(ReadTransition(transition, states));
    return layer;
}

}  // namespace

void AnimationSet::Describe(Base::TypeBuilder<AnimationSet>& type) {
    type.Extends<Asset>();
}

std::shared_ptr<AnimationSet> AnimationSet::Load(const AssetFile& file) {
    const Json json = ParseJson(Base::AsText(file.Contents));
    auto set = std::make_shared<AnimationSet>();
    // A file with a single layer may leave out the outer list, and is wrapped here so that both
    // forms take one path.
    for (const Json& layer : json.is_array() ? json : Json::array({json})) {
        const std::string place = "layer " + std::to_string(set->Layers.size() + 1);
        set->Layers.push_back(Within(place, [&] { return ReadLayer(layer, file.Store); }));
    }
    return set;
}

}  // namespace Motor

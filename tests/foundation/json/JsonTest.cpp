/*
 * Checks how JSON text is read, printed, merged and turned into plain dictionaries and lists. The
 * tests pass text through the parsers and compare the printed result, since that text shows values
 * and key order at once. The fixture's world collects what the parsers log, and taking the errors
 * also empties the log, so a test can check several failures one after another. Python serves as
 * an outside judge of the format, and the tree parser serves as the judge of the plain one.
 */
#include "base/Limits.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JsonExtensions.h"
#include "support/engine/World.h"
#include "support/foundation/Tools.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace Zarel::Util {
namespace {

using testing::ElementsAre;
using TextPairs = std::initializer_list<std::pair<std::string, std::string>>;

// Parse returns an optional, and value() throws on an empty one, so a text that should be readable
// but isn't fails its test here.
JSONObject Parsed(std::string_view text) {
    return JSONObject::Parse(text).value();
}

class Json : public testing::Test {
protected:
    Testing::World world;
};

TEST_F(Json, AgreesWithPythonBothWays) {
    // The characters run through the control codes up to U+011F, then go past the Latin range and
    // past 16 bits. The whole numbers include both extremes, -2^63 and 2^64 - 1.
    const std::string sample = R"(
import json
sample = {"text": "".join(map(chr, range(0x120))) + "\u20ac\U0001F600", "": None, "flags": [True, False],
          "numbers": [0, -7, -2**63, 2**64 - 1, 2.5, 0.1, 1e-5, -1e-7, 12345.678, 1e300,
                      float("inf"), float("-inf"), float("nan")],
          "nested": {"a": [[], {}, [None, {"b": False}]]}}
)";
    // The first pass lets Python escape everything outside ASCII and write one line; the second
    // sends raw UTF-8 with indentation. The same string decides whether our own output is indented
    // on the way back.
    for (const std::string options : {"", "ensure_ascii=False, indent=2"}) {
        const auto text = Testing::RunPython(sample + "put(json.dumps(sample, " + options + ").encode())");
        const JSONObject object = Parsed(Base::AsText(text));
        // range(0x120) stops at U+011F, which is ğ, so the text must end with that letter and the
        // two characters appended after it.
        EXPECT_TRUE(object.OptString("text").ends_with("ğ€😀"));
        // Python's own text of what it read tells true from 1 and 1 from 1.0, and shows the order.
        EXPECT_NO_THROW(Testing::RunPython(sample + "assert json.dumps(json.loads(data)) == json.dumps(sample)",
                                           Base::AsBytes(object.ToString(!options.empty()))));
    }
}

TEST_F(Json, ReadsItsWiderDialect) {
    // Text after the closing brace is ignored. A repeated key keeps its first place but takes the
    // last value, so a:1, b:2, a:3 prints as a:3, b:2. An unknown escape such as \q vanishes with
    // its letter, while a raw line break is accepted. A lone surrogate and a stray byte each turn
    // into U+FFFD.
    for (const auto& [text, printed] :
         TextPairs{{"{} signature", "{}"},
                   {R"({"a":[1,],})", R"({"a":[1]})"},
                   {"\u2003{\u00A0\"a\"\t:\n1 \t,\u3000\"b\":true\u3000}", R"({"a":1,"b":true})"},
                   {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
                   {R"({"a":[Infinity,-Infinity,NaN,007,5.0,1e3]})", R"({"a":[Infinity,-Infinity,NaN,7,5,1000]})"},
                   {"{\"a\":\"x\\qy\\é\\/\n\"}", R"({"a":"xy/\n"})"},
                   {"{\"a\":\"\\u00E9\\ud83d\xFF\"}", R"({"a":"é\ufffd\ufffd"})"}})
        EXPECT_EQ(Parsed(text).ToString(), printed);
}

TEST_F(Json, SaysWhatItExpectedAndWhere) {
    // Messages are listed in the order they are logged: the inner reader's complaint first, then
    // that of the caller which needed its result. An empty text is refused without any message.
    const std::initializer_list<std::pair<std::string, std::vector<std::string>>> cases{
        {"", {}},
        {"[1]", {"{ at 0"}},
        {"{a:1}", {"\" at 1", "key string at 1"}},
        {"{,}", {"\" at 1", "key string at 1"}},
        {R"({"é😀" 1})", {": at 7"}},
        {R"({"a":})", {"beginning of value at 5"}},
        {R"({"a":[,]})", {"beginning of value at 6"}},
        {R"({"a":])", {"valid array at 5"}},
        {R"({"a":1])", {"valid array at 6"}},
        {R"({"a":[1}})", {"valid object at 7"}},
        {R"({"a":true 1})", {", } ] at 10"}},
        {R"({"a":tru})", {"true at 5"}},
        {R"({"a":fals)", {"false at 5"}},
        {R"({"a":nil})", {"null at 5"}},
        {R"({"a":1 2})", {"valid number at 5"}},
        {"{\"a\":1\u00A0}", {"valid number at 5"}},
        {R"({"a":18446744073709551616})", {"valid number at 5"}},
        {R"({"a":-9223372036854775809})", {"valid number at 5"}},
        {R"({"a":"b)", {"\" at 7", "string value at 5"}},
        {R"({"a":"\)", {"valid escape sequence at 6", "string value at 5"}},
        {R"({"a":"\u12g4"})", {"valid unicode escape sequence at 6", "string value at 5"}}};
    // Taken by value because the elements of an initializer list are const and the lines get their
    // common prefix below.
    for (auto [text, lines] : cases) {
        for (std::string& line : lines)
            line.insert(0, "Invalid json string, expecting ");
        EXPECT_FALSE(JSONObject::Parse(text)) << text;
        EXPECT_EQ(world.TakeErrors(), lines) << text;
    }
    // Running out of text inside a list gives a message of its own, without the usual prefix or a
    // position.
    EXPECT_FALSE(JSONObject::Parse(R"({"a":[1 )"));
    EXPECT_THAT(world.TakeErrors(), ElementsAre("Unexpected end of string"));
}

TEST_F(Json, StopsAtTheDepthLimit) {
    const auto nested = [](std::size_t depth) {
        // The object itself counts as one level, hence the minus one: a depth of 3 gives
        // {"a":[[]]}.
        return JSONObject::Parse("{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}");
    };
    // Converting and printing have to manage the deepest tree that the parser lets through.
    EXPECT_NO_THROW(JsonExtensions::ToJson(*nested(Base::MaxNestingDepth).value().ToDictionary()));
    EXPECT_FALSE(nested(Base::MaxNestingDepth + 1));
    // A parser that recursed to the bottom before checking could exhaust the stack here.
    EXPECT_FALSE(nested(1'000'000));
    EXPECT_EQ(world.TakeErrors().size(), 2u);
}

TEST_F(Json, KeepsEachNumbersKindAndOffersAllThreeForms) {
    const JSONArray numbers = JSONArray::Parse("[5, -5, -1.5, 18446744073709551615]").value();
    // A whole number without a sign is kept as unsigned, a negative one as signed, and one with a
    // fraction as a double.
    EXPECT_EQ(*numbers.ToList(), (Base::List{std::uint64_t{5}, std::int64_t{-5}, -1.5, UINT64_MAX}));
    EXPECT_EQ(numbers[1].Number(), -5);
    EXPECT_EQ(numbers[2].LongNumber(), -1);
    // -1.5 is cut to -1, which wraps round to the largest unsigned value. The next line shows the
    // reverse, where the largest unsigned value reads as -1.
    EXPECT_EQ(numbers[2].ULongNumber(), UINT64_MAX);
    EXPECT_EQ(numbers[3].LongNumber(), -1);
    // 2^64 - 1 has no exact double, and the nearest one is 2^64.
    EXPECT_EQ(numbers[3].Number(), 0x1p64);
}

TEST_F(Json, PrintsFifteenDigitsThatCanAlwaysBeReadAgain) {
    const Base::List reals{1e20, 1e15, 1e14, 1e-5, 1e-4, 3.0, 1.0 / 3, std::numeric_limits<double>::lowest()};
    const std::string text = JsonExtensions::ToJson(reals);
    // Exponents start at 1E+15 and below 0.0001. The lowest double would round to ...232E+308 at
    // fifteen digits, which is out of range when read again, so its last digit is cut to ...231.
    EXPECT_EQ(text, "[1E+20,1E+15,100000000000000,1E-05,0.0001,3,0.333333333333333,-1.79769313486231E+308]");
    // Only the text has to survive the round trip: a third loses digits when printed and comes
    // back as a slightly different double.
    EXPECT_EQ(JSONArray::Parse(text).value().ToString(), text);
}

TEST_F(Json, EscapesAndIndents) {
    // Characters up to ÿ stay as they are, apart from controls, quotes and backslashes. From
    // U+0100 on they are escaped, and those beyond 16 bits as a surrogate pair.
    EXPECT_EQ(JSONValue::EscapeIllegalStringCharacters("\b\t\n\f\r\"\\\v/ÿĀ😀"),
              R"(\b\t\n\f\r\"\\\u000b/ÿ\u0100\ud83d\ude00)");
    // Empty containers still take two lines. The closing bracket of a list is indented like its
    // elements, whereas the brace of an object lines up with its key.
    EXPECT_EQ(Parsed(R"({"a":{},"b":[true],"c":[]})").ToString(true),
              "{\n\t\"a\":{\n\t},\n\t\"b\":[\n\t\ttrue\n\t\t],\n\t\"c\":[\n\t\t]\n}");
}

TEST_F(Json, GetLogsAMissingKeyWhereOptGivesTheDefault) {
    const JSONObject object{{"flag", true}, {"count", 2}};
    // A key that holds another kind gives 0 or nullopt and logs nothing; true is not read as 1.
    EXPECT_EQ(object.GetNumber("flag"), 0);
    EXPECT_EQ(object.GetString("flag"), std::nullopt);
    EXPECT_EQ(object.OptNnumber("flag", 7), 7);
    EXPECT_EQ(object.OptLongNumber("count", 7), 2);
    EXPECT_EQ(object.OptString("x", "default"), "default");
    EXPECT_EQ(object.OptObject("flag"), nullptr);
    // The second argument asks for an empty array in place of null.
    EXPECT_EQ(object.OptArray("flag", true)->Length(), 0);

    // A missing string gives an empty text, unlike the nullopt for a wrong kind above, and it is
    // logged.
    EXPECT_EQ(object.GetString("x"), "");
    EXPECT_TRUE(std::isnan(object.GetNumber("y")));
    EXPECT_EQ(object.GetArray("z"), nullptr);
    EXPECT_THAT(world.TakeErrors(), ElementsAre("x(string) == null", "y == null", "z == null"));
}

TEST_F(Json, ArraysCheckTheirIndexAndCopyDeeply) {
    EXPECT_FALSE(JSONArray::Parse("5"));
    JSONArray array = JSONArray::Parse("[[1], 2]").value();
    // The sum must hold copies of the nested list, or the Clear below would empty it there too.
    const JSONArray doubled = array + array;
    array[0].Array()->Clear();
    array.Remove(1);
    // Only one element is left by now, so this call logs the bad index and changes nothing.
    // Reading at a bad index throws instead.
    array.Remove(1);
    EXPECT_THROW(array[-1], Base::ArgumentError);
    EXPECT_EQ(array.ToString(), "[[]]");
    EXPECT_EQ(doubled.ToString(), "[[1],2,[1],2]");
    EXPECT_THAT(world.TakeErrors(), ElementsAre("index out of range: 1 (Expected 0 <= index < 1)"));
}

TEST_F(Json, MergesRecursivelyAndConfinesAFailureToItsLevel) {
    const auto merged = [](std::string_view existing, std::string_view other) {
        const auto result = Parsed(existing).MergedObject(Parsed(other));
        return result ? result->ToString() : "none";
    };
    EXPECT_EQ(merged(R"({"a":1,"b":{"c":2}})", R"({"e":4,"b":{"d":3}})"), R"({"a":1,"b":{"c":2,"d":3},"e":4})");
    // Lists merge index by index, so the longer one keeps its tail.
    EXPECT_EQ(merged(R"({"a":[1,2],"b":[1]})", R"({"a":["x"],"b":[8,9]})"), R"({"a":["x",2],"b":[8,9]})");
    EXPECT_EQ(merged(R"({"a":[1],"b":null})", R"({"a":null,"b":{}})"), R"({"a":null,"b":{}})");

    // The clash lies directly in the top object, so the whole merge fails. In the next case it
    // lies inside the list, so only that list becomes null and the object around it survives.
    EXPECT_EQ(merged(R"({"x":[1]})", R"({"x":5})"), "none");
    EXPECT_EQ(merged(R"({"y":[true]})", R"({"y":[{}]})"), R"({"y":null})");
    EXPECT_THAT(world.TakeErrors(),
                ElementsAre("Cannot merge JSON values of incompatible collection types Array and Number",
                            "Cannot merge JSON values of incompatible collection types Boolean and Object"));
}

/// The kind of every value in the tree, in its order, to tell 1 from 1.0 and true.
std::string Kinds(const Base::Variant& tree) {
    std::string kinds(Base::KindName(tree.GetKind()));
    if (const Base::ListPtr list = tree.AsList())
        for (const Base::Variant& element : *list)
            kinds += " " + Kinds(element);
    if (const Base::DictionaryPtr dictionary = tree.AsDictionary())
        for (const auto& [key, value] : *dictionary)
            kinds += " " + key + ":" + Kinds(value);
    return kinds;
}

TEST_F(Json, ReadsPlainValuesAsTheTreeWouldGiveThem) {
    for (const std::string_view text :
         {R"({"a":[1,],})", R"({"a":1,"b":2,"a":3})", R"({"n":[5,-5,-1.5,18446744073709551615,1e3,Infinity,NaN]})",
          R"({"t":true,"f":false,"z":null,"s":"x\u00e9\n","o":{"p":[[],{},[null,{"q":"r"}]]}})",
          "\u2003{\u00A0\"a\"\t:\n1 \t,\u3000\"b\":true\u3000} signature", R"({"a":1 2})", R"({"a":[1}})", "[1]", ""}) {
        const std::optional<JSONObject> object = JSONObject::Parse(text);
        // Emptying the log here keeps the two parsers' messages apart for the comparison below.
        const std::vector<std::string> treeErrors = world.TakeErrors();
        const Base::DictionaryPtr plain = JSONObject::ParseDictionary(text);
        EXPECT_EQ(world.TakeErrors(), treeErrors) << text;
        // Both have to succeed or both fail; stopping here also keeps a null dictionary from being
        // dereferenced below.
        ASSERT_EQ(plain != nullptr, object.has_value()) << text;
        if (object) {
            const Base::DictionaryPtr expected = object->ToDictionary();
            EXPECT_EQ(JsonExtensions::ToJson(*plain), JsonExtensions::ToJson(*expected)) << text;
            // The printed text can't tell 5 from 5.0, as both print as 5, so the kinds are
            // compared as well.
            EXPECT_EQ(Kinds(plain), Kinds(expected)) << text;
        }
    }
}

TEST_F(Json, WritesPlainValuesInTheirOrder) {
    const Base::DateTime date(2020, 5, 1);
    // The keys are out of alphabetical order on purpose of the check: z has to stay first. The
    // int8_t must print as a number, not as a character.
    const Base::Dictionary plain{{"z", Base::List{nullptr, true, std::int8_t{-1}, 0.5f}}, {"a", date}};
    EXPECT_EQ(JsonExtensions::ToJson(plain), R"({"z":[null,true,-1,0.5],"a":")" + date.ToString() + "\"}");
}

}  // namespace
}  // namespace Zarel::Util

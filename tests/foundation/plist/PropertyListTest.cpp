#include "foundation/plist/PropertyList.h"

#include "base/Limits.h"
#include "base/io/BinaryWriter.h"
#include "base/io/Files.h"
#include "base/io/Gzip.h"
#include "base/io/MemoryStream.h"
#include "foundation/codecs/EncryptionUtil.h"
#include "foundation/json/JsonExtensions.h"
#include "foundation/plist/DeferredLoadDictionary.h"
#include "foundation/plist/PropertyListWriter.h"
#include "support/base/Hex.h"
#include "support/engine/World.h"
#include "support/foundation/ErrorOf.h"
#include "support/foundation/Tools.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using Base::Bytes;
using Base::DateTime;
using Base::Dictionary;
using Base::List;
using Base::Variant;
using Testing::Hex;
using Objects = std::vector<std::string>;
constexpr auto Utc = Base::DateTimeKind::Utc;

/// A document of the given objects, the first on top, with references of one byte unless told otherwise.
Bytes Document(const Objects& objects, int referenceSize = 1) {
    Base::MemoryStream stream;
    Base::BinaryWriter writer(stream, Base::Endian::Big);
    writer.Write(Base::AsBytes("bplist00"));
    std::vector<std::uint32_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(static_cast<std::uint32_t>(stream.Position()));
        writer.Write(Hex(object));
    }
    const std::int64_t table = stream.Position();
    for (const std::uint32_t offset : offsets)
        writer.WriteUInt32(offset);
    writer.Write(Hex(fmt::format("000000000000 04 {:02x}", referenceSize)));
    for (const std::int64_t field : {std::ssize(objects), std::int64_t{0}, table})
        writer.WriteInt64(field);
    return stream.TakeData();
}

/// Lists inside each other, each of which holds the next one `width` times.
Objects Nested(int depth, int width = 1) {
    Objects objects;
    for (int level = 1; level < depth; ++level)
        objects.push_back(fmt::format("a{:x}", width) + Base::ToHex(Bytes(width, static_cast<std::uint8_t>(level))));
    objects.push_back("a0");
    return objects;
}

Variant Read(const Objects& objects, PropertyList::Loading loading = PropertyList::Loading::Eager) {
    return PropertyList(Document(objects), loading).RootObject();
}

std::string ReadError(const Bytes& data) {
    return Testing::ErrorOf<Base::FormatError>([&] { PropertyList{data}; });
}

Bytes Written(const Variant& root) {
    Base::MemoryStream stream;
    PropertyListWriter::WriteObjectToStream(root, stream);
    return stream.TakeData();
}

/// The same tree in Python and in C++, large enough for references and offsets of two bytes.
constexpr std::string_view PythonSample = R"(
import datetime, plistlib
sample = {"text": "longer than fifteen", "wide": "\u00e9\U0001F600", "flags": [True, False], "data": b"\0\xff",
          "numbers": [255, 256, 65536, 2**32, -1, 0.1], "date": datetime.datetime(1999, 12, 31, 23, 59, 58),
          "nested": {"empty": {}, "many": list(range(300))}}
)";

Variant Sample() {
    List many;
    for (std::int64_t number = 0; number < 300; ++number)
        many.push_back(number);
    return Dictionary{{"text", "longer than fifteen"},
                      {"wide", "é😀"},
                      {"flags", List{true, false}},
                      {"data", Hex("00ff")},
                      {"numbers", List{255, 256, 65536, std::int64_t{1} << 32, -1, 0.1}},
                      {"date", DateTime(1999, 12, 31, 23, 59, 58, Utc)},
                      {"nested", Dictionary{{"empty", Dictionary()}, {"many", many}}}};
}

std::string AsJson(const Variant& tree) {
    return JsonExtensions::ObjectToJSON(tree).ToString();
}

Bytes SampleFromPython() {
    return Testing::RunPython(std::string(PythonSample) +
                              "put(plistlib.dumps(sample, fmt=plistlib.FMT_BINARY, sort_keys=False))");
}

void ExpectPythonReadsSample(const Bytes& data) {
    EXPECT_NO_THROW(Testing::RunPython(std::string(PythonSample) + "assert plistlib.loads(data) == sample", data));
}

TEST(PropertyList, AgreesWithPlistlibBothWays) {
    EXPECT_EQ(AsJson(PropertyList(SampleFromPython()).RootObject()), AsJson(Sample()));
    ExpectPythonReadsSample(Written(Sample()));
}

TEST(PropertyList, AgreesWithGzipAndOpenSslBothWays) {
    const std::string cipher = "openssl enc -aes-128-ecb -K $(printf sésame | md5sum | cut -c-32)";
    const Testing::TemporaryDirectory directory;
    Base::WriteFileAtomically(directory / "config", Testing::RunTool("gzip | " + cipher, SampleFromPython()));
    EXPECT_EQ(AsJson(PropertyList(directory / "config", "sésame").RootObject()), AsJson(Sample()));

    const auto ours = EncryptionUtil::EncryptData(Base::Gzip(Written(Sample())), "sésame", Base::PaddingMode::Pkcs7);
    ExpectPythonReadsSample(Testing::RunTool(cipher + " -d | gunzip", ours.value()));
}

TEST(PropertyList, FallsBackToTheRawBytesWhenDecipheringFails) {
    Testing::World world;
    std::vector<std::string> verbose;
    Base::Services::Get<PropertyListHooks>().LogVerbose = [&](const std::string& line) { verbose.push_back(line); };

    EXPECT_EQ(PropertyList(Document({"09"}), std::nullopt).RootObject(), Variant(true));
    EXPECT_EQ(PropertyList(Document({"09"}), "key").RootObject(), Variant(true));
    const Bytes wholeBlocks = Document({"53 616263"});
    EXPECT_EQ(PropertyList(wholeBlocks, "key").RootObject(), Variant("abc"));

    EXPECT_THAT(verbose, testing::ElementsAre(testing::StartsWith("Exception while decrypting data: ")));
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                testing::ElementsAre(testing::StartsWith("Error while decompressing. ")));
}

TEST(PropertyList, GivesEachMarkerItsKindOfValue) {
    const std::initializer_list<std::pair<std::string, Variant>> cases{
        {"00", {}},
        {"0f", {}},
        {"70", {}},
        {"12 ffffffff", std::int64_t{4'294'967'295}},
        {"13 ffffffffffffffff", std::int64_t{-1}},
        {"14", 0},
        {"21", 0},
        {"80", 0},
        {"22 3f000000", 0.5f},
        {"23 3fe0000000000000", 0.5},
        {"33 3ff0000000000000", DateTime(2001, 1, 1, 0, 0, 1, Utc)},
        {"32", DateTime()},
        {"42 0102", Hex("0102")},
        {"5f 10 02 c3a9", "é"},
        {"5f 14", ""},
        {"51 ff", "\uFFFD"}};
    for (const auto& [object, value] : cases)
        EXPECT_EQ(Read({object}), value) << object;
}

TEST(PropertyList, DropsOddKeysKeepsTheLastDuplicateAndSharesRepeatedContainers) {
    EXPECT_EQ(AsJson(Read({"d3 010201 020203", "51 61", "10 01", "c2 0202"})), R"({"a":[1,1]})");
    // Keys "a" to "j", then "a" again, in a dictionary large enough to be looked up by hashing.
    Objects large{"db 0102030405060708090a01 0b0c0d0e0f101112131415"};
    for (char key = 'a'; key <= 'j'; ++key)
        large.push_back(fmt::format("51 {:02x}", key));
    for (int value = 0; value <= 10; ++value)
        large.push_back(fmt::format("10 {:02x}", value));
    EXPECT_EQ(AsJson(Read(large)), R"({"a":10,"b":1,"c":2,"d":3,"e":4,"f":5,"g":6,"h":7,"i":8,"j":9})");
    const List twice = *Read({"a2 0101", "d0"}).AsList();
    EXPECT_EQ(twice[0].AsDictionary(), twice[1].AsDictionary());
}

TEST(PropertyList, ReadsAPairWhoseKeyIsNotTextBeforeDroppingIt) {
    // An integer key with a damaged value: the value is read at once unless reading is deferred.
    const Objects damagedValue{"d1 01 02", "10 05", "5f 10 ff"};
    EXPECT_THROW(Read(damagedValue), Base::FormatError);
    const Variant deferred = Read(damagedValue, PropertyList::Loading::Deferred);
    EXPECT_TRUE(DeferredLoadDictionary::In(deferred)->Keys().empty());
    // A list for a key, which refers past the last object.
    const Objects damagedKey{"d1 01 02", "a1 07", "10 01"};
    for (const auto loading : {PropertyList::Loading::Eager, PropertyList::Loading::Deferred})
        EXPECT_THROW(Read(damagedKey, loading), Base::FormatError);
}

TEST(PropertyList, ATreeThatContainsItselfIsReadAndFreedButNeverWalked) {
    const Variant list = Read({"a1 00"});
    EXPECT_EQ(list.AsList()->front().AsList(), list.AsList());
    for (const Variant& tree : {list, Read({"d1 01 02", "51 61", "a1 00"})}) {
        EXPECT_THROW(Written(tree), Base::ArgumentError);
        EXPECT_THROW(AsJson(tree), Base::ArgumentError);
    }
}

TEST(PropertyList, RefusesDamagedData) {
    const Bytes sound = Written(Dictionary{{"key", List{1, "é"}}});
    for (std::size_t size = 0; size < 32; ++size)  // Too short for a trailer.
        EXPECT_THROW(PropertyList(Base::ByteView(sound).first(size)), Base::FormatError) << size;
    for (const char* object : {"4f 10 ff", "5f 10 ff", "6f 10 7f", "a1 01", "af 12 7fffffff", "df 12 ffffffff"})
        EXPECT_THROW(Read({object}), Base::FormatError) << object;
    for (const char* date : {"33 7ff8000000000000", "33 4400000000000000"})
        EXPECT_THROW(Read({date}), Base::RangeError) << date;

    Bytes damaged = sound;
    damaged.end()[-20] = 0x80;
    EXPECT_EQ(ReadError(damaged), "Property lists with more than 2 billion values are not supported");
    damaged[7] = '1';
    EXPECT_EQ(ReadError(damaged), "Unsupported File Format");
}

TEST(PropertyList, LimitsDepthAndSizeAsIfEveryReferenceWereWrittenOut) {
    EXPECT_NO_THROW(Written(Read(Nested(Base::MaxNestingDepth))));
    EXPECT_EQ(ReadError(Document(Nested(Base::MaxNestingDepth + 1))), "The property list is nested too deeply.");
    EXPECT_EQ(ReadError(Document(Nested(40, 2))), "The property list is too large.");

    Objects tailFirst = Nested(200);
    tailFirst.front() = "a2 64 01";
    EXPECT_EQ(ReadError(Document(tailFirst)), "The property list is nested too deeply.");
}

TEST(PropertyList, ReadsAStreamToItsEndButNoFurtherThanTheSizeLimit) {
    const Testing::TemporaryDirectory directory;
    Base::WriteFileAtomically(directory / "list", Written(List{1, "a"}));
    Base::FileStream file(directory / "list", Base::FileMode::Read);
    EXPECT_EQ(AsJson(PropertyList(file).RootObject()), R"([1,"a"])");

    struct Endless : Base::Stream {
        std::size_t Read(std::span<std::uint8_t> buffer) override {
            std::ranges::fill(buffer, 0);
            return buffer.size();
        }
    } endless;
    EXPECT_EQ(Testing::ErrorOf<Base::FormatError>([&] { PropertyList{endless}; }), "The property list is too large.");
}

TEST(PropertyList, RoundsDatesToTheMillisecondAndIgnoresTheirKind) {
    const DateTime epoch(2001, 1, 1, 0, 0, 0, Utc);
    EXPECT_EQ(PropertyList::DateTimeFromPListDate(0.0004), epoch);
    EXPECT_EQ(PropertyList::DateTimeFromPListDate(0.0005), epoch.AddMilliseconds(1));
    EXPECT_EQ(PropertyList::DateTimeFromPListDate(-0.0005), epoch.AddMilliseconds(-1));

    const DateTime noon(2020, 5, 1, 12);
    const DateTime nearest =
        PropertyList::NearestPListDateTime(DateTime(noon.Ticks() + 4000, Base::DateTimeKind::Local));
    EXPECT_EQ(nearest.Ticks(), noon.Ticks());
    EXPECT_EQ(nearest.Kind(), Utc);
}

TEST(DeferredPropertyList, DecodesAValueAtItsFirstLookUp) {
    const Variant root = Read({"d2 0102 0304", "51 61", "51 62", "a1 01", "5f 10 ff"}, PropertyList::Loading::Deferred);
    DeferredLoadDictionary& dictionary = *DeferredLoadDictionary::In(root);
    EXPECT_THAT(dictionary.Keys(), testing::ElementsAre("a", "b"));
    EXPECT_TRUE(DeferredLoadObject::In(dictionary.Values()[0]));

    EXPECT_EQ(*dictionary["a"].AsList(), List{"a"});
    EXPECT_EQ(dictionary.Values()[0].AsList(), dictionary["a"].AsList());
    EXPECT_TRUE(dictionary.TryGetValue("b").value().IsNone()) << "a damaged value reads as none";
    EXPECT_FALSE(dictionary.TryGetValue("c"));
    EXPECT_THROW(dictionary["c"], Base::ArgumentError);
}

TEST(DeferredPropertyList, KeepsAPairWhoseKeyIsAlsoAnEarlierValue) {
    const Variant root = Read({"a2 01 02", "d1 03 04", "d1 04 03", "51 61", "51 62"}, PropertyList::Loading::Deferred);
    EXPECT_EQ((*DeferredLoadDictionary::In(root.AsList()->back()))["b"], Variant("a"));
}

/// Walks a tree of either mode: a key of a dictionary, or "#" and the index of a list member.
Variant At(Variant value, const std::vector<std::string>& path) {
    for (const std::string& step : path) {
        if (step.starts_with('#'))
            value = value.AsList()->at(std::stoul(step.substr(1)));
        else if (DeferredLoadDictionary* const deferred = DeferredLoadDictionary::In(value))
            value = (*deferred)[step];
        else
            value = value.AsDictionary()->At(step);
    }
    return value;
}

const void* Identity(const Variant& container) {
    if (const DeferredLoadDictionary* const deferred = DeferredLoadDictionary::In(container))
        return deferred;
    if (const Base::ListPtr list = container.AsList())
        return list.get();
    return container.AsDictionary().get();
}

TEST(PropertyList, EachReferenceToAContainerGivesTheVeryOneInBothModes) {
    struct Case {
        const char* Name;
        Objects Document;
        std::vector<std::string> One, Other;
    };
    const std::vector<Case> cases{
        {"two keys for one dictionary", {"d2 0102 0303", "51 61", "51 62", "d1 01 04", "10 07"}, {"a"}, {"b"}},
        {"a dictionary that holds a list read before it", {"a2 01 02", "a0", "d1 03 01", "51 6b"}, {"#0"}, {"#1", "k"}},
        {"two lists that hold one list",
         {"d2 0102 0304", "51 61", "51 62", "a1 05", "a1 05", "a0"},
         {"a", "#0"},
         {"b", "#0"}},
        {"a dictionary that holds itself", {"d1 01 00", "51 6b"}, {}, {"k", "k"}},
        {"two dictionaries that hold each other", {"d1 02 01", "d1 02 00", "51 6b"}, {}, {"k", "k"}},
        {"a list whose dictionary holds it", {"a1 01", "d1 02 00", "51 6b"}, {}, {"#0", "k"}},
    };
    for (const auto loading : {PropertyList::Loading::Eager, PropertyList::Loading::Deferred}) {
        for (const Case& shared : cases) {
            SCOPED_TRACE(std::string(shared.Name) +
                         (loading == PropertyList::Loading::Eager ? ", eager" : ", deferred"));
            const Variant root = Read(shared.Document, loading);
            EXPECT_EQ(Identity(At(root, shared.One)), Identity(At(root, shared.Other)));
        }
    }
}

TEST(DeferredPropertyList, LookUpsRoundACycleStayOnItAndADeepChainStopsAtTheDepthLimit) {
    const Variant loop = Read({"d1 01 00", "51 6b"}, PropertyList::Loading::Deferred);
    Variant reached = loop;
    for (int step = 0; step < 1000; ++step)
        reached = At(reached, {"k"});
    EXPECT_EQ(Identity(reached), Identity(loop));

    // Dictionaries each under the key "k" of the one before, deeper than the limit.
    Objects chain{"d1 01 02", "51 6b"};
    for (int level = 1; level <= Base::MaxNestingDepth; ++level)
        chain.push_back(fmt::format("d1 01 {:02x}", level + 2));
    chain.push_back("d0");
    EXPECT_EQ(ReadError(Document(chain)), "The property list is nested too deeply.");
    reached = Read(chain, PropertyList::Loading::Deferred);
    for (int level = 1; level < Base::MaxNestingDepth; ++level)
        reached = At(reached, {"k"});
    EXPECT_TRUE(DeferredLoadDictionary::In(reached));
    EXPECT_TRUE(At(reached, {"k"}).IsNone());
}

TEST(DeferredPropertyList, LookUpsThatLinkWhatWasDecodedEarlierStopAtTheDepthLimit) {
    // Links that each hold the one before under "k", all of them values of the top, and enough of them to overflow the
    // stack if they were freed as one chain. The odd ones come first, so each even one is decoded under the top and
    // then holds an odd one that is already decoded and holds the even one before it: looked up in order, the links
    // would join into one chain far deeper than the limit.
    constexpr std::uint32_t Links = 100'000, FirstLink = 2, FirstKey = FirstLink + Links;
    const auto reference = [](std::uint32_t id) { return fmt::format("{:08x}", id); };
    std::string keys, values;
    for (const std::uint32_t parity : {1U, 0U}) {
        for (std::uint32_t link = parity; link < Links; link += 2) {
            keys += reference(FirstKey + link);
            values += reference(FirstLink + link);
        }
    }
    Objects document{"df 12" + reference(Links) + keys + values, "51 6b", "d0"};
    for (std::uint32_t link = 1; link < Links; ++link)
        document.push_back("d1" + reference(1) + reference(FirstLink + link - 1));
    for (std::uint32_t link = 0; link < Links; ++link)
        document.push_back("56" + Base::ToHex(Base::AsBytes(fmt::format("{:06}", link))));

    const Variant root = PropertyList(Document(document, 4), PropertyList::Loading::Deferred).RootObject();
    DeferredLoadDictionary& top = *DeferredLoadDictionary::In(root);
    int tooDeep = 0;
    for (const std::string& key : top.Keys())
        tooDeep += top[key].IsNone() ? 1 : 0;
    EXPECT_GT(tooDeep, 0);
    // What is left of the chain below the last link stays within the limit.
    int length = 0;
    for (std::optional<Variant> link = top[top.Keys().back()]; link && DeferredLoadDictionary::In(*link);
         link = DeferredLoadDictionary::In(*link)->TryGetValue("k"))
        ++length;
    EXPECT_LT(length, Base::MaxNestingDepth);
}

TEST(DeferredPropertyList, AReferenceFromDeeperDownThatWouldTakeWhatItSharesPastTheLimitReadsAsNone) {
    // "a" is a chain of dictionaries that ends in an empty one, each under the key "k" of the one before. "b" is a
    // chain that holds the first of "a" from far down, and "c" holds it from near the top.
    constexpr int Shared = 100, Deep = 60;
    constexpr int FirstShared = 4, FirstDeep = FirstShared + Shared + 1, Near = FirstDeep + Deep, Key = Near + 1;
    const auto holding = [&](int id) { return fmt::format("d1 {:02x} {:02x}", Key, id); };
    Objects document{fmt::format("d3 010203 {:02x}{:02x}{:02x}", FirstShared, FirstDeep, Near), "51 61", "51 62",
                     "51 63"};
    for (int link = 1; link <= Shared; ++link)
        document.push_back(holding(FirstShared + link));
    document.push_back("d0");
    for (int link = 1; link < Deep; ++link)
        document.push_back(holding(FirstDeep + link));
    document.push_back(holding(FirstShared));
    document.push_back(holding(FirstShared));
    document.push_back("51 6b");
    const Variant root = Read(document, PropertyList::Loading::Deferred);

    const Variant first = At(root, {"a"});
    Variant last = first;
    for (int link = 1; link < Shared; ++link)
        last = At(last, {"k"});
    Variant deep = At(root, {"b"});
    for (int link = 1; link < Deep; ++link)
        deep = At(deep, {"k"});
    EXPECT_TRUE(deep.IsNone()) << "its last link would hold the shared chain too deep";

    // The refused reference left the depths as they were: the shared chain still reads to its end, and is shared.
    EXPECT_TRUE(DeferredLoadDictionary::In(At(last, {"k"})));
    EXPECT_EQ(Identity(At(root, {"c", "k"})), Identity(first));
}

TEST(DeferredPropertyList, ARingOfDictionariesLongerThanHalfTheLimitCanBeWalkedRoundAgainAndAgain) {
    constexpr int Ring = 100;
    Objects ring{"d1 01 02", "51 6b"};
    for (int link = 0; link < Ring; ++link)
        ring.push_back(fmt::format("d1 01 {:02x}", 2 + (link + 1) % Ring));
    const Variant root = Read(ring, PropertyList::Loading::Deferred);
    const Variant first = At(root, {"k"});
    Variant reached = first;
    for (int step = 0; step < 10 * Ring; ++step) {
        reached = At(reached, {"k"});
        ASSERT_TRUE(DeferredLoadDictionary::In(reached)) << step;
    }
    EXPECT_EQ(Identity(reached), Identity(first));
}

TEST(DeferredPropertyList, AReferenceThatClosesACycleThroughOneMemberStillAddsTheDepthOfTheOthers) {
    // Segments, each a list S of a dictionary A and lists B inside each other. A holds P, which holds S, so a reference
    // to S from P leads back; but the innermost of B holds a dictionary E that holds the next segment's P, so each P
    // reached through E lies deeper than the last. The top holds each S and then the first P.
    constexpr int Segments = 3, Inside = 120, Each = Inside + 4;
    const auto segment = [](int index) { return 2 + index % Segments * Each; };
    const auto reference = [](int id) { return fmt::format("{:04x}", id); };
    const auto holding = [&](int id) { return "d1" + reference(1) + reference(id); };
    std::string top = fmt::format("a{:x}", Segments + 1);
    for (int index = 0; index < Segments; ++index)
        top += reference(segment(index));
    Objects document{top + reference(segment(0) + 2), "51 6b"};
    for (int index = 0; index < Segments; ++index) {
        const int first = segment(index);
        document.push_back("a2" + reference(first + 1) + reference(first + 3));
        document.push_back(holding(first + 2));
        document.push_back(holding(first));
        for (int level = 1; level <= Inside; ++level)
            document.push_back("a1" + reference(first + 3 + level));
        document.push_back(holding(segment(index + 1) + 2));
    }
    EXPECT_EQ(ReadError(Document(document, 2)), "The property list is nested too deeply.");

    const Variant root = PropertyList(Document(document, 2), PropertyList::Loading::Deferred).RootObject();
    std::vector<std::string> path{fmt::format("#{}", Segments)};
    for (int index = 0; index < Segments; ++index) {
        path.insert(path.end(), {"k", "#1"});
        path.insert(path.end(), Inside, "#0");
        path.emplace_back("k");
    }
    int reached = 0;
    for (Variant value = root; reached < std::ssize(path) && !value.IsNone(); ++reached)
        value = At(value, {path[reached]});
    EXPECT_LE(reached, Base::MaxNestingDepth);
}

TEST(DeferredPropertyList, ManyReferencesToOneContainerFromDeeperDownWalkWhatItHoldsOnce) {
    // The top holds S and P; S holds a long list L and P, and P holds S under each of its many keys, all "k". Looked up
    // after L, P's first reference to S takes S and L one deeper, and the others need nothing more: a lookup that
    // walked L again for each of them would pass the size limit.
    constexpr std::uint32_t Members = 6'000, Pairs = 12'000, S = 1, L = 2, P = 3, Key = 4;
    const auto reference = [](std::uint32_t id) { return fmt::format("{:04x}", id); };
    const auto count = [](std::uint32_t items) { return fmt::format("f 11 {:04x}", items); };
    std::string list = "a" + count(Members), keys, values;
    for (std::uint32_t member = 0; member < Members; ++member)
        list += reference(Key + 4);
    for (std::uint32_t pair = 0; pair < Pairs; ++pair) {
        keys += reference(Key);
        values += reference(S);
    }
    const Objects document{"d2" + reference(Key + 1) + reference(Key + 2) + reference(S) + reference(P),
                           "d2" + reference(Key + 3) + reference(Key + 2) + reference(L) + reference(P),
                           list,
                           "d" + count(Pairs) + keys + values,
                           "51 6b",
                           "51 73",
                           "51 70",
                           "51 78",
                           "10 07"};
    const Variant root = PropertyList(Document(document, 2), PropertyList::Loading::Deferred).RootObject();
    EXPECT_EQ(At(root, {"s", "x"}).AsList()->size(), Members);
    EXPECT_EQ(Identity(At(root, {"p", "k"})), Identity(At(root, {"s"})));
}

TEST(DeferredPropertyList, ADictionaryHeldAfterTheTopObjectStillReadsItsValues) {
    // The dictionary's two values are the list that follows it, which is not decoded yet when the dictionary is.
    Variant dictionary;
    {
        const Variant root =
            Read({"a2 01 04", "d2 0203 0404", "51 6b", "51 6c", "a1 05", "10 07"}, PropertyList::Loading::Deferred);
        dictionary = At(root, {"#0"});
    }
    EXPECT_EQ(*At(dictionary, {"k"}).AsList(), List{std::int64_t{7}});
    EXPECT_EQ(Identity(At(dictionary, {"l"})), Identity(At(dictionary, {"k"})));
}

TEST(DeferredPropertyList, AValueThatFailsToDecodeLeavesNothingHalfDecodedBehind) {
    // "a" and "c" are a list whose second member is past the last object; its first is "b". "d" is a list that holds
    // itself before such a member, which must not be left holding itself.
    const Variant root =
        Read({"d4 01020307 04050408", "51 61", "51 62", "51 63", "a2 05 09", "a1 06", "10 07", "51 64", "a2 08 09"},
             PropertyList::Loading::Deferred);
    DeferredLoadDictionary& dictionary = *DeferredLoadDictionary::In(root);
    EXPECT_TRUE(dictionary["a"].IsNone());
    EXPECT_EQ(*dictionary["b"].AsList(), List{std::int64_t{7}});
    EXPECT_TRUE(dictionary["c"].IsNone());
    EXPECT_TRUE(dictionary["d"].IsNone());
}

TEST(DeferredPropertyList, AValueThatFailsToDecodeLeavesTheDepthsOfWhatItReferredToAsTheyWere) {
    // "a" is lists inside each other, the innermost of which holds the dictionary "b" and then a member past the last
    // object. The value of "b" is lists inside each other too, deep enough to pass the limit at the depth that "b"
    // would have had under "a", and not at its own.
    constexpr int Around = 120, Within = 10, FirstAround = 5, FirstWithin = FirstAround + Around;
    Objects document{fmt::format("d2 0102 {:02x}04", FirstAround), "51 61", "51 62", "51 6b",
                     fmt::format("d1 03 {:02x}", FirstWithin)};
    for (int level = 1; level < Around; ++level)
        document.push_back(fmt::format("a1 {:02x}", FirstAround + level));
    document.push_back("a2 04 ff");
    for (int level = 1; level < Within; ++level)
        document.push_back(fmt::format("a1 {:02x}", FirstWithin + level));
    document.push_back("a0");

    const Variant root = Read(document, PropertyList::Loading::Deferred);
    EXPECT_TRUE(At(root, {"a"}).IsNone());
    EXPECT_TRUE(At(root, {"b", "k"}).AsList());
}

TEST(PropertyListWriter, LaysOutADocumentBreadthFirstAndSharesAllButDictionaries) {
    const Dictionary entry{{"a", 1}};
    EXPECT_EQ(Written(List{entry, entry, nullptr, nullptr}),
              Hex("62706c6973743030 a401020303 d10405 d10405 00 5161 1001 080d10131416"
                  "000000000000 01 01 0000000000000006 0000000000000000 0000000000000018"));
}

TEST(PropertyListWriter, PicksTheSmallestForm) {
    const std::initializer_list<std::pair<Variant, std::string>> cases{{255, "10 ff"},
                                                                       {256, "11 0100"},
                                                                       {65536, "12 00010000"},
                                                                       {std::int8_t{-1}, "13 ffffffffffffffff"},
                                                                       {UINT64_MAX, "13 ffffffffffffffff"},
                                                                       {0.5, "22 3f000000"},
                                                                       {0.1, "23 3fb999999999999a"},
                                                                       {"é", "61 00e9"},
                                                                       {Bytes(14), "4e" + std::string(28, '0')},
                                                                       {Bytes(15), "4f 10 0f" + std::string(30, '0')}};
    for (const auto& [value, object] : cases) {
        const Bytes written = Written(value);
        EXPECT_EQ(Bytes(written.begin() + 8, written.end() - 33), Hex(object)) << object;
    }
}

TEST(PropertyListWriter, RefusesWhatTheFormatCannotHold) {
    EXPECT_THROW(Written({}), Base::NullError);
    EXPECT_THAT(Testing::ErrorOf<Base::ArgumentError>([] { Written(DeferredLoadDictionary::Wrap({})); }),
                testing::MatchesRegex("Cannot encode object \".*\" of unknown type: .*DeferredLoadDictionary"));
}

}  // namespace
}  // namespace Zarel::Util

/*
 * Checks that save records survive writing and reading, and that damaged, foreign or oversized
 * ones are refused with the expected code. A record is a short text prefix followed by encoded
 * bytes, which hold a gzipped object graph with a sixteen-byte salted digest at its end.
 * TestMainData supplies the small blobs, Sample fills them with fixed contents, and ExpectSample
 * compares a loaded record with those contents. Body, Text and Sealed take a record apart and put
 * it together again, so that a test can damage one layer and leave the others whole. The later
 * tests leave records aside and cover how main data moves between objects and bytes, where
 * metadata gets its device, and how formulas find the current game.
 */
#include "base/Errors.h"
#include "base/Limits.h"
#include "base/ObjectGraph.h"
#include "base/io/Files.h"
#include "base/io/Gzip.h"
#include "foundation/codecs/Ascii85.h"
#include "foundation/codecs/Base116.h"
#include "platform/Settings.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/manager/AbstractSaveManager.h"
#include "saving/record/RecordGraph.h"
#include "saving/record/SaveRecordFormat.h"
#include "saving/serializer/Saved.h"
#include "script/EvaluatorVariables.h"
#include "support/base/Paths.h"
#include "support/engine/World.h"
#include "support/foundation/ErrorOf.h"
#include "support/foundation/Tools.h"

#include <gmock/gmock.h>

namespace Zarel::Saving {
namespace {

using testing::HasSubstr;

// Stands in for the game blob. The names given in Describe are the keys of the stored JSON, so
// renaming one changes the written record and breaks both the stored record files and the text
// expected from Python.
struct Progress {
    static void Describe(Base::TypeBuilder<Progress>& type) {
        Saved(type).Named("Test.Progress").Field("Score", &Progress::Score).Field("Name", &Progress::Name);
    }

    int Score = 0;
    std::string Name;
};

// Stands in for the transaction blob. Its one list lets a test make two ledgers differ by adding
// an entry.
struct Ledger {
    static void Describe(Base::TypeBuilder<Ledger>& type) {
        Saved(type).Named("Test.Ledger").Field("Entries", &Ledger::Entries);
    }

    std::vector<std::string> Entries;
};

/// Main data whose blobs are small plain classes, so that records can be tested apart from the economy.
class TestMainData final : public AbstractMainData {
public:
    // Takes the blobs as byte arrays from a dictionary such as GetObjectData returns.
    explicit TestMainData(const Base::Dictionary& info) : TestMainData(Contents::From(info)) {}

    // Starts from objects and has no bytes yet; the bytes are made when first asked for. A change
    // made to an object before that moment is therefore part of what gets written.
    TestMainData(Saving::IdentityData identity, Saving::Metadata meta, Progress game, Ledger ledger)
        : TestMainData(Contents{Base::ToVariant(std::make_shared<Saving::IdentityData>(std::move(identity))),
                                Base::ToVariant(std::make_shared<Saving::Metadata>(std::move(meta))),
                                Base::ToVariant(std::make_shared<Progress>(std::move(game))),
                                Base::ToVariant(std::make_shared<Ledger>(std::move(ledger)))}) {}

    // Starts from bytes and has no objects yet. The bytes are not parsed here, so empty or damaged
    // blobs are accepted and show their damage when an object is asked for.
    TestMainData(Base::Bytes identity, Base::Bytes meta, Base::Bytes game, Base::Bytes ledger)
        : TestMainData(Contents{std::move(identity), std::move(meta), std::move(game), std::move(ledger)}) {}

    // Hands out the shared object itself, even from const main data. Changing it does not change
    // bytes that already exist for the same blob.
    std::shared_ptr<Progress> Game() const { return GameObject().To<std::shared_ptr<Progress>>(); }
    std::shared_ptr<Ledger> Transactions() const { return TransactionObject().To<std::shared_ptr<Ledger>>(); }

    // The economy's classes play no part here.
    std::shared_ptr<Saving::GameDataBase> GameDataBase() const override { return nullptr; }
    std::shared_ptr<MergedTransactionDataBase> TransactionDataBase() const override { return nullptr; }

private:
    // The two types tell the base class what to build when it has to turn the game and transaction
    // bytes back into objects.
    explicit TestMainData(Contents contents)
        : AbstractMainData(Base::TypeOf<Progress>(), Base::TypeOf<Ledger>(), std::move(contents)) {}
};

/// Another class of main data, laid out alike.
class OtherMainData final : public AbstractMainData {
public:
    // Same blob types and the same source of contents as TestMainData, so a record of one can be
    // told from a record of the other by the class name alone.
    explicit OtherMainData(const Base::Dictionary& info)
        : AbstractMainData(Base::TypeOf<Progress>(), Base::TypeOf<Ledger>(), Contents::From(info)) {}
    std::shared_ptr<Saving::GameDataBase> GameDataBase() const override { return nullptr; }
    std::shared_ptr<MergedTransactionDataBase> TransactionDataBase() const override { return nullptr; }
};

// Builds fresh objects on each call, so a test may alter its copy freely. The values are repeated
// in ExpectSample, in the JSON expected from Python and inside the stored record files, and must
// change in none of them alone.
TestMainData Sample() {
    Metadata meta(10203, 10100);
    // The Utc kind is what makes the stored date end in Z, as the Python test expects.
    meta.SaveDate = Base::DateTime(2026, 12, 28, 22, 0, 0, Base::DateTimeKind::Utc);
    // The braces follow the parameters of the object constructor: identity, metadata, game,
    // ledger. In the last, the outer pair makes the Ledger and the inner pair its Entries, giving
    // two entries.
    return {{"Local", "ada-1", "Ada"}, meta, {42, "Queen of spades"}, {{"welcome", "promo-7"}}};
}

// Goes through the object accessors, so on a loaded record it also proves that the blobs can be
// parsed, which LoadRecord by itself does not.
void ExpectSample(const TestMainData& data) {
    EXPECT_EQ(*data.IdentityData(), (IdentityData{"Local", "ada-1", "Ada"}));
    EXPECT_EQ(data.Metadata()->AppVersion, 10203);
    EXPECT_EQ(data.Metadata()->MinAppVersion, 10100);
    EXPECT_EQ(data.Metadata()->SaveDate, Base::DateTime(2026, 12, 28, 22, 0, 0, Base::DateTimeKind::Utc));
    EXPECT_EQ(data.Game()->Score, 42);
    EXPECT_EQ(data.Game()->Name, "Queen of spades");
    EXPECT_EQ(data.Transactions()->Entries, (std::vector<std::string>{"welcome", "promo-7"}));
}

// Loads a record and checks both the code and the pointer: an object must come back exactly when
// the code is NoError. A failed check does not stop the test, so callers that use the result
// assert it first.
std::shared_ptr<TestMainData> Load(const SaveRecordFormat& format, std::optional<std::string_view> text,
                                   ErrorCode expected) {
    std::shared_ptr<TestMainData> loaded;
    EXPECT_EQ(format.LoadRecord(text, loaded).Code, expected) << text.value_or("(none)");
    EXPECT_EQ(loaded != nullptr, expected == ErrorCode::NoError);
    return loaded;
}

/// The record bytes of a text, and a text of record bytes.
Base::Bytes Body(const std::string& text) {
    // The 5 skips the prefix "Mk01a", so this suits Ascii85 records and no others. The result
    // still carries the digest as its last sixteen bytes.
    return Util::Ascii85::Decode(text, 5);
}

// Adds no digest. The caller passes the full body, which lets a test send one whose digest is
// missing, too short or wrong.
std::string Text(const Base::Bytes& body) {
    return "Mk01a" + Util::Ascii85::Encode(body);
}

/// A record of any graph, with a digest that holds.
std::string Sealed(const SaveRecordFormat& format, Base::ByteView graph) {
    // The digest covers the compressed bytes, not the graph, and has to be taken before it is
    // appended, because appending changes the size that is hashed.
    Base::Bytes body = Base::Gzip(graph);
    const Base::Bytes hash = format.HashData(body, 0, body.size());
    body.insert(body.end(), hash.begin(), hash.end());
    return Text(body);
}

class RecordTest : public testing::Test {
protected:
    /// Also that the refusal was logged, and how.
    void ExpectRefused(const SaveRecordFormat& reader, std::optional<std::string_view> text, ErrorCode expected,
                       std::string_view logged) {
        // The load must come first, since it produces the log entries that the next line takes and
        // searches. One entry containing the given words is enough.
        Load(reader, text, expected);
        EXPECT_THAT(world.TakeErrors(), testing::Contains(HasSubstr(logged))) << text.value_or("(none)");
    }
    void ExpectRefused(std::optional<std::string_view> text, ErrorCode expected, std::string_view logged) {
        ExpectRefused(format, text, expected, logged);
    }

    // Declared ahead of the format so that it is set up first: the constructor of SaveRecordFormat
    // reads the salts from the settings. It is also torn down last.
    Testing::World world;
    SaveRecordFormat format;
};

TEST_F(RecordTest, EitherEncodingReadsBackAndKeepsTheBytesItWasReadFrom) {
    const TestMainData data = Sample();
    const std::string ascii85 = format.SaveRecord(data);
    // Encoding steers writing alone. From here on the format writes Base116, yet the loop below
    // still reads the Ascii85 text, because a reader goes by the letter in the prefix.
    format.Encoding = SaveEncoding::Base116;
    const std::string base116 = format.SaveRecord(data);
    EXPECT_EQ(ascii85.substr(0, 5), "Mk01a");
    EXPECT_EQ(base116.substr(0, 5), "Mk01b");
    // The gzip header's time is zero, an aligned group that Ascii85 writes as one "z"; nothing trails the text.
    EXPECT_EQ(ascii85[10], 'z');
    EXPECT_EQ(ascii85.find('\0'), std::string::npos);
    // The two texts differ in their encoding only; the bytes beneath, digest included, are the
    // same.
    EXPECT_EQ(Util::Ascii85::Decode(ascii85, 5), Util::Base116::Decode(base116, 5));

    // Version 00 has a prefix of four characters with no letter for the encoding, and what follows
    // is read as Base116. Dropping five characters and adding four removes that letter.
    const std::string oldest = "Mk00" + base116.substr(5);
    for (const std::string& text : {ascii85, base116, oldest}) {
        const auto loaded = Load(format, text, ErrorCode::NoError);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->MetaBytes(), data.MetaBytes());
        ExpectSample(*loaded);
    }
}

TEST_F(RecordTest, APrefixThatIsNotOursIsRefused) {
    const std::string body = format.SaveRecord(Sample()).substr(5);
    // No text at all differs from an empty one: the former gives NoData and logs nothing, the
    // latter is refused below as too short and is logged.
    Load(format, std::nullopt, ErrorCode::NoData);
    EXPECT_TRUE(world.TakeErrors().empty());
    const std::string shortText = "Data format unrecognized; too short to be a valid record.";
    // The cases run from the front of the prefix to its end and then into the encoded text. Length
    // is counted in characters, and "Mk01" is long enough for version 00 but not for version 01,
    // which needs its letter too. In the last two, 'x' and '~' lie outside the Ascii85 alphabet.
    for (const auto& [text, logged] : std::vector<std::pair<std::string, std::string>>{
             {"", shortText},
             {"Mk0", shortText},
             {"Méé", shortText},  // Three characters, though five bytes.
             {"MK01a" + body, "Data format unrecognized; starts with MK01"},
             {"Mx01a" + body, "starts with Mx01"},
             {"Mk0Xa" + body, "starts with Mk0X"},
             {"Mk0é" + body, "starts with Mk0é"},
             {"MkX1a" + body, "starts with MkX1"},
             {"Mk01", shortText + " value: Mk01"},
             {"Mk01c" + body, "Data format unrecognized; format byte is neither 'a' nor 'b'."},
             {"Mk01a!!x!!", "Malformed data"},
             {"Mk01a" + body + "~", "Malformed data"}})
        ExpectRefused(text, ErrorCode::IncomprehensibleData, logged);

    // Two digits above 01 mean a record of another version, not rubbish, so the code differs and
    // the error carries the version for the caller. The body is Ascii85 even behind a 'b', which
    // shows that the version is judged before anything is decoded.
    for (const auto& [text, version] : {std::pair{"Mk1" + std::string("0a") + body, "10"},
                                        {"Mk99b" + body, "99"},
                                        {"Mk02b" + body, "02"},
                                        {"Mk09a" + body, "09"}}) {
        std::shared_ptr<TestMainData> loaded;
        const Error error = format.LoadRecord(text, loaded);
        EXPECT_EQ(error.Code, ErrorCode::IncompatibleData);
        ASSERT_TRUE(error.UserInfo);
        EXPECT_EQ(error.UserInfo->Find(Error::RecordVersionKey)->ToString(), version);
        EXPECT_THAT(world.TakeErrors(),
                    testing::Contains("Record version " + std::string(version) + " cannot be loaded."));
    }
}

TEST_F(RecordTest, EveryChangedByteBreaksTheDigest) {
    const Base::Bytes body = Body(format.SaveRecord(Sample()));
    // Runs over the digest as well as the compressed graph. With the first byte changed the body
    // is no longer gzip, yet the answer is still BadChecksum, so the digest must be checked before
    // anything is inflated.
    for (std::size_t at = 0; at < body.size(); ++at) {
        Base::Bytes changed = body;
        changed[at] ^= 0x20;
        ExpectRefused(Text(changed), ErrorCode::BadChecksum, "Data is invalid (modified externally?)");
    }
    // Sixteen bytes are the least a body can have, the length of the digest. Fifteen are too short
    // to hold one, while sixteen pass as an empty graph with a digest and fail at the comparison
    // instead.
    ExpectRefused(Text(Base::Bytes(15)), ErrorCode::IncomprehensibleData, "Decoded data too short");
    ExpectRefused(Text({}), ErrorCode::IncomprehensibleData, "Decoded data too short");
    ExpectRefused(Text(Base::Bytes(16)), ErrorCode::BadChecksum, "Data is invalid");
    // An empty range hashes alike wherever it starts, and may start right at the end. Starting at
    // 1 with the full size would reach one byte past the end and throws.
    EXPECT_EQ(format.HashData(body, 3, 0), format.HashData(body, body.size(), 0));
    EXPECT_THROW(format.HashData(body, 1, body.size()), Base::RangeError);
}

TEST_F(RecordTest, TheSaltsAreSettingsOfSixteenBytes) {
    const std::string record = format.SaveRecord(Sample());
    // Thirty-two hexadecimal digits make the sixteen bytes required. The setting is read when a
    // format is constructed, so the check uses a new SaveRecordFormat; the fixture's own format
    // keeps the salt it was built with.
    Platform::Settings::Instance().Set(SaveRecordFormat::Secret2Setting, "00112233445566778899aabbccddeeff");
    ExpectRefused(SaveRecordFormat(), record, ErrorCode::BadChecksum, "Data is invalid");
    // Valid hexadecimal, but two bytes instead of sixteen, so the constructor itself throws.
    Platform::Settings::Instance().Set(SaveRecordFormat::Secret2Setting, "0011");
    EXPECT_EQ(Testing::ErrorOf<Base::FormatError>([] { SaveRecordFormat(); }),
              "The setting SaveRecordSecret2 must hold 16 bytes in hexadecimal");
}

TEST_F(RecordTest, AGameMayRefuseRecordsByTheirDigest) {
    // The list is asked for at load time, so Refused can be filled in after the record has been
    // written and its digest is known. The first entry matches nothing here and shows that the
    // whole list is searched.
    struct Refusing : SaveRecordFormat {
        std::vector<Base::Bytes> ForbiddenHashes() const override { return {Base::Bytes(16), Refused}; }
        Base::Bytes Refused;
    } refusing;
    const std::string record = format.SaveRecord(Sample());
    const Base::Bytes body = Body(record);
    // The last sixteen bytes of the body are the digest, the form in which a record is named in
    // the list.
    refusing.Refused.assign(body.end() - 16, body.end());
    ExpectRefused(refusing, record, ErrorCode::ForbiddenData, "Data is forbidden (cheater)");
    // Other contents give another digest, so the same reader takes this record. Three of its blobs
    // are empty, which loading does not mind since it does not parse them.
    Load(refusing, format.SaveRecord(TestMainData(Sample().IdentityBytes(), {}, {}, {})), ErrorCode::NoError);
}

TEST_F(RecordTest, ARecordOfAnotherClassOrShapeBuildsNothing) {
    const std::string record = format.SaveRecord(Sample());
    std::shared_ptr<OtherMainData> other;
    // The class to expect comes from the type of the pointer passed in. A mismatch is found by
    // comparing names and reported without an exception, unlike the broken graphs below.
    const Error wrongClass = format.LoadRecord(record, other);
    EXPECT_EQ(wrongClass.Code, ErrorCode::DeserializationError);
    EXPECT_FALSE(wrongClass.Exception());
    EXPECT_FALSE(other);
    EXPECT_THAT(world.TakeErrors(), testing::Contains("Expected Zarel.Saving.OtherMainData but got "
                                                      "Zarel.Saving.TestMainData"));

    // A graph whose members are other than byte arrays: even a class that the registry could build is not built.
    const Base::Dictionary sample = Sample().GetObjectData();
    Base::Dictionary withText = sample;
    withText.Set("GameBytes", std::string("text"));
    Base::Dictionary missing = sample;
    missing.Remove("TransactionBytes");
    const std::string name = Base::TypeName(typeid(TestMainData));
    // Each graph gets a valid digest through Sealed, so the failure comes from the graph itself:
    // two bytes that are no graph, a graph that holds a bare dictionary instead of a named class,
    // and a record that lacks one of its members.
    for (const Base::Bytes& graph : std::vector<Base::Bytes>{
             Base::Bytes{1, 2}, Base::ObjectGraph::Write(Base::ToVariant(Sample().GetObjectData())),
             RecordGraph::Write({name, missing})}) {
        std::shared_ptr<TestMainData> loaded;
        const Error error = format.LoadRecord(Sealed(format, graph), loaded);
        EXPECT_EQ(error.Code, ErrorCode::DeserializationError);
        EXPECT_TRUE(error.Exception());
        EXPECT_THAT(world.TakeErrors(), testing::Contains("Deserialization failed"));
    }
    // A member that is text is already turned down on writing, so such a record cannot be made
    // this way.
    EXPECT_THAT(Testing::ErrorOf<Base::ArgumentError>([&] {
                    RecordGraph::Write({name, withText});
                }),
                HasSubstr("byte arrays"));
    // The untouched members go through the same steps and load, which proves that the refusals
    // above are due to the altered graphs and not to Sealed or the name.
    Load(format, Sealed(format, RecordGraph::Write({name, sample})), ErrorCode::NoError);
    // Forty bytes divide into twenty-four of body and sixteen of digest. The digest does not
    // match, so the body is not inflated.
    ExpectRefused("Mk01a" + Util::Ascii85::Encode(Base::Bytes(40)), ErrorCode::BadChecksum, "Data is invalid");
}

TEST_F(RecordTest, InflationAndNestingHaveTheirLimits) {
    // A stream that inflates beyond the limit is refused before it is read as a graph.
    Base::Bytes bomb = Base::Gzip(Base::Bytes(Base::MaxInflatedSize + 1));
    // The digest has to hold, or the record would be refused for its checksum and the limit on
    // inflation would not be reached.
    const Base::Bytes hash = format.HashData(bomb, 0, bomb.size());
    bomb.insert(bomb.end(), hash.begin(), hash.end());
    std::shared_ptr<TestMainData> loaded;
    const Error inflated = format.LoadRecord(Text(bomb), loaded);
    EXPECT_EQ(inflated.Code, ErrorCode::DeserializationError);
    EXPECT_TRUE(inflated.Exception());
    EXPECT_THAT(world.TakeErrors(), testing::Contains("Deserialization failed"));

    // A blob nested beyond the limit loads as bytes and then fails to read back, as a blob of any other damage does.
    const std::string deep = "{\"Entries\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    const auto nested = Load(format,
                             format.SaveRecord(TestMainData(Sample().IdentityBytes(), Sample().MetaBytes(),
                                                            Sample().GameBytes(), Base::ToBytes(deep))),
                             ErrorCode::NoError);
    ASSERT_TRUE(nested);
    // Here the blobs are parsed, and the depth is met for the first time. Loading succeeded
    // because it treats blobs as plain bytes.
    EXPECT_THROW(nested->DeserializeAll(), Base::Error);
    EXPECT_THAT(world.TakeErrors(), testing::Contains(HasSubstr("Invalid json")));
}

// The script reads big-endian numbers and keeps a table of names. A number equal to the table's
// size introduces a new name, given by length and text, and a smaller one refers back to an
// earlier name; the class name, coming first, has number 0. The last four bytes are a CRC-32 of
// everything before them, and the closing assertion also demands that no byte is left over.
TEST_F(RecordTest, PythonOpensOurRecord) {
    // An independent reading: Ascii85, the salted MD5 digest, gzip and the object graph's layout.
    constexpr std::string_view Opener = R"(
import base64, gzip, hashlib, json, struct
salt1, salt2, text = data.decode().split("\n")
assert text[:5] == "Mk01a"
body = base64.a85decode(text[5:])
graph, digest = body[:-16], body[-16:]
assert hashlib.md5(bytes.fromhex(salt1) + graph + bytes.fromhex(salt2)).digest() == digest
raw = gzip.decompress(graph)
at = 0
def take(n):
    global at
    at += n
    return raw[at - n:at]
def number(): return struct.unpack(">I", take(4))[0]
names = []
def name():
    n = number()
    if n == len(names): names.append(take(number()).decode())
    return names[n]
assert take(4) == b"QGRF" and take(1) == b"\x01" and take(1) == b"\x12" and number() == 0
out = {"class": name()}
for _ in range(number()):
    key = name()
    assert take(1) == b"\x0d"
    out[key] = json.loads(take(number()))
assert struct.unpack(">I", take(4))[0] == __import__("zlib").crc32(raw[:-4]) and at == len(raw)
put(json.dumps(out, sort_keys=True).encode())
)";
    const auto& settings = Platform::Settings::Instance();
    // The script splits its input at line breaks into exactly three parts. Hexadecimal salts and
    // an Ascii85 record contain none, so the separators are unambiguous.
    const std::string input = settings.Text(SaveRecordFormat::Secret1Setting) + "\n" +
                              settings.Text(SaveRecordFormat::Secret2Setting) + "\n" + format.SaveRecord(Sample());
    const std::string opened(Base::AsText(Testing::RunPython(Opener, Base::AsBytes(input))));
    // Keys are sorted by the script, so the order of members in the record does not matter here;
    // "class" comes last because capitals sort before small letters. The device fields show their
    // values from before start-up.
    EXPECT_EQ(opened, R"({"GameBytes": {"Name": "Queen of spades", "Score": 42}, )"
                      R"("IdentityBytes": {"ID": "ada-1", "IdentityName": "Ada", "Provider": "Local"}, )"
                      R"("MetaBytes": {"AppVersion": 10203, "MinAppVersion": 10100, )"
                      R"("SaveDate": "2026-12-28T22:00:00Z", "SavingDeviceID": "", )"
                      R"("SavingDeviceName": "Error, Uninitialized"}, )"
                      R"("TransactionBytes": {"Entries": ["welcome", "promo-7"]}, )"
                      R"("class": "Zarel.Saving.TestMainData"})");
}

TEST_F(RecordTest, ARecordWrittenBeforeStillLoads) {
    // Written once by this version, in each encoding, and never again: a reader must go on taking them.
    for (const char* name : {"ascii85.txt", "base116.txt"}) {
        const auto text = Base::ReadFile(Testing::SourceDirectory() / "tests/saving/records" / name);
        const auto loaded = Load(format, std::string(Base::AsText(text)), ErrorCode::NoError);
        ASSERT_TRUE(loaded) << name;
        // The stored files hold the contents of Sample, so a change to its values would fail here
        // even if the format still reads them.
        ExpectSample(*loaded);
    }
}

TEST(MainData, EachBlobIsConvertedOnceAndComparedAsBytes) {
    Testing::World world;
    const TestMainData data = Sample();
    // Comparing addresses shows that the bytes are kept after the first conversion and not made
    // again on each call.
    EXPECT_EQ(&data.IdentityBytes(), &data.IdentityBytes());
    TestMainData copy(data.IdentityBytes(), data.MetaBytes(), data.GameBytes(), data.TransactionBytes());
    EXPECT_EQ(copy.Game(), copy.Game());
    ExpectSample(copy);

    // The date is changed before any bytes exist, so it does reach them; the comparison still
    // holds because metadata is left out of it.
    TestMainData later = Sample();
    later.Metadata()->SaveDate = Base::DateTime(2030, 1, 1);
    EXPECT_TRUE(data.DataIdenticalExceptMetadata(&later));
    EXPECT_FALSE(data.DataIdenticalExceptMetadata(nullptr));
    TestMainData richer = Sample();
    richer.Transactions()->Entries.push_back("third");
    EXPECT_FALSE(data.DataIdenticalExceptMetadata(&richer));

    // The object was read from the bytes, which stay until they are dropped.
    copy.Game()->Score = 7;
    EXPECT_TRUE(copy.DataIdenticalExceptMetadata(&data));
    copy.ClearDataForDiff();
    EXPECT_EQ(copy.Game()->Score, 42);
}

TEST(MainData, ClearingRefusesToLeaveABlobWithNeitherForm) {
    Testing::World world;
    // Main data made from bytes has no objects, so dropping the bytes of identity or transactions
    // would lose them for good. The empty game blob plays no part, as the message names only those
    // two.
    TestMainData fromBytes(Sample().IdentityBytes(), Sample().MetaBytes(), {}, Sample().TransactionBytes());
    EXPECT_EQ(Testing::ErrorOf<Base::InvalidOperationError>([&] { fromBytes.ClearBytesForMerge(); }),
              "Clearing bytes will result in an invalid object without data or bytes for one of identity or "
              "transactions");
    // The reverse case: objects without bytes. The refused call must leave the objects in place,
    // since the steps below go on using them.
    TestMainData fromObjects = Sample();
    EXPECT_EQ(Testing::ErrorOf<Base::InvalidOperationError>([&] { fromObjects.ClearDataForDiff(); }),
              "Clearing data will result in an invalid object without data or bytes for one of identity, game or "
              "transactions");

    // The merged identity is written anew; the rest keeps its bytes.
    const Base::Bytes game = fromObjects.GameBytes();
    fromObjects.IdentityData()->ID = "merged";
    fromObjects.ClearBytesForMerge();
    EXPECT_THAT(std::string(Base::AsText(fromObjects.IdentityBytes())), HasSubstr("merged"));
    EXPECT_EQ(&fromObjects.GameBytes(), &fromObjects.GameBytes());
    EXPECT_EQ(fromObjects.GameBytes(), game);
}

TEST(MainData, MetadataKnowsTheDeviceOnceStartUpHasRun) {
    Testing::World world;
    EXPECT_EQ(Metadata(1, 1).SavingDeviceName, "Error, Uninitialized");
    EXPECT_EQ(Metadata(1, 1).SavingDeviceID, "");
    // The constructor of Metadata reads these values, so they have to be set before the object
    // that should carry them is made. An object made earlier carries the placeholder.
    Metadata::DeviceNameAtLaunch() = "Pixel";
    Metadata::DeviceIDAtLaunch() = "d-1";
    const Metadata meta(10203, 10100);
    EXPECT_EQ(meta.SavingDeviceName, "Pixel");
    EXPECT_EQ(meta.SavingDeviceID, "d-1");
    EXPECT_THAT(meta.ToString(), HasSubstr(", SavingDeviceName=Pixel, SavidDeviceID=10203 AppVersion=10100, "
                                           "MinAppVersion=d-1]"));
    EXPECT_EQ((IdentityData{"Local", "1", "Ada"}).ToString(), "[IdentityData: Provider=Local, ID=1, IdentityName=Ada]");
}

/// A game that formulas can be pointed at; nothing reads its parts here.
struct PlacedGame final : ISaveGameBase {
    IdentityData& Identity() const override { throw Base::NullError("unused"); }
    Saving::GameDataBase& GameDataBase() const override { throw Base::NullError("unused"); }
    MergedTransactionDataBase& TransactionsBase() const override { throw Base::NullError("unused"); }
    CurrencyManager& Currency() const override { throw Base::NullError("unused"); }
    ExpirablesManager& Expirables() const override { throw Base::NullError("unused"); }
    InventoryManager& Inventory() const override { throw Base::NullError("unused"); }
    PromoCodeRedeemer& PromoCodesBase() const override { throw Base::NullError("unused"); }
    // The variant is given a pointer to the interface, not to PlacedGame, and the const is cast
    // away because the method itself is const. A raw pointer owns nothing, so the game must
    // outlive the use of the context.
    void AddToContext(Util::EvaluatorVariables& context) const override {
        context.SetContextValue(std::string(ContextKey),
                                Base::ToVariant(const_cast<ISaveGameBase*>(static_cast<const ISaveGameBase*>(this))));
    }
};

// The lookup tries the context first, then the current game of the registered manager, and yields
// null when neither has one. Before a manager is provided, a missing context and an empty one both
// give null.
TEST(MainData, FormulasFindTheGameOfTheirContext) {
    Testing::World world;
    EXPECT_EQ(SaveGameExtensions::GetSaveGame(nullptr), nullptr);
    Util::EvaluatorVariables context;
    EXPECT_EQ(SaveGameExtensions::GetSaveGame(&context), nullptr);
    PlacedGame game;
    game.AddToContext(context);
    EXPECT_EQ(SaveGameExtensions::GetSaveGame(&context), &game);

    // Offers a current game and does nothing else; the remaining overrides are there because the
    // interface requires them.
    struct Manager final : AbstractSaveManager {
        ISaveGameBase& CurrentSaveGameBase() override { return current; }
        SaveResult SaveData(bool, bool, bool, SyncListener) override { return SaveResult::NotRequired; }
        SaveBacking& Backing() const override { throw Base::NullError("unused"); }
        Error LoadRecoveryData(const std::string&, bool) override { return ErrorCode::NoData; }
        std::optional<std::string> SaveCurrentDataToString() override { return std::nullopt; }
        PlacedGame current;
    };
    // Ownership passes to the services, and the reference kept here serves to compare addresses.
    const Manager& manager = Base::Services::Provide<AbstractSaveManager, Manager>(std::make_unique<Manager>());
    EXPECT_EQ(SaveGameExtensions::GetSaveGame(nullptr), &manager.current);
    // With both available, the game of the context wins over the manager's. The empty context
    // below falls back to the manager.
    EXPECT_EQ(SaveGameExtensions::GetSaveGame(&context), &game);
    const Util::EvaluatorVariables empty;
    EXPECT_EQ(SaveGameExtensions::GetSaveGame(&empty), &manager.current);
}

}  // namespace
}  // namespace Zarel::Saving

/*
 * Checks that signed configuration files, as binary property list or JSON, plain or gzipped, are
 * read back unchanged and refused once altered. `Load` follows the path of a real file: the reader
 * unpacks it and finds the signature, the validator checks it against the key in the settings, and
 * the reader parses what passed. A key must therefore be in force before `Load` can succeed. Later
 * tests feed readers and validator by hand, and compare with files made by Python and openssl.
 */
#include "base/Errors.h"
#include "base/io/Endian.h"
#include "base/io/Gzip.h"
#include "base/text/Text.h"
#include "config/StaticConfigurationFile.h"
#include "config/items/InventoryItemDatabase.h"
#include "config/loading/ConfigurationFileLoader.h"
#include "config/readers/JSONConfigurationFileReader.h"
#include "config/readers/PListConfigurationFileReader.h"
#include "config/readers/SHA512ConfigurationFileValidator.h"
#include "engine/resources/Resources.h"
#include "foundation/json/JsonExtensions.h"
#include "platform/Settings.h"
#include "support/base/Hex.h"
#include "support/config/Configuration.h"
#include "support/config/ConfigurationSigner.h"
#include "support/engine/World.h"
#include "support/foundation/Tools.h"

#include <gmock/gmock.h>

namespace Zarel::Config {
namespace {

using Testing::ConfigurationSigner;

constexpr std::string_view Root = R"({"revision": 7, "values": {"Store": {"Price": "3 * 4"}, "Ratio": 0.5},
                                      "inventory": [{"type": "generic", "id": "hat", "name": "Hat"}], "codes": []})";

/// What the loader does with a file: unpack, verify, read. Null for anything refused.
Base::DictionaryPtr Load(std::string_view extension, Base::Bytes file) {
    const auto reader = Testing::ReaderFor(extension);
    SHA512ConfigurationFileValidator validator;
    // The validator is passed in already here because the reader needs its signature length to
    // work out where the signature starts. Parsing comes last, so nothing is parsed before its
    // signature has been checked.
    const auto unpacked = reader->GetData(std::move(file), validator);
    if (!unpacked || !validator.Validate(*reader, unpacked->Data, unpacked->SignatureStart))
        return nullptr;
    return reader->ReadDictionary(unpacked->Data);
}

std::string AsJson(const Base::DictionaryPtr& dict) {
    return dict ? Util::JsonExtensions::ToJson(*dict) : "null";
}

class ReadersTest : public testing::TestWithParam<std::string_view> {
protected:
    ReadersTest() { ConfigurationSigner::Shared().Trust(); }

    Testing::World world;
};

// Names of parameterised tests may not contain dots, so `plist.gz` becomes `plist_gz`.
INSTANTIATE_TEST_SUITE_P(Forms, ReadersTest, testing::Values("plist", "json", "plist.gz", "json.gz"),
                         [](const auto& info) { return Base::Replace(info.param, ".", "_"); });

TEST_P(ReadersTest, ReadsWhatWasSigned) {
    EXPECT_EQ(Testing::ReaderFor(GetParam())->FileExtension(), GetParam());
    EXPECT_EQ(AsJson(Load(GetParam(), ConfigurationSigner::Shared().Form(GetParam(), Root))),
              AsJson(Testing::DictionaryOf(Root)));
}

/// Whether a change leaves what gzip holds as it was: its header's time, say, or the padding of its last byte.
bool SameContent(const Base::Bytes& file, const Base::Bytes& changed) {
    try {
        return Base::Gunzip(changed) == Base::Gunzip(file);
    } catch (const Base::FormatError&) {
        return false;
    }
}

TEST_P(ReadersTest, RefusesEveryChangedByte) {
    const Base::Bytes file = ConfigurationSigner::Shared().Form(GetParam(), Root);
    int refused = 0;
    for (std::size_t index = 0; index < file.size(); ++index) {
        Base::Bytes changed = file;
        // Flips one bit, which always changes the byte. In a letter it switches the case, `a`
        // (0x61) to `A` (0x41), so the JSON often stays well formed and the signature alone can
        // show the change.
        changed[index] ^= 0x20;
        if (GetParam().ends_with(".gz") && SameContent(file, changed))
            continue;
        EXPECT_EQ(Load(GetParam(), changed), nullptr) << "byte " << index;
        ++refused;
    }
    // Allows at most seven skipped bytes. A gzip header has six that do not affect the content,
    // four for the time and one each for flags and system, and the padded last byte of the
    // compressed data makes seven. The plain forms skip none.
    EXPECT_GT(refused, static_cast<int>(file.size()) - 8);
    world.TakeErrors();
}

TEST_P(ReadersTest, RefusesEveryShortenedFile) {
    const Base::Bytes file = ConfigurationSigner::Shared().Form(GetParam(), Root);
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_EQ(Load(GetParam(), Base::Bytes(file.begin(), file.begin() + size)), nullptr) << size << " bytes";
    world.TakeErrors();
}

TEST_P(ReadersTest, RefusesAnotherKeyAndNoKey) {
    const Base::Bytes file = ConfigurationSigner::Shared().Form(GetParam(), Root);
    // A new signer has a key of its own. Putting that in force replaces the shared one, while
    // `file` still carries the shared signature.
    ConfigurationSigner().Trust();
    EXPECT_EQ(Load(GetParam(), file), nullptr);
    Platform::Settings::Instance().Set(SHA512ConfigurationFileValidator::KeySetting, "");
    EXPECT_EQ(Load(GetParam(), file), nullptr);
}

// The plain tests from here on do not use the fixture and run once, not once per form, so each
// sets up its own world and key.
TEST(ReadersTest, RefusesWhatInflatesBeyondTheLimit) {
    Testing::World world;
    ConfigurationSigner::Shared().Trust();
    // Within the limit a signed file may carry any amount of white space; beyond it, nothing is read at all.
    const Base::Bytes json = ConfigurationSigner::Shared().Json(std::string(1000, ' ') + "{}");
    EXPECT_NE(Load("json.gz", Base::Gzip(json)), nullptr);

    const Base::Bytes bomb = Base::Gzip(Base::Bytes(Base::MaxInflatedSize + 1, ' '));
    EXPECT_LT(bomb.size(), Base::MaxInflatedSize / 500);
    EXPECT_EQ(Load("json.gz", bomb), nullptr);
    // The bomb carries no signature and would be refused for that alone. The message shows that
    // unpacking already stopped it.
    EXPECT_TRUE(world.Logged("Error while decompressing."));
}

TEST(ReadersTest, RefuseNestingBeyondTheLimitEvenWhenSigned) {
    Testing::World world;
    ConfigurationSigner::Shared().Trust();
    // The object around the arrays adds a level, so the two calls below give one level less than
    // the limit and two more. The exact boundary is left open.
    const auto nested = [](int depth) {
        return "{\"values\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    EXPECT_NE(Load("json", ConfigurationSigner::Shared().Json(nested(Base::MaxNestingDepth - 2))), nullptr);
    EXPECT_EQ(Load("json", ConfigurationSigner::Shared().Json(nested(Base::MaxNestingDepth + 1))), nullptr);
    world.TakeErrors();
}

/// Notes the ranges that a reader feeds it.
struct RecordingValidator final : IConfigurationFileValidator {
    bool Validate(const IConfigurationFileReader&, Base::ByteView, std::int64_t) override { return false; }
    void AddData(Base::ByteView, std::int64_t start, std::int64_t length, bool final) override {
        Ranges.push_back({start, length, final});
    }
    // The length of an RSA signature with a key of 2048 bits: 2048 / 8 = 256.
    int SignatureLength() const override { return 256; }

    std::vector<std::tuple<std::int64_t, std::int64_t, bool>> Ranges;
};

TEST(ReadersTest, KnowWhereTheSignatureLies) {
    RecordingValidator ranges;
    // A binary property list ends with the offset of its offset table, high byte first. Here the
    // last two bytes are 3 and 232, and 3 * 256 + 232 = 1000. The signature lies just before the
    // table, at 1000 - 256 = 744; JSON has it at the very end, at 1100 - 256 = 844.
    Base::Bytes plist(1100);
    plist.back() = 1000 % 256;
    plist[plist.size() - 2] = 1000 / 256;
    EXPECT_EQ(PListConfigurationFileReader().GetData(plist, ranges)->SignatureStart, 744);
    PListConfigurationFileReader().AddDataToHash(plist, ranges);
    JSONConfigurationFileReader().AddDataToHash(plist, ranges);
    EXPECT_EQ(JSONConfigurationFileReader().GetData(plist, ranges)->SignatureStart, 844);
    // The hash leaves out the signature itself. A property list therefore gives two ranges, before
    // and after it, and JSON gives one; the last range is marked as final.
    EXPECT_THAT(ranges.Ranges,
                testing::ElementsAre(std::tuple(0, 744, false), std::tuple(1000, 100, true), std::tuple(0, 844, true)));
}

TEST(ReadersTest, RefuseSignaturesOutsideTheData) {
    Testing::World world;
    ConfigurationSigner::Shared().Trust();
    SHA512ConfigurationFileValidator validator;
    const PListConfigurationFileReader plist;
    const JSONConfigurationFileReader json;
    // Three bytes cannot hold a signature of 256, so the start worked out from them falls outside
    // the data.
    const Base::Bytes tiny = Testing::Hex("000001");
    EXPECT_FALSE(validator.Validate(plist, tiny, plist.GetData(tiny, validator)->SignatureStart));
    EXPECT_FALSE(validator.Validate(json, tiny, json.GetData(tiny, validator)->SignatureStart));

    // The offset table would lie before the signature's start, or beyond the end.
    for (const std::uint32_t end : {255U, 300U, 0xFFFFFFFFU}) {
        Base::Bytes file(300);
        // With 255 the signature would start at -1. With 300 the table would begin where the file
        // ends, and the largest value points far past it.
        Base::StoreUnsigned(std::span(file).last(4), end, Base::Endian::Big);
        EXPECT_FALSE(validator.Validate(plist, file, plist.GetData(file, validator)->SignatureStart)) << end;
    }
    EXPECT_FALSE(validator.Validate(json, tiny, -1));
    // These refusals are silent, unlike that of a malformed key in the next test.
    EXPECT_TRUE(world.Messages().empty());
}

TEST(ReadersTest, NeverShowTheKey) {
    Testing::World world;
    Platform::Settings::Instance().Set(SHA512ConfigurationFileValidator::KeySetting, "c0ffee not hex");
    EXPECT_EQ(Load("json", ConfigurationSigner::Shared().Json("{}")), nullptr);
    // Exactly one error is expected, and it must not quote the setting.
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::Not(testing::HasSubstr("c0ffee"))));
}

/// Python's own modules make the four forms, and openssl signs them with the key in the file given first.
constexpr std::string_view PythonSigner = R"(
import gzip, json, plistlib, struct, subprocess
key, text = data.split(b"\n", 1)
root = json.loads(text)
def sign(covered):
    return subprocess.run(["openssl", "dgst", "-sha512", "-sign", key], input=covered, check=True,
                          capture_output=True).stdout
plist = plistlib.dumps(root, fmt=plistlib.FMT_BINARY, sort_keys=False)
table = struct.unpack(">Q", plist[-8:])[0]
trailer = plist[table:-8] + struct.pack(">Q", table + 256)
signed_plist = plist[:table] + sign(plist[:table] + trailer) + trailer
signed_json = text + sign(text)
for form in [signed_plist, signed_json, gzip.compress(signed_plist), gzip.compress(signed_json)]:
    put(struct.pack(">I", len(form)) + form)
)";

TEST(ReadersTest, ReadWhatIndependentToolsMake) {
    Testing::World world;
    const Testing::TemporaryDirectory directory;
    const std::string key = (directory / "key.pem").string();
    Testing::RunTool("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out '" + key + "' 2>/dev/null");
    const std::string modulus(
        Base::Trim(Base::AsText(Testing::RunTool("openssl rsa -noout -modulus -in '" + key + "'"))));
    ASSERT_TRUE(modulus.starts_with("Modulus="));
    // Drops the eight characters of `Modulus=`, leaving the hexadecimal digits.
    Platform::Settings::Instance().Set(SHA512ConfigurationFileValidator::KeySetting, modulus.substr(8));

    // The script cuts the input at its first newline, into the key's path and the JSON. Inserting
    // the signature moves the property list's table by 256 bytes, so the script raises the stored
    // offset first and signs the result, over the same two ranges that the reader hashes.
    const Base::Bytes forms = Testing::RunPython(PythonSigner, Base::AsBytes(key + "\n" + std::string(Root)));
    Base::ByteView rest = forms;
    for (const std::string_view extension : {"plist", "json", "plist.gz", "json.gz"}) {
        // Each form comes as a length of four bytes, high byte first, and then its content. The
        // loop must name the extensions in the order in which the script writes them.
        const auto size = static_cast<std::size_t>(Base::LoadUnsigned(rest.first(4), Base::Endian::Big));
        const Base::ByteView file = rest.subspan(4, size);
        rest = rest.subspan(4 + size);
        EXPECT_EQ(AsJson(Load(extension, {file.begin(), file.end()})), AsJson(Testing::DictionaryOf(Root)))
            << extension;

        // And the loader installs it as its built-in copy.
        Motor::Resources::AddFile("game." + std::string(extension), Base::AsText(file));
        ConfigurationFileLoader<> loader("game", Testing::ReaderFor(extension), "", "");
        const auto installed = loader.InitializeConfigurationFile();
        ASSERT_NE(installed, nullptr) << extension;
        EXPECT_EQ(installed->Revision, 7);
        // The price is stored as the text `3 * 4` and evaluated when asked for.
        EXPECT_EQ(installed->GetValue("Store.Price", nullptr, 0), 12);
        EXPECT_NE(installed->Inventory->Get("hat"), nullptr);
    }
    EXPECT_TRUE(rest.empty());
}

TEST(StaticConfigurationFileTest, IsReadOnceFromTheBuiltInResources) {
    Testing::World world;
    Testing::UseStaticConfig(R"({"Currency": {"Basic": {"InitialValue": 5}}})");
    const Base::DictionaryPtr root = StaticConfigurationFile::StaticConfig();
    EXPECT_EQ(AsJson(root), AsJson(Testing::DictionaryOf(R"({"Currency": {"Basic": {"InitialValue": 5}}})")));
    // Comes too late to matter: the first read is kept, and the same dictionary is returned again.
    Testing::UseStaticConfig("{}");
    EXPECT_EQ(StaticConfigurationFile::StaticConfig(), root);
}

TEST(StaticConfigurationFileTest, ShipsTheGamesCurrenciesAndNoItems) {
    Testing::World world;
    EXPECT_EQ(
        AsJson(StaticConfigurationFile::StaticConfig()),
        AsJson(Testing::DictionaryOf(R"({"Currency": {"Basic": {"InitialValue": 0}, "Premium": {"InitialValue": 0}},
                                               "Inventory": {"DefaultItems": []}})")));
}

}  // namespace
}  // namespace Zarel::Config

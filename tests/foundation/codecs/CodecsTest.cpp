/*
 * Checks the text codecs, encryption and gzip helpers. The codecs are compared in both directions
 * with Python, which encodes the same samples independently, and then with fixed cases for offsets
 * and error messages. The other helpers are tested mainly on how they report failure: an empty
 * result, an exception or a logged warning.
 */
#include "base/Errors.h"
#include "base/Random.h"
#include "base/crypto/CryptoError.h"
#include "base/io/Gzip.h"
#include "foundation/codecs/Ascii85.h"
#include "foundation/codecs/Base116.h"
#include "foundation/codecs/EncryptionUtil.h"
#include "foundation/codecs/GZipUtil.h"
#include "support/base/Hex.h"
#include "support/engine/World.h"
#include "support/foundation/ErrorOf.h"
#include "support/foundation/Tools.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using Base::Bytes;
using Testing::Hex;
using Rejections = std::initializer_list<std::pair<std::string_view, std::string_view>>;

/// Zeros, ones and noise of every length up to a little over two groups.
std::vector<Bytes> Samples() {
    std::vector<Bytes> samples;
    for (std::size_t size = 0; size <= 14; ++size) {
        samples.emplace_back(size, 0x00);
        samples.emplace_back(size, 0xFF);
        // Seeded with the size, so every call of Samples returns the same bytes. The tests rely on
        // this, since they call it again and match samples to Python's texts by index.
        Base::Random(size).NextBytes(samples.emplace_back(size));
    }
    return samples;
}

/// Has Python turn each sample `b` into a text by the given expression.
std::vector<std::string> EncodedByPython(const std::string& expression) {
    // One line of hex for each sample, an empty one for an empty sample. A newline can also
    // separate the results, as neither alphabet contains it: Ascii85 starts at 33 and Base116 at
    // 11.
    const std::string lines = Base::Join(Samples(), "\n", [](const Bytes& sample) { return Base::ToHex(sample); });
    const std::string script =
        "import base64\nput(b'\\n'.join(" + expression + " for b in map(bytes.fromhex, data.decode().split('\\n'))))";
    return Base::Split(Base::AsText(Testing::RunPython(script, Base::AsBytes(lines))), '\n');
}

TEST(Ascii85, AgreesWithPythonBothWays) {
    const auto texts = EncodedByPython("base64.a85encode(b)");
    for (std::size_t index = 0; const Bytes& sample : Samples()) {
        EXPECT_EQ(Ascii85::Encode(sample), texts.at(index));
        EXPECT_EQ(Ascii85::Decode(texts.at(index++)), sample);
    }
}

TEST(Base116, AgreesWithBigNumberArithmeticBothWays) {
    // Takes six bytes as one big-endian number and writes it as seven digits to base 116, each
    // shifted by 11. A shorter group is padded with zeros and keeps one digit more than it has
    // bytes, so a single zero byte gives two characters of code 11.
    const auto texts = EncodedByPython(R"(b''.join(
        bytes(11 + int.from_bytes(g.ljust(6, b'\0'), 'big') // 116 ** (6 - k) % 116 for k in range(len(g) + 1))
        for g in (b[i:i + 6] for i in range(0, len(b), 6))))");
    for (std::size_t index = 0; const Bytes& sample : Samples()) {
        EXPECT_EQ(Base116::Encode(sample), texts.at(index));
        EXPECT_EQ(Base116::Decode(texts.at(index++)), sample);
    }
}

TEST(TextCodecs, LeaveRoomForAPrefix) {
    std::string text = "ab..........";
    // The four zero bytes shrink to "z" and the other four take five characters, so writing ends
    // at 2 + 1 + 5 = 8 and the remaining dots stay.
    EXPECT_EQ(Ascii85::Encode(Hex("00000000 ffffffff"), text, 2), 8u);
    EXPECT_EQ(text, "abzs8W-!....");
    // The skipped characters are outside the alphabet, so decoding would fail if it looked at
    // them.
    EXPECT_EQ(Ascii85::Decode("~~z!!", 2), Bytes(5));
    // Room is demanded for the longest case, 3 + 10 = 13, although eight zero bytes would fit into
    // "zz".
    EXPECT_EQ(Testing::ErrorOf<Base::ArgumentError>([&] { Ascii85::Encode(Bytes(8), text, 3); }),
              "output length insufficient (was: 12, but needed 13)");

    EXPECT_EQ(Base116::Encode(Bytes(1), 2), std::string("\0\0\v\v", 4));
    EXPECT_EQ(Base116::Decode("\n\v\v", 1), Bytes(1));
}

TEST(Ascii85, SaysWhyItRejectsAText) {
    // The largest valid group is "s8W-!", so the same group ending in the next character is one
    // too many. In "uu" the first digit alone gives 84 * 85^4 = 4,384,852,500, which is already
    // above 4,294,967,295.
    constexpr auto TooLarge = "The current group of characters decodes to a value greater than UInt32.MaxValue.";
    for (const auto& rejection : Rejections{{"!z", "Invalid character 'z' in Ascii85 block."},
                                            {"uuuuu ", "Invalid character ' ' in Ascii85 block."},
                                            {"é", "Invalid character 'é' in Ascii85 block."},
                                            {"z!", "The final Ascii85 block must contain more than one character."},
                                            {"s8W-\"", TooLarge},
                                            {"uu", TooLarge}})
        EXPECT_EQ(Testing::ErrorOf<Base::FormatError>([&] { Ascii85::Decode(rejection.first); }), rejection.second);
}

TEST(Base116, SaysWhyItRejectsAText) {
    // Codes 11 to 126 are valid, so 10 and 127 lie just outside. Seven tildes are seven digits of
    // 115, or 116^7 - 1, while six bytes hold at most 2^48 - 1.
    for (const auto& rejection :
         Rejections{{"aa\n", "Invalid character 10('\n') at index 2"},
                    {"\x7F", "Invalid character 127('\x7F') at index 0"},
                    {"aaaaaaaa", "The final Base116 block must contain more than one character."},
                    {"~~~~~~~", R"(String contains invalid sequence: "~~~~~~~", corresponding to 282621973446655 )"
                                "which is larger than 281474976710655"}})
        EXPECT_EQ(Testing::ErrorOf<Base::FormatError>([&] { Base116::Decode(rejection.first); }), rejection.second);
}

TEST(EncryptionUtil, NeedsAPassphraseAndWholeBlocksUnlessItPads) {
    using enum Base::PaddingMode;
    const Bytes data(32, 0x5A);
    // The missing passphrase is noticed first: the same 17 bytes with a key throw, as they are not
    // whole blocks.
    EXPECT_EQ(EncryptionUtil::DecryptData(Bytes(17), std::nullopt, None), std::nullopt);
    EXPECT_THROW(EncryptionUtil::DecryptData(Bytes(17), "key", None), Base::CryptoError);
    EXPECT_EQ(EncryptionUtil::DecryptData(data, "key", None).value().size(), 32u);

    const Bytes enciphered = EncryptionUtil::EncryptData(Bytes(17), "key", Pkcs7).value();
    EXPECT_EQ(enciphered.size(), 32u);
    EXPECT_EQ(EncryptionUtil::DecryptData(enciphered, "key", Pkcs7), Bytes(17));
    // Deciphered without padding, because a wrong key leaves random bytes at the end that Pkcs7
    // would probably reject.
    EXPECT_NE(EncryptionUtil::DecryptData(enciphered, "other", None),
              EncryptionUtil::DecryptData(enciphered, "key", None));
}

TEST(GZipUtil, LogsAFailureAndAnswersNone) {
    Testing::World world;
    EXPECT_EQ(GZipUtil::Decompress(Base::Gzip(Base::AsBytes("abc"))), Hex("616263"));
    EXPECT_EQ(GZipUtil::Decompress(Hex("000102")), std::nullopt);
    EXPECT_EQ(GZipUtil::Decompress({}), std::nullopt);
    EXPECT_EQ(EncryptionUtil::DecryptThenDecompressData(Bytes(16), "key"), std::nullopt);
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                testing::Each(testing::AllOf(testing::StartsWith("Error while decompressing. "),
                                             testing::HasSubstr("Damaged gzip data"))));
    // Each is also satisfied by an empty list, so the count proves that all three failures, empty
    // input included, were logged.
    EXPECT_EQ(world.Messages(Motor::LogLevel::Warning).size(), 3u);
}

}  // namespace
}  // namespace Zarel::Util

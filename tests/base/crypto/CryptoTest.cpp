/*
 * Compares digests, AES, RSA verification and random bytes with known values, and checks what each
 * refuses. AES errors in lengths or padding arrive as CryptoError, whereas a signature that does
 * not match is simply false. Padding is examined by encrypting with one mode and decrypting with
 * another, which lays the padding bytes bare or shows that a mode rejects them.
 */
#include "base/crypto/Aes.h"
#include "base/crypto/Digest.h"
#include "base/crypto/Rsa.h"
#include "base/crypto/SecureRandom.h"
#include "support/base/Hex.h"

#include <gmock/gmock.h>

// The expected values come from the standards or from the openssl command.
namespace Base {
namespace {

using Testing::Hex;

const Bytes Abc = ToBytes("abc");
// Sixteen bytes, which selects AES-128.
const Bytes Key = Hex("000102030405060708090a0b0c0d0e0f");

TEST(Digest, GivesTheStandardValues) {
    EXPECT_EQ(ToHex(Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Sha1(Abc)), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha256(Abc)), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Checks the first and last 16 digits and leaves 96 open, 128 in all for the 64 bytes of the
    // digest.
    EXPECT_THAT(ToHex(Sha512(Abc)), testing::MatchesRegex("ddaf35a193617aba.{96}2a9ac94fa54ca49f"));
    // The second argument is the checksum so far. Passing each result on, with an empty piece
    // between, must give the checksum of "123456789" in one go.
    EXPECT_EQ(Crc32(AsBytes("6789"), Crc32({}, Crc32(AsBytes("12345")))), 0xCBF43926);
}

TEST(Digest, TakesPiecesAndStartsAfreshWhenFinished) {
    Digest digest(DigestAlgorithm::Md5);
    EXPECT_EQ(digest.Add(AsBytes("a")).Add(AsBytes("bc")).Finish(), Md5(Abc));
    // The first Finish cleared the state, so this one gives the digest of no data rather than
    // repeating the last.
    EXPECT_EQ(digest.Finish(), Md5({}));
}

TEST(Aes, GivesTheStandardValues) {
    EXPECT_EQ(AesEcbEncrypt(Hex("00112233445566778899aabbccddeeff"), Key, PaddingMode::None),
              Hex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    // Three bytes of data are filled up with thirteen bytes of value 13 to make one block.
    EXPECT_EQ(AesEcbEncrypt(Abc, Key, PaddingMode::Pkcs7), Hex("b08b1f809a035064420d1d754022ab55"));
}

TEST(Aes, AddsAndRemovesEachPadding) {
    using enum PaddingMode;
    // The sizes lie around the block of 16. At 0 and 16 a whole block of padding is added, so that
    // there is always a last byte to tell how much to remove.
    for (const PaddingMode padding : {Pkcs7, AnsiX923, Iso10126})
        for (const std::size_t size : {0u, 15u, 16u, 17u})
            EXPECT_EQ(AesEcbDecrypt(AesEcbEncrypt(Bytes(size, 9), Key, padding), Key, padding), Bytes(size, 9));
    // Decrypting without padding shows the raw block: the data, twelve zeros, and 0x0d for the 13
    // bytes added.
    EXPECT_EQ(AesEcbDecrypt(AesEcbEncrypt(Abc, Key, AnsiX923), Key, None), Hex("616263 000000000000000000000000 0d"));
    // Zeros are left in place when decrypting, as they cannot be told from data that ends in
    // zeros.
    EXPECT_EQ(AesEcbDecrypt(AesEcbEncrypt(Abc, Key, Zeros), Key, Zeros), Hex("616263 000000000000000000000000 00"));
    // A full block gets no further zeros.
    EXPECT_EQ(AesEcbEncrypt(Key, Key, Zeros).size(), 16u);
}

TEST(Aes, RefusesWrongLengthsAndPadding) {
    using enum PaddingMode;
    // Without padding the data must be a multiple of 16 bytes, and 17 is not.
    EXPECT_THROW(AesEcbDecrypt(Bytes(17), Key, None), CryptoError);
    EXPECT_THROW(AesEcbEncrypt(Key, Abc, None), CryptoError);
    // Even empty data has one block of padding once encrypted, so no input at all is an error.
    EXPECT_THROW(AesEcbDecrypt({}, Key, Pkcs7), CryptoError);
    // The block ends in 13, but Pkcs7 wants all thirteen bytes to have that value, and here twelve
    // are zero.
    EXPECT_THROW(AesEcbDecrypt(AesEcbEncrypt(Abc, Key, AnsiX923), Key, Pkcs7), CryptoError);
    // The last byte claims 17 bytes of padding, more than a block holds.
    EXPECT_THROW(AesEcbDecrypt(AesEcbEncrypt(Bytes(16, 17), Key, None), Key, Iso10126), CryptoError);
}

TEST(Rsa, AcceptsOnlyTheKeysSignatureOfTheDigest) {
    const RsaPublicKey key{Hex("A9A41415FAB586FC8CA20E76CD2D52B9F282454F649A0A288CA90F937F106EBB"
                               "3E5A2D302E62647A3164FDC336623B43EABDBAF6EF68894946909DFCC0EBEDF5"
                               "AF1F9E3F6327FC35A7357DAFAB4FD166551B2A4F1287E393E9D3E13B16C6215A"
                               "092A3ED65AE262661A55A7215BC902E3AACF6E174A033B0FEA3A3F83CEEBD90D")};
    Bytes signature = Hex("6cdeeb616311860a13076391456d2b25c4f994e4f7399bfb104463e93bc3d11f"
                          "19ec96fa469c46f248ddf74e3adcce7fecddda22f6822fafcdacb6a63c9e8fea"
                          "cc2d685d6b061af179a7a1de9b6b097fdc8b8b42495a9ae40251b120f992fd1c"
                          "f09c9ce4db01bb9eaa940bd68a6a58199feae88658cac1e0c8eab8ec149a3cee");
    // Captures signature by reference, so the changes made to it further down take effect in later
    // calls.
    const auto verifies = [&](const RsaPublicKey& with, ByteView data) {
        return VerifyRsaSignature(with, DigestAlgorithm::Sha512, Sha512(data), signature);
    };
    EXPECT_TRUE(verifies(key, Abc));
    EXPECT_FALSE(verifies(key, AsBytes("abd")));
    // Another key than the signer's gives false, not an exception.
    EXPECT_FALSE(verifies({}, Abc));
    EXPECT_FALSE(verifies({Bytes(128)}, Abc));
    // A single changed bit must be enough to fail.
    signature[64] ^= 1;
    EXPECT_FALSE(verifies(key, Abc));
    signature.clear();
    EXPECT_FALSE(verifies(key, Abc));
}

TEST(SecureRandom, FillsEveryByteAndMakesWellFormedGuids) {
    // About 3 of 700 random bytes are zero by chance, so 40 would mean that a stretch was left
    // unfilled.
    EXPECT_LT(std::ranges::count(SecureRandomBytes(700), 0), 40);
    EXPECT_THAT(NewGuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(NewGuid(), NewGuid());
    EXPECT_TRUE(IsNewGuid(NewGuid()));
    // In turn: empty, one digit short, one too many, upper case, a dash out of place, and a letter
    // that is no hex digit.
    for (const std::string_view other :
         {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950ee",
          "0F8FAD5B-D9CB-469F-A165-70867728950E", "0f8fad5bd-9cb-469f-a165-70867728950e",
          "0f8fad5b-d9cb-469f-a165-70867728950g"})
        EXPECT_FALSE(IsNewGuid(other)) << other;
}

}  // namespace
}  // namespace Base

#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <memory>

struct evp_md_ctx_st;

namespace Base {

enum class DigestAlgorithm { Md5, Sha1, Sha256, Sha512 };

/// A digest of data that comes in pieces: `Digest(DigestAlgorithm::Md5).Add(salt).Add(body).Finish()`.
class Digest {
public:
    explicit Digest(DigestAlgorithm algorithm);

    Digest& Add(ByteView data);
    /// Returns the digest of what was added, and starts afresh.
    Bytes Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context;
};

Bytes Md5(ByteView data);
Bytes Sha1(ByteView data);
Bytes Sha256(ByteView data);
Bytes Sha512(ByteView data);

/// The checksum of gzip and zip. Pass an earlier result to continue it.
std::uint32_t Crc32(ByteView data, std::uint32_t previous = 0);

}  // namespace Base

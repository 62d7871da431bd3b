#pragma once

#include "base/Bytes.h"
#include "base/crypto/CryptoError.h"

namespace Base {

/// How the last block is filled. Zeros are not removed again, since they cannot be told from data.
enum class PaddingMode { None, Pkcs7, Zeros, AnsiX923, Iso10126 };

/// AES-128, each block on its own. A key that is not 16 bytes long, data that does not fill its blocks, or a padding
/// that does not check out raises CryptoError.
Bytes AesEcbEncrypt(ByteView data, ByteView key, PaddingMode padding);
Bytes AesEcbDecrypt(ByteView data, ByteView key, PaddingMode padding);

}  // namespace Base

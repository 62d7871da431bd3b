#include "config/readers/JSONConfigurationFileReader.h"

#include "config/readers/IConfigurationFileValidator.h"
#include "foundation/json/JSONObject.h"

namespace Zarel::Config {

std::optional<IConfigurationFileReader::SignedData>
JSONConfigurationFileReader::GetData(Base::Bytes input, const IConfigurationFileValidator& validator) const {
    const auto signatureStart = static_cast<std::int64_t>(input.size()) - validator.SignatureLength();
    return SignedData{std::move(input), signatureStart};
}

void JSONConfigurationFileReader::AddDataToHash(Base::ByteView data, IConfigurationFileValidator& hasher) const {
    hasher.AddData(data, 0, static_cast<std::int64_t>(data.size()) - hasher.SignatureLength(), true);
}

Base::DictionaryPtr JSONConfigurationFileReader::ReadDictionary(Base::ByteView data) const {
    // The parser stops at the object's closing brace, so the signature behind it is never read as text.
    const std::optional<Util::JSONObject> root = Util::JSONObject::Parse(Base::AsText(data));
    return root ? root->ToDictionary() : nullptr;
}

}  // namespace Zarel::Config

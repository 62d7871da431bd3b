#include "saving/game/IdentityData.h"

#include "base/text/Format.h"
#include "saving/serializer/Saved.h"

namespace Zarel::Saving {

void IdentityData::Describe(Base::TypeBuilder<IdentityData>& type) {
    Saved(type)
        .Field("Provider", &IdentityData::Provider)
        .Field("ID", &IdentityData::ID)
        .Field("IdentityName", &IdentityData::IdentityName);
}

std::string IdentityData::ToString() const {
    return Base::Format("[IdentityData: Provider={0}, ID={1}, IdentityName={2}]", Provider, ID, IdentityName);
}

}  // namespace Zarel::Saving

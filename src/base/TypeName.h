#pragma once

#include <string>
#include <typeinfo>

namespace Base {

/// A C++ type's name with dots between its scopes: "Zarel.Ui.Button".
std::string TypeName(const std::type_info& type);

/// The same without its scopes: "Button".
std::string ShortTypeName(const std::type_info& type);

}  // namespace Base

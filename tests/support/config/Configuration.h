#pragma once

#include "base/Variant.h"
#include "config/ConfigurationFile.h"
#include "config/readers/IConfigurationFileReader.h"

#include <memory>
#include <string_view>

namespace Testing {

/// The dictionary that a JSON text describes. Raises `FormatError` for a malformed one.
Base::DictionaryPtr DictionaryOf(std::string_view json);

/// Stands in for the shipped static configuration. Call it before that is first read.
void UseStaticConfig(std::string_view json);

/// Puts a file with that root in force, unsigned and without a loader. It needs "values", or an error is logged.
std::shared_ptr<Zarel::Config::ConfigurationFile> UseConfiguration(std::string_view json);

/// The reader of the form that a file name's extension names: "plist" or "json", either of them followed by ".gz".
std::unique_ptr<Zarel::Config::IConfigurationFileReader> ReaderFor(std::string_view extension);

}  // namespace Testing

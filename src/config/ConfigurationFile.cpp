/*
 * Reads a game's configuration dictionary, publishes its values to formulas and answers typed
 * lookups. LoadInternal and Load(root) flatten the nested values into dotted names and build the
 * item databases; the Load without parameters then publishes the names as global variables, and
 * Unload takes them out again. Numeric getters funnel through GetValue, which reads overrides and
 * the global store. Strings go their own way through stringExpressions, which Publish fills with
 * text formulas and GetStringValue completes on demand.
 */
#include "config/ConfigurationFile.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/Limits.h"
#include "base/Services.h"
#include "base/TypeName.h"
#include "config/items/ExpirableItemDatabase.h"
#include "config/items/InventoryItemDatabase.h"
#include "config/items/PromoCodeDatabase.h"
#include "config/store/StoreItemDatabase.h"
#include "engine/core/Log.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "script/EvaluatorVariables.h"
#include "script/ExpressionParser.h"
#include "script/tree/ConstantExpression.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zarel::Config {
namespace {

namespace Constants = Util::GameplayConfigurationConstantsManager;

// Held as a service, which shares ownership of the file. Instance only looks the service up, so it
// gives null if none was set.
struct FileInForce {
    std::shared_ptr<ConfigurationFile> File;
};

// Null while there are no gameplay constants, which each caller has to check: setting an override
// then warns, removing one does nothing, and lookups find none.
Constants::IConstants::ValueOverrides* Overrides() {
    const auto constants = Constants::Instance();
    return constants ? &constants->DesignConsoleValueOverrides() : nullptr;
}

/// Booleans count as 1 and 0; a list, a date or nothing as NaN.
double ConstantOf(const Base::Variant& value) {
    return value.TryTo<double>().value_or(std::numeric_limits<double>::quiet_NaN());
}

Base::ListPtr ListOf(const Base::Dictionary& root, std::string_view key) {
    const Base::Variant* value = root.Find(key);
    return value ? value->AsList() : nullptr;
}

}  // namespace

std::shared_ptr<ConfigurationFile> ConfigurationFile::Instance() {
    const FileInForce* inForce = Base::Services::Find<FileInForce>();
    return inForce ? inForce->File : nullptr;
}

void ConfigurationFile::SetInstance(std::shared_ptr<ConfigurationFile> file) {
    Base::Services::Get<FileInForce>().File = std::move(file);
}

void ConfigurationFile::SetDesignConsoleOverride(std::string_view variableName, double constantValue) {
    if (auto* overrides = Overrides())
        overrides->Set(std::string(variableName), constantValue);
    else
        Motor::Log::Warning("There are no gameplay constants to hold an override of " + std::string(variableName));
}

bool ConfigurationFile::HasDesignConsoleOverride(std::string_view variableName) {
    const auto* overrides = Overrides();
    return overrides && overrides->Contains(variableName);
}

void ConfigurationFile::RemoveDesignConsoleOverride(std::string_view variableName) {
    if (auto* overrides = Overrides())
        overrides->Remove(variableName);
}

// Create calls this once the object is complete, so the virtual Load reaches a derived class, as
// it could not from the base constructor.
void ConfigurationFile::LoadInternal(const Base::DictionaryPtr& root) {
    if (!root)
        Motor::Log::Error("No config file available for " + Base::ShortTypeName(typeid(*this)) +
                          ". Many things will not work correctly.");
    // Stands in for a null root, so that the same steps run and the databases are still asked for,
    // with null lists.
    const Base::Dictionary none;
    const Base::Dictionary& reading = root ? *root : none;
    // Set before Load, so an overriding Load can already rely on it.
    Revision = Util::DictionaryExtensions::Get<int>(reading, "revision");
    Load(reading);
}

void ConfigurationFile::Load(const Base::Dictionary& root) {
    // Without values the error is logged and the databases are still loaded.
    const Base::Variant* values = root.Find("values");
    RawValues = values ? values->AsDictionary() : nullptr;
    if (RawValues)
        LoadValuesDict(*RawValues, {}, 0);
    else
        Motor::Log::Error("Invalid configuration file. No value data.");
    // A store entry looks up its expiring item while it is made, so the expirables come first.
    Inventory = LoadInventory(root);
    Expirables = LoadExpirables(root);
    Store = LoadStore(root);
    UniversalCodes = LoadUniversalCodes(root);
}

// This and the next three are the points where a derived class can put its own kind of database.
// The file is passed while still being filled: Load(root) has flattened the values by now, but
// databases that come later in its order are still null.
std::shared_ptr<InventoryItemDatabase> ConfigurationFile::LoadInventory(const Base::Dictionary& root) {
    return InventoryItemDatabase::Create<InventoryItemDatabase>(ListOf(root, "inventory"), *this);
}

std::shared_ptr<ExpirableItemDatabase> ConfigurationFile::LoadExpirables(const Base::Dictionary& root) {
    return ExpirableItemDatabase::Create<ExpirableItemDatabase>(ListOf(root, "expirables"), *this);
}

std::shared_ptr<StoreItemDatabase> ConfigurationFile::LoadStore(const Base::Dictionary& root) {
    return StoreItemDatabase::Create<StoreItemDatabase>(ListOf(root, "store"), *this);
}

std::shared_ptr<PromoCodeDatabase> ConfigurationFile::LoadUniversalCodes(const Base::Dictionary& root) {
    return PromoCodeDatabase::Create<PromoCodeDatabase>(ListOf(root, "codes"), *this);
}

// Turns nesting into dotted names: a "price" of 5 inside "shop" is stored as "shop.price". The
// path is empty at the top and otherwise ends in a dot. Depth counts from 0, and what lies at the
// limit or deeper is logged and left out.
void ConfigurationFile::LoadValuesDict(const Base::Dictionary& values, const std::string& path, int depth) {
    if (depth >= Base::MaxNestingDepth) {
        Motor::Log::Error("Invalid configuration file. Values nest deeper than " +
                          std::to_string(Base::MaxNestingDepth) + " below " + path);
        return;
    }
    for (const auto& [key, value] : values) {
        // A key with a dot could collide with a nested name: "a.b" at the top would equal "b"
        // inside "a". It is skipped along with everything beneath it.
        if (key.find('.') != std::string::npos) {
            Motor::Log::Error("Invalid configuration file variable name: " + key);
            continue;
        }
        if (const Base::DictionaryPtr nested = value.AsDictionary())
            LoadValuesDict(*nested, path + key + ".", depth + 1);
        else
            variables.Set(path + key, value);
    }
}

void ConfigurationFile::Load() {
    for (const auto& [name, value] : variables) {
        // The file is cached, so a name that the store refuses would fail every later start if it stopped the rest.
        try {
            Publish(name, value);
        } catch (const Base::ArgumentError& error) {
            Motor::Log::Error("Configuration value " + name + " is not published: " + Base::ErrorText(error));
        }
    }
}

// Sorts a value into one of two places. Numbers, and text that parses to a numeric formula, become
// global variables; text formulas that yield a string go only into stringExpressions, so formulas
// do not see them as variables.
void ConfigurationFile::Publish(const std::string& name, const Base::Variant& value) {
    Util::EvaluatorVariables& globals = Util::EvaluatorVariables::Instance();
    const std::string* text = value.AsText();
    if (!text) {
        // Even a value that is no number is published, as NaN. The name then exists, so GetValue
        // does not fall back to its default.
        globals.SetVariable(name, ConstantOf(value));
        return;
    }
    const Util::ExpressionPtr<> expression = Util::ExpressionParser::ParseInfixToExpression(*text, false);
    if (auto number = Util::ExpressionAs<double>(expression))
        globals.SetVariable(name, Util::VariableValue::Wrap(std::move(number), *text));
    else if (auto words = Util::ExpressionAs<std::string>(expression))
        stringExpressions.Set(name, std::move(words));
}

// Takes the names out of the global store but keeps this file's own variables, so DefinesValue
// still answers and Load can publish them again.
void ConfigurationFile::Unload() {
    Util::EvaluatorVariables& globals = Util::EvaluatorVariables::Instance();
    for (const auto& [name, value] : variables) {
        // A reserved name was never ours to publish, nor is it ours to remove.
        try {
            globals.RemoveVariable(name);
        } catch (const Base::ArgumentError&) {
        }
    }
    // A derived loader may have returned null for any of these.
    if (Inventory)
        Inventory->Unload();
    if (Store)
        Store->Unload();
    if (UniversalCodes)
        UniversalCodes->Unload();
}

// Being virtual, this lets a derived class decide what counts as an override for all the numeric
// getters.
std::optional<double> ConfigurationFile::GetOverride(std::string_view variableName) const {
    const auto* overrides = Overrides();
    const double* found = overrides ? overrides->Find(variableName) : nullptr;
    return found ? std::optional(*found) : std::nullopt;
}

double ConfigurationFile::GetValue(std::string_view variableName, Util::EvaluatorVariables* context,
                                   double defaultValue) const {
    // An override wins outright: neither the context nor the global variable is looked at.
    if (const std::optional<double> overridden = GetOverride(variableName))
        return *overridden;
    // Reads the global store, not this file's variables. A name that nobody has published gives
    // the default, even if this file defines it.
    const Util::EvaluatorVariables& globals = Util::EvaluatorVariables::Instance();
    if (!globals.HasVariable(variableName))
        return defaultValue;
    Util::EvaluatorVariablesRef secondary(context);
    return globals.GetValue(variableName, secondary);
}

int ConfigurationFile::GetIntValue(std::string_view variableName, Util::EvaluatorVariables* context,
                                   int defaultValue) const {
    // The int default passes through double without loss.
    return Base::RoundSaturating(GetValue(variableName, context, defaultValue));
}

bool ConfigurationFile::GetBoolValue(std::string_view variableName, Util::EvaluatorVariables* context,
                                     bool defaultValue) const {
    // Since the number is rounded first, 0.4 and 0.5 count as false and 0.6 as true.
    return GetIntValue(variableName, context, defaultValue ? 1 : 0) != 0;
}

std::string ConfigurationFile::GetStringValue(std::string_view key, Util::EvaluatorVariables* context,
                                              std::string defaultValue) const {
    // Overrides and global variables play no part here. A name that Publish did not store is
    // looked up among the raw values once, and the outcome is remembered even if it is null.
    const Util::ExpressionPtr<std::string>* cached = stringExpressions.Find(key);
    if (!cached) {
        const Base::Variant* value = variables.Find(key);
        const std::string* text = value ? value->AsText() : nullptr;
        Util::ExpressionPtr<std::string> constant;
        // Covers text that Publish did not keep as a string formula, including numeric formulas:
        // the caller gets the formula's text, not its result.
        if (text)
            constant = std::make_shared<Util::VKX::ExpressionTree::ConstantExpression<std::string>>(*text);
        cached = &stringExpressions.Set(std::string(key), std::move(constant));
    }
    // A null entry means the name is known to hold no text, so the caller's default is used on
    // each call.
    return *cached ? (*cached)->GetValue(context) : std::move(defaultValue);
}

const std::vector<std::string>& ConfigurationFile::EnumerateSortedVariables() const {
    // Sorted on the first call and not renewed after that, so ask only once the values have been
    // read. The order is by bytes, which puts "Zoo" before "apple".
    if (!sortedKeys) {
        std::vector<std::string> names;
        for (const auto& [name, value] : variables)
            names.push_back(name);
        std::ranges::sort(names);
        sortedKeys = std::move(names);
    }
    return *sortedKeys;
}

}  // namespace Zarel::Config

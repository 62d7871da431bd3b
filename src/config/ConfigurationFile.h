#pragma once

#include "base/Variant.h"
#include "script/IEvaluatorExpression.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Config {

class ExpirableItemDatabase;
class InventoryItemDatabase;
class PromoCodeDatabase;
class StoreItemDatabase;

/// A game's data: named values, which are global variables of formulas while the file is in force, and the databases
/// of its items. A game may derive from it to read more or to replace a database. Main thread only.
class ConfigurationFile {
public:
    /// The file in force, or null: a game need not have one.
    static std::shared_ptr<ConfigurationFile> Instance();
    /// For the loader, which also unloads the old file and loads the new.
    static void SetInstance(std::shared_ptr<ConfigurationFile> file);

    /// Reads the root but publishes nothing. A null root is logged and gives an empty file.
    template <std::derived_from<ConfigurationFile> T = ConfigurationFile>
    static std::shared_ptr<T> Create(const Base::DictionaryPtr& root) {
        auto file = std::make_shared<T>();
        file->LoadInternal(root);
        return file;
    }

    /// Testers' overrides, kept in the gameplay constants. The getters below see them; formulas do not.
    static void SetDesignConsoleOverride(std::string_view variableName, double constantValue);
    static bool HasDesignConsoleOverride(std::string_view variableName);
    static void RemoveDesignConsoleOverride(std::string_view variableName);

    virtual ~ConfigurationFile() = default;

    int Revision = 0;
    Base::DictionaryPtr RawValues;  ///< Still nested. Null if the file has no values.

    std::shared_ptr<InventoryItemDatabase> Inventory;
    std::shared_ptr<ExpirableItemDatabase> Expirables;
    std::shared_ptr<StoreItemDatabase> Store;
    std::shared_ptr<PromoCodeDatabase> UniversalCodes;

    /// Publishes the values. A name that the variable store refuses is logged and skipped.
    virtual void Load();
    virtual void Unload();

    /// An override, else the global variable, else the default. The context may be null.
    double GetValue(std::string_view variableName, Util::EvaluatorVariables* context, double defaultValue) const;
    /// Rounds halves to even and stops at the ends of the range. NaN gives 0.
    int GetIntValue(std::string_view variableName, Util::EvaluatorVariables* context, int defaultValue) const;
    bool GetBoolValue(std::string_view variableName, Util::EvaluatorVariables* context, bool defaultValue) const;
    /// A formula that yields text is evaluated; any other text comes back as it was written.
    std::string GetStringValue(std::string_view key, Util::EvaluatorVariables* context, std::string defaultValue) const;

    bool DefinesValue(std::string_view variableName) const { return variables.Contains(variableName); }
    const std::vector<std::string>& EnumerateSortedVariables() const;

protected:
    virtual void Load(const Base::Dictionary& root);
    virtual std::shared_ptr<InventoryItemDatabase> LoadInventory(const Base::Dictionary& root);
    virtual std::shared_ptr<ExpirableItemDatabase> LoadExpirables(const Base::Dictionary& root);
    virtual std::shared_ptr<StoreItemDatabase> LoadStore(const Base::Dictionary& root);
    virtual std::shared_ptr<PromoCodeDatabase> LoadUniversalCodes(const Base::Dictionary& root);

    virtual std::optional<double> GetOverride(std::string_view variableName) const;

private:
    void LoadInternal(const Base::DictionaryPtr& root);
    void LoadValuesDict(const Base::Dictionary& values, const std::string& path, int depth);
    void Publish(const std::string& name, const Base::Variant& value);

    Base::Dictionary variables;  ///< By dotted name.
    /// Also of the names asked for that hold no text, as null.
    mutable Base::OrderedMap<std::string, Util::ExpressionPtr<std::string>> stringExpressions;
    mutable std::optional<std::vector<std::string>> sortedKeys;
};

}  // namespace Zarel::Config

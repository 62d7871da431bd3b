#pragma once

#include "base/Variant.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "script/VariableValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Base {
class Services;
}

namespace Zarel::Util {

class VariableCell;

/// The variables and context objects that formulas see. `Instance()` holds the global ones, of which the built-in
/// ones are reserved; any other is the context of an evaluation, and hides them. Main thread only.
class EvaluatorVariables {
public:
    static constexpr std::string_view InvalidCharacters = " @~!%^&*()-+=/<>|,";

    static EvaluatorVariables& Instance();

    /// Raises `ArgumentError` unless the name starts with a letter or an underscore and has no invalid character.
    static void ValidateVariableName(std::string_view name);

    /// Publishes the build number and the version as "App." variables, unless that has been done.
    static void SetAppVersionVariables();

    EvaluatorVariables() = default;
    EvaluatorVariables(const EvaluatorVariables&) = delete;
    EvaluatorVariables& operator=(const EvaluatorVariables&) = delete;
    ~EvaluatorVariables();

    /// These raise `ArgumentError` for a name that is invalid or reserved.
    void SetVariable(std::string_view name, double value);
    void SetVariable(std::string_view name, std::string_view equation);
    void SetVariable(std::string_view name, VariableValuePtr value);
    void SetVariable(std::string_view name, VariableGetter getter);
    void SetVariable(std::string_view name, ContextVariableGetter getter);
    void Add(std::string_view name, auto value) { SetVariable(name, std::move(value)); }

    /// 0 for a name that this store does not hold and, with a warning, for one whose value depends on itself.
    double GetValue(std::string_view name, EvaluatorVariablesRef& secondaryContext) const;
    double GetValue(std::string_view name, EvaluatorVariables* secondaryContext = nullptr) const;
    double operator[](std::string_view name) const { return GetValue(name); }

    bool HasVariable(std::string_view name) const { return variables.Contains(name); }
    /// Null if there is none.
    VariableValuePtr GetVariable(std::string_view name) const;
    /// In the order they were first set.
    std::vector<std::pair<std::string, VariableValuePtr>> Variables() const;
    /// Whether formulas may fold it: only the built-in constants can never change.
    bool IsVariableConstant(std::string_view name) const;

    /// Raises `ArgumentError` for a reserved name.
    void RemoveVariable(std::string_view name);
    /// Removes every variable that is not reserved.
    void Clear();

    /// A formula's `$score` is the key "$score". `Base::ToVariant` makes a value of an object.
    void SetContextValue(std::string key, Base::Variant value);
    bool HasContextValue(std::string_view key) const { return arbitraryContext.Contains(key); }

    /// The default if the key is missing or its value does not convert. Pointers need base/Reflection.h.
    template <class T>
    T GetContextValue(std::string_view key, T defaultValue = {}) const {
        return DictionaryExtensions::Get<T>(arbitraryContext, key, std::move(defaultValue));
    }

    /// For those who read one name again and again; null if there is none.
    std::shared_ptr<VariableCell> FindCell(std::string_view name) const;

private:
    friend Base::Services;

    /// Turns this into the global store.
    void OnPublished();
    void CheckReserved(std::string_view name) const;
    VariableCell& CellToSet(std::string_view name);

    Base::OrderedMap<std::string, std::shared_ptr<VariableCell>> variables;
    Base::Dictionary arbitraryContext;
    bool global = false;
};

}  // namespace Zarel::Util

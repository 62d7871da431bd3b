/*
 * Holds named variables in shared cells and guards how they change. Every variable setter ends in
 * CellToSet, which checks the name and reuses an existing cell, so those who keep a cell follow
 * later values. Reads find the cell and let it work out the value with the caller's context. The
 * global store fills itself when published and then reserves those entries, after which they can
 * be neither set nor removed. Cells that leave a store are detached from it.
 */
#include "script/EvaluatorVariables.h"

#include "base/Services.h"
#include "base/text/Numbers.h"
#include "base/text/Text.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "foundation/time/TimeUtil.h"
#include "platform/BuildInfo.h"
#include "script/VariableCell.h"
#include "script/compiler/Syntax.h"

#include <limits>
#include <numbers>

namespace Zarel::Util {

EvaluatorVariables& EvaluatorVariables::Instance() {
    return Base::Services::Get<EvaluatorVariables>();
}

void EvaluatorVariables::OnPublished() {
    using Limits = std::numeric_limits<double>;
    // Must come before the first SetVariable, because CellToSet passes the flag to each cell it
    // makes.
    global = true;

    // The time entries are given as functions, not as numbers taken now, since their values keep
    // changing.
    SetVariable("Time.BestGuess", [] { return TimeUtil::ToSecondsSince1970(TimeUtil::BestGuessCurrentDateTime()); });
    SetVariable("Time.Time", &Motor::Time::Now);
    SetVariable("Time.Delta", &Motor::Time::Delta);
    SetVariable("Math.PI", std::numbers::pi);
    SetVariable("Math.E", std::numbers::e);
    // About 57.2958, which turns radians into degrees when multiplied; the next one, about
    // 0.0174533, does the reverse.
    SetVariable("Math.Rad2Deg", 180 / std::numbers::pi);
    SetVariable("Math.Deg2Rad", std::numbers::pi / 180);
    SetVariable("Infinity", Limits::infinity());
    // The smallest positive double, about 4.9e-324, not the gap between 1 and the next double that
    // numeric_limits calls epsilon.
    SetVariable("Epsilon", Limits::denorm_min());
    SetVariable("MaxValue", Limits::max());
    // The most negative double; min() would be the smallest positive normal one.
    SetVariable("MinValue", Limits::lowest());
    SetVariable("NaN", Limits::quiet_NaN());
    SetVariable("true", 1);
    SetVariable("false", 0);
    SetAppVersionVariables();
    SetVariable("Android", 1);

    // Has to come after all the built-ins are set, since CellToSet refuses a reserved name.
    // Reserving is also what lets IsVariableConstant report the constants as foldable.
    for (const auto& [name, cell] : variables)
        cell->Reserved = true;
}

void EvaluatorVariables::SetAppVersionVariables() {
    EvaluatorVariables& store = Instance();
    // Once these names are reserved, setting them again would raise ArgumentError, so a repeated
    // call must stop here.
    if (store.HasVariable("App.BuildNumber"))
        return;

    std::vector<std::string> parts = Base::Split(Motor::Application::Instance().Version, '.');
    // Ensures that part(2) is in range for a version such as "2.7", and drops anything after the
    // third part. A part that does not parse counts as 0.
    parts.resize(3);
    const auto part = [&](std::size_t index) -> double { return Base::TryParse<int>(parts[index]).value_or(0); };
    store.SetVariable("App.BuildNumber", BuildInfo::BuildNumber);
    store.SetVariable("App.Version.Major", part(0));
    store.SetVariable("App.Version.Minor", part(1));
    store.SetVariable("App.Version.Bugfix", part(2));
    // Version 2.7.15 gives 20000 + 700 + 15 = 20715. The codes sort like the versions only while
    // the last two parts stay below 100: 1.0.100 and 1.1.0 both give 10100.
    store.SetVariable("App.Version.Code", part(0) * 10000 + part(1) * 100 + part(2));
}

void EvaluatorVariables::ValidateVariableName(std::string_view name) {
    if (name.empty())
        throw Base::ArgumentError("Zero-length variable name.");
    if (!VKX::Syntax::StartsLikeName(name))
        throw Base::ArgumentError("Invalid variable name. Variable names must start with a letter or underscore.");
    if (name.find_first_of(InvalidCharacters) != name.npos)
        throw Base::ArgumentError(
            "Invalid variable name. Variable names cannot contain any of the following characters: \"" +
            std::string(InvalidCharacters) + "\"");
}

// Cells are shared, so one obtained from FindCell can outlive the store it was made with.
EvaluatorVariables::~EvaluatorVariables() {
    for (const auto& [name, cell] : variables)
        cell->Detach();
}

void EvaluatorVariables::SetVariable(std::string_view name, double value) {
    CellToSet(name).Set(value);
}

void EvaluatorVariables::SetVariable(std::string_view name, std::string_view equation) {
    SetVariable(name, VariableValue::ParseEquation(equation));
}

void EvaluatorVariables::SetVariable(std::string_view name, VariableValuePtr value) {
    // Checked before CellToSet, which would otherwise already have added a cell for a new name and
    // left it without a value.
    if (!value)
        throw Base::NullError("A variable needs a value");
    CellToSet(name).Set(std::move(value));
}

void EvaluatorVariables::SetVariable(std::string_view name, VariableGetter getter) {
    SetVariable(name, std::make_shared<DelegateVariableValue>(std::move(getter)));
}

void EvaluatorVariables::SetVariable(std::string_view name, ContextVariableGetter getter) {
    SetVariable(name, std::make_shared<DelegateContextVariableValue>(std::move(getter)));
}

// The slot goes on by reference, so a context made during the read stays available to the rest of
// the caller's evaluation.
double EvaluatorVariables::GetValue(std::string_view name, EvaluatorVariablesRef& secondaryContext) const {
    const auto cell = FindCell(name);
    return cell ? cell->Read(secondaryContext) : 0;
}

// The slot is local here, so a context made during the read is gone on return.
double EvaluatorVariables::GetValue(std::string_view name, EvaluatorVariables* secondaryContext) const {
    EvaluatorVariablesRef slot(secondaryContext);
    return GetValue(name, slot);
}

VariableValuePtr EvaluatorVariables::GetVariable(std::string_view name) const {
    const auto cell = FindCell(name);
    return cell ? cell->Value() : nullptr;
}

std::vector<std::pair<std::string, VariableValuePtr>> EvaluatorVariables::Variables() const {
    std::vector<std::pair<std::string, VariableValuePtr>> entries;
    for (const auto& [name, cell] : variables)
        entries.emplace_back(name, cell->Value());
    return entries;
}

// Both conditions matter: an unreserved variable can be set again later, and a reserved one such
// as Time.Delta can still vary.
bool EvaluatorVariables::IsVariableConstant(std::string_view name) const {
    const auto cell = FindCell(name);
    return cell && cell->Reserved && cell->Value()->IsConstant();
}

void EvaluatorVariables::RemoveVariable(std::string_view name) {
    CheckReserved(name);
    // This copy of the pointer keeps the cell alive after its entry is removed, so that it can
    // still be detached. An unknown name does nothing.
    if (const auto cell = FindCell(name)) {
        variables.Remove(name);
        cell->Detach();
    }
}

void EvaluatorVariables::Clear() {
    // The map is emptied first and the reserved cells are put back as the same objects in the same
    // order, so their holders stay connected.
    for (const auto& [name, cell] : std::exchange(variables, {})) {
        if (cell->Reserved)
            variables.Add(name, cell);
        else
            cell->Detach();
    }
}

// Keys are not held to the rules for variable names.
void EvaluatorVariables::SetContextValue(std::string key, Base::Variant value) {
    arbitraryContext.Set(std::move(key), std::move(value));
}

std::shared_ptr<VariableCell> EvaluatorVariables::FindCell(std::string_view name) const {
    const auto* cell = variables.Find(name);
    return cell ? *cell : nullptr;
}

void EvaluatorVariables::CheckReserved(std::string_view name) const {
    if (const auto cell = FindCell(name); cell && cell->Reserved)
        throw Base::ArgumentError("The variable name " + std::string(name) + " is reserved.");
}

VariableCell& EvaluatorVariables::CellToSet(std::string_view name) {
    ValidateVariableName(name);
    CheckReserved(name);
    // Indexing adds an empty entry for a new name, so both checks must come first: a refused name
    // would otherwise leave a null cell, which Clear and the destructor would dereference.
    std::shared_ptr<VariableCell>& cell = variables[name];
    if (!cell)
        cell = std::make_shared<VariableCell>(std::string(name), *this, global);
    return *cell;
}

}  // namespace Zarel::Util

/*
 * Compiles formulas and runs them against one set of variables for the tests that derive from it.
 * Evaluating parses the text afresh but shares the context, so a value set by one formula is there
 * for the next. Failures are read from the test world's log, where a cursor marks the warnings
 * already taken.
 */
#pragma once

#include "script/EvaluatorVariables.h"
#include "script/ExpressionParser.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <limits>

namespace Zarel::Util {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double Infinity = std::numeric_limits<double>::infinity();

class FormulaFixture : public testing::Test {
protected:
    struct Case {
        const char* Formula;
        Base::Variant Value;
    };

    static ExpressionPtr<> Compile(std::string_view formula) {
        return ExpressionParser::ParseInfixToExpression(formula, true);
    }

    Base::Variant Evaluate(std::string_view formula) {
        return ExpressionParser::ParseInfixToFunction(formula, true)(&context);
    }

    /// In order, in one context. Types count.
    void ExpectValues(std::initializer_list<Case> cases) {
        for (const auto& [formula, value] : cases) {
            // A failure here returns from this helper only: the remaining cases are skipped, but
            // the calling test goes on.
            ASSERT_TRUE(Compile(formula)) << formula << testing::PrintToString(TakeWarnings());
            EXPECT_EQ(Evaluate(formula), value) << formula;
        }
    }

    /// Each formula fails, and its first warning is the one given.
    void ExpectRefused(std::initializer_list<std::pair<const char*, const char*>> cases) {
        for (const auto& [formula, warning] : cases) {
            // Drops older warnings, so that at(0) below is about this formula; with none logged,
            // at(0) throws.
            TakeWarnings();
            EXPECT_FALSE(Compile(formula)) << formula;
            EXPECT_EQ(TakeWarnings().at(0), warning) << formula;
        }
    }

    /// Those since the last call, without the log's prefix.
    std::vector<std::string> TakeWarnings() {
        std::vector<std::string> fresh;
        for (const auto all = world.Messages(Motor::LogLevel::Warning); warningsSeen < all.size(); ++warningsSeen)
            fresh.push_back(all[warningsSeen].substr(std::string_view("QMLog: ").size()));
        return fresh;
    }

    Testing::World world;
    EvaluatorVariables context;

private:
    std::size_t warningsSeen = 0;
};

// Zero or negative times gives an empty text.
inline std::string Repeated(std::string_view piece, int times) {
    std::string text;
    while (times-- > 0)
        text += piece;
    return text;
}

}  // namespace Zarel::Util

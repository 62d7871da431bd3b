/*
 * Runs the tests under a listener that builds a new Base::Services before each test and destroys
 * it afterwards, so none inherits services from the last.
 */
#include "base/Services.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

/// Gives every test a world of its own.
class FreshServices : public testing::EmptyTestEventListener {
    // Comes before the fixture is constructed, and OnTestEnd after it is destroyed, so fixture
    // members may use the services throughout.
    void OnTestStart(const testing::TestInfo&) override { services.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { services.reset(); }

    std::optional<Base::Services> services;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return RUN_ALL_TESTS();
}

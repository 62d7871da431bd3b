#include "support/e2e/Desktop.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;

// With no host set nothing goes online, so the networking library and the couple of dozen it brings stay out of memory.
TEST(Footprint, AGameWithNoHostLoadsNoNetworkingLibrary) {
    Testing::Desktop desktop;
    desktop.Launch("quib-hearts");
    desktop.AwaitLog("Showing scene MainMenu");
    EXPECT_THAT(desktop.Mappings(), Not(HasSubstr("libcurl")));
}

}  // namespace

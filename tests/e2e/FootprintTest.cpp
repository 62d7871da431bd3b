#include "support/e2e/Desktop.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;

// With no host set nothing goes online, and the game's own art is all SVG: the libraries for the network and for PNG
// and JPEG, and the couple of dozen they bring with them, stay out of its memory.
TEST(Footprint, AGameWithNoHostLoadsNeitherTheNetworkNorTheImageLibrary) {
    Testing::Desktop desktop;
    desktop.Launch("quib-hearts");
    desktop.AwaitLog("Showing scene MainMenu");
    const std::string mapped = desktop.Mappings();
    EXPECT_THAT(mapped, Not(HasSubstr("libcurl")));
    EXPECT_THAT(mapped, Not(HasSubstr("libSDL2_image")));
}

}  // namespace

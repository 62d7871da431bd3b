#include "base/Errors.h"
#include "base/io/Files.h"
#include "base/io/MemoryStream.h"
#include "engine/core/Application.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/system/StreamUtil.h"
#include "platform/SpareDirectories.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <numeric>

namespace Zarel::Util {
namespace {

using std::filesystem::path;
using testing::ElementsAre;
using testing::MatchesRegex;

struct BrokenSpares : Platform::SpareDirectories {
    path Cache() const override { throw Base::IOError("none left"); }
};

TEST(ApplicationUtils, TheCacheDirectoryIsMadeAgainOrElseReplaced) {
    Testing::World world;
    const path cache = ApplicationUtils::TemporaryCachePath();
    EXPECT_EQ(cache, Motor::Application::Instance().Directories().Cache);

    remove_all(cache);
    EXPECT_EQ(ApplicationUtils::TemporaryCachePath(), cache);
    EXPECT_TRUE(is_empty(cache));

    remove_all(cache);
    Base::WriteFileAtomically(cache, "in the way");
    const auto probeFailed =
        MatchesRegex("Exception trying the application's cache path: .*\\. Trying our own instead\\.");
    const path spare = ApplicationUtils::TemporaryCachePath();
    EXPECT_EQ(spare, world.DataDirectory() / "cache");
    EXPECT_EQ(ApplicationUtils::TemporaryCachePath(), spare);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(probeFailed));

    remove_all(spare);
    Base::Services::Emplace<Platform::SpareDirectories, BrokenSpares>();
    EXPECT_EQ(ApplicationUtils::TemporaryCachePath(), "/data/data/org.example.test/cache");
    EXPECT_THAT(
        world.TakeErrors(),
        ElementsAre(probeFailed, "Exception getting path: Base.IOError: none left. Will use final backup method."));
}

TEST(StreamUtil, ReadsAllOfASeekableStreamAndKeepsItsPosition) {
    for (const int size : {0, 4096, 4097}) {
        Base::Bytes bytes(size);
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
        Base::MemoryStream stream(bytes);
        stream.SetPosition(size / 2);

        EXPECT_EQ(StreamUtil::ReadAllBytes(stream), bytes);
        EXPECT_EQ(stream.Position(), size / 2);
    }
}

TEST(StreamUtil, AReadErrorReachesTheCallerWithThePositionRestored) {
    struct Failing : Base::MemoryStream {
        using MemoryStream::MemoryStream;
        std::size_t Read(std::span<std::uint8_t> buffer) override {
            if (Position() > 0)
                throw Base::IOError("bad sector");
            return MemoryStream::Read(buffer.first(2));
        }
    } stream(Base::Bytes{1, 2, 3, 4});
    stream.SetPosition(3);

    EXPECT_THROW(StreamUtil::ReadAllBytes(stream), Base::IOError);
    EXPECT_EQ(stream.Position(), 3);
}

TEST(StreamUtil, ReadsTheRestOfAStreamThatCannotSeek) {
    struct Pipe : Base::Stream {
        std::size_t Read(std::span<std::uint8_t> buffer) override { return Source.Read(buffer.first(1)); }

        Base::MemoryStream Source{Base::Bytes{1, 2, 3}};
    } pipe;
    pipe.Source.SetPosition(1);

    EXPECT_THAT(StreamUtil::ReadAllBytes(pipe), ElementsAre(2, 3));
}

}  // namespace
}  // namespace Zarel::Util

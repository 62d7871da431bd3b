/*
 * Streams music from the resources, pulls stretches of it through AddTo and checks the place it
 * reports, its end and the samples themselves. The place moves with the samples taken, so the
 * tests listen first and ask afterwards. The piece lasts 48 seconds, and a seek to just before
 * that reaches the end without mixing all of it.
 */
#include "engine/desktop/MusicStream.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "support/engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Motor {
namespace {

class MusicStreamTest : public testing::Test {
protected:
    /// The loudness of the next `seconds` of the stream, and where it is after them.
    double Listen(MusicStream& stream, double seconds) {
        // Two floats a frame and zero at first, so the root mean square below measures the stream
        // alone.
        std::vector<float> stereo(static_cast<std::size_t>(seconds * MusicStream::Rate) * 2);
        stream.AddTo(stereo, 1);
        double sum = 0;
        for (const float sample : stereo)
            sum += static_cast<double>(sample) * sample;
        return std::sqrt(sum / static_cast<double>(stereo.size()));
    }

    const Testing::World world;
    const std::shared_ptr<const Base::Bytes> file = Resources::Require<AudioClip>("sounds/music")->File();
};

TEST_F(MusicStreamTest, ItsPlaceFollowsWhatWasHeardAndALoopGoesRound) {
    const auto stream = MusicStream::Open(file, /*loop=*/true);
    ASSERT_NE(stream, nullptr);
    EXPECT_DOUBLE_EQ(stream->Length(), 48);
    EXPECT_GT(Listen(*stream, 1), 100);
    EXPECT_DOUBLE_EQ(stream->Place(), 1);

    // Only half a second is left here, so listening for one crosses the end: 47.5 + 1 - 48 = 0.5.
    ASSERT_TRUE(stream->Seek(47.5));
    EXPECT_GT(Listen(*stream, 1), 100);
    EXPECT_NEAR(stream->Place(), 0.5, 1e-9);
    EXPECT_FALSE(stream->Ended());
}

TEST_F(MusicStreamTest, ALoopGoesOnFromItsEndToJustWhatItStartedWith) {
    const auto heard = [](MusicStream& stream, double seconds) {
        std::vector<float> stereo(static_cast<std::size_t>(seconds * MusicStream::Rate) * 2);
        stream.AddTo(stereo, 1);
        return stereo;
    };
    const auto first = MusicStream::Open(file, /*loop=*/true);
    const auto again = MusicStream::Open(file, /*loop=*/true);
    ASSERT_TRUE(first && again);
    const std::vector<float> start = heard(*first, 0.25);
    // The quarter second from 47.75 uses up the file exactly, so the stretch after it must begin
    // with the very first sample. A gap or skip of one frame would shift everything that follows.
    ASSERT_TRUE(again->Seek(47.75));
    heard(*again, 0.25);
    const std::vector<float> afterEnd = heard(*again, 0.25);
    ASSERT_EQ(afterEnd.size(), start.size());
    std::size_t differing = 0;
    float most = 0;
    for (std::size_t i = 0; i < start.size(); ++i) {
        differing += afterEnd[i] != start[i] ? 1 : 0;
        most = std::max(most, std::abs(afterEnd[i] - start[i]));
    }
    EXPECT_EQ(differing, 0u) << "most " << most;
}

TEST_F(MusicStreamTest, MusicThatPlaysOnceEndsWithItsFile) {
    const auto stream = MusicStream::Open(file, /*loop=*/false);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(stream->Seek(47.5));
    Listen(*stream, 1);
    EXPECT_TRUE(stream->Ended());
    EXPECT_DOUBLE_EQ(stream->Place(), 48);
    EXPECT_EQ(Listen(*stream, 0.5), 0) << "nothing after the end";

    EXPECT_EQ(MusicStream::Open(std::make_shared<const Base::Bytes>(file->begin(), file->begin() + 100), false),
              nullptr);
}

}  // namespace
}  // namespace Motor

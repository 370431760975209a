#include "sound/PcSpeakerPorts.h"
#include "sound/PortDriver.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dorvela;

namespace {

// The port model driven through the speaker operations; the tones it sounds
// are collected.
class PcSpeakerPortsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ports_.load()); }
    std::vector<int> tones_;
    PortDriver ports_{[this] { return std::make_unique<PcSpeakerPorts>([this](int hz) { tones_.push_back(hz); }); }};
};

TEST_F(PcSpeakerPortsTest, SoundsProgrammedTonesAndSilence)
{
    ports_.speakerTone(800);
    ports_.speakerTone(1000);
    ports_.speakerTone(1200);
    ports_.speakerOff();
    ports_.speakerOff();
    // Switched on again, the timer first runs on with its old count until the
    // mode word stops it, as the hardware does.
    ports_.speakerTone(440);
    EXPECT_EQ(tones_, (std::vector<int>{1193181 / 1491, 1193181 / 1193, 1193181 / 994, 0, 1193181 / 994, 0,
                                       1193181 / 2711}));
    ports_.release();
    EXPECT_EQ(tones_.back(), 0) << "releasing the driver silences it";
}

TEST_F(PcSpeakerPortsTest, ModelsAccessModesAndOtherTimers)
{
    ports_.portOut(0x43, 0x36); // timer 0: ignored
    ports_.portOut(0x43, 0xB6);
    ports_.portOut(0x42, 0xA9);
    EXPECT_TRUE(tones_.empty()) << "half a count sounds nothing";
    ports_.portOut(0x42, 0x04);
    EXPECT_TRUE(tones_.empty()) << "the speaker is still off";
    ports_.portOut(0x61, 0x01);
    EXPECT_TRUE(tones_.empty()) << "gate alone";
    ports_.portOut(0x61, 0x03);
    EXPECT_EQ(tones_, (std::vector<int>{1000}));
    EXPECT_EQ(ports_.portIn(0x61), 0x03);
    ports_.portOut(0x43, 0xA6); // high byte only
    ports_.portOut(0x42, 0x10);
    ports_.portOut(0x43, 0x80); // latch: ignored
    EXPECT_EQ(tones_, (std::vector<int>{1000, 0, 1193181 / 0x1000}));
    ports_.portOut(0x43, 0x96); // low byte only
    ports_.portOut(0x42, 0x00); // 0 counts 65536
    EXPECT_EQ(tones_.back(), 1193181 / 65536);
}

} // namespace

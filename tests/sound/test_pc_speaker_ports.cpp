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
    void SetUp() override
    {
        setPortDriverOpener([this] { return std::make_unique<PcSpeakerPorts>([this](int hz) { tones_.push_back(hz); }); });
        ASSERT_TRUE(loadPortDriver());
    }
    void TearDown() override
    {
        freePortDriver();
        setPortDriverOpener(nullptr);
    }
    std::vector<int> tones_;
};

TEST_F(PcSpeakerPortsTest, SoundsProgrammedTonesAndSilence)
{
    speakerTone(800);
    speakerTone(1000);
    speakerTone(1200);
    speakerOff();
    speakerOff();
    // Switched on again, the timer first runs on with its old count until the
    // mode word stops it, as the hardware does.
    speakerTone(440);
    EXPECT_EQ(tones_, (std::vector<int>{1193181 / 1491, 1193181 / 1193, 1193181 / 994, 0, 1193181 / 994, 0,
                                       1193181 / 2711}));
    freePortDriver();
    EXPECT_EQ(tones_.back(), 0) << "releasing the driver silences it";
}

TEST_F(PcSpeakerPortsTest, ModelsAccessModesAndOtherTimers)
{
    portOut(0x43, 0x36); // timer 0: ignored
    portOut(0x43, 0xB6);
    portOut(0x42, 0xA9);
    EXPECT_TRUE(tones_.empty()) << "half a count sounds nothing";
    portOut(0x42, 0x04);
    EXPECT_TRUE(tones_.empty()) << "the speaker is still off";
    portOut(0x61, 0x01);
    EXPECT_TRUE(tones_.empty()) << "gate alone";
    portOut(0x61, 0x03);
    EXPECT_EQ(tones_, (std::vector<int>{1000}));
    EXPECT_EQ(portIn(0x61), 0x03);
    portOut(0x43, 0xA6); // high byte only
    portOut(0x42, 0x10);
    portOut(0x43, 0x80); // latch: ignored
    EXPECT_EQ(tones_, (std::vector<int>{1000, 0, 1193181 / 0x1000}));
    portOut(0x43, 0x96); // low byte only
    portOut(0x42, 0x00); // 0 counts 65536
    EXPECT_EQ(tones_.back(), 1193181 / 65536);
}

} // namespace

#include "sound/PcSpeakerPorts.h"
#include "sound/PortDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The port model driven through the speaker operations; the tones it sounds
// are collected.
class PcSpeakerPortsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPortDriverOpener([this] { return std::make_unique<TPcSpeakerPorts>([this](int hz) { Tones.push_back(hz); }); });
        ASSERT_TRUE(LoadPortDriver());
    }
    void TearDown() override
    {
        FreePortDriver();
        SetPortDriverOpener(nullptr);
    }
    std::vector<int> Tones;
};

TEST_F(PcSpeakerPortsTest, SoundsProgrammedTonesAndSilence)
{
    SpeakerTone(800);
    SpeakerTone(1000);
    SpeakerTone(1200);
    SpeakerOff();
    SpeakerOff();
    // Switched on again, the timer first runs on with its old count until the
    // mode word stops it, as the hardware does.
    SpeakerTone(440);
    EXPECT_EQ(Tones, (std::vector<int>{1193181 / 1491, 1193181 / 1193, 1193181 / 994, 0, 1193181 / 994, 0,
                                       1193181 / 2711}));
    FreePortDriver();
    EXPECT_EQ(Tones.back(), 0) << "releasing the driver silences it";
}

TEST_F(PcSpeakerPortsTest, ModelsAccessModesAndOtherTimers)
{
    PortOut(0x43, 0x36); // timer 0: ignored
    PortOut(0x43, 0xB6);
    PortOut(0x42, 0xA9);
    EXPECT_TRUE(Tones.empty()) << "half a count sounds nothing";
    PortOut(0x42, 0x04);
    EXPECT_TRUE(Tones.empty()) << "the speaker is still off";
    PortOut(0x61, 0x01);
    EXPECT_TRUE(Tones.empty()) << "gate alone";
    PortOut(0x61, 0x03);
    EXPECT_EQ(Tones, (std::vector<int>{1000}));
    EXPECT_EQ(PortIn(0x61), 0x03);
    PortOut(0x43, 0xA6); // high byte only
    PortOut(0x42, 0x10);
    PortOut(0x43, 0x80); // latch: ignored
    EXPECT_EQ(Tones, (std::vector<int>{1000, 0, 1193181 / 0x1000}));
    PortOut(0x43, 0x96); // low byte only
    PortOut(0x42, 0x00); // 0 counts 65536
    EXPECT_EQ(Tones.back(), 1193181 / 65536);
}

} // namespace

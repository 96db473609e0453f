#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "midi/VirtualMemory.h"

namespace {

// Growth commits at least 1024 bytes, never past the capacity.
TEST(VirtualMemory, GrowthStepsAndCapacity)
{
    struct Case {
        int32_t capacity, initial, asked, expected;
    } cases[] = {
        {4096, 0, 10, 1024},      // raised to the commit step
        {4096, 0, 3000, 3000},    // larger than the step: as asked
        {1500, 1024, 1100, 1500}, // lowered to the capacity
        {4096, 100, 50, 50},      // shrinking sets the size exactly
        {4096, 100, 100, 100},    // same size: nothing
    };
    for (const Case& c : cases) {
        TVirtualMemoryStream s(c.capacity, c.initial);
        EXPECT_EQ(s.Size(), c.initial);
        s.SetSize(c.asked);
        EXPECT_EQ(s.Size(), c.expected) << c.capacity << " " << c.initial << " " << c.asked;
        EXPECT_EQ(s.CommitStep(), 1024);
    }
}

TEST(VirtualMemory, PastCapacityRaisesAndKeepsSize)
{
    TVirtualMemoryStream s(2000, 10);
    try {
        s.SetSize(2001);
        FAIL() << "no exception";
    } catch (const EVirtualMemory& e) {
        EXPECT_STREQ(e.what(), "Size exceeds capacity");
    }
    EXPECT_EQ(s.Size(), 10);
    EXPECT_THROW(TVirtualMemoryStream(100, 101), EVirtualMemory);
}

TEST(VirtualMemory, BaseStaysAndContentsSurviveGrowthAndShrink)
{
    const int32_t capacity = 1 << 20;
    TVirtualMemoryStream s(capacity);
    std::vector<uint8_t> pattern(5000);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(s.Write(pattern.data(), static_cast<int32_t>(pattern.size())), 5000);
    uint8_t* base = s.Memory();
    s.SetSize(capacity);
    EXPECT_EQ(s.Memory(), base);
    EXPECT_EQ(std::memcmp(base, pattern.data(), pattern.size()), 0);
    base[capacity - 1] = 0x5A; // the whole capacity is usable
    s.SetSize(3000);
    EXPECT_EQ(std::memcmp(base, pattern.data(), 3000), 0);
    s.SetSize(capacity); // recommitting the released pages works
    base[capacity - 1] = 0xA5;
    EXPECT_EQ(s.Memory(), base);
}

TEST(VirtualMemory, StreamReadWriteSeek)
{
    TVirtualMemoryStream s(4096);
    const char text[] = "abcdef";
    s.Write(text, 6);
    EXPECT_EQ(s.Size(), 1024); // the write grew the stream by one commit step
    EXPECT_EQ(s.Position(), 6);
    EXPECT_EQ(s.Seek(2, 0), 2);
    char buf[4] = {};
    EXPECT_EQ(s.Read(buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "cde");
    EXPECT_EQ(s.Seek(-1, 1), 4);
    EXPECT_EQ(s.Seek(0, 2), 1024);
    EXPECT_EQ(s.Read(buf, 4), 0);
    EXPECT_EQ(s.Seek(-5000, 1), 0);
    s.SetSize(4096);
    s.Seek(4093, 0);
    EXPECT_THROW(s.Write(text, 6), EVirtualMemory);
    EXPECT_EQ(s.Position(), 4093);
}

} // namespace

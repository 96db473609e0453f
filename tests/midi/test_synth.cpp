#include "midi/FluidSynthDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Loudest sample of the next Seconds of output.
float RenderPeak(TFluidSynthDevice& Synth, double Seconds)
{
    const auto frames = static_cast<std::size_t>(Seconds * Synth.SampleRate());
    std::vector<float> left(frames), right(frames);
    Synth.Render(left, right);
    float peak = 0;
    for (std::size_t i = 0; i < frames; ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    return peak;
}

class Synth : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rendered here into a buffer; an audio driver would take the output instead.
        setenv("VORLANE_AUDIO_DRIVER", "none", 1);
        ASSERT_FALSE(FindGeneralMidiSoundFont({}).empty())
            << "no General MIDI sound font; install fluid-soundfont-gm";
    }
};

TEST_F(Synth, NoteSoundsUntilReleasedThenFallsSilent)
{
    std::vector<std::string> reports;
    TMidiDeviceSettings settings;
    settings.Report = [&](const std::string& text) { reports.push_back(text); };
    TFluidSynthDevice synth(settings);
    ASSERT_EQ(synth.AudioDriver(), "none");
    EXPECT_FALSE(synth.SoundFont().empty());
    EXPECT_TRUE(reports.empty()) << reports.front();

    constexpr float Silence = 1e-4f;
    EXPECT_LT(RenderPeak(synth, 0.1), Silence);

    for (int patch : {0, 24}) { // piano, then nylon guitar (loaded when first chosen)
        synth.SendShort(PackShortMessage(0xC0, static_cast<uint8_t>(patch), 0));
        synth.SendShort(PackShortMessage(0x90, 67, 100));
        EXPECT_GT(RenderPeak(synth, 0.3), 0.01f) << patch;
        synth.SendShort(PackShortMessage(0x80, 67, 0));
        // Release and reverb tail die away within a few seconds.
        float tail = 1;
        for (int i = 0; i < 50 && tail >= Silence; ++i)
            tail = RenderPeak(synth, 0.1);
        EXPECT_LT(tail, Silence) << patch;
    }

    // An organ held by the pedal sounds on after its note-off until a reset lifts the pedal.
    synth.SendShort(PackShortMessage(0xC0, 19, 0));
    synth.SendShort(PackShortMessage(0xB0, 64, 127));
    synth.SendShort(PackShortMessage(0x90, 60, 100));
    synth.SendShort(PackShortMessage(0x80, 60, 0));
    RenderPeak(synth, 1.0);
    EXPECT_GT(RenderPeak(synth, 0.1), 0.01f);
    synth.Reset();
    float tail = 1;
    for (int i = 0; i < 50 && tail >= Silence; ++i)
        tail = RenderPeak(synth, 0.1);
    EXPECT_LT(tail, Silence);
}

TEST_F(Synth, ClosedSynthTakesMessagesAndRendersSilence)
{
    TFluidSynthDevice synth({});
    synth.Close();
    synth.Close();
    synth.SendShort(PackShortMessage(0x90, 60, 100));
    synth.Reset();
    EXPECT_EQ(RenderPeak(synth, 0.05), 0.0f);
}

} // namespace

TEST_F(Synth, PreloadedProgramsAreHeldUntilTheNextSet)
{
    TFluidSynthDevice synth({});
    using P = TMidiProgram;
    const std::vector<P> first{{0, 24}, {0, 40}, {DrumBank, 0}, {5, 56}};
    synth.PreloadPrograms(first);
    std::vector<P> held = synth.PreloadedPrograms();
    std::sort(held.begin(), held.end());
    // A bank the font lacks is held through its bank 0 program, as the synth would play it.
    EXPECT_EQ(held, (std::vector<P>{{0, 24}, {0, 40}, {5, 56}, {DrumBank, 0}}));

    synth.PreloadPrograms(std::vector<P>{{0, 40}, {0, 73}});
    held = synth.PreloadedPrograms();
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (std::vector<P>{{0, 40}, {0, 73}}));

    // A preloaded program plays at once on the song's own channels.
    synth.SendShort(PackShortMessage(0xC0, 73, 0));
    synth.SendShort(PackShortMessage(0x90, 72, 100));
    EXPECT_GT(RenderPeak(synth, 0.3), 0.01f);

    synth.PreloadPrograms({});
    EXPECT_TRUE(synth.PreloadedPrograms().empty());
    synth.Close();
    synth.PreloadPrograms(first);
    EXPECT_TRUE(synth.PreloadedPrograms().empty());
}

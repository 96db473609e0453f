#include "midi/FluidSynthDevice.h"

#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr const char* DefaultGmLink = "/usr/share/sounds/sf2/default-GM.sf2";

// General MIDI fonts of the distribution's packages, best first.
constexpr const char* KnownSoundFonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf3/FluidR3_GM.sf3",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};

bool Readable(const std::string& Path)
{
    return !Path.empty() && access(Path.c_str(), R_OK) == 0;
}

// The synth's own log would repeat on every failed attempt and in its own terms; what the user
// needs is told once through the report instead.
void QuietLog(int, const char*, void*) { }

void SilenceSynthLog()
{
    static const bool done = [] {
        for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, QuietLog, nullptr);
        return true;
    }();
    (void)done;
}

void ReportOnce(const TMidiDeviceSettings& Settings, const std::string& Text)
{
    static std::mutex lock;
    static std::set<std::string> told;
    {
        std::lock_guard guard(lock);
        if (!told.insert(Text).second)
            return;
    }
    if (Settings.Report)
        Settings.Report(Text);
    else
        std::fprintf(stderr, "Vorlane: %s\n", Text.c_str());
}

std::string DriverTitle(const std::string& Driver)
{
    if (Driver == "pulseaudio")
        return "PulseAudio";
    if (Driver == "pipewire")
        return "PipeWire";
    if (Driver == "jack")
        return "JACK";
    if (Driver == "alsa")
        return "ALSA";
    if (Driver == "file")
        return "a sound file";
    return Driver;
}

bool DriverBuiltIn(fluid_settings_t* Settings, const std::string& Driver)
{
    struct TSearch {
        const std::string* Wanted;
        bool Found;
    } search{&Driver, false};
    fluid_settings_foreach_option(
        Settings, "audio.driver", &search, [](void* Data, const char*, const char* Option) {
            auto* s = static_cast<TSearch*>(Data);
            s->Found = s->Found || *s->Wanted == Option;
        });
    return search.Found;
}

// Drivers to try in order for the request; empty = render nowhere.
std::vector<std::string> DriverChoices(fluid_settings_t* Settings, const std::string& Requested)
{
    if (Requested == "none")
        return {};
    if (Requested.empty()) {
        std::vector<std::string> chain{"pulseaudio"};
        // Without sound card device files the ALSA library only prints complaints.
        if (access("/dev/snd", F_OK) == 0)
            chain.push_back("alsa");
        return chain;
    }
    // PipeWire serves PulseAudio clients, so a build without its own driver still plays there.
    if (Requested == "pipewire" && !DriverBuiltIn(Settings, Requested))
        return {"pulseaudio"};
    return {Requested};
}

// Puts one setting in by the type the synth declares for it; false when it is unknown or the
// value does not fit.
bool ApplySetting(fluid_settings_t* Settings, const std::string& Name, const std::string& Value)
{
    const char* name = Name.c_str();
    char* end = nullptr;
    switch (fluid_settings_get_type(Settings, name)) {
    case FLUID_INT_TYPE: {
        const long v = std::strtol(Value.c_str(), &end, 10);
        if (Value.empty() || *end != '\0')
            return false;
        return fluid_settings_setint(Settings, name, static_cast<int>(v)) == FLUID_OK;
    }
    case FLUID_NUM_TYPE: {
        const double v = std::strtod(Value.c_str(), &end);
        if (Value.empty() || *end != '\0')
            return false;
        return fluid_settings_setnum(Settings, name, v) == FLUID_OK;
    }
    case FLUID_STR_TYPE:
        return fluid_settings_setstr(Settings, name, Value.c_str()) == FLUID_OK;
    default:
        return false;
    }
}

} // namespace

std::string FindGeneralMidiSoundFont(const std::string& Setting)
{
    if (Readable(Setting))
        return Setting;
    if (Readable(DefaultGmLink))
        return DefaultGmLink;
    for (const char* path : KnownSoundFonts)
        if (Readable(path))
            return path;
    return {};
}

std::string RequestedAudioDriver(const TMidiDeviceSettings& Settings)
{
    if (const char* env = std::getenv("VORLANE_AUDIO_DRIVER"); env && *env)
        return env;
    const auto it = Settings.Synth.find("audio.driver");
    return it == Settings.Synth.end() ? std::string() : it->second;
}

struct TFluidSynthDevice::TState {
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synth = nullptr;
    fluid_audio_driver_t* Driver = nullptr;
    std::string DriverName = "none";
    std::string SoundFont;
    int FontId = -1;
    // The program held ready on each channel above the sixteen a song plays on.
    std::vector<std::optional<TMidiProgram>> Preloaded;
};

namespace {

// The channels songs play on; the synth's channels above them hold preloaded sounds.
constexpr int SongChannels = 16;
// The most the synth allows; a channel costs little while no note sounds on it.
constexpr int SynthChannels = 256;

} // namespace

TFluidSynthDevice::TFluidSynthDevice(const TMidiDeviceSettings& Settings) : State(std::make_unique<TState>())
{
    SilenceSynthLog();
    TState& s = *State;
    s.Settings = new_fluid_settings();
    if (!s.Settings) {
        ReportOnce(Settings, "The built-in synthesizer could not start; there will be no sound.");
        return;
    }
    // Samples load when a program first needs them, so a large General MIDI font costs memory
    // only for the sounds a song uses. A short audio buffer keeps notes close to the keys.
    fluid_settings_setint(s.Settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(s.Settings, "synth.midi-channels", SynthChannels);
    fluid_settings_setint(s.Settings, "audio.period-size", 256);
    fluid_settings_setint(s.Settings, "audio.periods", 3);
    fluid_settings_setnum(s.Settings, "synth.gain", 0.4);
    for (const auto& [name, value] : Settings.Synth) {
        if (name == "audio.driver")
            continue;
        if (!ApplySetting(s.Settings, name, value))
            ReportOnce(Settings,
                "The synthesizer setting \"" + name + "\" = \"" + value +
                    "\" was not accepted and is left out.");
    }

    s.Synth = new_fluid_synth(s.Settings);
    if (!s.Synth) {
        ReportOnce(Settings, "The built-in synthesizer could not start; there will be no sound.");
        return;
    }

    s.SoundFont = FindGeneralMidiSoundFont(Settings.SoundFont);
    if (!Settings.SoundFont.empty() && s.SoundFont != Settings.SoundFont)
        ReportOnce(Settings,
            "The sound font \"" + Settings.SoundFont + "\" was not found" +
                (s.SoundFont.empty() ? "." : "; using \"" + s.SoundFont + "\" instead."));
    if (s.SoundFont.empty()) {
        ReportOnce(Settings,
            "No General MIDI sound font was found, so the built-in synthesizer is silent. "
            "Install the package fluid-soundfont-gm, or name a sound font (.sf2) in the "
            "settings.");
    } else if ((s.FontId = fluid_synth_sfload(s.Synth, s.SoundFont.c_str(), 1)) == FLUID_FAILED) {
        ReportOnce(Settings,
            "The sound font \"" + s.SoundFont +
                "\" could not be loaded, so the built-in synthesizer is silent.");
        s.SoundFont.clear();
        s.FontId = -1;
    } else {
        // Loading the font gives every channel the first program; the spare ones let go of it
        // so that they hold only what is preloaded.
        const int channels = fluid_synth_count_midi_channels(s.Synth);
        for (int channel = SongChannels; channel < channels; ++channel)
            fluid_synth_unset_program(s.Synth, channel);
        s.Preloaded.resize(static_cast<size_t>(std::max(0, channels - SongChannels)));
    }

    const std::string requested = RequestedAudioDriver(Settings);
    const std::vector<std::string> choices = DriverChoices(s.Settings, requested);
    std::string tried;
    for (const std::string& driver : choices) {
        fluid_settings_setstr(s.Settings, "audio.driver", driver.c_str());
        s.Driver = new_fluid_audio_driver(s.Settings, s.Synth);
        if (s.Driver) {
            s.DriverName = driver;
            break;
        }
        tried += (tried.empty() ? "" : ", ") + DriverTitle(driver);
    }
    if (!s.Driver && !choices.empty())
        ReportOnce(Settings,
            "The built-in synthesizer could not open an audio output (tried " + tried +
                "), so playback is silent. Check that the sound system "
                "is running, or choose another \"audio.driver\" in the settings.");
}

TFluidSynthDevice::~TFluidSynthDevice()
{
    Close();
}

void TFluidSynthDevice::SendShort(uint32_t Message)
{
    const int status = static_cast<int>(Message & 0xFF);
    const int channel = status & 0x0F;
    const int data1 = static_cast<int>(Message >> 8 & 0x7F);
    const int data2 = static_cast<int>(Message >> 16 & 0x7F);
    std::lock_guard lock(Lock);
    fluid_synth_t* synth = State->Synth;
    if (!synth)
        return;
    switch (status & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(synth, channel, data1);
        break;
    case 0x90:
        if (data2 == 0)
            fluid_synth_noteoff(synth, channel, data1);
        else
            fluid_synth_noteon(synth, channel, data1, data2);
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth, channel, data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7);
        break;
    default:
        break;
    }
}

// With dynamic sample loading, the synth loads a program's samples when a channel first selects
// it and frees them when no channel holds it any more. Holding each preloaded program on a
// channel of its own, on which no note ever plays, keeps its samples in memory, so the song's
// own program changes load nothing.
void TFluidSynthDevice::PreloadPrograms(std::span<const TMidiProgram> Programs)
{
    std::lock_guard lock(Lock);
    TState& s = *State;
    if (!s.Synth || s.FontId < 0)
        return;
    auto wanted = [&](const std::optional<TMidiProgram>& Held) {
        return Held && std::find(Programs.begin(), Programs.end(), *Held) != Programs.end();
    };
    // Programs held already stay on their channels, since selecting one again would free and
    // load its samples once more; the new ones go to free channels or to those of programs no
    // longer wanted, and only then are the rest let go.
    for (const TMidiProgram& program : Programs) {
        if (std::find(s.Preloaded.begin(), s.Preloaded.end(), program) != s.Preloaded.end())
            continue;
        auto slot = std::find(s.Preloaded.begin(), s.Preloaded.end(), std::nullopt);
        if (slot == s.Preloaded.end())
            slot = std::find_if_not(s.Preloaded.begin(), s.Preloaded.end(), wanted);
        if (slot == s.Preloaded.end())
            break;
        const int channel = SongChannels + static_cast<int>(slot - s.Preloaded.begin());
        // A bank the font lacks plays its program from bank 0, as the synth does itself.
        if (fluid_synth_program_select(s.Synth, channel, s.FontId, program.Bank, program.Program) ==
                FLUID_OK ||
            (program.Bank != DrumBank &&
                fluid_synth_program_select(s.Synth, channel, s.FontId, 0, program.Program) == FLUID_OK))
            *slot = program;
    }
    for (size_t i = 0; i < s.Preloaded.size(); ++i)
        if (s.Preloaded[i] && !wanted(s.Preloaded[i])) {
            fluid_synth_unset_program(s.Synth, SongChannels + static_cast<int>(i));
            s.Preloaded[i].reset();
        }
}

void TFluidSynthDevice::Reset()
{
    std::lock_guard lock(Lock);
    fluid_synth_t* synth = State->Synth;
    if (!synth)
        return;
    // A held sustain pedal would keep released notes sounding.
    for (int channel = 0; channel < 16; ++channel)
        fluid_synth_cc(synth, channel, 64, 0);
    fluid_synth_all_notes_off(synth, -1);
}

void TFluidSynthDevice::Close()
{
    std::lock_guard lock(Lock);
    TState& s = *State;
    // The audio thread renders from the synth, so it stops first.
    if (s.Driver)
        delete_fluid_audio_driver(s.Driver);
    if (s.Synth)
        delete_fluid_synth(s.Synth);
    if (s.Settings)
        delete_fluid_settings(s.Settings);
    s.Driver = nullptr;
    s.Synth = nullptr;
    s.Settings = nullptr;
    s.DriverName = "none";
    s.Preloaded.clear();
}

std::vector<TMidiProgram> TFluidSynthDevice::PreloadedPrograms() const
{
    std::lock_guard lock(Lock);
    std::vector<TMidiProgram> programs;
    for (const auto& held : State->Preloaded)
        if (held)
            programs.push_back(*held);
    return programs;
}

std::string TFluidSynthDevice::AudioDriver() const
{
    std::lock_guard lock(Lock);
    return State->DriverName;
}

std::string TFluidSynthDevice::SoundFont() const
{
    std::lock_guard lock(Lock);
    return State->SoundFont;
}

double TFluidSynthDevice::SampleRate() const
{
    std::lock_guard lock(Lock);
    double rate = 44100.0;
    if (State->Settings)
        fluid_settings_getnum(State->Settings, "synth.sample-rate", &rate);
    return rate;
}

void TFluidSynthDevice::Render(std::span<float> Left, std::span<float> Right)
{
    const std::size_t frames = std::min(Left.size(), Right.size());
    std::lock_guard lock(Lock);
    if (State->Synth && !State->Driver && frames > 0) {
        fluid_synth_write_float(
            State->Synth, static_cast<int>(frames), Left.data(), 0, 1, Right.data(), 0, 1);
        return;
    }
    std::fill(Left.begin(), Left.end(), 0.0f);
    std::fill(Right.begin(), Right.end(), 0.0f);
}

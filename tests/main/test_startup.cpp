// The start-up and the close over a fake window: the settings read and the device checked, the
// song of the command line, the close question and the settings written at the close.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../support/FakePlayClock.h"
#include "../support/ScriptedPrompts.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "main/StartUp.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiData.h"
#include "midi/MidiOutput.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"
#include "song/InstrumentDisplay.h"

namespace {

using TCalls = std::vector<std::string>;

std::string S(const QString& Text)
{
    return Text.toStdString();
}

// Records what the start-up asks of the window, in order, and answers from its fields.
struct TFakeStartUpHost final : TStartUpHost {
    // Path of one INI file inside the temporary folder. The tests write stored values here before
    // a start-up reads them, and read back what the close wrote.
    QString Settings;
    // Set by the fixture's constructor. ShowOpenedSong and a working SaveSong dereference it, so
    // it must be in place before the start-up runs.
    TSongDocument* Document = nullptr;
    bool ReadWorks = true;
    bool SaveWorks = true;
    bool KeepsDevice = true;
    bool Closed = false;
    // Pushed to without the lock, so it is meant for calls made on the test's own thread. Text
    // from the port opener goes to Told instead.
    TCalls Calls;
    // What other threads told, guarded: the port is opened on a thread of its own.
    std::mutex Lock;
    TCalls Told;

    QString SettingsPath() const override { return Settings; }
    QString Version() const override { return QStringLiteral("3.0"); }
    bool KeepsMidiDevice() const override { return KeepsDevice; }
    void ShowStatusNotice(const QString& Text) override { Calls.push_back("notice " + S(Text)); }
    // The returned function captures this host, which therefore has to outlive it. The timeout is
    // recorded in front of the text, so 5000 and "x" would give "notice 5000 x".
    std::function<void(const std::string&)> LaterStatusNotice(int TimeoutMs) override
    {
        return [this, TimeoutMs](
                   const std::string& Text) { Tell("notice " + std::to_string(TimeoutMs) + " " + Text); };
    }
    std::function<void(const std::string&)> LaterError() override
    {
        return [this](const std::string& Text) { Tell("error " + Text); };
    }
    // Only records the path and answers. It leaves the document alone, so a new file name seen
    // after a successful read was set by the start-up itself.
    bool ReadSong(const QString& Path) override
    {
        Calls.push_back("read " + S(Path));
        return ReadWorks;
    }
    void ShowOpenedSong() override { Calls.push_back("shown " + S(Document->FileName())); }
    void StartNewSong() override { Calls.push_back("new song"); }
    void StopMidiPlay() override { Calls.push_back("stop midi"); }
    // Returns nothing, so a failed save shows only in the modified flags: with SaveWorks false
    // they stay set, and the close question has to take that as a reason to keep the window.
    void SaveSong() override
    {
        Calls.push_back("save");
        if (SaveWorks)
            Document->SetAllModified(false);
    }
    // True for the first call only. Closed stays set until a test resets it, so a further close
    // gets false.
    bool BeginClose() override
    {
        Calls.push_back("begin close");
        const bool First = !Closed;
        Closed = true;
        return First;
    }
    void SettleForClose() override { Calls.push_back("settle"); }

    void Tell(const std::string& Text)
    {
        std::lock_guard Guard(Lock);
        Told.push_back(Text);
    }
};

// Two lines for the animated instrument, looped until a stop.
struct TLines final : TAnimatedHost {
    // With LoopChecked true, playback goes round these two lines until something stops it or
    // clears Loop.
    std::vector<std::string> Lines{"G, 0, 2, 3, x, Q", "D, x, 0, 2, 3, Q"};
    int32_t LineCount() const override { return static_cast<int32_t>(Lines.size()); }
    std::string Line(int32_t Index) const override { return Lines[static_cast<size_t>(Index)]; }
    int32_t CaretLine() const override { return 0; }
    void SelectEditorLine(int32_t) override { }
    bool LoopChecked() const override { return Loop; }
    void ShowTempo(int32_t) override { }
    bool Loop = true;
};

// Builds a start-up from real document, playback and option objects, with fakes for the window,
// prompts, clock and MIDI devices. The objects live as long as the test, so a loop that calls
// Start several times carries options, document and host state from case to case unless it resets
// them.
class StartUp : public ::testing::Test {
protected:
    // SetUpLive is called in the body because StopRequest, Display and Lines are declared after
    // Playback and do not exist yet when it is built. StopRequest is handed to the playback alone,
    // so a test that sees it change sees what the close did through the playback.
    StartUp()
    {
        SetUpInstrumentTabs(Document.Pages(), "MANDOLIN MANDOLIN");
        Document.Pages().FCurrentTab = 1;
        Document.SetFileName(Path("Documents/Untitled.vxl"));
        Host.Settings = Path("Vorlane Mandolin.ini");
        Host.Document = &Document;
        Playback.SetUpLive(
            StopRequest, [] {}, [this](int64_t) { Idle(); }, Display, Lines);
    }

    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    // A start-up with these words after the program name on the command line.
    TStartUp& Start(const QStringList& Words = {})
    {
        // The new start-up is complete before the assignment destroys the previous one. The
        // program name takes the first place in the word list, so a song path is the second entry.
        Area = std::make_unique<TStartUp>(Host,
            TStartUpSetup{QStringList{QStringLiteral("vorlane")} + Words, Folders, false}, Options, Document,
            Playback, *Prompts, nullptr);
        return *Area;
    }
    // Stands in for real waiting. However long a wait is asked for, the fake clock moves one step
    // and the hook runs, which lets a test act in the middle of playback on the same thread.
    void Idle()
    {
        Play.Clock->Advance(1);
        if (WhileWaiting)
            WhileWaiting();
    }

    // Declaration order matters from here on: Folders is built from Dir, the device factory is
    // installed before Playback exists, and Area comes last so that it is destroyed before the
    // objects it was given.
    QTemporaryDir Dir;
    TSettingsFolders Folders{Dir.path(), Dir.filePath(QStringLiteral("Documents"))};
    // Two devices, so 0 and 1 are the ids that exist, and 2 or more names no device.
    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(2);
    TScopedMidiDeviceFactory DeviceScope{Devices};
    std::shared_ptr<TScriptedPrompts> Prompts = std::make_shared<TScriptedPrompts>();
    TFakePlayClock Play;
    TSongDocument Document{Prompts, nullptr};
    TSongPlayback Playback{Play.Clock, Play.Timer};
    bool StopRequest = false;
    TInstrumentDisplay Display = NewInstrumentDisplay();
    TLines Lines;
    std::function<void()> WhileWaiting;
    TFakeStartUpHost Host;
    ProgramOptions Options;
    std::unique_ptr<TStartUp> Area;
};

// Follows a stored device through reading, checking and opening. With two devices, "1" and "0" are
// kept, while "5", "-7" and the non-number "two" all end as -1.
TEST_F(StartUp, ReadsTheSettingsAndOpensTheDeviceThereIs)
{
    struct Case {
        const char* Stored; // Midi/Device in the settings file
        int32_t Device;     // what the start-up opens
    } Cases[] = {{"1", 1}, {"0", 0}, {"-1", -1}, {"5", -1}, {"-7", -1}, {"two", -1}};
    for (const Case& C : Cases) {
        {
            // The inner block ends the life of this QSettings, which writes its values to the file
            // before the start-up reads it.
            QSettings Stored(Host.Settings, QSettings::IniFormat);
            Stored.setValue(QStringLiteral("Midi/Device"), QString::fromLatin1(C.Stored));
            Stored.setValue(QStringLiteral("Options/AdvancedMode"), QStringLiteral("1"));
            Stored.setValue(QStringLiteral("Recent/RecentFile0"), QStringLiteral("/songs/a.vxl"));
        }
        TStartUp& Area = Start();
        Area.ReadOptions();
        EXPECT_TRUE(Options.AdvancedMode) << C.Stored;
        EXPECT_EQ(Options.RecentFiles[0], "/songs/a.vxl") << C.Stored;
        EXPECT_EQ(Options.WorkDir, Dir.filePath(QStringLiteral("Documents"))) << C.Stored;
        Area.ConfigureDevices();
        EXPECT_EQ(Options.MidiDevice, C.Device) << C.Stored;
        Area.OpenOutputPort();
        // The port is opened on another thread. Without the join, the checks below could look at
        // the port and at Told before the opener is done.
        Playback.JoinPortOpener();
        EXPECT_EQ(Playback.OutputPort().PortId(), C.Device) << C.Stored;
        // Holds for -1 as well: the port counts as active even when no device of the list was
        // chosen.
        EXPECT_TRUE(Playback.OutputPort().Active()) << C.Stored;
        EXPECT_TRUE(Host.Told.empty()) << C.Stored;
        EXPECT_TRUE(Host.Calls.empty()) << C.Stored << ": nothing of the window changes yet";
    }
}

// A port that would not open is told once the window runs again, not in the middle of the
// start-up, and not as a box the opening thread shows.
TEST_F(StartUp, APortThatWillNotOpenIsToldLater)
{
    TStartUp& Area = Start();
    // Set after no call to ConfigureDevices, so the id 7 reaches the opener unchecked and fails
    // against the two devices.
    Options.MidiDevice = 7; // the devices went away since the check
    Area.OpenOutputPort();
    Playback.JoinPortOpener();
    ASSERT_EQ(Host.Told.size(), 1u);
    // Looking for the prefix at position 0 only makes this a starts-with test. "error " has six
    // characters, so a size above 6 means that some text follows.
    EXPECT_EQ(Host.Told[0].rfind("error ", 0), 0u) << Host.Told[0];
    EXPECT_GT(Host.Told[0].size(), 6u) << "the error says what went wrong";
    EXPECT_TRUE(Prompts->Shown.isEmpty());
}

TEST_F(StartUp, TheCommandLineSongOpensOnTheFirstActivationOnly)
{
    const QString Song = Path("song.vxl");
    {
        QFile F(Song);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("G, 0, 2, 3, x, Q\r\n");
    }
    // A folder that carries the song extension, so the name alone can't tell it from a song; the
    // start-up has to look at what is on the disk.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("folder.vxl")));
    const std::string Untitled = S(Path("Documents/Untitled.vxl"));
    const std::string Missing = S(Path("missing.vxl"));
    const std::string Folder = S(Path("folder.vxl"));
    struct Case {
        const char* Name;
        QStringList Words;
        bool ReadWorks;
        TCalls Calls;
        std::string FileName; // the song's name afterwards
        QStringList Shown;
    } Cases[] = {
        {"a song", {Song}, true, {"read " + S(Song), "shown " + S(Song)}, S(Song), {}},
        {"a song that can't be read", {Song}, false, {"read " + S(Song), "new song"}, Untitled,
            {"Open Failed"}},
        {"a missing song", {Path("missing.vxl")}, true,
            {"notice The song file \"" + Missing + "\" was not found; a new song is started.", "new song"},
            Untitled, {}},
        {"a folder", {Path("folder.vxl")}, true,
            {"notice \"" + Folder + "\" is a folder, not a song file; a new song is started.", "new song"},
            Untitled, {}},
        {"no song", {}, true, {"new song"}, Untitled, {}},
    };
    // Host, prompts, document and options are shared by the cases, so each one is put back first.
    // "/before.vxl" is a marker: if it is still there afterwards, a failed or absent song did not
    // replace the last file name.
    for (const Case& C : Cases) {
        Host.Calls.clear();
        Host.ReadWorks = C.ReadWorks;
        Prompts->Shown.clear();
        Document.SetFileName(QString::fromStdString(Untitled));
        Options.LastFileName = QStringLiteral("/before.vxl");
        TStartUp& Area = Start(C.Words);
        EXPECT_FALSE(Area.Activated()) << C.Name;
        Area.Activate();
        EXPECT_TRUE(Area.Activated()) << C.Name;
        EXPECT_EQ(Host.Calls, C.Calls) << C.Name;
        EXPECT_EQ(S(Document.FileName()), C.FileName) << C.Name;
        EXPECT_EQ(Options.LastFileName, C.FileName == Untitled ? QStringLiteral("/before.vxl") : Song)
            << C.Name;
        EXPECT_EQ(Prompts->Shown, C.Shown) << C.Name;

        // A copy, since the second activation would append to the same list.
        const TCalls Before = Host.Calls;
        Area.Activate();
        EXPECT_EQ(Host.Calls, Before) << C.Name << ": a later activation opens nothing";
    }
}

// The MIDI play is stopped in every case, even if the user then cancels. The question appears only
// for a modified song, and a Yes closes only if the save cleared the flags.
TEST_F(StartUp, TheCloseQuestion)
{
    const QString Question = "Save changes to " + Path("Documents/Untitled.vxl") + "?";
    struct Case {
        const char* Name;
        bool Modified;
        TPromptAnswer Answer;
        bool SaveWorks;
        bool Closes;
        TCalls Calls;
    } Cases[] = {
        {"Yes saves", true, TPromptAnswer::Yes, true, true, {"stop midi", "save"}},
        {"Yes, and the save fails", true, TPromptAnswer::Yes, false, false, {"stop midi", "save"}},
        {"No closes", true, TPromptAnswer::No, true, true, {"stop midi"}},
        {"Cancel keeps the window", true, TPromptAnswer::Cancel, true, false, {"stop midi"}},
        {"nothing to save", false, TPromptAnswer::Cancel, true, true, {"stop midi"}},
    };
    for (const Case& C : Cases) {
        TStartUp& Area = Start();
        Document.SetAllModified(C.Modified);
        Host.SaveWorks = C.SaveWorks;
        Host.Calls.clear();
        Prompts->Shown.clear();
        // The case with nothing to save also has Cancel waiting. It closes all the same, which
        // shows that the answer was not asked for.
        Prompts->Answers = {C.Answer};
        StopRequest = false;
        EXPECT_EQ(Area.CloseQuery(), C.Closes) << C.Name;
        EXPECT_EQ(Host.Calls, C.Calls) << C.Name;
        EXPECT_EQ(Prompts->Shown, C.Modified ? QStringList{Question} : QStringList{}) << C.Name;
        // A close cuts every wait short; one that does not happen must leave the previews working.
        EXPECT_EQ(StopRequest, C.Closes) << C.Name;
        // The flags are cleared only by a Yes whose save works. After a No the window closes with
        // the song still marked as modified.
        EXPECT_EQ(Document.AnyPageModified(), C.Modified && !(C.Answer == TPromptAnswer::Yes && C.SaveWorks))
            << C.Name;
    }
}

// While the animated instrument plays, the close is refused: the pass stops at its next wait,
// and nothing is asked or saved.
TEST_F(StartUp, ACloseIsRefusedWhileTheInstrumentPlays)
{
    TStartUp& Area = Start();
    Document.SetAllModified(true);
    Playback.OpenPortInBackground(-1, {});
    int Waits = 0;
    bool Closes = true;
    // Runs inside PlayAnimated through Idle, so the close arrives in the middle of the pass, at
    // the 50th wait. Closes starts as true, so a false afterwards proves that CloseQuery was
    // reached and refused.
    WhileWaiting = [&] {
        if (++Waits == 50)
            Closes = Area.CloseQuery();
        if (Waits == 100000)
            Lines.Loop = false; // should the stop be lost, the test ends all the same
    };
    const TAnimatedResult Result = Playback.PlayAnimated(Document.CurrentPage(), TAnimatedRequest{});
    EXPECT_FALSE(Closes);
    EXPECT_EQ(Result.Outcome, TAnimatedOutcome::Stopped);
    EXPECT_LT(Waits, 100000);
    EXPECT_EQ(Prompts->Shown, QStringList{"Please stop instrument playback before exiting program"});
    // Not even "stop midi" is recorded, unlike in the close question, so the refusal comes before
    // any call to the window.
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_TRUE(Document.AnyPageModified());
    EXPECT_FALSE(Host.Closed);
}

TEST_F(StartUp, TheCloseWritesTheSettingsOnce)
{
    // A song that plays for a while, so the close has something to stop.
    Playback.OpenPortInBackground(0, {});
    Playback.Song().AddTrack(1);
    Playback.Song().GetTrack(1)->InsertEvent(0, TMidiEventBytes{0x90, 60, 100, {}});
    // The note ends at tick 192 * 64 = 12288, which keeps the player busy until the close stops
    // it.
    Playback.Song().GetTrack(1)->InsertEvent(192 * 64, TMidiEventBytes{0x80, 60, 0, {}});
    Playback.TrackOutputs().SetActive(true);
    for (const bool Keeps : {true, false}) {
        QFile::remove(Host.Settings);
        {
            QSettings Stored(Host.Settings, QSettings::IniFormat);
            Stored.setValue(QStringLiteral("Midi/Device"), QStringLiteral("1"));
        }
        TStartUp& Area = Start();
        Area.ReadOptions();
        // Changed after the settings were read, so the run uses device 0 while the file still says
        // 1. The value found after the close tells whether the device was written.
        Options.MidiDevice = 0;
        Options.AdvancedMode = true;
        Options.LastFileName = QStringLiteral("/songs/b.vxl");
        Host.KeepsDevice = Keeps;
        // The host is shared by both passes. Left set by the first one, Closed would make
        // BeginClose answer false and the close would write nothing.
        Host.Closed = false;
        Host.Calls.clear();
        Document.Pages().FCurrentTab = 2;
        Playback.Player().SetPlay(true);
        ASSERT_TRUE(Playback.Player().Play()) << Keeps;

        Area.Close();
        EXPECT_EQ(Host.Calls, (TCalls{"begin close", "settle"})) << Keeps;
        EXPECT_FALSE(Playback.Player().Play()) << Keeps;
        EXPECT_EQ(Document.Pages().FCurrentTab, 1)
            << Keeps << ": the first page is the one the next start shows";
        {
            QSettings Written(Host.Settings, QSettings::IniFormat);
            EXPECT_EQ(Written.value(QStringLiteral("Midi/Device")).toString(), Keeps ? "0" : "1")
                << Keeps << ": a device chosen for this run only leaves the stored one";
            EXPECT_EQ(Written.value(QStringLiteral("Version/CurrentVersion")).toString(), "3.0") << Keeps;
            EXPECT_EQ(Written.value(QStringLiteral("Options/AdvancedMode")).toString(), "1") << Keeps;
            EXPECT_EQ(Written.value(QStringLiteral("Options/LastFileName")).toString(), "/songs/b.vxl")
                << Keeps;
        }

        // A second close (the close event after the close itself) changes nothing.
        ASSERT_TRUE(QFile::remove(Host.Settings));
        Host.Calls.clear();
        Area.Close();
        EXPECT_EQ(Host.Calls, TCalls{"begin close"}) << Keeps;
        EXPECT_FALSE(QFile::exists(Host.Settings)) << Keeps;
    }
    Playback.ReleaseSongStore();
}

} // namespace

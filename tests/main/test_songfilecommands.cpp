// The song file commands alone, over a fake window: the files, the save question and the
// reset as the document, the options and the prompts see them.

#include "main/SongFileCommands.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/FakePlayClock.h"
#include "../support/QtApp.h"
#include "../support/ScriptedPrompts.h"
#include "main/Settings.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "midi/MidiData.h"

namespace {

// The window as the commands see it: the editor is a list of lines, and every other call is
// written down by its name.
struct TFakeSongFileHost final : TSongFileHost {
    // The editor's text. EditorLines and EditorLineCount both read it, so a test changes what the
    // commands see by assigning it, and reads it afterwards to learn what they left in the editor.
    std::vector<std::string> Lines;
    // Names of the recorded calls, in the order they arrive. Tests clear the list just before the
    // step they check, because they compare first, last and relative positions. SelectDuration and
    // the const getters write nothing here.
    QStringList Calls;
    QString Folder;
    // Codes handed to SelectDuration, kept apart from Calls because the reset test compares the
    // values and their order, not just the fact of a call.
    std::vector<int32_t> Durations;
    QStringList Scale;
    TSongBuildSettings Settings;

    std::vector<std::string> EditorLines() const override { return Lines; }
    int32_t EditorLineCount() const override { return static_cast<int32_t>(Lines.size()); }
    void LoadPageText(const std::vector<std::string>& Text) override
    {
        Lines = Text;
        Calls << "LoadPageText";
    }
    void ClearEditor() override
    {
        Lines.clear();
        Calls << "ClearEditor";
    }
    void ShowEditorBackground() override { Calls << "ShowEditorBackground"; }
    void ShowSongValues() override { Calls << "ShowSongValues"; }
    void ShowModifiedMark() override { Calls << "ShowModifiedMark"; }
    void ShowCaption() override { Calls << "ShowCaption"; }
    void RefreshRecentMenu() override { Calls << "RefreshRecentMenu"; }
    QString ProductTitle() const override { return QStringLiteral("Vorlane Mandolin"); }
    QString UntitledFolder() const override { return Folder; }
    void ClearSongStatus() override { Calls << "ClearSongStatus"; }
    void ResetDrumPatterns() override { Calls << "ResetDrumPatterns"; }
    void ShowPageNames() override { Calls << "ShowPageNames"; }
    void SwitchToFirstPage() override { Calls << "SwitchToFirstPage"; }
    void ResetPanelsForNewSong() override { Calls << "ResetPanelsForNewSong"; }
    void ChooseScale(const QString& KeyText, const QString& Definition, const QString& Name) override
    {
        Scale = {KeyText, Definition, Name};
        Calls << "ChooseScale";
    }
    void SelectDuration(int32_t Code) override { Durations.push_back(Code); }
    void ForgetSongTitle() override { Calls << "ForgetSongTitle"; }
    void ResetChordCalc() override { Calls << "ResetChordCalc"; }
    TSongBuildSettings SongBuildSettings() const override { return Settings; }
    // Runs the export between two entries. A recorded call made by the export itself would land
    // between them, so a list of exactly these two shows that the export left the window alone.
    void KeepEditorView(const std::function<void()>& Export) override
    {
        Calls << "KeepEditorView";
        Export();
        Calls << "ViewRestored";
    }
};

// A file that can't be opened gives empty bytes, the same as an empty file. The failing-save test
// relies on this for a path in a folder that doesn't exist: it reads empty before and after the
// save.
QByteArray ReadAll(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's whole content, as WriteOnly truncates. The file is closed when f goes out of
// scope, so the bytes are there for the next reader. A failed ASSERT_TRUE leaves only this helper;
// the calling test runs on.
void WriteAll(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

class SongFileCommands : public ::testing::Test {
protected:
    // Leaves an untitled, empty song on the mandolin page. Host.Folder has to be set before the
    // reset, because the new song's name, Untitled.vxl, is built in that folder. The call lists
    // are cleared last so that a test doesn't see the calls of its own setup.
    void SetUp() override
    {
        EnsureQApp();
        // A mandolin page and a "Drums" page.
        Document.Pages() = TTabPages(2);
        ASSERT_TRUE(SetUpInstrumentTabs(Document.Pages(), "MANDOLIN DRUMS").empty());
        // Pages count from 1: page 1 is the mandolin and page 2 the drums.
        Document.Pages().FCurrentTab = 1;
        Host.Folder = Dir.path();
        ASSERT_TRUE(Files.ResetSong(false));
        Host.Calls.clear();
        Host.Durations.clear();
    }
    QString Path(const QString& Name) const { return Dir.filePath(Name); }
    // A song that was read from (or written to) Name, with two lines in the editor.
    void OpenSong(const QString& Name)
    {
        // Three lines go into the file but two reach the editor: the tempo line becomes a song
        // value. That is why the size checked below is 2.
        WriteAll(Path(Name), "*ZTEMPOZ: 90\r\nG, 0, 2, 3, x, Q\r\nC, x, 0, 2, 3, Q\r\n");
        Prompts->OpenName = Path(Name);
        Files.Open();
        // These checks stop the helper early when the song didn't open, which also skips the
        // clearing of the call lists.
        ASSERT_EQ(Document.FileName(), Path(Name));
        ASSERT_EQ(Host.Lines.size(), 2u);
        Host.Calls.clear();
        Host.Durations.clear();
    }
    // What the editor shows is a user's edit.
    void Edit(std::vector<std::string> Lines)
    {
        // The fake editor raises no edit event, so the text and the mark have to be set together.
        // With the text alone the page would still count as unmodified.
        Host.Lines = std::move(Lines);
        Document.CurrentPage().Modified = true;
    }
    // Uses EXPECT_TRUE because a fatal assertion can't be used in a function that returns a value.
    // After a failed read the test goes on with whatever lines came back, so the save test checks
    // the size before it takes the last two.
    std::vector<std::string> SongFileLines(const QString& File) const
    {
        std::vector<std::string> lines;
        EXPECT_TRUE(TSongDocument::ReadFileLines(File, lines)) << File.toStdString();
        return lines;
    }

    // Declared first, so it is destroyed last: the folder outlives the document and the commands
    // that work on files in it.
    QTemporaryDir Dir;
    // Shared, as the document takes the pointer while the commands take a reference to the same
    // object. Questions and messages from both therefore end up in one script.
    std::shared_ptr<TScriptedPrompts> Prompts = std::make_shared<TScriptedPrompts>();
    TSongDocument Document{Prompts, nullptr};
    TFakePlayClock Play;
    TSongPlayback Playback{Play.Clock, Play.Timer};
    ProgramOptions Options;
    TFakeSongFileHost Host;
    // Holds references to the members above, so it must stay below them: members are built in
    // order of declaration and destroyed in reverse.
    TSongFileCommands Files{Host, Document, Playback, Options, *Prompts, nullptr};
};

TEST_F(SongFileCommands, OpenTakesAGoodFileAndRefusesAMissingFileAndAFolder)
{
    WriteAll(Path("good.vxl"), "*ZTEMPOZ: 90\r\nG, 0, 2, 3, x, Q\r\nC, x, 0, 2, 3, Q\r\n");
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder.vxl"));
    struct Case {
        const char* File;
        const char* Shown; // the message, "%1" for the path; empty when the song opens
    } cases[] = {
        {"good.vxl", ""},
        {"missing.vxl", "%1 doesn't exist!"},
        {"folder.vxl", "Open Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // The order of this preparation matters. A reset empties the editor, renames the song and
        // writes LastFileName, so the name, the options and the old line are put in place after
        // it.
        Files.ResetSong(false);
        Document.SetFileName(Path("before.vxl"));
        Options = ProgramOptions{};
        // This folder is not created. The test only checks that the remembered text, with its
        // closing slash, is handed to the dialog as the starting folder.
        Options.LastDir = Path("elsewhere/");
        Host.Lines = {"A, 0, x, x, x, Q"};
        Host.Calls.clear();
        Prompts->Shown.clear();
        Prompts->OpenName = Path(c.File);
        Files.Open();
        EXPECT_EQ(Prompts->LastRequest.Caption, "Open");
        EXPECT_EQ(Prompts->LastRequest.InitialFolder, Path("elsewhere/"));
        EXPECT_EQ(Prompts->LastRequest.DefaultSuffix, "vxl");
        EXPECT_EQ(Prompts->LastRequest.Filter, "Vorlane Mandolin files (*.vxl );;All Files (*)");
        // The conversion to std::string compares the characters. Comparing the const char* with ""
        // would compare addresses.
        const bool opens = std::string(c.Shown).empty();
        if (opens) {
            EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
            // The header values go to the song, the rest to the editor, unmodified.
            EXPECT_EQ(Host.Lines, (std::vector<std::string>{"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q"}));
            EXPECT_EQ(Document.Song().Tempo, 90);
            EXPECT_FALSE(Document.AnyPageModified());
            EXPECT_EQ(Document.FileName(), Path(c.File));
            EXPECT_EQ(Options.RecentFiles[0], Path(c.File));
            // The remembered folder follows the opened file and ends with a slash: it moves from
            // "elsewhere/" to the temporary folder.
            EXPECT_EQ(Options.LastDir, Dir.path() + u'/');
            EXPECT_EQ(Options.LastFileName, Path(c.File));
            EXPECT_TRUE(Host.Calls.contains("LoadPageText"));
            EXPECT_TRUE(Host.Calls.contains("RefreshRecentMenu"));
            EXPECT_EQ(Host.Calls.last(), "RefreshRecentMenu");
        } else {
            // Only the missing file's message has a "%1" to fill. The folder's text passes through
            // replace unchanged.
            EXPECT_EQ(Prompts->Shown, QStringList{QString::fromUtf8(c.Shown).replace("%1", Path(c.File))});
            // The song that was open stays, with its name and lines.
            EXPECT_EQ(Document.FileName(), Path("before.vxl"));
            EXPECT_EQ(Host.Lines, std::vector<std::string>{"A, 0, x, x, x, Q"});
            EXPECT_TRUE(Options.RecentFiles[0].isEmpty());
            EXPECT_EQ(Options.LastDir, Path("elsewhere/"));
            // No recorded call at all means that the file was turned down before the editor was
            // cleared or the song reset. Refusing it later would already have cost the user the
            // open song.
            EXPECT_TRUE(Host.Calls.isEmpty()) << Host.Calls.join(" ").toStdString();
        }
    }
}

TEST_F(SongFileCommands, SaveWritesTheSongOrKeepsTheMark)
{
    const std::vector<std::string> edited{"G, 0, 2, 3, x, Q", "D, 0, 0, 2, 3, H"};
    // Untitled.vxl of an earlier run belongs to another song: Save goes to Save As.
    {
        SCOPED_TRACE("untitled");
        WriteAll(Path("Untitled.vxl"), "an earlier song\r\n");
        Edit(edited);
        Prompts->SaveName = Path("named.vxl");
        Files.Save();
        EXPECT_EQ(Prompts->SaveDialogs, 1);
        EXPECT_EQ(Prompts->LastRequest.Caption, "Save As");
        EXPECT_TRUE(Prompts->LastRequest.WarnOverwrite);
        // The dialog proposes the untitled name although that file exists, so the overwrite
        // warning checked above is what stands between the user and the earlier song.
        EXPECT_EQ(Prompts->LastRequest.FileName, Path("Untitled.vxl"));
        EXPECT_EQ(ReadAll(Path("Untitled.vxl")), "an earlier song\r\n");
        const std::vector<std::string> written = SongFileLines(Path("named.vxl"));
        ASSERT_GE(written.size(), 2u);
        // The header lines come first and their number isn't fixed here, so the page's two lines
        // are taken from the end. The size check before it keeps end() - 2 inside the vector.
        EXPECT_EQ(std::vector<std::string>(written.end() - 2, written.end()), edited);
        EXPECT_EQ(Document.FileName(), Path("named.vxl"));
        EXPECT_EQ(Options.LastDir, Dir.path() + u'/');
        EXPECT_FALSE(Document.CurrentPage().Modified);
        EXPECT_EQ(Host.Calls.last(), "ShowModifiedMark");
    }
    // A song that was read is written back in place, without a dialog.
    {
        SCOPED_TRACE("plain save");
        OpenSong("song.vxl");
        // The counter still holds the 1 from the untitled save, so it goes back to zero before a
        // save that must not ask.
        Prompts->SaveDialogs = 0;
        Edit(edited);
        Files.Save();
        EXPECT_EQ(Prompts->SaveDialogs, 0);
        const std::vector<std::string> written = SongFileLines(Path("song.vxl"));
        ASSERT_GE(written.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(written.end() - 2, written.end()), edited);
        // The header keeps the song's values.
        EXPECT_NE(std::find(written.begin(), written.end(), "*ZTEMPOZ: 90"), written.end());
        EXPECT_FALSE(Document.CurrentPage().Modified);
        EXPECT_EQ(Host.Calls.last(), "ShowModifiedMark");
    }
    // A save that fails shows why and keeps "*": a read-only file, and a folder that is gone.
    struct Case {
        const char* Name;
        QString File;
        bool ReadOnly;
    } failures[] = {
        {"read-only", Path("locked.vxl"), true},
        {"no such folder", Path("gone/song.vxl"), false},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.Name);
        if (c.ReadOnly) {
            OpenSong("locked.vxl");
            // The permissions given replace the old set, so the file loses its write permission.
            // This has to follow OpenSong, which writes the file itself.
            ASSERT_TRUE(QFile::setPermissions(c.File, QFile::ReadOwner | QFile::ReadUser));
        } else {
            // Only the name changes, since a file in a folder that doesn't exist can't be opened
            // first. The song in memory is still the one from the read-only case.
            Document.SetFileName(c.File);
        }
        const QByteArray before = ReadAll(c.File);
        Edit({"A, 0, x, x, x, Q"});
        Prompts->Shown.clear();
        Host.Calls.clear();
        Files.Save();
        // Exactly one message is expected. The fatal check also guards the index on the next line.
        ASSERT_EQ(Prompts->Shown.size(), 1);
        EXPECT_TRUE(Prompts->Shown[0].contains(c.File)) << Prompts->Shown[0].toStdString();
        EXPECT_EQ(ReadAll(c.File), before);
        EXPECT_TRUE(Document.CurrentPage().Modified);
        // The mark must not be redrawn after a failure: the page still differs from what is on
        // disk.
        EXPECT_FALSE(Host.Calls.contains("ShowModifiedMark"));
        EXPECT_EQ(Host.Lines, std::vector<std::string>{"A, 0, x, x, x, Q"});
    }
}

TEST_F(SongFileCommands, TheSaveQuestionSavesDiscardsOrKeepsEverything)
{
    // Resets is the result expected from ResetSong, and Written tells whether the file exists
    // afterwards. They are separate because "no" resets without writing. A "yes" whose save fails
    // has to act like a cancel, or the only copy of the song would be lost.
    struct Case {
        const char* Name;
        TPromptAnswer Answer;
        QString File;
        bool Resets;
        bool Written;
    } cases[] = {
        {"yes saves", TPromptAnswer::Yes, Path("yes.vxl"), true, true},
        {"no discards", TPromptAnswer::No, Path("no.vxl"), true, false},
        {"cancel keeps everything", TPromptAnswer::Cancel, Path("cancel.vxl"), false, false},
        {"yes with a failing save keeps everything", TPromptAnswer::Yes, Path("gone/failed.vxl"), false,
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one fixture, and the first two leave a fresh untitled song behind, so
        // the name, tempo and text are set again each time. Tempo 77 differs from the 120 of a new
        // song, which tells a kept song from a reset one.
        Document.SetFileName(c.File);
        Document.Song().Tempo = 77;
        Edit({"G, 0, 2, 3, x, Q"});
        Prompts->Shown.clear();
        Prompts->Answers = {c.Answer};
        Host.Calls.clear();
        EXPECT_EQ(Files.ResetSong(true), c.Resets);
        // At least one, not exactly one: a failing save may add its own message after the
        // question. The question itself has to come first.
        ASSERT_GE(Prompts->Shown.size(), 1);
        EXPECT_EQ(Prompts->Shown[0], "Save changes to " + c.File + "?");
        // Each case has its own file name and none of these files exists beforehand, so existence
        // alone shows whether this answer wrote something.
        EXPECT_EQ(QFile::exists(c.File), c.Written);
        if (c.Written) {
            EXPECT_EQ(SongFileLines(c.File).back(), "G, 0, 2, 3, x, Q");
        }
        if (c.Resets) {
            EXPECT_EQ(Document.FileName(), Path("Untitled.vxl"));
            EXPECT_TRUE(Host.Lines.empty());
            EXPECT_EQ(Document.Song().Tempo, 120);
            EXPECT_FALSE(Document.AnyPageModified());
        } else {
            EXPECT_EQ(Document.FileName(), c.File);
            EXPECT_EQ(Host.Lines, std::vector<std::string>{"G, 0, 2, 3, x, Q"});
            EXPECT_EQ(Document.Song().Tempo, 77);
            EXPECT_TRUE(Document.CurrentPage().Modified);
            // ClearSongStatus is the first call a reset makes, so its absence shows that the reset
            // didn't begin.
            EXPECT_FALSE(Host.Calls.contains("ClearSongStatus"));
        }
    }
}

TEST_F(SongFileCommands, TheResetStartsANewSong)
{
    TTabPages& pages = Document.Pages();
    ASSERT_EQ(pages.Count, 2);
    ASSERT_EQ(Document.Page(2).Kind, "Drums");
    OpenSong("old.vxl");
    // Tempo, time signature and key, each different from the new song's 120, "0404" and 0, so that
    // a value the reset forgets shows up below.
    Document.Song() = TSongSettings{90, "0308", 5};
    // Starts from the drums page, so that the reset has to move back to page 1 instead of already
    // being there.
    pages.FCurrentTab = 2;
    pages.FTabLines = {{"G, 0, 2, 3, x, Q"}, {"the drums keep theirs"}};
    pages.FTabVoicings = {{"a voicing"}, {"another"}};
    for (int n = 1; n <= 2; ++n) {
        TTabStorage& page = Document.Page(n);
        page.Modified = page.Mute = page.Solo = true;
        page.Volume = 3;
        page.SavedCaretLine = 7;
    }
    // An odd value on purpose: the checks on Durations below need to tell the page's starting
    // duration from one left over.
    Document.Page(1).DurationCode = 9;
    Options.LastFileName = Path("old.vxl");

    ASSERT_TRUE(Files.ResetSong(false));

    EXPECT_TRUE(Prompts->Shown.isEmpty());
    EXPECT_EQ(pages.FCurrentTab, 1);
    EXPECT_EQ(Document.Song().Tempo, 120);
    EXPECT_EQ(Document.Song().TimeSignature, "0404");
    EXPECT_EQ(Document.Song().SongKey, 0);
    // The two pages differ here: the mandolin's lines are dropped and the drums page keeps its
    // own. The voicings on the next line are emptied on both.
    EXPECT_EQ(pages.FTabLines, (std::vector<std::vector<std::string>>{{}, {"the drums keep theirs"}}));
    EXPECT_EQ(pages.FTabVoicings, (std::vector<std::vector<std::string>>{{}, {}}));
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const TTabStorage& page = Document.Page(n);
        EXPECT_FALSE(page.Modified);
        EXPECT_FALSE(page.Mute);
        EXPECT_FALSE(page.Solo);
        EXPECT_EQ(page.Volume, 100);
        EXPECT_EQ(page.SavedCaretLine, -1);
    }
    EXPECT_TRUE(Host.Lines.empty());
    EXPECT_EQ(Document.FileName(), Path("Untitled.vxl"));
    EXPECT_EQ(Options.LastFileName, Path("Untitled.vxl"));
    // The song store has its first track with the 4/4 time signature.
    EXPECT_GE(Playback.Song().GetTrackCount(), 1);
    // The duration buttons go to a quarter, then to what the page starts with.
    ASSERT_EQ(Host.Durations.size(), 2u);
    EXPECT_EQ(Host.Durations[0], 3);
    EXPECT_EQ(Host.Durations[1], Document.Page(1).DurationCode);
    // Without this the check above could pass for the wrong reason: had the reset left 9 on the
    // page, the button and the page would still agree.
    EXPECT_NE(Host.Durations[1], 9);
    EXPECT_EQ(Host.Scale,
        (QStringList{QString::fromStdString(std::string(DefaultScaleKeyText)),
            QString::fromStdString(std::string(DefaultScaleDefinition)),
            QString::fromStdString(std::string(DefaultScaleName))}));
    // The window shows all of it, the caption and the mark after the new name.
    for (const char* call : {"ClearSongStatus", "ShowSongValues", "ResetPanelsForNewSong", "ChooseScale",
             "ResetDrumPatterns", "ShowPageNames", "SwitchToFirstPage", "ShowEditorBackground", "ShowCaption",
             "ShowModifiedMark", "ResetChordCalc"})
        EXPECT_TRUE(Host.Calls.contains(call)) << call;
    EXPECT_EQ(Host.Calls.first(), "ClearSongStatus");
    // The editor has to be cleared after the switch, when it shows page 1. This also proves that
    // ClearEditor was called, since lastIndexOf gives -1 for a missing name and the comparison
    // would fail.
    EXPECT_LT(Host.Calls.indexOf("SwitchToFirstPage"), Host.Calls.lastIndexOf("ClearEditor"));
    EXPECT_EQ(Host.Calls.last(), "ResetChordCalc");
}

TEST_F(SongFileCommands, AnExportErrorIsShownAndTheViewComesBack)
{
    struct Case {
        const char* Name;
        bool Midi;
        std::vector<std::string> Lines;
        QString File;
        // An empty list stands for one message that names the file. In the bad line's list the
        // first entry is only a placeholder: that message is checked by how it starts, and the
        // second one in full.
        QStringList Shown; // "%1" is the file
    } cases[] = {
        {"text into a folder that is gone", false, {"G, 0, 2, 3, x, Q"}, Path("gone/lines.txt"), {}},
        {"MIDI into a folder that is gone", true, {"G, 0, 2, 3, x, Q"}, Path("gone/song.mid"), {}},
        {"MIDI of a bad line", true, {"bad, line, Q"}, Path("bad.mid"), {"", "Can't create file."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Edit(c.Lines);
        Prompts->Shown.clear();
        Prompts->SaveName = c.File;
        Host.Calls.clear();
        if (c.Midi)
            Files.SaveMidi();
        else
            Files.SaveText();
        // Holds for bad.mid too, whose folder does exist: a song that can't be built leaves no
        // file behind.
        EXPECT_FALSE(QFile::exists(c.File));
        if (c.Shown.isEmpty()) {
            // The writer's reason, naming the file.
            ASSERT_EQ(Prompts->Shown.size(), 1);
            EXPECT_TRUE(Prompts->Shown[0].contains(c.File)) << Prompts->Shown[0].toStdString();
        } else {
            ASSERT_EQ(Prompts->Shown.size(), c.Shown.size());
            // The message counts lines from 1, and the bad line is the only one on the page.
            EXPECT_TRUE(Prompts->Shown[0].startsWith("Error in Mandolin on line 1"))
                << Prompts->Shown[0].toStdString();
            EXPECT_EQ(Prompts->Shown[1], c.Shown[1]);
        }
        // The export ran inside the kept view, and the song stays as it was.
        EXPECT_EQ(Host.Calls, (QStringList{"KeepEditorView", "ViewRestored"}));
        // An export is not a save. The page keeps its mark, and a failed export doesn't change the
        // remembered folder either.
        EXPECT_TRUE(Document.CurrentPage().Modified);
        EXPECT_EQ(Host.Lines, c.Lines);
        EXPECT_TRUE(Options.LastDir.isEmpty());
    }
    // While something plays, neither export asks anything.
    Playback.SetState(TPlayState::Animated);
    // The failed exports above went through the save dialog, so the count is zeroed to show that a
    // playing song stops both commands before it.
    Prompts->SaveDialogs = 0;
    Files.SaveMidi();
    Files.SaveText();
    EXPECT_EQ(Prompts->SaveDialogs, 0);
    // Back to idle before the fixture is torn down, so that nothing is destroyed while the state
    // still says that a song plays.
    Playback.SetState(TPlayState::Idle);
}

} // namespace

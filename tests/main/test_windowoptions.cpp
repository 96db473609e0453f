// Recent songs, the options dialog, the help menu, the about box and the song information
// table in the window, with the dialogs and the desktop answered by the script.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "../support/CapturedNotes.h"
#include "../support/MainWindowTest.h"
#include "dialogs/DesktopLinks.h"
#include "main/SongEditor.h"
#include "midi/TrackOutputs.h"
#include "song/Mixer.h"

namespace {

// Gives the window tests song files in the test's folder, a way to open them as a user would, and
// a look at the settings file from outside the window.
class WindowOptions : public TMainWindowTest {
protected:
    // Writes a one-line song and returns its full path. The file is closed when the function ends,
    // so the content is on disk before a caller opens it.
    QString Song(const QString& Name, const QByteArray& Line = "G, 0, 2, 3, x, Q\r\n")
    {
        const QString Path = Dir.filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Line);
        return Path;
    }
    void OpenThroughFileOpen(const QString& Path)
    {
        // The name and the answer are scripted before the trigger, because the command runs to its
        // end inside trigger(). No is the answer to a question asked on the way.
        Prompts->OpenName = Path;
        Prompts->Answers = {TPromptAnswer::No};
        Window->OpenSong1->trigger();
    }
    // Reads a key straight from the ini file as text, so numbers compare as "1" or "-1". A missing
    // key gives an empty string. Tests close or restart the window first, so they see what it left
    // behind.
    QString Stored(const QString& Key) const
    {
        return QSettings(SettingsFile(), QSettings::IniFormat).value(Key).toString();
    }
    // The second window starts from the settings the first one stored, which is how the tests tell
    // a lasting change from one that ends with the run.
    void Restart()
    {
        Close();
        Start();
    }
    TSongEditor& Editor() { return *Window->RichEdit1; }
};

// ---------------------------------------------------------------------------------------
// Recent songs

TEST_F(WindowOptions, RecentSongsSurviveARestartNewestFirst)
{
    Start();
    QStringList Paths;
    // Seven songs for a list of six. Newest first means entry i holds Paths[6 - i]: entry 0 is s7,
    // entry 5 is s2, and s1 has dropped out.
    for (int i = 1; i <= 7; ++i)
        Paths << Song(QStringLiteral("s%1.vxl").arg(i));
    for (const QString& Path : Paths)
        OpenThroughFileOpen(Path);
    Restart();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Window->Options().RecentFiles[i], Paths[6 - i]);
        EXPECT_EQ(Window->RecentItems[i]->text(), Paths[6 - i]);
        EXPECT_TRUE(Window->RecentItems[i]->isVisible());
    }
    EXPECT_EQ(Stored("Recent/RecentFile0"), Paths[6]);
    EXPECT_EQ(Stored("Recent/RecentFile5"), Paths[1]) << "the first one is gone";

    // The third entry opened again through File Open changes places with the first.
    OpenThroughFileOpen(Paths[4]);
    // The list began with Paths 6, 5, 4. A swap of the first and third gives 4, 5, 6, whereas
    // moving the song to the front would give 4, 6, 5.
    EXPECT_EQ(Window->Options().RecentFiles[0], Paths[4]);
    EXPECT_EQ(Window->Options().RecentFiles[1], Paths[5]);
    EXPECT_EQ(Window->Options().RecentFiles[2], Paths[6]);
}

TEST_F(WindowOptions, FourStoredSongsHideTheLastTwoEntries)
{
    {
        // The inner block ends the store's life before Start, so its values are written out by the
        // time the window reads them.
        QSettings Store(SettingsFile(), QSettings::IniFormat);
        for (int i = 0; i < 4; ++i)
            Store.setValue(QStringLiteral("Recent/RecentFile%1").arg(i), QStringLiteral("/s/%1.vxl").arg(i));
    }
    Start();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Window->RecentItems[i]->isVisible(), i < 4) << i;
}

TEST_F(WindowOptions, APathWithAmpersandReopensAndShowsIt)
{
    const QString Path = Song(QStringLiteral("rock&roll.vxl"), "D, x, 0, 2, 3, E\r\n");
    Start();
    OpenThroughFileOpen(Path);
    // The entry's text has the ampersand doubled, so it is no longer the path itself. Reopening
    // must use the stored path, or the file would not be found.
    EXPECT_EQ(Window->RecentItems[0]->text(), QString(Path).replace("&", "&&"))
        << "the menu draws the & instead of taking it for an accelerator";
    // Replaces the song before the restart, so the line found in the editor afterwards must come
    // from the reopened file.
    Window->NewSong1->trigger();
    Restart();
    Window->RecentItems[0]->trigger();
    EXPECT_EQ(Editor().Lines(), QStringList{QStringLiteral("D, x, 0, 2, 3, E")});
    EXPECT_EQ(Window->SongFileName(), Path);
    EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
}

TEST_F(WindowOptions, PathsThatDifferInCaseAreTwoSongs)
{
    // The two names differ only in case, so this needs a file system that tells them apart;
    // otherwise the second write would replace the first file.
    const QString Lower = Song(QStringLiteral("song.vxl"), "G, 0, 2, 3, x, Q\r\n");
    const QString Upper = Song(QStringLiteral("SONG.vxl"), "D, x, 0, 2, 3, E\r\n");
    Start();
    OpenThroughFileOpen(Lower);
    OpenThroughFileOpen(Upper);
    EXPECT_EQ(Window->Options().RecentFiles[0], Upper);
    EXPECT_EQ(Window->Options().RecentFiles[1], Lower);
    // The older entry must bring back its own line, which proves that the two paths were not
    // merged.
    Window->RecentItems[1]->trigger();
    EXPECT_EQ(Editor().Lines(), QStringList{QStringLiteral("G, 0, 2, 3, x, Q")});
}

TEST_F(WindowOptions, AGoneSongSaysFileNotFoundStartsAnEmptySongAndMovesUp)
{
    const QString Gone = Song(QStringLiteral("gone.vxl"));
    const QString Kept = Song(QStringLiteral("kept.vxl"));
    Start();
    OpenThroughFileOpen(Gone);
    OpenThroughFileOpen(Kept);
    // Removed after both songs entered the list. Kept was opened last, so Gone sits at entry 1.
    QFile::remove(Gone);
    Prompts->Answers = {TPromptAnswer::No};
    Window->RecentItems[1]->trigger();
    EXPECT_EQ(Prompts->Shown.last(), QStringLiteral("File not found: ") + Gone);
    EXPECT_EQ(Editor().Count(), 0);
    EXPECT_TRUE(Window->SongFileName().endsWith("Untitled.vxl"));
    // The missing song moves to the top even though it could not be opened.
    EXPECT_EQ(Window->Options().RecentFiles[0], Gone);
    EXPECT_EQ(Window->Options().RecentFiles[1], Kept);
}

TEST_F(WindowOptions, AFolderGivesOpenFailedAndKeepsTheSongAndItsName)
{
    const QString Folder = Dir.filePath(QStringLiteral("folder.vxl"));
    // A folder with a song's ending: the path exists, so this is not the "File not found" case,
    // but it cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(Folder));
    const QString Open = Song(QStringLiteral("open.vxl"), "D, x, 0, 2, 3, E\r\n");
    {
        QSettings Store(SettingsFile(), QSettings::IniFormat);
        Store.setValue(QStringLiteral("Recent/RecentFile0"), Folder);
    }
    Start();
    OpenThroughFileOpen(Open); // now first; the folder second
    ASSERT_EQ(Window->Options().RecentFiles[1], Folder);
    Window->RecentItems[1]->trigger();
    EXPECT_EQ(Prompts->Shown.last(), "Open Failed");
    EXPECT_EQ(Editor().Lines(), QStringList{QStringLiteral("D, x, 0, 2, 3, E")});
    EXPECT_EQ(Window->SongFileName(), Open) << "a Save must not go to the folder's name";
    // As with a missing file, the failed entry still moves up; the difference is that the open
    // song and its name are kept.
    EXPECT_EQ(Window->Options().RecentFiles[0], Folder);
}

// ---------------------------------------------------------------------------------------
// Options

TOptionsAnswer Chosen(
    int Device, bool Store, int Size = 8, int Style = 0, bool Restrict = true, bool Hints = true)
{
    // Builds what the dialog returns. Store true is the OK button; false is the button that uses
    // the device for this run only. The default size, style and switches match what the window
    // starts with.
    TOptionsAnswer A;
    A.MidiDevice = Device;
    A.StoreSettings = Store;
    A.FontSize = Size;
    A.FontStyle = Style;
    A.ScaleRestrictor = Restrict;
    A.ShowHints = Hints;
    return A;
}

TEST_F(WindowOptions, OkMovesThePortAndStoresEverything)
{
    Start();
    ASSERT_TRUE(Window->Options1->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_T));
    // A step pairs a function to run while the dialog is open with the answer that closes it. Here
    // nothing runs, and the answer picks device 1, size 12 and style 8, which is bold, with both
    // switches off.
    Dialogs->OptionsSteps = {{{}, Chosen(1, true, 12, 8, false, false)}};
    Window->Options1->trigger();
    ASSERT_EQ(Dialogs->HandedOptions.size(), 1u);
    EXPECT_EQ(Dialogs->HandedOptions[0].DeviceNames, MidiOutputDeviceNames());
    EXPECT_EQ(Dialogs->HandedOptions[0].DeviceNames.size(), 2u);
    // The dialog is handed -1, the built-in synth, because no device has been chosen yet.
    EXPECT_EQ(Dialogs->HandedOptions[0].MidiDevice, -1);
    EXPECT_EQ(Window->OutputPort().PortId(), 1);
    EXPECT_TRUE(Window->OutputPort().Active());
    // The tracks' default port has to follow the chosen device, or songs would go on playing
    // through the old one.
    EXPECT_EQ(Window->TrackOutputs().DefaultOutputPort(), 1);
    EXPECT_EQ(Editor().font().pointSize(), 12);
    EXPECT_TRUE(Editor().font().bold());
    EXPECT_FALSE(Window->Options().ScaleRestrictor);
    EXPECT_FALSE(Window->Options().ShowHints);
    // The settings are looked at after closing. Switches are stored as "0" and "1", not as words.
    Close();
    EXPECT_EQ(Stored("Midi/Device"), "1");
    EXPECT_EQ(Stored("Font/Size"), "12");
    EXPECT_EQ(Stored("Font/Style"), "8");
    EXPECT_EQ(Stored("Options/ScaleRestrictor"), "0");
    EXPECT_EQ(Stored("Options/ShowHints"), "0");
}

TEST_F(WindowOptions, CancelPutsThePreviewedFontBackExactly)
{
    {
        QSettings Store(SettingsFile(), QSettings::IniFormat);
        // The colour is one number with red in its lowest byte, so 255 is pure red, (255, 0, 0).
        Store.setValue(QStringLiteral("Font/Color"), QStringLiteral("255")); // red
    }
    Start();
    const QFont Before = Editor().font();
    const QColor Colour = Editor().palette().color(QPalette::Text);
    ASSERT_EQ(Colour, QColor(255, 0, 0));
    // This runs while the dialog is open, so the checks inside see the preview on the editor
    // before the cancel. The empty answer stands for Cancel.
    Dialogs->OptionsSteps = {{[this](TfrmOptions::TFontPreview& Preview, std::function<void()>&) {
                                  Preview(12, 8, true); // size 12, Bold, then "Default"'s black
                                  EXPECT_EQ(Editor().font().pointSize(), 12);
                                  EXPECT_EQ(Editor().palette().color(QPalette::Text), QColor(Qt::black));
                              },
        std::nullopt}};
    Window->Options1->trigger();
    // The whole font is compared, not just its size, and the colour must be red again and not the
    // preview's black.
    EXPECT_EQ(Editor().font(), Before);
    EXPECT_EQ(Editor().palette().color(QPalette::Text), Colour);
    EXPECT_EQ(Window->OutputPort().PortId(), -1);
    Close();
    EXPECT_EQ(Stored("Font/Size"), "8");
}

TEST_F(WindowOptions, TheOneRunButtonKeepsTheStoredDeviceUntilALaterOk)
{
    {
        QSettings Store(SettingsFile(), QSettings::IniFormat);
        // Device 1 is stored beforehand, so a run on device 0 can be told apart from a stored
        // choice.
        Store.setValue(QStringLiteral("Midi/Device"), QStringLiteral("1"));
    }
    Start();
    Dialogs->OptionsSteps = {
        {[](TfrmOptions::TFontPreview& Preview, std::function<void()>&) { Preview(14, 0, false); },
            Chosen(0, false, 8, 0, false, false)}};
    Window->Options1->trigger();
    EXPECT_EQ(Window->OutputPort().PortId(), 0);
    // The device for this run moves both the port and the tracks' default, as OK does.
    EXPECT_EQ(Window->TrackOutputs().DefaultOutputPort(), 0);
    EXPECT_EQ(Editor().font().pointSize(), 14) << "the previewed font stays on the editor";
    EXPECT_TRUE(Window->Options().ScaleRestrictor) << "nothing but the device is stored";
    // After the restart the stored device is back in use, as the single run left no trace in the
    // settings.
    Restart();
    EXPECT_EQ(Stored("Midi/Device"), "1");
    EXPECT_EQ(Stored("Options/ShowHints"), "1");
    EXPECT_EQ(Window->OutputPort().PortId(), 1);

    // Two openings of the dialog, one step each. The first already moves the port to 0, so the OK
    // that follows picks the device in use and must still store it.
    Dialogs->OptionsSteps = {{{}, Chosen(0, false)}, {{}, Chosen(0, true)}};
    Window->Options1->trigger();
    Window->Options1->trigger();
    Close();
    EXPECT_EQ(Stored("Midi/Device"), "0");
}

TEST_F(WindowOptions, ADeviceThatWillNotOpenLeavesTheSynthAndNoBadId)
{
    Start();
    // The fixture has two devices, 0 and 1, so id 5 cannot be opened.
    Dialogs->OptionsSteps = {{{}, Chosen(5, true)}}; // gone since the list was made
    Window->Options1->trigger();
    EXPECT_EQ(Window->OutputPort().PortId(), -1);
    EXPECT_TRUE(Window->OutputPort().Active());
    EXPECT_EQ(Window->TrackOutputs().DefaultOutputPort(), -1);
    // The failed id must not stay in the options: it would be stored on closing and tried again at
    // the next start. What is stored is -1.
    EXPECT_EQ(Window->Options().MidiDevice, -1);
    ASSERT_FALSE(Prompts->Shown.isEmpty());
    EXPECT_EQ(Prompts->Shown.last(), "Unable to open port - the built-in synth plays instead.");
    Close();
    EXPECT_EQ(Stored("Midi/Device"), "-1");
}

TEST_F(WindowOptions, PanicSwitchesEverySoundingNoteOff)
{
    Start();
    // Two notes on different channels, so a panic that silenced just one channel would fail.
    Window->OutputPort().NoteOn(0, 60, 100);
    Window->OutputPort().NoteOn(3, 64, 100);
    const int Stops = Window->Playback().StopCount();
    Dialogs->OptionsSteps = {
        {[](TfrmOptions::TFontPreview&, std::function<void()>& Panic) { Panic(); }, std::nullopt}};
    Window->Options1->trigger();
    EXPECT_EQ(Window->OutputPort().NoteCount(0, 60), 0);
    EXPECT_EQ(Window->OutputPort().NoteCount(3, 64), 0);
    // The port's own counts are checked above; this checks that the note-offs really reached the
    // device.
    EXPECT_EQ(CapturedSounding(Devices->Log->Shorts()), 0);
    EXPECT_EQ(Window->Playback().StopCount(), Stops + 1) << "a playing song stops too";
}

// ---------------------------------------------------------------------------------------
// Help, about and the text editor

TEST_F(WindowOptions, HelpMenuOpensThePageBesideTheProgramTheVideoAndTheAboutBox)
{
    Start();
    EXPECT_TRUE(Window->HelpMenu->menuAction()->isVisible());
    Window->OnlineHelpSite1->trigger();
    // The help is looked for in the folder of the running program.
    EXPECT_EQ(Dialogs->HelpFolders, QStringList{QCoreApplication::applicationDirPath()});
    Window->YouTubeSite1->trigger();
    EXPECT_EQ(Dialogs->OpenedUrls, QStringList{VideoChannelAddress});
    Window->About1->trigger();
    EXPECT_EQ(Dialogs->AboutBoxes, 1);
    EXPECT_EQ(Dialogs->AboutTitle, "Vorlane Mandolin");
    EXPECT_EQ(Dialogs->AboutVersion, "3.0");
    // The about box is handed a function for its links. It returns an error text, so an empty
    // result means that the link was opened.
    ASSERT_TRUE(Dialogs->AboutLinks);
    EXPECT_TRUE(Dialogs->AboutLinks(MakerWebAddress).isEmpty());
    EXPECT_EQ(Dialogs->OpenedUrls.last(), MakerWebAddress) << "the box's links go to the desktop too";
    Window->NewNotepad1->trigger();
    EXPECT_EQ(Dialogs->TextEditorStarts, 1);
    EXPECT_TRUE(Prompts->Shown.isEmpty());
}

TEST_F(WindowOptions, ADesktopThatFailsIsToldForEachStart)
{
    Start();
    // With this text set, each start on the desktop fails and returns it. Three commands must give
    // three prompts, so none of them fails silently and none is reported just once for all.
    Dialogs->DesktopError = QStringLiteral("nothing opens here");
    for (QAction* Command : {Window->OnlineHelpSite1, Window->YouTubeSite1, Window->NewNotepad1})
        Command->trigger();
    EXPECT_EQ(Prompts->Shown, QStringList(3, QStringLiteral("nothing opens here")));
}

// ---------------------------------------------------------------------------------------
// The song information table

class MixerSummaryWindow : public WindowOptions {
protected:
    // A build with two instrument pages; the second holds a line.
    void StartWithTwoPages()
    {
        // The instrument list and the page limit are set before Start, because the window builds
        // its pages from them.
        InstrumentList = "MANDOLIN MANDOLIN";
        TabLimit = 2;
        Start();
        TTabPages& Pages = Window->Pages();
        ASSERT_EQ(Pages.Count, 2);
        Pages.Tabs[1].Name = "Mandolin 2";
        Pages.Tabs[1].Volume = 90;
        // Written straight into the page's storage, as this page is not the one in the editor.
        // Storage indexes start at 0, while CurrentTab counts from 1, so index 1 is page 2.
        Pages.FTabLines[1] = {"D, x, 0, 2, 3, E"};
    }
};

TEST_F(MixerSummaryWindow, RowsFromThePagesAndTheChosenPageIsShown)
{
    StartWithTwoPages();
    // This line is put into the editor alone, so the first row appears only if the command takes
    // in the shown page's text before it builds the rows.
    Window->RichEdit1->SetText(QStringLiteral("G, 0, 2, 3, x, Q\n"));
    // The answer chooses page 2 and switches off showing the table after a file is opened.
    Dialogs->MixerSummaries = {{2, false}};
    Window->ShowMixerSummary();
    ASSERT_EQ(Dialogs->HandedMixerSummaries.size(), 1u);
    const TMixerSummaryRequest& Request = Dialogs->HandedMixerSummaries[0];
    EXPECT_EQ(
        Request.Rows, MixerSummaryRows(Window->Pages(), Window->DrumsPanel->ListBoxDrumPatterns->count()));
    ASSERT_EQ(Request.Rows.size(), 2u) << "the shown page counts with the editor's text";
    // The row starts with the page number, two spaces and the name: 1 + 2 + 10 = 13 characters.
    EXPECT_EQ(Request.Rows[1].substr(0, 13), "2  Mandolin 2");
    // The request was made before the page changed, so it still names page 1, while the window is
    // on page 2 afterwards.
    EXPECT_EQ(Request.CurrentTab, 1);
    EXPECT_TRUE(Request.ShowMixerAfterFileOpen);
    EXPECT_EQ(Window->CurrentTab(), 2);
    EXPECT_EQ(Window->RichEdit1->Lines(), QStringList{QStringLiteral("D, x, 0, 2, 3, E")});
    EXPECT_FALSE(Window->Options().ShowMixerAfterFileOpen);
    // Leaving page 1 must keep the editor's line in that page's storage.
    EXPECT_EQ(Window->TabLines(0), std::vector<std::string>{"G, 0, 2, 3, x, Q"});
}

TEST_F(MixerSummaryWindow, APageChangeRefusedDuringPlaybackIsHonoured)
{
    StartWithTwoPages();
    // Setting the state is enough to count as playing; no song has to run.
    Window->Playback().SetState(TPlayState::Midi);
    Dialogs->MixerSummaries = {{2, true}};
    Window->ShowMixerSummary();
    EXPECT_EQ(Window->CurrentTab(), 1);
    // The page control counts from 0. It must agree with CurrentTab, or the tab shown would not
    // belong to the lines in the editor.
    EXPECT_EQ(Window->PageControl1->currentIndex(), 0);
    // Put back to idle, so the window does not close with a song apparently playing.
    Window->Playback().SetState(TPlayState::Idle);
}

TEST_F(MixerSummaryWindow, NoRowChosenChangesNoPage)
{
    Start();
    // Page numbers start at 1, so 0 says that no row was chosen.
    Dialogs->MixerSummaries = {{0, true}};
    Window->ShowMixerSummary();
    // Started without the two-page setup, the window has one empty page, and a page without lines
    // gets no row.
    EXPECT_TRUE(Dialogs->HandedMixerSummaries[0].Rows.empty()) << "the only page has no lines";
    EXPECT_EQ(Window->CurrentTab(), 1);
}

} // namespace

/*
 * Checks how the program options and synth settings pass between their structures and an ini
 * store, and where the settings file and new songs belong. Most tests fill a fresh store in a
 * temporary folder, call ReadSettings or WriteSettings, and compare the fields or the stored
 * texts. Values that are absent or unusable have to come back as defaults, some of which are
 * derived from the folders passed in. The two tests of the real folders change environment
 * variables, which the whole process shares, and put them back at the end.
 */
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "main/Settings.h"

namespace {

// These paths are only compared as text. The first comes back as the default InstallDir, the
// second as WorkDir and, with a slash added, as LastDir.
const TSettingsFolders Folders{QStringLiteral("/run/here"), QStringLiteral("/home/u/Documents")};

// The order of the members matters: path needs dir, and store needs path. Destruction runs the
// other way, so QSettings writes its pending changes while the temporary folder still exists.
struct SettingsFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Vorlane Mandolin.ini"));
    QSettings store{path, QSettings::IniFormat};
};

TEST(Settings, TheSynthSectionGivesTheSoundFontAndTheSynthSettings)
{
    EnsureQApp();
    SettingsFile f;
    // SoundFont goes to a field of its own, and the other Synth key goes into the map without its
    // section prefix. The Options key must not turn up there, hence the expected size of one.
    f.store.setValue(QStringLiteral("Synth/SoundFont"), QStringLiteral("/sf/a.sf2"));
    f.store.setValue(QStringLiteral("Synth/synth.gain"), QStringLiteral("0.5"));
    f.store.setValue(QStringLiteral("Options/Prompts"), QStringLiteral("0"));
    const TMidiDeviceSettings s = ReadSynthSettings(f.store);
    EXPECT_EQ(s.SoundFont, "/sf/a.sf2");
    ASSERT_EQ(s.Synth.size(), 1u);
    EXPECT_EQ(s.Synth.at("synth.gain"), "0.5");
}

// Every value written reads back: the read and write lists are one table.
TEST(Settings, EveryValueWrittenReadsBack)
{
    EnsureQApp();
    SettingsFile f;
    // The changed values have to differ from the defaults, or a field that was never stored would
    // still compare equal. TabMode, for instance, is true by default and the MIDI device is -1.
    ProgramOptions o = DefaultProgramOptions(Folders);
    o.LastDir = QStringLiteral("/songs/");
    o.FontColor = 0x123456;
    o.TabMode = false;
    o.DotID = 3;
    o.LastTip = 9;
    o.MenuTuningName = QStringLiteral("Open G");
    o.RecentFiles[2] = QStringLiteral("/songs/c.vxl");
    o.MidiDevice = 1;
    WriteSettings(f.store, o, true, QStringLiteral("3.0"));
    const ProgramOptions r = ReadSettings(f.store, Folders);
    EXPECT_EQ(r.LastDir, o.LastDir);
    EXPECT_EQ(r.FontColor, o.FontColor);
    EXPECT_EQ(r.TabMode, o.TabMode);
    EXPECT_EQ(r.DotID, o.DotID);
    EXPECT_EQ(r.LastTip, o.LastTip);
    EXPECT_EQ(r.MenuTuningName, o.MenuTuningName);
    EXPECT_EQ(r.RecentFiles[2], o.RecentFiles[2]);
    EXPECT_EQ(r.MidiDevice, 1);
}

TEST(Settings, NothingStoredGivesTheDefaults)
{
    EnsureQApp();
    SettingsFile f;
    const ProgramOptions o = ReadSettings(f.store, Folders);
    EXPECT_EQ(o.InstallDir, "/run/here");
    // LastDir ends in a slash and WorkDir doesn't, although both come from the same folder.
    EXPECT_EQ(o.LastDir, "/home/u/Documents/");
    EXPECT_EQ(o.WorkDir, "/home/u/Documents");
    EXPECT_EQ(o.FontName, "Courier New");
    EXPECT_EQ(o.FontSize, 8);
    EXPECT_EQ(o.FontColor, 0);
    EXPECT_EQ(o.FontHeight, -11);
    EXPECT_EQ(o.MidiDevice, -1);
    EXPECT_FALSE(o.AdvancedMode);
    EXPECT_TRUE(o.ShowHints && o.Prompts && o.TabPrompt && o.TabMode && o.ScaleRestrictor);
    EXPECT_EQ(o.MenuPatchName, "  1 Acoustic Grand");
    EXPECT_EQ(o.MenuTuningName, "&Custom Tuning - E A D G B E");
    EXPECT_EQ(o.TunerNoteDuration, 300);
    for (const QString& r : o.RecentFiles)
        EXPECT_TRUE(r.isEmpty());
}

TEST(Settings, ValueTextsAsStored)
{
    EnsureQApp();
    // Each row stores a single key, and the last four columns give what all four checked options
    // must then be, so a row also shows that the other options keep their defaults. The number
    // 99999999999 doesn't fit a 32-bit int and falls back to -1. A style of 16 lies just above the
    // highest code, 15, and gives 0. For AdvancedMode the text "2" counts as on, while "yes"
    // doesn't.
    struct Case {
        const char* key;
        const char* text;
        bool advanced;
        int device;
        int style;
        int size;
    } cases[] = {
        {"Options/AdvancedMode", "2", true, -1, 0, 8},
        {"Options/AdvancedMode", "yes", false, -1, 0, 8},
        {"Options/AdvancedMode", "0", false, -1, 0, 8},
        {"Midi/Device", "3", false, 3, 0, 8},
        {"Midi/Device", "-2", false, -1, 0, 8},
        {"Midi/Device", "99999999999", false, -1, 0, 8},
        {"Font/Style", "8", false, -1, 8, 8},
        {"Font/Style", "16", false, -1, 0, 8},
        {"Font/Style", "-1", false, -1, 0, 8},
        {"Font/Size", "12", false, -1, 0, 12},
        {"Font/Size", "0", false, -1, 0, 8},
    };
    for (const Case& c : cases) {
        // A new file for each row, so that no value stored by an earlier row is read here.
        SettingsFile f;
        f.store.setValue(QString::fromLatin1(c.key), QString::fromLatin1(c.text));
        const ProgramOptions o = ReadSettings(f.store, Folders);
        EXPECT_EQ(o.AdvancedMode, c.advanced) << c.key << "=" << c.text;
        EXPECT_EQ(o.MidiDevice, c.device) << c.key << "=" << c.text;
        EXPECT_EQ(o.FontStyle, c.style) << c.key << "=" << c.text;
        EXPECT_EQ(o.FontSize, c.size) << c.key << "=" << c.text;
    }
}

TEST(Settings, NamesAreMatchedWithoutRegardToCase)
{
    EnsureQApp();
    SettingsFile f;
    // These three spellings differ from the written ones in the key, the section or both, and each
    // must still reach its option.
    f.store.setValue(QStringLiteral("Options/Lastdir"), QStringLiteral("/music/"));
    f.store.setValue(QStringLiteral("Font/color"), QStringLiteral("255"));
    f.store.setValue(QStringLiteral("recent/recentfile2"), QStringLiteral("/music/a.vxl"));
    ProgramOptions o = ReadSettings(f.store, Folders);
    EXPECT_EQ(o.LastDir, "/music/");
    EXPECT_EQ(o.FontColor, 255);
    EXPECT_EQ(o.RecentFiles[2], "/music/a.vxl");

    // Writing uses one spelling and leaves no second one behind to win the next read.
    o.LastDir = QStringLiteral("/songs/");
    // The write has to remove the entry found under Lastdir as well as set LastDir.
    WriteSettings(f.store, o, true, QStringLiteral("3.0"));
    EXPECT_FALSE(f.store.contains(QStringLiteral("Options/Lastdir")));
    EXPECT_EQ(f.store.value(QStringLiteral("Options/LastDir")).toString(), "/songs/");
    EXPECT_EQ(ReadSettings(f.store, Folders).LastDir, "/songs/");
}

TEST(Settings, FirstRunWritesEveryValueAsText)
{
    EnsureQApp();
    SettingsFile f;
    ProgramOptions o = ReadSettings(f.store, Folders);
    // A comma separates the items of a list in Qt's ini format, so this name would fall apart into
    // two items if it were stored without quoting.
    o.RecentFiles[0] = QStringLiteral("/music/with, comma.vxl");
    WriteSettings(f.store, o, true, QStringLiteral("3.0"));
    const QStringList keys = f.store.allKeys();
    // The count covers the whole table of options plus the version, so it has to change whenever a
    // stored value is added or removed.
    EXPECT_EQ(keys.size(), 35);
    EXPECT_EQ(f.store.value(QStringLiteral("Midi/Device")).toString(), "-1");
    EXPECT_EQ(f.store.value(QStringLiteral("Version/CurrentVersion")).toString(), "3.0");
    // Switches are stored as "1" and "0", not as the "true" and "false" that QSettings would write
    // for a bool.
    EXPECT_EQ(f.store.value(QStringLiteral("Options/ShowHints")).toString(), "1");
    EXPECT_EQ(f.store.value(QStringLiteral("Options/AdvancedMode")).toString(), "0");
    EXPECT_EQ(f.store.value(QStringLiteral("Font/Height")).toString(), "-11");
    // Writes the pending values to disk before a second QSettings is opened on the same path.
    f.store.sync();
    QSettings again(f.path, QSettings::IniFormat);
    EXPECT_EQ(ReadSettings(again, Folders).RecentFiles[0], "/music/with, comma.vxl");
}

TEST(Settings, ADeviceForThisRunOnlyIsNotWritten)
{
    EnsureQApp();
    SettingsFile f;
    f.store.setValue(QStringLiteral("Midi/Device"), QStringLiteral("1"));
    ProgramOptions o = ReadSettings(f.store, Folders);
    o.MidiDevice = 4;
    // With false as the third argument the device is left out of the write: the run uses device 4,
    // yet the stored "1" stays for the next start.
    WriteSettings(f.store, o, false, QStringLiteral("3.0"));
    EXPECT_EQ(f.store.value(QStringLiteral("Midi/Device")).toString(), "1");
}

TEST(Settings, FileNamedAfterTheProductInTheConfigurationFolder)
{
    EnsureQApp();
    // qgetenv gives an empty result both for an unset variable and for one set to nothing, so
    // whether it was set is kept separately for the restore below.
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/vorlane-config");
    EXPECT_EQ(
        SettingsFilePath(QStringLiteral("Vorlane Mandolin")), "/tmp/vorlane-config/Vorlane Mandolin.ini");
    if (had)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

TEST(Settings, NewSongsGoToTheDocumentsFolderOrHomeWhenThereIsNone)
{
    EnsureQApp();
    QTemporaryDir home;
    const char* const names[] = {"HOME", "XDG_CONFIG_HOME"};
    QByteArray saved[2];
    bool had[2];
    for (int i = 0; i < 2; ++i) {
        had[i] = qEnvironmentVariableIsSet(names[i]);
        saved[i] = qgetenv(names[i]);
    }
    qputenv("HOME", home.path().toLocal8Bit());
    // Qt looks up the documents folder in user-dirs.dirs below the configuration folder. Pointing
    // that into the empty home keeps the settings of whoever runs the test out of the result.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    // There is no Documents folder yet, so the home folder itself is the answer. Once it has been
    // created, the same call must find it.
    EXPECT_EQ(DefaultSettingsFolders().ProgramFolder, home.path());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(DefaultSettingsFolders().ProgramFolder, home.filePath(QStringLiteral("Documents")));
    for (int i = 0; i < 2; ++i) {
        if (had[i])
            qputenv(names[i], saved[i]);
        else
            qunsetenv(names[i]);
    }
}

TEST(Settings, StyleCodeBits)
{
    // One bit for each style: 8 is bold, 4 italic, 2 underline and 1 strike-out. All four together
    // make 15, the upper end of the range that ReadSettings accepts for Font/Style.
    struct Case {
        int code;
        bool bold, italic, underline, strike;
    } cases[] = {{0, false, false, false, false}, {8, true, false, false, false},
        {4, false, true, false, false}, {2, false, false, true, false}, {1, false, false, false, true},
        {15, true, true, true, true}};
    for (const Case& c : cases) {
        const TFontStyles s = StyleCodeToFontStyles(c.code);
        EXPECT_EQ(s.Bold, c.bold) << c.code;
        EXPECT_EQ(s.Italic, c.italic) << c.code;
        EXPECT_EQ(s.Underline, c.underline) << c.code;
        EXPECT_EQ(s.StrikeOut, c.strike) << c.code;
    }
}

} // namespace

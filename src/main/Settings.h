#pragma once
// The program's persistent settings: one record, read at start-up and written at close.
// Stored as an INI file in the user's configuration folder, one section per group, every
// value as text (integers in decimal, booleans as "1" or "0"), so a file edited by hand or
// written by an older build reads the same way.

#include <array>
#include <cstdint>

#include <QString>

#include "midi/MidiDevice.h"

class QSettings;

struct ProgramOptions {
    QString InstallDir;
    bool ShowChordChartMessage = true;
    bool ShowHints = true;
    QString LastDir;
    QString LastFileName;
    bool LoadLastFile = true;
    bool Prompts = true;
    bool TabPrompt = true;
    std::array<QString, 6> RecentFiles;
    bool TabDurations = true;
    bool TabMode = true;
    bool AdvancedMode = false;
    QString MenuPatchName = QStringLiteral("  1 Acoustic Grand");
    int32_t MenuPatchTag = 1;
    QString MenuTuningName = QStringLiteral("&Custom Tuning - E A D G B E");
    QString TuningSpelling = QStringLiteral("242424242424");
    int32_t MidiDevice = -1;
    int32_t TunerNoteDuration = 300;
    int32_t FontCharset = 1;
    int32_t FontColor = 0; // $BBGGRR
    int32_t FontHeight = -11;
    QString FontName = QStringLiteral("Courier New");
    int32_t FontSize = 8;
    int32_t FontStyle = 0;
    QString WorkDir;
    int32_t DotID = 0;
    bool ScaleRestrictor = true;
    bool ShowMixerAfterFileOpen = true;
    int32_t LastTip = 0;
};

// Where the machine-dependent defaults come from. The program's own folder is not writable
// on Linux, so the folder defaults (and the untitled song) live in the user's documents.
struct TSettingsFolders {
    QString CurrentFolder; // the process's current folder at start-up
    QString ProgramFolder; // without a trailing separator
};

// The documents folder (the home folder when there is none).
TSettingsFolders DefaultSettingsFolders();

// The defaults of every field, with the folders filled from `Folders`.
ProgramOptions DefaultProgramOptions(const TSettingsFolders& Folders);

// Reads every value; a missing value, a number that is not decimal text, or a value out of
// range (a device below -1, a font style outside 0..15, a font size outside 2..200) gives
// the default. Value names are matched without regard to case. Never fails.
ProgramOptions ReadSettings(QSettings& Store, const TSettingsFolders& Folders);

// Writes every value in the fixed order. Midi/Device only when `WriteDevice` (a device
// chosen for this run only leaves the stored one as it was).
void WriteSettings(QSettings& Store, const ProgramOptions& Options, bool WriteDevice, const QString& Version);

// The built-in synth's section: its sound font and the synth's own settings by name.
TMidiDeviceSettings ReadSynthSettings(QSettings& Store);

// The INI file named after the product title in the user's configuration folder.
QString SettingsFilePath(const QString& ProductTitle);

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

// Stored style code: bit 3 bold, bit 2 italic, bit 1 underline, bit 0 strike-out.
TFontStyles StyleCodeToFontStyles(int32_t Code);

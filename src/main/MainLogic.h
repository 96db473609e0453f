#pragma once
// The main window's rules that need no window: they take the values the handlers read from
// the controls and the page record, and answer what goes back into them.

#include <array>
#include <cstdint>
#include <string>

#include <QString>
#include <QStringList>

#include "song/TabStorage.h"

// The duration controls: the button that is down (1..7 for W H Q E S T F, 0 none), the two
// boxes and the token new lines end with.
struct TDurationControls {
    int Button = 0;
    bool Dotted = false;
    bool Triplet = false;
    std::string Token = " Q";
};

// A page's duration code from the controls: the button's number, + 100 dotted, else + 1000
// triplet.
int32_t DurationCodeFromControls(const TDurationControls& Controls);

// Sets the controls and the token from a page's duration code; a code that names no button
// presses none and keeps the token.
void SelectDurationControls(int32_t Code, TDurationControls& Controls);

// The song file a command line names: arguments 1..20 joined with single blanks, trimmed,
// so an unquoted path with blanks arrives whole.
QString CommandLineFileName(const QStringList& Arguments);

// What the status line says of a command-line song that is no file (a new song starts in its
// place): that it was not found, or that it is a folder, a pipe or a device; empty for no
// name or a regular file.
QString CommandLineSongNotice(const QString& Name);

// True when a dropped file is a song of the page's kind: its extension, lower-cased, is "."
// + the page's extension.
bool IsSongFileForPage(const QString& Path, const std::string& FileExt);

// The device to use after the start-up check: a device the system no longer has (or one
// below -1) falls back to -1, the built-in synth. `DeviceCount` counts devices 0..n-1.
int32_t CheckedMidiDevice(int32_t Device, int32_t DeviceCount);

// Status bar panel texts.
QString StatusLineText(int CaretLine, int Count);
QString StatusBytesText(int Characters);

// True for the keys whose character marks the page modified when typed.
bool IsEditingCharacter(QChar C);

// The recent-file list: a path opened through File Open goes to the top (when it is not in
// the list the others move down and the sixth is dropped; when it is, it changes places with
// the first). Paths compare exactly: two names that differ in case are two files here.
void AddRecentFile(std::array<QString, 6>& Recent, const QString& Path);
// Swaps an entry (compared exactly) with the first one. Name is a copy, so it may be an entry.
void PromoteRecentFile(std::array<QString, 6>& Recent, QString Name);
QString StripAccelerators(QString Text);

// The open strings as note names, lowest string first, always six items joined by blanks
// (a four-string page ends with two blanks; piano and drums give an empty text).
QString GetTuningDisplayText(const TTabStorage& Page);

// The key code the caret-line preview takes for a released key: 38 for cursor up, 40 for
// cursor down (the keys that sound the line), 0 for any other.
int32_t PreviewKeyCode(int QtKey);

// The window caption: the title, "  -  " and the song file's name without its folder.
QString MainCaption(const QString& CaptionTitle, const QString& SongFileName);

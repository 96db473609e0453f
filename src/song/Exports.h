#pragma once
// The two exports of the File menu: the song as a Standard MIDI File and the shown page's
// editor lines as a text file. The window asks for the names; these functions propose them,
// settle the extension and write.

#include <functional>
#include <span>
#include <string>

#include "song/SongGenerator.h"

class TMidiData;

// The MIDI file name the save dialog proposes: the song file's name with ".mid".
std::string ProposedMidiFileName(const std::string& songFileName);

// The name that is written: whatever the user chose, with its extension made ".mid"
// ("take1.txt" becomes "take1.mid").
std::string MidiExportFileName(const std::string& chosen);

// The text file name the save dialog proposes: the song file's name without its extension,
// "_", the page's name and ".txt" ('tune.vxl' on the mandolin page: 'tune_Mandolin.txt').
std::string ProposedTextFileName(const std::string& songFileName, const std::string& pageName);

struct TMidiExportResult {
    bool Written = false;
    TBuildResult Build; // the generator's answer; Written is false unless it built
    std::string Error;  // why writing failed, empty when it did not
};

// Builds the song into Song and, only when that succeeds, writes it to Path (already given
// its ".mid"). A failed build writes nothing and leaves the partial build in the store.
TMidiExportResult ExportMidiFile(TMidiData& Song, TTabPages& Pages, const TSongBuildSettings& Settings,
    const std::string& Path, const std::function<void()>& ReleaseStore = {});

// Writes the lines as they stand, one a text line (CRLF, as the song files), no header
// lines added. False with the reason when the file can't be written; an old file stays.
bool ExportEditorLines(
    const std::string& Path, std::span<const std::string> Lines, std::string* Error = nullptr);

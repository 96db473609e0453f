/*
 * Settles export file names and runs the MIDI export as build, name, save, where a failed build
 * ends it early and a failed save becomes error text; the text export goes straight to the song
 * file line writer.
 */
#include "song/Exports.h"

#include <exception>

#include "midi/MidiData.h"
#include "song/SongFile.h"

std::string ProposedMidiFileName(const std::string& songFileName)
{
    return ChangeFileExt(songFileName, "mid");
}

std::string MidiExportFileName(const std::string& chosen)
{
    return ChangeFileExt(chosen, "mid");
}

std::string ProposedTextFileName(const std::string& songFileName, const std::string& pageName)
{
    // Cutting the extension rather than a fixed four characters keeps a name without one whole.
    const std::string stem = ChangeFileExt(songFileName, "");
    // ChangeFileExt with an empty extension leaves the dot: "tune.vxl" gives "tune.", so the last
    // character is dropped.
    return stem.substr(0, stem.size() - 1) + "_" + pageName + ".txt";
}

TMidiExportResult ExportMidiFile(TMidiData& Song, TTabPages& Pages, const TSongBuildSettings& Settings,
    const std::string& Path, const std::function<void()>& ReleaseStore)
{
    TMidiExportResult result;
    result.Build = BuildSongMidi(Song, Pages, Settings, ReleaseStore);
    if (!result.Build.Ok())
        return result;
    // SaveToFile takes no path, so the name must be set before it.
    Song.SetFileName(Path);
    try {
        Song.SaveToFile();
        result.Written = true;
    } catch (const std::exception& e) {
        result.Error = e.what();
    }
    return result;
}

bool ExportEditorLines(const std::string& Path, std::span<const std::string> Lines, std::string* Error)
{
    return WriteTextFileLines(Path, Lines, Error);
}

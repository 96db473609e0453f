/*
 * Carries settings into the options dialog's request and its answer back, previews the editor
 * font, and switches the MIDI output device. MoveToOutputDevice returns the id it settled on,
 * which is the value StoreOptionsAnswer expects as Device, so the move has to come before the
 * store.
 */
#include "main/OptionsCommand.h"

#include <exception>

#include <QPlainTextEdit>

#include "midi/MidiDevice.h"
#include "midi/MidiOutput.h"
#include "midi/TrackOutputs.h"

TOptionsRequest OptionsRequestFrom(const ProgramOptions& Options, std::vector<std::string> DeviceNames)
{
    TOptionsRequest Request;
    Request.DeviceNames = std::move(DeviceNames);
    Request.MidiDevice = Options.MidiDevice;
    Request.FontSize = Options.FontSize;
    Request.FontStyle = Options.FontStyle;
    Request.ScaleRestrictor = Options.ScaleRestrictor;
    Request.ShowHints = Options.ShowHints;
    return Request;
}

bool StoreOptionsAnswer(ProgramOptions& Options, const TOptionsAnswer& Answer, int32_t Device)
{
    Options.MidiDevice = Device;
    if (!Answer.StoreSettings)
        return false;
    Options.FontSize = Answer.FontSize;
    Options.FontStyle = Answer.FontStyle;
    Options.ScaleRestrictor = Answer.ScaleRestrictor;
    Options.ShowHints = Answer.ShowHints;
    return true;
}

void PreviewEditorFont(QPlainTextEdit& Editor, int Size, int StyleCode, bool Black)
{
    // Works on a copy of the editor's font, so the family and everything not set here carry over.
    QFont Font = Editor.font();
    Font.setPointSize(Size);
    const TFontStyles Styles = StyleCodeToFontStyles(StyleCode);
    Font.setBold(Styles.Bold);
    Font.setItalic(Styles.Italic);
    Font.setUnderline(Styles.Underline);
    Font.setStrikeOut(Styles.StrikeOut);
    Editor.setFont(Font);
    if (Black) {
        QPalette Palette = Editor.palette();
        Palette.setColor(QPalette::Text, Qt::black);
        Editor.setPalette(Palette);
    }
}

int32_t MoveToOutputDevice(TMidiOutputPort& Port, TTrackOutputs& Outputs, int32_t Device, std::string& Error)
{
    Error.clear();
    try {
        Port.SetPortId(Device);
        Port.SetActive(true);
        Outputs.SetDefaultOutputPort(Device);
        return Device;
    } catch (const std::exception& e) {
        Error = e.what();
    }
    // The synth itself was the device that failed, so there is nothing to fall back to. Error then
    // holds only the exception's text.
    if (Device == MidiMapperId)
        return Device;
    Error += " - the built-in synth plays instead.";
    try {
        Port.SetPortId(MidiMapperId);
        Port.SetActive(true);
    } catch (const std::exception&) {
        // The synth itself failed: the port stays closed, but the id it keeps is still a good one.
    }
    // Runs even if the synth failed to open, so the track outputs and the returned id still agree.
    Outputs.SetDefaultOutputPort(MidiMapperId);
    return MidiMapperId;
}

#pragma once
// The "Options..." command's rules: what the options dialog is handed from the settings, what
// its answer stores, the live font preview on the editor, and the move of the output port and
// the track outputs to another device.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frmOptions.h"
#include "main/Settings.h"

class QPlainTextEdit;
class TMidiOutputPort;
class TTrackOutputs;

TOptionsRequest OptionsRequestFrom(const ProgramOptions& Options, std::vector<std::string> DeviceNames);

// Stores what the dialog chose, with Device the device the port really took. OK stores the
// font, the scale restrictor and the hints too; the one-run button only the device. Answers
// whether the device is written to the settings at the close.
bool StoreOptionsAnswer(ProgramOptions& Options, const TOptionsAnswer& Answer, int32_t Device);

// The editor's font size and style from a stored style code; Black also makes the text black.
void PreviewEditorFont(QPlainTextEdit& Editor, int Size, int StyleCode, bool Black);

// Moves the port and the track outputs to Device. A device that will not open (gone since the
// list was made, or refused) leaves the built-in synth in its place, and Error says so. Answers
// the device in use.
int32_t MoveToOutputDevice(TMidiOutputPort& Port, TTrackOutputs& Outputs, int32_t Device, std::string& Error);

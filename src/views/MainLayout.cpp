/*
 * Turns the window size, the client area and a few control sizes into the boxes of the main
 * window's panels, in one pass of integer arithmetic that keeps no state between calls. The client
 * area is split first, and the boxes inside each half are then derived from it. Some fields hold
 * an interim value that a later line reads before it is replaced, so the order of the lines
 * matters. A constant list of control names stands beside it.
 */
#include "views/MainLayout.h"

#include <algorithm>

TMainLayout LayOutMainWindow(const TMainLayoutInput& In)
{
    TMainLayout L;
    const int32_t FW = In.FW, FH = In.FH;
    // The steps run in this order: later ones read what earlier ones placed.
    L.PanelTop = TBox{0, 0, In.ClientW, (FH / 20) * 10};
    L.PanelBottom = TBox{0, L.PanelTop.Bottom(), L.PanelTop.Width, In.ClientH - L.PanelTop.Bottom()};
    L.PageControl = TBox{5, 0, L.PanelBottom.Width - FW / 66, L.PanelBottom.Height};
    L.PaintBox = TBox{FW / 400, 0, FW - FW / 47, L.PanelBottom.Height - In.MixerHeight - FH / 15};
    // The proportional height runs out in a small window; a neck that cannot be clicked is no use.
    if (FW < MainWindowOpeningWidth || FH < MainWindowOpeningHeight)
        L.PaintBox.Height = std::max(L.PaintBox.Height, In.NeckMinHeight);
    // Hangs from the paint box's bottom, so it has to follow the minimum height above: a raised
    // neck pushes the mixer down.
    L.Mixer = TBox{0, L.PaintBox.Bottom(), FW - FW / 30, In.MixerHeight};
    L.MidiPlay = TBox{FW / 400, 0, In.MidiPlayWidth, L.PanelTop.Height};
    L.Editor.Width = FW - L.MidiPlay.Width - FW / 36;
    L.RichEdit.Width = L.Editor.Width - In.NoteButtonsWidth - FW / 40;
    // An interim left edge, read by the status bar on the next line and replaced once the note
    // buttons are placed.
    L.RichEdit.Left = In.EditorLeft;
    // Takes 10 off a width that is itself cut by 10 further down, so both end equally wide.
    L.StatusRichEdit = TBox{L.RichEdit.Left, In.StatusTop, L.RichEdit.Width - 10, In.StatusHeight};
    L.StatusBottom = L.StatusRichEdit;
    L.Editor.Left = L.MidiPlay.Right() + FW / 400;
    L.Editor.Top = 0;
    L.Editor.Height = L.PanelTop.Height;
    L.NoteButtons = TBox{
        10, L.StatusRichEdit.Top - L.StatusRichEdit.Height / 2, In.NoteButtonsWidth, In.NoteButtonsHeight};
    L.AdvancedCheck =
        TBox{L.NoteButtons.Left + L.NoteButtons.Width / 2, L.NoteButtons.Top - In.AdvancedCheckHeight, 0, 0};
    if (In.Advanced) {
        L.RichEdit.Top = L.StatusRichEdit.Bottom();
        L.RichEdit.Height = L.Editor.Height - 66;
    } else {
        L.RichEdit.Height = L.Editor.Height - 5;
        L.RichEdit.Top = 5;
    }
    L.RichEdit.Left = L.NoteButtons.Right() + 10;
    L.RichEdit.Width -= 10;
    L.MidiPlayCover = TBox{0, 0, L.PageControl.Width, L.PageControl.Height};
    return L;
}

// The size is repeated in the header; a number larger than the list would compile and leave empty
// names at its end.
const std::array<std::string_view, 67> HintedControlNames = {"chkTriplet", "chkDotted", "btnRest",
    "btnWholeNote", "btnHalfNote", "btnQuarterNote", "btnEighthNote", "btnSixteenthNote",
    "btnThirtySecondNote", "btnSixtyFourthNote", "labelDuplicateSelection", "LabelOneTimeNoteSelector",
    "LabelSave", "labelgrouplinesbybars", "LabelSetBookmark", "LabelPlayfromBookmark", "labelNewLine",
    "PosDisplay1", "TimeDisplay1", "BitBtnPlayArrangement", "lblTempo", "LabelTimeSigLabel", "LabelSigUpper",
    "LabelSlash", "LabelSigLower", "chkLoopAll", "chkMetronome", "chkCountIn", "EdtCountInbars",
    "UpDownCountInbars", "lblTranspose", "UpDownSongKey", "EditSongKey", "EditMixerVolume",
    "UpDownMixerVolume", "CheckBoxMuteInstrument", "CheckBoxSoloInstrument", "lblVolume",
    "labelinstrumentdelay", "EditMixerDelay", "UpDownMixerDelay", "Labeltranspose", "EditMixerKey",
    "UpDownMixerKey", "LabelChannel", "EditMixerChannel", "UpDownMixerChannel", "LabelBalance",
    "LabelBalancePosition", "TrackBarMixerBalance", "LabelSelectPatch", "LabelScale", "LblScaleKey",
    "lblScaleType", "LabelAdvancedChordOptions", "LabelSelectTuning", "btnPlayVLX", "grpVLXPlay",
    "GroupBoxPlayDrumGrid", "ComboBoxJazzyFeel", "ComboBoxBuiltInBeats", "BitBtnPlayPattern",
    "BitBtnClearDisplayedPattern", "BitBtnNextPattern", "ListBoxDrumPatterns", "chkLoopDrumGrid",
    "StringGridDrums"};

// The piano chord dialog of a "Piano" page: the chord of the chosen key and type lit on the
// keyboard, played, and written into the editor as a piano line.

#include <QWidget>

#include "chords/PianoChords.h"
#include "chords/PickerTables.h"
#include "dialogs/DialogSeam.h"
#include "dialogs/frmSelectPianoChord.h"
#include "main/SongEditor.h"
#include "main/frmMain.h"
#include "song/InstrumentLines.h"
#include "views/InstrumentView.h"

// What the dialog asks of the window: its keyboard, editor, sound and pickers.
class TfrmMain::TPianoChordWindowHost final : public TPianoChordHost {
public:
    explicit TPianoChordWindowHost(TfrmMain& Window) : W(Window) { }

    bool ShowPianoChord(const std::string& KeyCaption, bool Store, int OctaveShift, bool Clear) override
    {
        // The leading :: is needed because this method hides the free function of the same name.
        // The chord type comes from the row that PickChordType last stored in the window.
        const bool Found = ::ShowPianoChord(W.FInstrumentDisplay, W.CurrentPage().Kind, Formulas(),
            W.FChordTypeIndex, KeyCaption, Store, OctaveShift, Clear);
        if (!Found)
            W.FPrompts->Message(&W, QString::fromLatin1(NoPianoChordRootMessage.data()));
        // Repaints also when no chord was found, so the keyboard shows whatever state the call
        // left.
        W.PaintBoxInstrument->update();
        return Found;
    }
    std::string BuildPianoChordLine(const std::string& Name, const std::string& TypeName) override
    {
        return ::BuildPianoChordLine(W.FInstrumentDisplay, Name, TypeName, W.FDurationToken);
    }
    void InsertLineAtCaret(const std::string& Line) override
    {
        // The line goes in at the caret's line, and the song counts as changed from here on.
        W.RichEdit1->InsertLine(W.CaretLine(), QString::fromStdString(Line));
        W.MarkModified();
    }
    void PlayPianoLine(const std::string& Line) override
    {
        ::PlayPianoLine(W.FInstrumentDisplay, W.CurrentPage(), W.LiveSound(), Line, 100, -1, -1);
        W.PaintBoxInstrument->update();
    }
    void RefreshKeyboardColors(bool Reset) override
    {
        ::RefreshKeyboardColors(W.FInstrumentDisplay, W.CurrentPage(), Reset);
        W.PaintBoxInstrument->update();
    }
    void ClearScaleDisplay() override { W.ClearScaleDisplay(); }
    std::optional<std::string> PickKey(const std::string& Caption) override
    {
        const std::optional<int> Key = W.FDialogs->SelectKey(&W, Caption);
        // A cancelled dialog and a key number without a name end the same way, so the caller never
        // gets an empty key name.
        if (!Key || KeyName(*Key).empty())
            return std::nullopt;
        return std::string(KeyName(*Key));
    }
    std::optional<std::string> PickChordType() override
    {
        const std::optional<TChordTypeChoice> Choice = W.FDialogs->SelectChordType(&W);
        if (!Choice)
            return std::nullopt;
        // Row and Number are separate values: the row is kept in the window and so outlasts this
        // host, while the number only serves to look up the name returned.
        W.FChordTypeIndex = Choice->Row;
        return std::string(ChordTypeName(Choice->Number));
    }
    void PickDuration(const std::string& Caption) override
    {
        W.ChooseNoteDuration(1, QString::fromStdString(Caption));
    }
    std::string DurationToken() const override { return W.FDurationToken; }

private:
    // Loads the table on first use and hands out the kept one afterwards. An empty result is not
    // remembered as loaded, so the next call reads the work folder again.
    const TChordFormulaTable& Formulas()
    {
        if (FFormulas.empty()) {
            TFormulaMessages Messages;
            FFormulas = LoadChordFormulas(W.FOptions.WorkDir.toStdString(), Messages);
        }
        return FFormulas;
    }
    TfrmMain& W;
    TChordFormulaTable FFormulas;
};

void TfrmMain::ShowPianoChordDialog()
{
    // The host and its formula table live only for this call, so the dialog must be done with them
    // when SelectPianoChord returns, and the next opening reads the formulas afresh.
    TPianoChordWindowHost Host(*this);
    FDialogs->SelectPianoChord(this, Host, y());
    // Gives the keyboard back to the editor, except on a drums page, where the focus is left
    // alone.
    if (!IsDrumsPage())
        RichEdit1->setFocus();
}

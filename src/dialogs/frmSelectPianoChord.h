#pragma once
// The piano chord dialog: a key and a chord type light a chord on the keyboard, which can be
// played, written into the editor as a piano line, or left on the keyboard when the dialog closes.
// The dialog works through its host (the main window), which owns the keyboard and the editor.

#include <optional>
#include <string>

#include <QDialog>

class QLabel;
class QPushButton;
class TPresetLabel;

class TPianoChordHost {
public:
    virtual ~TPianoChordHost() = default;
    // Lights the chord of the key caption and the chosen chord type row; false when the caption
    // names no key (the host has told the user).
    virtual bool ShowPianoChord(const std::string& KeyCaption, bool Store, int OctaveShift, bool Clear) = 0;
    virtual std::string BuildPianoChordLine(const std::string& Name, const std::string& TypeName) = 0;
    // Inserts the line at the caret line (the old caret line moves down) and marks the page modified.
    virtual void InsertLineAtCaret(const std::string& Line) = 0;
    // Sounds a piano line for 100 ms on the page's channel at the page's volume.
    virtual void PlayPianoLine(const std::string& Line) = 0;
    virtual void RefreshKeyboardColors(bool Reset) = 0;
    virtual void ClearScaleDisplay() = 0;
    // The key picker with a caption: the chosen key's name, or nothing for Cancel.
    virtual std::optional<std::string> PickKey(const std::string& Caption) = 0;
    // The chord type picker: the chosen type's name (the host keeps its formula row), or nothing.
    virtual std::optional<std::string> PickChordType() = 0;
    // The note duration picker in its current-duration mode.
    virtual void PickDuration(const std::string& Caption) = 0;
    virtual std::string DurationToken() const = 0;
};

class TfrmSelectPianoChord : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectPianoChord(QWidget* Parent = nullptr);

    // Shows the dialog modally; it writes into the editor and the keyboard through Host.
    void Run(TPianoChordHost& Host, int MainWindowTop = 0);
    // What a show and its activation do (tests drive the dialog without a modal loop).
    void Prepare(TPianoChordHost& Host, int MainWindowTop = 0);

    int FOctaveOffset = 0;

    QLabel* lblPianoChordKey = nullptr;
    QLabel* lblblank2 = nullptr;
    QLabel* lblPianoChordType = nullptr;
    TPresetLabel* Label1 = nullptr; // note duration
    TPresetLabel* Label2 = nullptr; // Use This Chord
    TPresetLabel* Label3 = nullptr; // Exit and display this chord
    TPresetLabel* Label4 = nullptr; // Exit and display all tones in this chord
    TPresetLabel* Label5 = nullptr; // Exit and use this chord
    TPresetLabel* Label6 = nullptr; // Exit and clear chord
    QPushButton* BitBtnPlayChord = nullptr;
    QPushButton* BitBtn1 = nullptr; // Close
    QPushButton* btnLowerChord = nullptr;
    QPushButton* btnHigherChord = nullptr;

public slots:
    void lblPianoChordKeyClick();
    void lblPianoChordTypeClick();
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label6Click();
    void BitBtnPlayChordClick();
    void BitBtn1Click();
    void btnLowerChordClick();
    void btnHigherChordClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Esc is the "Close" button's key: it clears the keyboard as the button does.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    std::string ChordLine() const;
    void ShowDurationCaption();
    TPianoChordHost* FHost = nullptr;
};

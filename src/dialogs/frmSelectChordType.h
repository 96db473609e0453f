#pragma once
// The chord type picker: the chord type labels in four columns (Major, Minor, Misc, Seventh) and a
// line that suggests a scale for the type under the mouse. A click on a label closes it with the
// number in the label's name (1..45) as the modal result and the label's formula table row in
// ChordTypeIndex; "Close", Esc and the window frame answer -1, which no label has (the plain
// cancel result 2 would read as the "Major 6" label).

#include <array>
#include <optional>

#include <QDialog>

#include "chords/PickerTables.h"

class QLabel;
class QPushButton;

class TfrmSelectChordType : public QDialog {
    Q_OBJECT
public:
    static constexpr int NoChoice = -1;

    explicit TfrmSelectChordType(QWidget* Parent = nullptr);

    // Shows the picker modally; the chosen label, or nullopt for no choice.
    static std::optional<TChordTypeChoice> Ask(QWidget* Owner);
    // The formula table's type name of a label number ("Maj7" for 5); empty for 24 and others.
    static QString ChordTypeName(int Number);

    // The row of the label last clicked; the caller copies it into the main window.
    int ChordTypeIndex = 0;

    // Label1 .. Label45 by number (index 24 and 0 are empty).
    std::array<QLabel*, 46> TypeLabels{};
    QLabel* Label24 = nullptr; // "Major" heading
    QLabel* Label46 = nullptr; // "Minor" heading
    QLabel* Label47 = nullptr; // "Misc" heading
    QLabel* Label48 = nullptr; // "Seventh" heading
    QLabel* lblScaleSuggestion = nullptr;
    QPushButton* BitBtn1 = nullptr;

public slots:
    void reject() override;
    void FormActivate();
    void Label1Click(QLabel* Label);
    void Label1MouseMove(QLabel* Label);
    void FormMouseMove();
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
};

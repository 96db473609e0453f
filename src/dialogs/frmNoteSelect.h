#pragma once
// The note duration picker: the seven note values whole to sixty-fourth, each plain, dotted and
// triplet, as picture buttons. A click answers that duration's token (" W", " .H", " /Q"); the
// caller decides by its mode whether it becomes the current duration or is applied once.

#include <optional>
#include <string>

#include <QDialog>

class QPushButton;
class QToolButton;

inline constexpr int NoteSelectRows = 3; // plain, dotted, triplet
inline constexpr int NoteSelectValues = 7;

// The token of the button in Row (0 plain, 1 dotted, 2 triplet) and column Value (0 = whole ..
// 6 = sixty-fourth), with its leading blank; empty outside the table.
std::string NoteSelectToken(int Row, int Value);

class TfrmNoteSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNoteSelect(QWidget* Parent = nullptr);

    // Shows the picker modally with Caption; the chosen token, or nothing for Cancel and Esc.
    std::optional<std::string> Run(const QString& Caption);
    static std::optional<std::string> Ask(QWidget* Owner, const QString& Caption);

    // Buttons[Row][Value]; SpeedButtonWhole is Buttons[0][0], SpeedButtonHalfD Buttons[1][1],
    // SpeedButtonSixtyFourthT Buttons[2][6].
    QToolButton* Buttons[NoteSelectRows][NoteSelectValues] = {};
    QPushButton* BitBtnCancel = nullptr;

    // The token the last show answered (nothing after Cancel).
    const std::optional<std::string>& Chosen() const { return FChosen; }

public slots:
    void SpeedButtonClick(int Row, int Value);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    std::optional<std::string> FChosen;
};

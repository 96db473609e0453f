#pragma once
// The key picker: twelve key buttons laid out like a piano octave, naturals below, sharps above.
// A click on a key closes it with OK and the key's number in SelectedKey; "Close", Esc and the
// window frame close it with Cancel and leave SelectedKey as it was.

#include <array>
#include <optional>

#include <QDialog>

#include "chords/PickerTables.h"

class QPushButton;

class TFrmSelectKey : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelectKey(QWidget* Parent = nullptr);

    // Shows the picker modally with Caption; the chosen key number 1..12, or nullopt for no choice.
    static std::optional<int> Ask(QWidget* Owner, const QString& Caption);
    // "A", "A#/Bb", ... "G#/Ab" for 1..12; empty for any other number.
    static QString KeyName(int Key);

    int SelectedKey = DefaultSelectedKey;

    // Naturals, then sharps; each carries its key number as the "Tag" property.
    QPushButton* BitBtnC = nullptr;
    QPushButton* BitBtnD = nullptr;
    QPushButton* BitBtnE = nullptr;
    QPushButton* BitBtnF = nullptr;
    QPushButton* BitBtnG = nullptr;
    QPushButton* BitBtnA = nullptr;
    QPushButton* BitBtnB = nullptr;
    QPushButton* BitBtnDb = nullptr;
    QPushButton* BitBtnEb = nullptr;
    QPushButton* BitBtnGb = nullptr;
    QPushButton* BitBtnAb = nullptr;
    QPushButton* BitBtnBB = nullptr;
    QPushButton* BitBtnCancel = nullptr;

    // The button of a key number 1..12, or nullptr.
    QPushButton* KeyButton(int Key) const;

public slots:
    void reject() override;
    void BitBtnCClick();
    void BitBtnCancelClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    std::array<QPushButton*, 13> FKeyButtons{};
};

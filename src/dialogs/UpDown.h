#pragma once
// A spinner attached to an edit: two arrow buttons that step a position inside a range and
// write it into the edit; the position follows what the edit holds when a step starts.

#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(QLineEdit* Associate, int Min, int Max, QWidget* Parent = nullptr);

    int Position() const { return FPosition; }
    // Sets the position (held in the range) and writes it into the edit.
    void SetPosition(int Value);
    void SetRange(int Min, int Max);

    QToolButton* ButtonUp = nullptr;
    QToolButton* ButtonDown = nullptr;

private:
    void Step(int By);
    QLineEdit* FAssociate;
    int FMin, FMax, FPosition;
};

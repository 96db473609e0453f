#pragma once
// The General MIDI patch picker: the 128 programs as labels grouped by family. A click auditions a
// sound, a double click chooses it, a Shift-click asks for an "*Instrument" line instead.

#include <array>
#include <optional>
#include <string>

#include <QDialog>
#include <QLabel>

#include "dialogs/Audition.h"

class TPatchLabel;

struct TPatchRequest {
    std::string PageName;
    int Bank = 0;
    int Volume = 100;
};

// A chosen sound (Program and PatchName), or the "*Instrument" line to insert at the caret.
struct TPatchChoice {
    int Program = -1;
    std::string PatchName;
    std::string DirectiveLine;
};

class TfrmSelectPatch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectPatch(QWidget* Parent = nullptr);

    // Esc and a double click close the dialog; only a double click or a Shift-click answers.
    std::optional<TPatchChoice> Run(const TPatchRequest& Request, TAudition Audition = {});
    void Prepare(const TPatchRequest& Request);

    std::array<TPatchLabel*, 128> Labels{}; // Label0 .. Label127
    QLabel* Labelclickmsg = nullptr;
    std::optional<TPatchChoice> Choice;

public slots:
    void Label0Click(int Program);
    void Label0DblClick(int Program);
    void Label0MouseDown(int Program, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    TPatchRequest FRequest;
    TAudition FAudition;
};

// A program label: clicks with their button and modifiers.
class TPatchLabel : public QLabel {
    Q_OBJECT
public:
    TPatchLabel(int Program, QWidget* Parent);
    int Program() const { return FProgram; }

signals:
    void pressed(int Program, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);
    void clicked(int Program);
    void doubleClicked(int Program);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    int FProgram;
    bool FShiftPress = false;
    bool FDoubleClicked = false; // the next release ends a double click
};

#pragma once
// A label that reacts to clicks, as the preset and marking labels of the music dialogs do: a
// single click fills the dialog, a double click fills it and presses OK.

#include <QLabel>

class QDialog;
class QVBoxLayout;

class TPresetLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPresetLabel(const QString& Text, int Tag = 0, QWidget* Parent = nullptr);
    int Tag() const { return FTag; }

signals:
    void clicked(int Tag);
    void doubleClicked(int Tag);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    int FTag;
    bool FDoubleClicked = false; // the next release ends a double click
};

// The face of a preset dialog: its window colour, the big bold caption and the double-click hint
// at the top of the column it answers, which the dialog fills on.
QVBoxLayout* PresetDialogColumn(QDialog* Dialog, const QColor& Face, const QString& Caption);

#pragma once
// The scale type picker: the scale type texts in five groups. A click on one closes it with OK and
// the text in ScaleDefinition; "Clear Scale" asks for the shown scale to be cleared and closes with
// Cancel, as "Close", Esc and the window frame do.

#include <optional>
#include <vector>

#include <QDialog>

#include "chords/PickerTables.h"

class QLabel;
class QPushButton;

class TfrmSelectScaleType : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectScaleType(QWidget* Parent = nullptr);

    // Shows the picker modally.
    static TScaleTypeAnswer Ask(QWidget* Owner);

    QString ScaleDefinition; // the text of the scale label last clicked
    bool ClearScaleRequested = false;

    std::vector<QLabel*> ScaleLabels; // the 28 scale labels, in table order
    QPushButton* BitBtnClearScale = nullptr;
    QPushButton* BitBtn1 = nullptr;

signals:
    // "Clear Scale": the owner clears its scale display before the picker closes.
    void ClearScaleDisplay();

public slots:
    void reject() override;
    void Label24Click(QLabel* Label);
    void BitBtnClearScaleClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
};

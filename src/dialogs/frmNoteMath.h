#pragma once
// Shows a note math report: the total of the selected lines in ticks and in every note value,
// and the tick length of each note value. The "Calculator" button starts a calculator program.

#include <array>
#include <functional>

#include <QDialog>

#include "song/NoteMath.h"

class QLabel;
class QPushButton;

class TfrmNoteMath : public QDialog {
    Q_OBJECT
public:
    // Fills the dialog from the report and shows it modally until OK.
    static void Show(QWidget* Owner, const TNoteMathReport& Report);

    explicit TfrmNoteMath(QWidget* Owner = nullptr);
    void Fill(const TNoteMathReport& Report);

    // Starts the calculator; answers whether one started. Replaced by the tests.
    std::function<bool()> StartCalculator;

    QLabel* lblTotalTicks = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* labelTotalWhole = nullptr;
    QLabel* labelTotalHalf = nullptr;
    QLabel* labelTotalQuarter = nullptr;
    QLabel* LabelTotalEighth = nullptr;
    QLabel* LabelTotalSixteenth = nullptr;
    QLabel* LabelTotalThirtySecond = nullptr;
    QLabel* LabelTotalSixtyFourth = nullptr;
    QLabel* Labelwhole = nullptr;
    QLabel* LabelHalf = nullptr;
    QLabel* LabelQuarter = nullptr;
    QLabel* LabelEighth = nullptr;
    QLabel* LabelSixteenth = nullptr;
    QLabel* LabelThirtysecond = nullptr;
    QLabel* LabelSixtyfourth = nullptr;
    QLabel* LabelWholeD = nullptr;
    QLabel* LabelHalfd = nullptr;
    QLabel* LabelQuarterD = nullptr;
    QLabel* LabelEighthD = nullptr;
    QLabel* LabelSixteenthD = nullptr;
    QLabel* LabelThirtySecondD = nullptr;
    QLabel* LabelSixtyfourthD = nullptr;
    QLabel* LabelWholeT = nullptr;
    QLabel* LabelHalfT = nullptr;
    QLabel* LabelQuarterT = nullptr;
    QLabel* LabelEightT = nullptr;
    QLabel* LabelSixteenthT = nullptr;
    QLabel* LabelThirtySecondT = nullptr;
    QLabel* LabelSixtyFourthT = nullptr;
    QPushButton* BitBtnWindowsCalculator = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // The count labels and the plain, dotted and triplet columns, whole to sixty-fourth.
    std::array<QLabel*, NoteValueCount> TotalLabels() const;
    std::array<QLabel*, NoteValueCount> PlainLabels() const;
    std::array<QLabel*, NoteValueCount> DottedLabels() const;
    std::array<QLabel*, NoteValueCount> TripletLabels() const;

public slots:
    void BitBtnWindowsCalculatorClick();
};

// Starts the first calculator program the system has, detached; false when there is none.
bool StartSystemCalculator();

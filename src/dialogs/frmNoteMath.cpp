/*
 * Shows a finished note math report in a fixed grid of labels and can start a calculator beside
 * it. The constructor creates the labels through tables of pointers to the member fields, and Fill
 * later writes the report into them by row. The two meet through the four label arrays, whose
 * index runs from whole to sixty-fourth like the arrays of the report. Show does all of it in one
 * call: build, fill and run modally until closed.
 */
#include "dialogs/frmNoteMath.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Measured from the top of the dialog. Labels inside the group box need its own top subtracted.
constexpr std::array<int, NoteValueCount> RowTops = {90, 109, 129, 149, 169, 190, 211};
constexpr std::array<const char*, NoteValueCount> ValueNames = {
    "Whole", "Half", "Quarter", "Eighth", "Sixteenth", "Thirtysecond", "Sixtyfourth"};

// The owner deletes the label, and Place is relative to that owner. The name becomes the object
// name, by which findChild can look the label up.
QLabel* NewLabel(QWidget* Owner, const char* Name, const QString& Text, const QRect& Place,
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* Label = new QLabel(Text, Owner);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setGeometry(Place);
    Label->setAlignment(Align);
    return Label;
}

} // namespace

void TfrmNoteMath::Show(QWidget* Owner, const TNoteMathReport& Report)
{
    TfrmNoteMath Form(Owner);
    Form.Fill(Report);
    Form.exec();
}

TfrmNoteMath::TfrmNoteMath(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("frmNoteMath"));
    setWindowTitle(QStringLiteral("Note Math"));
    setWindowFlag(Qt::Tool);
    // The children have absolute positions and no layout moves them, so the window must not be
    // resized.
    setFixedSize(474, 271);
    // The form's own face maps to a script font on many systems; the size is kept.
    QFont Font = font();
    Font.setPointSize(8);
    setFont(Font);

    lblTotalTicks = NewLabel(this, "lblTotalTicks", QString(), QRect(0, 22, 213, 27), Qt::AlignCenter);
    QFont Big(QStringLiteral("MS Sans Serif"), 14);
    Big.setStyleHint(QFont::SansSerif);
    lblTotalTicks->setFont(Big);
    Label1 = NewLabel(this, "Label1", QStringLiteral("Equivilants"), QRect(43, 64, 150, 20));

    const std::array<const char*, NoteValueCount> TotalNames = {"labelTotalWhole", "labelTotalHalf",
        "labelTotalQuarter", "LabelTotalEighth", "LabelTotalSixteenth", "LabelTotalThirtySecond",
        "LabelTotalSixtyFourth"};
    // Addresses of the member pointers, so the loop below can store each new label in its field.
    // The order must match TotalNames and ValueNames, or a label gets the wrong name or row.
    std::array<QLabel**, NoteValueCount> Totals = {&labelTotalWhole, &labelTotalHalf, &labelTotalQuarter,
        &LabelTotalEighth, &LabelTotalSixteenth, &LabelTotalThirtySecond, &LabelTotalSixtyFourth};
    for (int I = 0; I < NoteValueCount; ++I) {
        *Totals[I] = NewLabel(this, TotalNames[I], QStringLiteral("0"), QRect(43, RowTops[I], 50, 18));
        // The names count on from Label11: the whole note in row 0 gets Label11 and the quarter in
        // row 2 gets Label13. The temporary string lives until NewLabel returns, which has copied
        // it by then.
        NewLabel(this, ("Label" + std::to_string(11 + I)).c_str(), QString::fromLatin1(ValueNames[I]),
            QRect(96, RowTops[I], 100, 18), Qt::AlignCenter);
    }

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Note Durations in Ticks"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(205, 50, 185, 190);
    // Child widgets inherit this palette, so the labels in the box would turn navy too; they get
    // the dialog's palette back once they exist.
    QPalette Navy = GroupBox1->palette();
    Navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    GroupBox1->setPalette(Navy);
    // Only the caption is navy.
    const QPalette Plain = palette();
    // Steps of 56 pixels for labels 52 wide leave a gap of 4, and the last column ends at 124 + 52
    // = 176, inside the box's width of 185.
    const int Columns[3] = {12, 68, 124};
    NewLabel(GroupBox1, "Label8", QStringLiteral("Regular"), QRect(Columns[0], 20, 52, 16), Qt::AlignCenter);
    NewLabel(GroupBox1, "Label9", QStringLiteral("Dotted"), QRect(Columns[1], 20, 52, 16), Qt::AlignCenter);
    NewLabel(GroupBox1, "Label10", QStringLiteral("Triplet"), QRect(Columns[2], 20, 52, 16), Qt::AlignCenter);
    // Rows are note values and columns are regular, dotted and triplet. This table and the pointer
    // table below must agree cell by cell.
    const std::array<std::array<const char*, 3>, NoteValueCount> TableNames = {{
        {"Labelwhole", "LabelWholeD", "LabelWholeT"},
        {"LabelHalf", "LabelHalfd", "LabelHalfT"},
        {"LabelQuarter", "LabelQuarterD", "LabelQuarterT"},
        {"LabelEighth", "LabelEighthD", "LabelEightT"},
        {"LabelSixteenth", "LabelSixteenthD", "LabelSixteenthT"},
        {"LabelThirtysecond", "LabelThirtySecondD", "LabelThirtySecondT"},
        {"LabelSixtyfourth", "LabelSixtyfourthD", "LabelSixtyFourthT"},
    }};
    const std::array<std::array<QLabel**, 3>, NoteValueCount> Table = {{
        {&Labelwhole, &LabelWholeD, &LabelWholeT},
        {&LabelHalf, &LabelHalfd, &LabelHalfT},
        {&LabelQuarter, &LabelQuarterD, &LabelQuarterT},
        {&LabelEighth, &LabelEighthD, &LabelEightT},
        {&LabelSixteenth, &LabelSixteenthD, &LabelSixteenthT},
        {&LabelThirtysecond, &LabelThirtySecondD, &LabelThirtySecondT},
        {&LabelSixtyfourth, &LabelSixtyfourthD, &LabelSixtyFourthT},
    }};
    // Subtracting the box's top of 50 keeps these rows level with the totals on the left: the
    // first lands at 90 - 50 = 40, the last at 211 - 50 = 161.
    for (int I = 0; I < NoteValueCount; ++I)
        for (int C = 0; C < 3; ++C)
            *Table[I][C] = NewLabel(GroupBox1, TableNames[I][C], QString(),
                QRect(Columns[C], RowTops[I] - GroupBox1->y(), 52, 18), Qt::AlignCenter);
    // Has to come after the last label of the box is made, since a label added later would keep
    // the navy colour.
    for (QLabel* Label : GroupBox1->findChildren<QLabel*>())
        Label->setPalette(Plain);

    auto* Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::VLine);
    Panel3->setGeometry(396, 0, 5, 271);

    BitBtnWindowsCalculator = new QPushButton(QStringLiteral("Calculator"), this);
    BitBtnWindowsCalculator->setObjectName(QStringLiteral("BitBtnWindowsCalculator"));
    BitBtnWindowsCalculator->setGeometry(404, 40, 65, 109);
    // Keeps Enter for OK, even when this button has the focus.
    BitBtnWindowsCalculator->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(404, 200, 65, 30);
    BitBtn1->setDefault(true);

    // The default action; whoever creates the dialog can assign another one before the button is
    // clicked.
    StartCalculator = StartSystemCalculator;
    connect(
        BitBtnWindowsCalculator, &QPushButton::clicked, this, &TfrmNoteMath::BitBtnWindowsCalculatorClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

std::array<QLabel*, NoteValueCount> TfrmNoteMath::TotalLabels() const
{
    return {labelTotalWhole, labelTotalHalf, labelTotalQuarter, LabelTotalEighth, LabelTotalSixteenth,
        LabelTotalThirtySecond, LabelTotalSixtyFourth};
}

std::array<QLabel*, NoteValueCount> TfrmNoteMath::PlainLabels() const
{
    return {Labelwhole, LabelHalf, LabelQuarter, LabelEighth, LabelSixteenth, LabelThirtysecond,
        LabelSixtyfourth};
}

std::array<QLabel*, NoteValueCount> TfrmNoteMath::DottedLabels() const
{
    return {LabelWholeD, LabelHalfd, LabelQuarterD, LabelEighthD, LabelSixteenthD, LabelThirtySecondD,
        LabelSixtyfourthD};
}

std::array<QLabel*, NoteValueCount> TfrmNoteMath::TripletLabels() const
{
    return {LabelWholeT, LabelHalfT, LabelQuarterT, LabelEightT, LabelSixteenthT, LabelThirtySecondT,
        LabelSixtyFourthT};
}

// May be called again on the same dialog, since it overwrites every text it shows. The totals
// arrive as ready text, the tick lengths as numbers.
void TfrmNoteMath::Fill(const TNoteMathReport& Report)
{
    setWindowTitle(QString::fromStdString(Report.Caption));
    lblTotalTicks->setText(QString::fromStdString(Report.TickCount));
    const auto Totals = TotalLabels();
    const auto Plain = PlainLabels();
    const auto Dotted = DottedLabels();
    const auto Triplet = TripletLabels();
    for (int I = 0; I < NoteValueCount; ++I) {
        Totals[I]->setText(QString::fromStdString(Report.Totals[I]));
        QFont Font = Totals[I]->font();
        // Set for both true and false, so a row that was bold in an earlier report returns to
        // normal. Working on a copy of the label's font keeps its size.
        Font.setBold(Report.Bold[I]);
        Totals[I]->setFont(Font);
        Plain[I]->setText(QString::number(Report.Plain[I]));
        Dotted[I]->setText(QString::number(Report.Dotted[I]));
        Triplet[I]->setText(QString::number(Report.Triplet[I]));
    }
}

// An empty StartCalculator is skipped, because calling an empty std::function throws.
void TfrmNoteMath::BitBtnWindowsCalculatorClick()
{
    // Whether a calculator started is not reported; the dialog stays as it is.
    if (StartCalculator)
        StartCalculator();
}

bool StartSystemCalculator()
{
    // Tried in this order, so an earlier name wins when several are installed.
    static const char* const Programs[] = {
        "gnome-calculator", "kcalc", "qalculate-gtk", "galculator", "mate-calc", "xcalc"};
    for (const char* Program : Programs) {
        // Looks through the directories of the PATH and answers an empty text when the program is
        // not there. The first one found decides the result, and started detached it keeps running
        // after the dialog closes.
        const QString Path = QStandardPaths::findExecutable(QString::fromLatin1(Program));
        if (!Path.isEmpty())
            return QProcess::startDetached(Path, {});
    }
    return false;
}

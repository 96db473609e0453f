/*
 * Shows the drum table as coloured labels and returns the key and name of the one double-clicked.
 * Labels are known by their 1-based position in DrumLabelTable, and both slots turn that number
 * back into a caption, from which the key is derived. Run stores the audition callback and the
 * request first, because a single click during exec uses both to play a sample.
 */
#include "dialogs/frmSelectDrum.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/PresetLabel.h"
#include "song/GmPatches.h"
#include "song/TextUtil.h"

TfrmSelectDrum::TfrmSelectDrum(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(QString());
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(684, 348);
    auto* Column = new QVBoxLayout(this);
    LabelTitle = new QLabel(this);
    QFont Bold = LabelTitle->font();
    Bold.setBold(true);
    LabelTitle->setFont(Bold);
    Column->addWidget(LabelTitle);

    auto* Grid = new QGridLayout();
    Grid->setVerticalSpacing(0);
    const char* const Colors[3] = {"purple", "red", "blue"};
    for (int G = 0; G < 3; ++G) {
        // Only the pointer is passed here, so the heading texts must end in a null character; the
        // captions below pass their length instead.
        auto* Heading =
            new QLabel(QString::fromLatin1(DrumGroupHeadings[static_cast<size_t>(G)].data()), this);
        Heading->setFont(Bold);
        Grid->addWidget(Heading, 0, G);
    }
    // Drums and cymbals have a column each, "Other" two; within a group the labels run down in
    // their order, except that Ride Cymbal 1 shows above Ride Cymbal 2.
    constexpr int OtherRowsPerColumn = 11;
    // The next free place in each group, counted separately so that the table may mix the groups.
    int Next[3] = {0, 0, 0};
    for (int I = 0; I < static_cast<int>(DrumLabelTable.size()); ++I) {
        const TDrumLabel& D = DrumLabelTable[static_cast<size_t>(I)];
        const int G = static_cast<int>(D.Group);
        // Numbered from 1, so the slots subtract 1 before they index the table.
        auto* L = new TPresetLabel(
            QString::fromLatin1(D.Caption.data(), static_cast<int>(D.Caption.size())), I + 1, this);
        L->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(Colors[G])));
        connect(L, &TPresetLabel::clicked, this, &TfrmSelectDrum::Label1Click);
        connect(L, &TPresetLabel::doubleClicked, this, &TfrmSelectDrum::Label1DblClick);
        // The swap relies on 59 coming directly before 51 in the table: at places 4 and 5 they end
        // up at 5 and 4. With another entry between them, two labels would share a cell.
        int Index = Next[G]++;
        if (D.Caption.starts_with("59 "))
            ++Index;
        else if (D.Caption.starts_with("51 "))
            --Index;
        int GridColumn = G, GridRow = 1 + Index;
        // Place 10 is the last in column 2, at row 11; place 11 wraps to column 3, row 1.
        if (G == 2 && Index >= OtherRowsPerColumn) {
            GridColumn = 3;
            GridRow = 1 + Index - OtherRowsPerColumn;
        }
        Grid->addWidget(L, GridRow, GridColumn);
    }
    Column->addLayout(Grid);
    Column->addStretch(1);
    auto* Buttons = new QHBoxLayout();
    Buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);
    Buttons->addWidget(BitBtn1);
    Column->addLayout(Buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

// DrumNote and DrumName keep their earlier values, which is harmless to Run because it reads them
// only after a double click has set both.
void TfrmSelectDrum::Prepare(const TDrumRequest& Request)
{
    FRequest = Request;
    LabelTitle->setText(QStringLiteral("Double-click a drum to use it"));
    setWindowTitle(QString());
}

std::optional<TDrumChoice> TfrmSelectDrum::Run(const TDrumRequest& Request, TAudition Audition)
{
    FAudition = std::move(Audition);
    Prepare(Request);
    const int Result = exec();
    // Released after the window closes, so that what the callback captured isn't kept beyond this
    // run.
    FAudition = {};
    if (Result != QDialog::Accepted)
        return std::nullopt;
    return TDrumChoice{DrumNote, DrumName};
}

void TfrmSelectDrum::Label1Click(int Label)
{
    // The callback is optional, and a number outside 1 to the table's size would index past its
    // ends.
    if (!FAudition || Label < 1 || Label > static_cast<int>(DrumLabelTable.size()))
        return;
    TAuditionNote A;
    A.Channel = FRequest.Channel;
    // Derived from the caption just as in Label1DblClick, so the key heard is the key that would
    // be returned.
    A.Note = DrumCaptionKey(DrumLabelTable[static_cast<size_t>(Label - 1)].Caption);
    A.Velocity = FRequest.Volume;
    A.Ms = 250;
    FAudition(A);
}

void TfrmSelectDrum::Label1DblClick(int Label)
{
    if (Label < 1 || Label > static_cast<int>(DrumLabelTable.size()))
        return;
    const std::string_view Caption = DrumLabelTable[static_cast<size_t>(Label - 1)].Caption;
    // Key and name come from the same caption and are both stored before accept lets Run read
    // them.
    DrumNote = DrumCaptionKey(Caption);
    DrumName = Trim(Caption);
    accept();
}

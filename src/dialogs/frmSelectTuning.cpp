/*
 * Edits a tuning through six combo boxes, which hold the working copy until OK. Prepare fits the
 * reused dialog to a request: it sets the allowed notes, the visible boxes, the preset labels and
 * the window size, then loads the page's tuning. Presets and user picks both end in
 * RememberIndexes, which keeps ComboIndexes in step with the boxes. Run reads the answer from the
 * boxes after the modal loop ends.
 */
#include "dialogs/frmSelectTuning.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>

#include "dialogs/PresetLabel.h"

namespace {

// Left edges of cboStr6 .. cboStr1.
constexpr int BoxLeft[6] = {135, 193, 250, 308, 365, 423};

// One row per string count. ButtonTop and OkLeft place OK, and Prepare derives the place of Cancel
// from them.
struct TTuningSize {
    int Strings, Width, Height, ButtonTop, OkLeft;
};
constexpr TTuningSize Sizes[] = {{4, 470, 200, 130, 370}, {5, 470, 430, 360, 370}, {6, 670, 520, 450, 570}};

// Where label n (1..51) stands: Label1..16 and Label21..28 down the left column, Label29..51 down
// the right one; Label17..20 are never shown.
QPoint PresetLabelPlace(int Label)
{
    int Column = 0, Row = 0;
    if (Label <= 16) {
        Row = Label - 1;
    } else if (Label >= 21 && Label <= 28) {
        Row = 16 + Label - 21;
    } else {
        Column = 1;
        Row = Label - 29;
    }
    // Rows are 17.5 pixels apart; multiplying before dividing keeps the rounding from adding up.
    // Label2 (row 1) stands at 47 + 17 = 64, Label3 (row 2) at 47 + 35 = 82 and Label21 (row 16)
    // at 47 + 280 = 327.
    return {Column ? 353 : 13, 47 + Row * 35 / 2};
}

} // namespace

TfrmSelectTuning::TfrmSelectTuning(QWidget* Parent) : QDialog(Parent)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette Pal = palette();
    Pal.setColor(QPalette::Window, QColor(241, 251, 248));
    setPalette(Pal);

    // Boxes are numbered from right to left: box 6 takes BoxLeft[0] = 135 and box 1 takes
    // BoxLeft[5] = 423. The item texts depend on the box, so an index has a meaning only together
    // with its box.
    for (int Box = 1; Box <= 6; ++Box) {
        auto* C = new QComboBox(this);
        for (int I = 0; I < TuningBoxItems; ++I)
            C->addItem(QString::fromStdString(TuningBoxItemText(Box, I)));
        C->setGeometry(BoxLeft[6 - Box], 11, 51, 22);
        C->setMaxVisibleItems(20);
        connect(C, &QComboBox::activated, this, &TfrmSelectTuning::cboStr6Change);
        cboStr[static_cast<size_t>(Box - 1)] = C;
    }
    auto* Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::HLine);
    Panel1->setGeometry(8, 38, 654, 3);

    QFont Mono(QStringLiteral("Courier New"));
    Mono.setStyleHint(QFont::Monospace);
    Mono.setPointSize(8);
    Mono.setUnderline(true);
    // All labels are made once, hidden and empty. BuildPresetList fills the ones a string count
    // needs.
    for (int L = 1; L <= 51; ++L) {
        auto* Label = new TPresetLabel(QString(), 0, this);
        Label->setFont(Mono);
        Label->setStyleSheet(QStringLiteral("color: navy"));
        Label->move(PresetLabelPlace(L));
        Label->setVisible(false);
        // The row is read at the time of the click, not captured, because BuildPresetList may give
        // the same label another preset on a later show.
        connect(Label, &TPresetLabel::clicked, this,
            [this, Label] { Label1Click(Label->property("Row").toInt()); });
        PresetLabels[static_cast<size_t>(L - 1)] = Label;
    }

    BitBtnPlayTuning = new QPushButton(QStringLiteral("Play Tuning"), this);
    BitBtnPlayTuning->setGeometry(13, 9, 110, 26);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setDefault(true);
    BitBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtnCancel->setAutoDefault(false);
    BitBtnPlayTuning->setAutoDefault(false);
    for (QPushButton* B : {BitBtnOK, BitBtnCancel})
        B->resize(75, 25);
    connect(BitBtnPlayTuning, &QPushButton::clicked, this, &TfrmSelectTuning::BitBtnPlayTuningClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TfrmSelectTuning::BitBtnOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the tuning on OK and nothing otherwise. The audition callback is dropped after the loop,
// so whatever it captured is not held until the next show.
std::optional<std::string> TfrmSelectTuning::Run(const TTuningRequest& Request, TAudition Audition)
{
    FAudition = std::move(Audition);
    Prepare(Request);
    const int Result = exec();
    FAudition = {};
    if (Result != QDialog::Accepted)
        return std::nullopt;
    return BoxesTuning();
}

void TfrmSelectTuning::Prepare(const TTuningRequest& Request)
{
    FRequest = Request;
    setWindowTitle(QString::fromStdString(Request.Kind) + QStringLiteral(" Tuning"));
    // HighestString counts from 0, so 3 means four strings.
    StringCount = Request.HighestString + 1;
    // Notes a box cannot write are not offered; the dialog is reused, so every show sets them.
    for (int Box = 1; Box <= 6; ++Box) {
        // A combo box uses a QStandardItemModel by default, whose items can be disabled one by
        // one. This stops the user from picking them; setCurrentIndex can still select a disabled
        // item.
        auto* Model = qobject_cast<QStandardItemModel*>(cboStr[static_cast<size_t>(Box - 1)]->model());
        const int Lowest = TuningBoxLowestItem(Box, Request.ShortFifthString);
        for (int I = 0; Model && I < TuningBoxItems; ++I)
            Model->item(I)->setEnabled(I >= Lowest);
    }
    ShowStringCombos();
    for (const TTuningSize& S : Sizes) {
        if (S.Strings != StringCount)
            continue;
        resize(S.Width, S.Height);
        BitBtnOK->move(S.OkLeft, S.ButtonTop);
        // Cancel stands 10 pixels left of OK: with four strings, 370 - 75 - 10 = 285.
        BitBtnCancel->move(S.OkLeft - BitBtnCancel->width() - 10, S.ButtonTop);
    }
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->geometry();
        // Needs the final size, so it follows the resize. A 470 by 200 dialog on a 1920 by 1080
        // screen goes to 725, 440.
        move(Area.width() / 2 - width() / 2, Area.height() / 2 - height() / 2);
    }
    // The kind's preset first, then the page's own tuning over it, once a show.
    const int Row = DefaultTuningPresetRow(Request.Kind);
    if (Row >= 0)
        ApplyPreset(Row);
    SetBoxes(TuningToBoxes(Request.Tuning, Request.ShortFifthString));
    RememberIndexes();
}

// With four strings the test is Box >= 3, which shows cboStr6 to cboStr3 and hides the last two.
void TfrmSelectTuning::ShowStringCombos()
{
    BuildPresetList();
    if (StringCount < 3 || StringCount > 6)
        return;
    // A page with fewer strings uses the left boxes, from cboStr6 on.
    for (int Box = 1; Box <= 6; ++Box)
        cboStr[static_cast<size_t>(Box - 1)]->setVisible(Box >= 7 - StringCount);
}

void TfrmSelectTuning::BuildPresetList()
{
    // Every label is blanked first, or presets of the previous string count would stay visible.
    for (TPresetLabel* L : PresetLabels) {
        L->setText(QString());
        L->setVisible(false);
    }
    for (const TOfferedPreset& O : OfferedTuningPresets(StringCount)) {
        TPresetLabel* L = PresetLabels[static_cast<size_t>(O.Label - 1)];
        L->setText(QString::fromStdString(TuningPresetCaption(O.Row)));
        L->setProperty("Row", O.Row);
        // The labels are in no layout and were created empty, so each must be sized to its new
        // caption.
        L->adjustSize();
        L->setVisible(true);
    }
}

void TfrmSelectTuning::ApplyPreset(int Row)
{
    SetBoxes(TuningPresetBoxes(Row));
    RememberIndexes();
}

// Sets all six boxes, hidden ones included. FLoading makes cboStr6Change return early meanwhile;
// the callers run RememberIndexes themselves once all boxes are set.
void TfrmSelectTuning::SetBoxes(const TTuningBoxes& Boxes)
{
    FLoading = true;
    for (size_t I = 0; I < 6; ++I)
        cboStr[I]->setCurrentIndex(Boxes[I]);
    FLoading = false;
}

TTuningBoxes TfrmSelectTuning::Boxes() const
{
    TTuningBoxes B{};
    // A box with nothing selected reports -1, which is taken as item 0.
    for (size_t I = 0; I < 6; ++I)
        B[I] = std::max(0, cboStr[I]->currentIndex());
    return B;
}

// Turns the order round: Boxes starts with cboStr1, while ComboIndexes starts with cboStr6, so
// ComboIndexes[0] takes B[5].
void TfrmSelectTuning::RememberIndexes()
{
    const TTuningBoxes B = Boxes();
    for (size_t I = 0; I < 6; ++I)
        ComboIndexes[I] = B[5 - I];
}

// Passes on all six boxes whatever StringCount is, so the hidden ones also go into the tuning.
std::string TfrmSelectTuning::BoxesTuning() const
{
    return BoxesToTuning(Boxes(), FRequest.ShortFifthString);
}

void TfrmSelectTuning::cboStr6Change()
{
    if (FLoading)
        return;
    RememberIndexes();
}

void TfrmSelectTuning::Label1Click(int Row)
{
    ApplyPreset(Row);
}

// Plays the notes the boxes hold now, so a tuning can be heard before OK. Does nothing when Run
// was given no audition callback.
void TfrmSelectTuning::BitBtnPlayTuningClick()
{
    if (!FAudition)
        return;
    bool First = true;
    for (int Note : TuningPlayNotes(Boxes(), StringCount)) {
        TAuditionNote A;
        A.Bank = FRequest.Bank;
        // Only the first note carries the patch number; the later ones pass -1.
        A.Program = First ? FRequest.Patch : -1;
        A.Channel = 0;
        A.Note = Note;
        A.Velocity = 127;
        A.Ms = 240;
        FAudition(A);
        First = false;
    }
}

void TfrmSelectTuning::BitBtnOKClick()
{
    accept();
}

// QDialog would answer Esc with reject, so these keys must be taken before the base class gets
// them.
void TfrmSelectTuning::keyPressEvent(QKeyEvent* Event)
{
    // Enter and Esc both press OK; only a click on Cancel or the close box cancels.
    if (Event->key() == Qt::Key_Escape || Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        BitBtnOKClick();
        return;
    }
    QDialog::keyPressEvent(Event);
}

/*
 * Edits a line's note columns in a grid of boxes placed by pixel, with FState as the working copy.
 * Prepare loads FState from the request, then fills, arranges and enables the boxes. After that a
 * change in a box runs cboFretNumberChange, which collects the column's values, lets ChangeColumn
 * work them into FState and shows the new line text. OK checks FState rather than the boxes, and
 * Run returns its LineText.
 */
#include "dialogs/frmMicroManage.h"

#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include "dialogs/PlainMessageBox.h"

namespace {

// Left edges in pixels. The steps vary from 71 to 78, so positions must be taken from the table
// and cannot be computed from ColumnWidth. A larger NoteColumnCount would fill the missing entries
// with 0 and pile those columns up at the left edge.
constexpr int ColumnLeft[NoteColumnCount] = {56, 131, 208, 279, 352, 428, 506, 581, 656, 732};
constexpr int ColumnWidth = 73;
constexpr int CaptionTop = 31;
constexpr int NoteTop = 52;
constexpr int DurationTop = 77;
constexpr int VolumeTop = 102;
constexpr int FingeringTop = 128;
constexpr int ButtonTop = 156;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int DialogHeight = 190;
constexpr int ButtonGap = 15;

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

std::string S(const QString& Text)
{
    return Text.toStdString();
}

void SetItems(QComboBox* Box, const std::vector<std::string>& Items)
{
    Box->clear();
    for (const std::string& Item : Items)
        Box->addItem(Q(Item));
}

// A list box shows Text when its list holds it, nothing otherwise.
void ShowItem(QComboBox* Box, const std::string& Text)
{
    Box->setCurrentIndex(Text.empty() ? -1 : Box->findText(Q(Text)));
}

// The dialog's width for an arrangement: the right edge of the first hidden column's note box,
// or for the piano that of the tenth plus its width.
int DialogWidth(int Code)
{
    // Code 4 gives 428 + 73 = 501, code 10 gives 732 + 146 = 878.
    switch (Code) {
    case 3:
        return ColumnLeft[4] + ColumnWidth;
    case 4:
        return ColumnLeft[5] + ColumnWidth;
    case 5:
        return ColumnLeft[6] + ColumnWidth;
    case 10:
        return ColumnLeft[9] + 2 * ColumnWidth;
    }
    return 0;
}

} // namespace

TFrmMicroManage::TFrmMicroManage(QWidget* Parent) : QDialog(Parent)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Set Multiple Durations for Line"));
    resize(833, DialogHeight);
    QFont Small = font();
    Small.setPointSize(8);
    setFont(Small);

    labelVLXLine = new QLabel(this);
    labelVLXLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    labelVLXLine->setAlignment(Qt::AlignCenter);

    const char* RowCaptions[] = {"Note:", "Duration:", "Volume:", "Fingering:"};
    const int RowTops[] = {NoteTop, DurationTop, VolumeTop, FingeringTop};
    for (int R = 0; R < 4; ++R) {
        auto* Caption = new QLabel(QString::fromLatin1(RowCaptions[R]), this);
        Caption->setGeometry(1, RowTops[R] + 3, ColumnLeft[0] - 1, 18);
        // The fingering row stays hidden here and in ArrangeColumns, yet its boxes are filled and
        // are read by ColumnValues, so the fingerings still travel with a change to the column.
        Caption->setVisible(R < 3);
    }

    for (int C = 0; C < NoteColumnCount; ++C) {
        const int Left = ColumnLeft[C];
        Labels[C] = new QLabel(this);
        QFont Bold = Labels[C]->font();
        Bold.setBold(true);
        Labels[C]->setFont(Bold);
        Labels[C]->setGeometry(Left, CaptionTop, ColumnWidth, 18);
        cboFretNumber[C] = new QComboBox(this);
        cboDur[C] = new QComboBox(this);
        // Editable, so a duration outside the list can be shown and typed; NoInsert keeps such
        // text from being added to the list.
        cboDur[C]->setEditable(true);
        cboDur[C]->setInsertPolicy(QComboBox::NoInsert);
        // A typed "q" stays "q": the box completes and matches only in the list's own case.
        cboDur[C]->completer()->setCaseSensitivity(Qt::CaseSensitive);
        cboVol[C] = new QComboBox(this);
        cboFingering[C] = new QComboBox(this);
        cboFingering[C]->setVisible(false);
        cboFretNumber[C]->setGeometry(Left, NoteTop, ColumnWidth, 23);
        cboDur[C]->setGeometry(Left, DurationTop, ColumnWidth, 23);
        cboVol[C]->setGeometry(Left, VolumeTop, ColumnWidth, 23);
        cboFingering[C]->setGeometry(Left, FingeringTop, ColumnWidth, 23);
        SetItems(cboDur[C], DurationItems());
        SetItems(cboVol[C], VolumeItems());
        // Connected only after the duration and volume lists are filled: filling emits change
        // signals, and the slot's EnableColumns walks through all columns, including those this
        // loop has not created yet. C is captured by value, so a box reports its own column.
        for (QComboBox* Box : {cboFretNumber[C], cboVol[C], cboFingering[C]})
            connect(Box, &QComboBox::currentTextChanged, this, [this, C] { cboFretNumberChange(C); });
        connect(cboDur[C], &QComboBox::editTextChanged, this, [this, C] { cboFretNumberChange(C); });
    }

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setDefault(true);
    BitBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtnCancel->setAutoDefault(false);
    for (QPushButton* B : {BitBtnOK, BitBtnCancel})
        B->resize(ButtonWidth, ButtonHeight);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFrmMicroManage::BitBtnOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmMicroManage::Prepare(const TSeveralDurationsRequest& Request)
{
    // While FLoading is above zero, cboFretNumberChange returns at once. Otherwise the first box
    // filled would send a half-filled column to ChangeColumn and alter FState while FillBoxes is
    // still reading it.
    ++FLoading;
    FRequest = Request;
    FState = LoadSeveralDurations(Request.Line, Request.Page, Request.Tempo);
    labelVLXLine->setText(Q(FState.LineText));
    FillBoxes();
    ArrangeColumns();
    EnableColumns();
    --FLoading;
}

void TFrmMicroManage::FillBoxes()
{
    const bool Piano = FState.Piano;
    const std::vector<std::string> Notes = NoteItems(Piano);
    const std::vector<std::string> Fingerings = FingeringItems(Piano);
    for (int C = 0; C < NoteColumnCount; ++C) {
        // These two lists depend on the Piano flag, so they are rebuilt at each Prepare; the
        // duration and volume lists come from the constructor.
        SetItems(cboFretNumber[C], Notes);
        SetItems(cboFingering[C], Fingerings);
        const TNoteColumn& Column = FState.Columns[static_cast<std::size_t>(C)];
        ShowItem(cboFretNumber[C], Column.Note);
        cboDur[C]->setEditText(Q(Column.Duration));
        ShowItem(cboVol[C], Column.Volume);
        ShowItem(cboFingering[C], Column.Fingering);
    }
}

void TFrmMicroManage::ArrangeColumns()
{
    const int Code = FState.ArrangeCode;
    if (Code == 0)
        return;
    for (int C = 0; C < NoteColumnCount; ++C) {
        const bool Shown = C < FState.ShownColumns;
        QString Caption;
        // Strings count down from left to right: with 6 shown, column 0 is String 6 and column 5
        // is String 1. Piano notes count up from 1.
        if (Shown)
            Caption = FState.Piano ? QStringLiteral("Note %1").arg(C + 1)
                                   : QStringLiteral("String %1").arg(FState.ShownColumns - C);
        Labels[C]->setText(Caption);
        for (QWidget* W : {static_cast<QWidget*>(Labels[C]), static_cast<QWidget*>(cboFretNumber[C]),
                 static_cast<QWidget*>(cboDur[C]), static_cast<QWidget*>(cboVol[C])})
            W->setVisible(Shown);
    }
    const int Width = DialogWidth(Code);
    resize(Width, DialogHeight);
    labelVLXLine->setGeometry(0, 0, Width, 17);
    // Placed from the right edge, Cancel first because OK is measured from it. At width 579 Cancel
    // goes to 489 and OK to 399.
    BitBtnCancel->move(Width - ButtonWidth - ButtonGap, ButtonTop);
    BitBtnOK->move(BitBtnCancel->x() - ButtonWidth - ButtonGap, ButtonTop);
}

void TFrmMicroManage::EnableColumns()
{
    for (int C = 0; C < NoteColumnCount; ++C) {
        const bool On = ColumnEnabled(ColumnValues(C));
        cboDur[C]->setEnabled(On);
        cboVol[C]->setEnabled(On);
    }
}

TNoteColumn TFrmMicroManage::ColumnValues(int Column) const
{
    TNoteColumn Values;
    Values.Note = S(cboFretNumber[Column]->currentText());
    Values.Duration = S(cboDur[Column]->currentText());
    Values.Volume = S(cboVol[Column]->currentText());
    Values.Fingering = S(cboFingering[Column]->currentText());
    return Values;
}

void TFrmMicroManage::cboFretNumberChange(int Column)
{
    if (FLoading > 0 || Column < 0 || Column >= NoteColumnCount)
        return;
    EnableColumns();
    // An empty answer means the change was accepted. Otherwise the message becomes the duration
    // box's tooltip and its text turns red, whichever box of the column was changed; the column's
    // next accepted change clears both.
    const std::string Refused =
        ChangeColumn(FState, Column, ColumnValues(Column), FRequest.Page, FRequest.Tempo);
    cboDur[Column]->setToolTip(Q(Refused));
    cboDur[Column]->setStyleSheet(Refused.empty() ? QString() : QStringLiteral("color: red"));
    labelVLXLine->setText(Q(FState.LineText));
}

void TFrmMicroManage::BitBtnOKClick()
{
    const std::string Refused = CheckSeveralDurations(FState);
    if (!Refused.empty()) {
        ShowPlainMessage(this, QMessageBox::Warning, windowTitle(), Q(Refused));
        return;
    }
    accept();
}

void TFrmMicroManage::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (!FState.Loaded)
        return;
    // Centring needs the final width, which ArrangeColumns has set before exec shows the dialog.
    // On a screen 1920 wide, a width of 579 gives 960 - 289 = 671.
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->geometry();
        move(Area.width() / 2 - width() / 2, Area.height() / 2 - height() / 2);
    }
}

std::optional<std::string> TFrmMicroManage::Run(const TSeveralDurationsRequest& Request)
{
    Prepare(Request);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return FState.LineText;
}

std::optional<std::string> TFrmMicroManage::Ask(QWidget* Owner, const TSeveralDurationsRequest& Request)
{
    // The dialog lives on the stack and is gone after the return; the answer is returned by value,
    // so it outlives the dialog.
    TFrmMicroManage Dialog(Owner);
    return Dialog.Run(Request);
}

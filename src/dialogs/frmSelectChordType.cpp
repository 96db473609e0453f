/*
 * Lays out clickable chord type labels from a table and returns the one chosen. The labels have no
 * click handling of their own: each carries its data in its object name and in the "Tag" and
 * "Hint" properties, and the dialog's event filter reads these to show a scale hint or to finish.
 * A choice passes the label number to done, so exec returns that number instead of the usual
 * accept code, and Ask looks it up to tell a choice from a dismissal.
 */
#include "dialogs/frmSelectChordType.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "chords/PickerTables.h"
#include "dialogs/CenterOnScreen.h"

namespace {

QString ToQString(std::string_view Text)
{
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Grid columns of each chord type column; the Seventh types fill two.
int FirstGridColumn(TChordTypeColumn Column)
{
    // The Seventh types come last because they spill over into the next column, 4, which no other
    // type may use.
    switch (Column) {
    case TChordTypeColumn::Major:
        return 0;
    case TChordTypeColumn::Minor:
        return 1;
    case TChordTypeColumn::Misc:
        return 2;
    case TChordTypeColumn::Seventh:
        return 3;
    }
    return 0;
}

// Also sets the row below which the suggestion line and the button are placed.
constexpr int SeventhRowsPerColumn = 8;

} // namespace

TfrmSelectChordType::TfrmSelectChordType(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmSelectChordType"));
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette Back = palette();
    Back.setColor(QPalette::Window, QColor(249, 236, 216));
    Back.setColor(QPalette::WindowText, Qt::black);
    setPalette(Back);
    // Without tracking, Qt sends move events only while a button is held, and the hint line would
    // not be cleared when the mouse leaves a label.
    setMouseTracking(true);

    auto* Grid = new QGridLayout(this);
    Grid->setContentsMargins(16, 10, 16, 10);
    Grid->setHorizontalSpacing(24);
    Grid->setVerticalSpacing(3);

    // Headings get a hint but no "Tag", and that absence is what keeps the event filter from
    // treating them as choices.
    auto MakeHeading = [this, Grid](
                           const char* Name, const char* Caption, const char* Hint, int Column, int Span) {
        auto* L = new QLabel(QString::fromLatin1(Caption), this);
        L->setObjectName(QString::fromLatin1(Name));
        L->setTextFormat(Qt::PlainText);
        QFont F = L->font();
        F.setBold(true);
        L->setFont(F);
        L->setProperty("Hint", QString::fromLatin1(Hint));
        L->setMouseTracking(true);
        L->installEventFilter(this);
        Grid->addWidget(L, 0, Column, 1, Span);
        return L;
    };
    Label24 = MakeHeading("Label24", "Major", "Major (Ionian)", 0, 1);
    Label46 = MakeHeading("Label46", "Minor", "Minor (Aeolean)", 1, 1);
    Label47 = MakeHeading("Label47", "Misc", "", 2, 1);
    Label48 = MakeHeading("Label48", "Seventh", "Mixolydian", 3, 2);

    // Counts the visible labels placed so far per column. The column's enum value is the index, so
    // those values must stay within 0 to 3.
    std::array<int, 4> RowsUsed{};
    for (const TChordTypeLabel& T : ChordTypeLabels) {
        auto* L = new QLabel(ToQString(T.Caption), this);
        // The number in this name is the label's identity: Label1Click parses it back out, so a
        // renamed label would return a wrong choice.
        L->setObjectName(QStringLiteral("Label%1").arg(T.Number));
        L->setTextFormat(Qt::PlainText);
        QFont F = L->font();
        F.setUnderline(true);
        L->setFont(F);
        L->setCursor(Qt::PointingHandCursor);
        L->setProperty("Tag", T.Row);
        L->setProperty("Hint", ToQString(T.Hint));
        L->setMouseTracking(true);
        L->installEventFilter(this);
        // The table's number is used unchecked as the index, so it has to lie below the array's 46
        // places.
        TypeLabels[static_cast<size_t>(T.Number)] = L;
        const size_t C = static_cast<size_t>(T.Column);
        // A hidden label can still be reached through TypeLabels, but it is skipped before the
        // counter moves and so leaves no gap in its column. The explicit hide keeps it hidden when
        // the dialog is shown.
        if (T.Hidden) {
            L->hide();
            continue;
        }
        const int Index = RowsUsed[C]++;
        int GridColumn = FirstGridColumn(T.Column);
        int GridRow = 1 + Index;
        // The ninth Seventh label has Index 8 and starts in grid row 9; it moves to column 4, row
        // 9 - 8 = 1, beside the first.
        if (T.Column == TChordTypeColumn::Seventh && Index >= SeventhRowsPerColumn) {
            ++GridColumn;
            GridRow -= SeventhRowsPerColumn;
        }
        Grid->addWidget(L, GridRow, GridColumn);
    }
    const int LastRow = 1 + SeventhRowsPerColumn;
    // Row 9 takes up spare height, which keeps the labels together at the top and pushes the
    // suggestion line and the button down.
    Grid->setRowStretch(LastRow, 1);
    for (int Column = 0; Column < 5; ++Column)
        Grid->setColumnStretch(Column, 1);

    lblScaleSuggestion = new QLabel(this);
    lblScaleSuggestion->setObjectName(QStringLiteral("lblScaleSuggestion"));
    lblScaleSuggestion->setTextFormat(Qt::PlainText);
    QFont SuggestionFont = lblScaleSuggestion->font();
    SuggestionFont.setBold(true);
    lblScaleSuggestion->setFont(SuggestionFont);
    lblScaleSuggestion->setMinimumHeight(lblScaleSuggestion->sizeHint().height());
    Grid->addWidget(lblScaleSuggestion, LastRow + 1, 0, 1, 5);

    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->setMinimumWidth(90);
    Grid->addWidget(BitBtn1, LastRow + 2, 0, 1, 5, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelectChordType::BitBtn1Click);

    resize(711, 324);
}

std::optional<TChordTypeChoice> TfrmSelectChordType::Ask(QWidget* Owner)
{
    TfrmSelectChordType Picker(Owner);
    const int Result = Picker.exec();
    // Any result that is not a label's number, NoChoice included, counts as no choice; comparing
    // with Accepted would be wrong here, as label 1 has the same value.
    if (!FindChordTypeLabel(Result))
        return std::nullopt;
    return TChordTypeChoice{Result, Picker.ChordTypeIndex};
}

QString TfrmSelectChordType::ChordTypeName(int Number)
{
    // The leading colons pick the global function; the plain name would find this member instead.
    return ToQString(::ChordTypeName(Number));
}

void TfrmSelectChordType::FormActivate()
{
    lblScaleSuggestion->clear();
    setWindowTitle(QStringLiteral("Single Click to Select Chord Type"));
}

void TfrmSelectChordType::Label1Click(QLabel* Label)
{
    // Stored before done ends exec, since Ask reads it right afterwards.
    ChordTypeIndex = Label->property("Tag").toInt();
    // The label's number is its name from the sixth character on ("Label17" gives 17).
    done(Label->objectName().mid(5).trimmed().toInt());
}

void TfrmSelectChordType::Label1MouseMove(QLabel* Label)
{
    QPalette P = lblScaleSuggestion->palette();
    P.setColor(QPalette::WindowText, Qt::black);
    lblScaleSuggestion->setPalette(P);
    lblScaleSuggestion->setText(QStringLiteral("Scale Suggestion: ") + Label->property("Hint").toString());
}

void TfrmSelectChordType::FormMouseMove()
{
    lblScaleSuggestion->clear();
}

void TfrmSelectChordType::BitBtn1Click()
{
    done(NoChoice);
}

// Handles the mouse for headings and type labels alike; anything that is not a label goes to the
// base class.
bool TfrmSelectChordType::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* Label = qobject_cast<QLabel*>(Watched);
    if (!Label)
        return QDialog::eventFilter(Watched, Event);
    // Tests whether the property exists and not its value, because table row 0 is a valid tag.
    const bool IsTypeLabel = Label->property("Tag").isValid();
    const bool HasHint = !Label->property("Hint").toString().isEmpty();
    switch (Event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        // A heading without a hint ("Misc") leaves the line as it is.
        if (IsTypeLabel || HasHint)
            Label1MouseMove(Label);
        // A move over a label is not a move over the bare window, which would clear the line.
        return Event->type() == QEvent::MouseMove;
    case QEvent::MouseButtonRelease:
        // The label that was pressed also receives the release, so checking the position lets the
        // user cancel by dragging off it before letting go.
        if (IsTypeLabel && static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton &&
            Label->rect().contains(static_cast<QMouseEvent*>(Event)->position().toPoint())) {
            Label1Click(Label);
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TfrmSelectChordType::mouseMoveEvent(QMouseEvent* Event)
{
    FormMouseMove();
    QDialog::mouseMoveEvent(Event);
}

// Esc and closing the window arrive here. The base version would end with 0, while this gives them
// the same result as the Close button.
void TfrmSelectChordType::reject()
{
    done(NoChoice);
}

void TfrmSelectChordType::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    FormActivate();
    CenterOnScreen(this);
}

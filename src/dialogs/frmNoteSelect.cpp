/*
 * Builds a fixed grid of picture buttons above a wide Cancel button and runs it as a modal picker.
 * The constructor draws each icon in memory and ties its button to a row and a column; a click
 * turns that pair into a token, keeps it in FChosen and accepts, which ends the exec() in Run. Run
 * empties FChosen before the loop starts and hands it back afterwards, so Cancel and Esc answer
 * nothing.
 */
#include "dialogs/frmNoteSelect.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr int ButtonWidth = 63;
constexpr int ButtonHeight = 129;
constexpr int RowStep = 130; // one pixel between the rows
constexpr int CancelHeight = 65;
// One letter per column, in the order of ValueNames; NoteSelectToken indexes it by Value, so a new
// column needs a letter here too.
constexpr const char* Letters = "WHQESTF";
constexpr const char* ValueNames[NoteSelectValues] = {
    "whole", "half", "quarter", "eighth", "sixteenth", "thirty-second", "sixty-fourth"};
constexpr const char* RowNames[NoteSelectRows] = {"", "Dotted ", "Triplet "};

// A note of the value drawn as it is written: an open head for whole and half, a stem from the
// half on, one flag per halving from the eighth on; a dot or a small 3 for the row.
QPixmap NotePicture(int Row, int Value)
{
    QPixmap Picture(44, 60);
    Picture.fill(Qt::transparent);
    QPainter P(&Picture);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Qt::black, 2));
    // The stem is placed from this box: the head spans x 8 to 22, which puts the stem at x 21,
    // just inside its right edge.
    const QRectF Head(8, 42, 14, 10);
    P.save();
    P.translate(Head.center());
    P.rotate(-20);
    // The same box centred on the origin, so that the rotation turns the head about its own
    // middle; restore() then drops the tilt and the black brush together.
    const QRectF Local(-Head.width() / 2, -Head.height() / 2, Head.width(), Head.height());
    if (Value > 1)
        P.setBrush(Qt::black);
    P.drawEllipse(Local);
    P.restore();
    if (Value >= 1) {
        const double StemX = Head.right() - 1;
        P.drawLine(QPointF(StemX, Head.center().y() - 2), QPointF(StemX, 8));
        // A quarter (2) gets no flag, an eighth (3) one and a sixty-fourth (6) four, starting at y
        // 8, 15, 22 and 29; for a half the count is -1 and the loop does not run.
        for (int Flag = 0; Flag < Value - 2; ++Flag) {
            const double Y = 8 + Flag * 7;
            QPainterPath Path(QPointF(StemX, Y));
            Path.cubicTo(QPointF(StemX + 8, Y + 4), QPointF(StemX + 12, Y + 8), QPointF(StemX + 8, Y + 16));
            P.setBrush(Qt::NoBrush);
            P.drawPath(Path);
        }
    }
    if (Row == 1) {
        P.setBrush(Qt::black);
        P.drawEllipse(QPointF(28, 48), 2.5, 2.5);
    } else if (Row == 2) {
        QFont F = P.font();
        F.setPixelSize(14);
        F.setBold(true);
        P.setFont(F);
        P.drawText(QRectF(26, 0, 18, 18), Qt::AlignCenter, QStringLiteral("3"));
    }
    return Picture;
}

} // namespace

std::string NoteSelectToken(int Row, int Value)
{
    // Checked before either table is indexed; a pair outside the grid gives an empty string.
    if (Row < 0 || Row >= NoteSelectRows || Value < 0 || Value >= NoteSelectValues)
        return {};
    static constexpr const char* Prefixes[NoteSelectRows] = {" ", " .", " /"};
    return std::string(Prefixes[Row]) + Letters[Value];
}

TfrmNoteSelect::TfrmNoteSelect(QWidget* Parent) : QDialog(Parent)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Select Current Note Duration"));
    static constexpr const char* Names[NoteSelectValues] = {
        "Whole", "Half", "Quarter", "Eighth", "Sixteenth", "ThirtySecond", "SixtyFourth"};
    static constexpr const char* Suffixes[NoteSelectRows] = {"", "D", "T"};
    for (int Row = 0; Row < NoteSelectRows; ++Row) {
        // The buttons of a row sit edge to edge to the right of its whole-note button.
        const int Top = Row * RowStep;
        for (int Value = 0; Value < NoteSelectValues; ++Value) {
            auto* B = new QToolButton(this);
            B->setObjectName(QStringLiteral("SpeedButton%1%2").arg(Names[Value], Suffixes[Row]));
            B->setIcon(QIcon(NotePicture(Row, Value)));
            B->setIconSize(QSize(44, 60));
            B->setToolTip(QStringLiteral("%1%2 note").arg(RowNames[Row], ValueNames[Value]));
            B->setAutoRaise(false);
            B->setGeometry(Value * ButtonWidth, Top, ButtonWidth, ButtonHeight);
            // Row and Value are captured by copy because the loop variables are gone by the time a
            // click arrives.
            connect(B, &QToolButton::clicked, this, [this, Row, Value] { SpeedButtonClick(Row, Value); });
            Buttons[Row][Value] = B;
        }
    }
    BitBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtnCancel->setGeometry(0, NoteSelectRows * RowStep, NoteSelectValues * ButtonWidth, CancelHeight);
    // Push buttons in a dialog are auto-default, so without this Enter could press Cancel.
    BitBtnCancel->setAutoDefault(false);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(NoteSelectValues * ButtonWidth + 7, NoteSelectRows * RowStep + CancelHeight);
}

void TfrmNoteSelect::SpeedButtonClick(int Row, int Value)
{
    FChosen = NoteSelectToken(Row, Value);
    accept();
}

void TfrmNoteSelect::showEvent(QShowEvent* Event)
{
    // QDialog places itself relative to its parent here, so the move to the middle of the primary
    // screen has to follow.
    QDialog::showEvent(Event);
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->geometry();
        move(Area.width() / 2 - width() / 2, Area.height() / 2 - height() / 2);
    }
}

std::optional<std::string> TfrmNoteSelect::Run(const QString& Caption)
{
    setWindowTitle(Caption);
    // A dialog object can be run more than once; an earlier token must not survive into this
    // answer.
    FChosen.reset();
    if (exec() != QDialog::Accepted)
        FChosen.reset();
    return FChosen;
}

std::optional<std::string> TfrmNoteSelect::Ask(QWidget* Owner, const QString& Caption)
{
    TfrmNoteSelect Dialog(Owner);
    return Dialog.Run(Caption);
}

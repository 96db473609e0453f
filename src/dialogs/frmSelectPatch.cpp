/*
 * Lists 128 instrument labels in 16 coloured families and turns mouse gestures on them into an
 * audition or an answer. TPatchLabel sorts raw mouse events into pressed, clicked and
 * doubleClicked signals carrying its program number, and the dialog's slots act on them. A plain
 * left click plays a note through FAudition and leaves the dialog open; a double click or a
 * Shift-press fills Choice and accepts. Run answers Choice whatever way the dialog closed, so
 * Prepare has to empty it first.
 */
#include "dialogs/frmSelectPatch.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "song/GmPatches.h"
#include "song/TextUtil.h"

namespace {

// One colour per family, so the families stand apart.
const char* const FamilyColors[16] = {"#000080", "#800080", "#008080", "#804000", "#004080", "#800000",
    "#408000", "#806000", "#006040", "#400080", "#0060a0", "#a00060", "#606000", "#008000", "#a04000",
    "#505050"};

} // namespace

// The caption is passed with its length, so it need not end in a zero byte.
TPatchLabel::TPatchLabel(int Program, QWidget* Parent)
    : QLabel(
          QString::fromLatin1(PatchCaption(Program).data(), static_cast<int>(PatchCaption(Program).size())),
          Parent),
      FProgram(Program)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont F = font();
    F.setUnderline(true);
    setFont(F);
}

void TPatchLabel::mousePressEvent(QMouseEvent* Event)
{
    // Remembered from the press, since Shift may be let go before the button comes up and the
    // release would then audition as well.
    FShiftPress = Event->modifiers() & Qt::ShiftModifier;
    FDoubleClicked = false;
    emit pressed(FProgram, Event->button(), Event->modifiers());
    QLabel::mousePressEvent(Event);
}

void TPatchLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    // A Shift-click already answered at the press. A double click is press, release, double
    // click, release: its first release auditioned, the second one belongs to the double click.
    const bool AfterDouble = std::exchange(FDoubleClicked, false);
    if (Event->button() == Qt::LeftButton && !FShiftPress && !AfterDouble)
        emit clicked(FProgram);
    QLabel::mouseReleaseEvent(Event);
}

void TPatchLabel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    const bool Left = Event->button() == Qt::LeftButton;
    if (Left)
        emit doubleClicked(FProgram);
    QLabel::mouseDoubleClickEvent(Event); // which presses again
    // Set only after the base call: that call runs mousePressEvent, which clears the flag, and the
    // release that follows would otherwise audition again.
    FDoubleClicked = Left;
}

TfrmSelectPatch::TfrmSelectPatch(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(QString());
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette Pal = palette();
    Pal.setColor(QPalette::Window, Qt::white);
    Pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(Pal);
    resize(787, 564);

    auto* Column = new QVBoxLayout(this);
    Column->setSpacing(4);
    Labelclickmsg = new QLabel(this);
    Labelclickmsg->setTextFormat(Qt::PlainText);
    QFont Bold = Labelclickmsg->font();
    Bold.setBold(true);
    Labelclickmsg->setFont(Bold);
    Column->addWidget(Labelclickmsg);
    auto* Grid = new QGridLayout();
    Grid->setVerticalSpacing(0);
    Grid->setHorizontalSpacing(16);
    for (int Family = 0; Family < 16; ++Family) {
        // Families fill the grid downwards, four to a column, each taking nine rows for its
        // heading and eight labels. Family 5 lands in column 1 with its heading in row 9 and
        // programs 40 to 47 in rows 10 to 17.
        const int GridColumn = Family / 4;
        const int Top = (Family % 4) * 9;
        auto* Heading =
            new QLabel(QString::fromLatin1(PatchFamilyTable[static_cast<size_t>(Family)].data()), this);
        Heading->setFont(Bold);
        Grid->addWidget(Heading, Top, GridColumn);
        for (int I = 0; I < 8; ++I) {
            const int Program = Family * 8 + I;
            auto* L = new TPatchLabel(Program, this);
            L->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(FamilyColors[Family])));
            connect(L, &TPatchLabel::clicked, this, &TfrmSelectPatch::Label0Click);
            connect(L, &TPatchLabel::doubleClicked, this, &TfrmSelectPatch::Label0DblClick);
            connect(L, &TPatchLabel::pressed, this, &TfrmSelectPatch::Label0MouseDown);
            Labels[static_cast<size_t>(Program)] = L;
            Grid->addWidget(L, Top + 1 + I, GridColumn);
        }
    }
    Column->addLayout(Grid);
    Column->addStretch(1);
    auto* Label144 = new QLabel(QStringLiteral("SHIFT-click to insert '*Instrument' command"), this);
    Column->addWidget(Label144);
}

void TfrmSelectPatch::Prepare(const TPatchRequest& Request)
{
    FRequest = Request;
    Choice.reset();
    Labelclickmsg->setText(QStringLiteral("Double-click an instrument to use for the \"%1\" sound")
                               .arg(QString::fromStdString(Request.PageName)));
}

std::optional<TPatchChoice> TfrmSelectPatch::Run(const TPatchRequest& Request, TAudition Audition)
{
    FAudition = std::move(Audition);
    Prepare(Request);
    // The result of exec() is not used: Esc accepts too, and only an empty Choice tells that
    // nothing was picked.
    exec();
    // Dropped once the dialog closes, so that nothing the callback captured is held or called
    // after Run returns.
    FAudition = {};
    return Choice;
}

void TfrmSelectPatch::Label0Click(int Program)
{
    // Prepare alone sets no audition, and Run may be given an empty one; clicks are then silent.
    if (!FAudition)
        return;
    TAuditionNote A;
    A.Bank = FRequest.Bank;
    A.Program = Program;
    A.Channel = 0; // the audition always uses channel 0, whatever the page's channel
    A.Note = PatchAuditionNote(Program);
    A.Velocity = FRequest.Volume;
    A.Ms = 250;
    FAudition(A);
}

void TfrmSelectPatch::Label0DblClick(int Program)
{
    TPatchChoice C;
    // This answer carries a program and its name and leaves DirectiveLine untouched, while a
    // Shift-press sets DirectiveLine alone.
    C.Program = Program;
    C.PatchName = Utf8Left(PatchCaption(Program), 255);
    Choice = C;
    accept();
}

void TfrmSelectPatch::Label0MouseDown(int Program, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    // The mask drops flags such as the keypad one, so they cannot spoil the exact comparison
    // below. Shift with Ctrl, Alt or Meta is no Shift-click and inserts nothing.
    const Qt::KeyboardModifiers Keys =
        Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (Keys != Qt::ShiftModifier || (Button != Qt::LeftButton && Button != Qt::RightButton))
        return;
    TPatchChoice C;
    C.DirectiveLine = InstrumentDirectiveLine(Program);
    Choice = C;
    accept();
}

void TfrmSelectPatch::keyPressEvent(QKeyEvent* Event)
{
    // Esc closes the picker as OK does; what was only auditioned is not chosen.
    if (Event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

/*
 * Steps a number with two arrow buttons and writes it into the edit; each step starts from what
 * the edit holds, so typed numbers count.
 */
#include "dialogs/UpDown.h"

#include <algorithm>

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TUpDown::TUpDown(QLineEdit* Associate, int Min, int Max, QWidget* Parent)
    : QWidget(Parent), FAssociate(Associate), FMin(Min), FMax(Max), FPosition(Min)
{
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    ButtonUp = new QToolButton(this);
    ButtonUp->setArrowType(Qt::UpArrow);
    ButtonDown = new QToolButton(this);
    ButtonDown->setArrowType(Qt::DownArrow);
    for (QToolButton* B : {ButtonUp, ButtonDown}) {
        B->setAutoRepeat(true);
        // Without focus on the arrows, clicking them leaves the cursor in the edit.
        B->setFocusPolicy(Qt::NoFocus);
        B->setFixedSize(16, 11);
        Column->addWidget(B);
    }
    connect(ButtonUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(ButtonDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::SetPosition(int Value)
{
    FPosition = std::clamp(Value, FMin, FMax);
    if (FAssociate)
        FAssociate->setText(QString::number(FPosition));
}

// Max is raised to Min if it is lower, as std::clamp needs ordered bounds. The edit's text is not
// rewritten.
void TUpDown::SetRange(int Min, int Max)
{
    FMin = Min;
    FMax = std::max(Min, Max);
    FPosition = std::clamp(FPosition, FMin, FMax);
}

// Text that is no number falls back to the last position. With range 1..100 and 200 typed, From is
// 100: up is refused and the text stays, down writes 99.
void TUpDown::Step(int By)
{
    bool Ok = false;
    const int Current = FAssociate ? FAssociate->text().trimmed().toInt(&Ok) : FPosition;
    // No wrap: a step past either end changes nothing.
    const int From = Ok ? std::clamp(Current, FMin, FMax) : FPosition;
    if (From + By < FMin || From + By > FMax)
        return;
    SetPosition(From + By);
}

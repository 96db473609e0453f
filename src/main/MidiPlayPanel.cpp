/*
 * Shows a large bar and beat read-out on black over its parent widget. It is created hidden; for
 * each song, StartSong resets the numbers, Place fits it to the parent, and ShowPosition then
 * updates it from the position timer's view.
 */
#include "main/MidiPlayPanel.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "main/PlayMidi.h"

TMidiPlayPanel::TMidiPlayPanel(QWidget* Parent) : QGroupBox(Parent)
{
    setObjectName(QStringLiteral("GroupBoxMIDIPlay"));
    // The first rule matches by object name, so the name set above must stay the same or the black
    // background is lost.
    setStyleSheet(QStringLiteral(
        "QGroupBox#GroupBoxMIDIPlay { background: black; border: none; } QLabel { color: yellow; }"));
    PanelBarBeat = new QWidget(this);
    auto* Column = new QVBoxLayout(PanelBarBeat);
    QFont Big = font();
    Big.setPointSize(22);
    Big.setBold(true);
    auto Label = [this, &Big](const QString& Text) {
        auto* l = new QLabel(Text, PanelBarBeat);
        l->setTextFormat(Qt::PlainText);
        l->setFont(Big);
        return l;
    };
    QLabel* Title = Label(QStringLiteral("MIDI Playback"));
    Title->setAlignment(Qt::AlignCenter);
    Column->addWidget(Title);
    auto* Row = new QHBoxLayout();
    LabelMIDIPlayBar = Label(QStringLiteral("0"));
    labelMIDIPlayMaxBar = Label(QStringLiteral("0"));
    LabelMIDIPlayBeat = Label(QStringLiteral("1"));
    for (QLabel* l : {Label(QStringLiteral("Bar:")), LabelMIDIPlayBar, Label(QStringLiteral("/")),
             labelMIDIPlayMaxBar, Label(QStringLiteral("Beat:")), LabelMIDIPlayBeat})
        Row->addWidget(l);
    // Index 4 lies between the highest bar and "Beat:", so the gap of 30 pixels separates the two
    // pairs.
    Row->insertSpacing(4, 30);
    Column->addLayout(Row);
    PanelBarBeat->adjustSize();
    hide();
}

void TMidiPlayPanel::Place(const QWidget* Window)
{
    const QWidget* Cover = parentWidget();
    setGeometry(0, 0, Cover->width(), Cover->height());
    PanelBarBeat->adjustSize();
    // Centred on the window, not on the page control.
    const int Left = mapFrom(Window, QPoint(Window->width() / 2 - PanelBarBeat->width() / 2, 0)).x();
    PanelBarBeat->move(std::max(0, Left), std::max(0, (height() - PanelBarBeat->height()) / 2));
}

void TMidiPlayPanel::StartSong(int32_t MaxBar)
{
    labelMIDIPlayMaxBar->setText(QString::number(MaxBar));
    LabelMIDIPlayBar->setText(QStringLiteral("0"));
    LabelMIDIPlayBeat->setText(QStringLiteral("1"));
}

void TMidiPlayPanel::ShowPosition(const TPositionTimerView& View)
{
    LabelMIDIPlayBar->setText(QString::number(View.BarLabel));
    LabelMIDIPlayBeat->setText(QString::number(View.BeatLabel));
    // The label's own style overrides the panel's yellow, so the first beat stands out against the
    // silver others.
    LabelMIDIPlayBeat->setStyleSheet(
        View.FirstBeat ? QStringLiteral("color: yellow;") : QStringLiteral("color: silver;"));
}

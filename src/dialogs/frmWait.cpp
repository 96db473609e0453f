/*
 * Runs a long job on a worker thread while a small box shows its progress and offers to stop it.
 * Run starts the thread and then spins a local event loop, in which a timer copies the job's
 * counters to the bar and ends the loop once the job is done. Stop, Esc and closing the window all
 * just raise the cancel flag; the box stays until the job returns.
 */
#include "dialogs/frmWait.h"

#include <algorithm>
#include <thread>

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/CenterOnScreen.h"

namespace {

// How often the box looks at the worker: often enough for a smooth bar, rarely enough to cost
// the worker nothing.
constexpr int PollMilliseconds = 25;

} // namespace

// CustomizeWindowHint with only the title hint gives a title bar without the usual close button.
TfrmWait::TfrmWait(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmWait"));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(10, 6, 10, 6);
    Layout->setSpacing(4);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMaximumHeight(14);
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 0);
    BitBtnCancel = new QPushButton(QStringLiteral("Stop Calculating Chords"), this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    BitBtnCancel->setAutoDefault(false);
    Layout->addWidget(Label1);
    Layout->addWidget(ProgressBar);
    Layout->addWidget(BitBtnCancel, 0, Qt::AlignHCenter);
    connect(BitBtnCancel, &QPushButton::clicked, this, &TfrmWait::BitBtnCancelClick);
    // At least 65 high: a size hint of 50 gives 65, one of 80 stays 80.
    resize(251, std::max(65, sizeHint().height()));
}

void TfrmWait::SetProgress(int Done, int Total)
{
    // A range of 0 to 0 makes QProgressBar show a busy animation instead of a share.
    if (Total <= 0) {
        ProgressBar->setRange(0, 0);
        return;
    }
    ProgressBar->setRange(0, Total);
    // QProgressBar ignores a value outside its range, so 12 of 10 is shown as 10 rather than
    // dropped.
    ProgressBar->setValue(std::clamp(Done, 0, Total));
}

bool TfrmWait::Run(const QString& Caption, const QString& Line, std::atomic<bool>& Cancel,
    TWaitProgress& Progress, const std::function<void()>& Work)
{
    // Kept so that a flag given through SetCancelFlag is back in force after the run.
    std::atomic<bool>* const PreviousFlag = FCancel;
    FCancel = &Cancel;
    setWindowTitle(Caption);
    Label1->setText(Line);
    // A stop in an earlier run left the button disabled.
    BitBtnCancel->setEnabled(true);
    SetProgress(0, 0);
    show();

    std::atomic<bool> Finished{false};
    std::thread Worker([&] {
        Work();
        // Set last, after Work has returned; the timer reads it to end the loop.
        Finished = true;
    });
    QEventLoop Loop;
    QTimer Poll;
    connect(&Poll, &QTimer::timeout, &Loop, [&] {
        SetProgress(Progress.Done, Progress.Total);
        if (Finished)
            Loop.quit();
    });
    Poll.start(PollMilliseconds);
    // The timer fires only inside the loop, so the end of the job cannot be missed between this
    // test and exec.
    if (!Finished)
        Loop.exec();
    // A std::thread must be joined before it goes out of scope, or the program terminates.
    Worker.join();
    // The last poll may be older than the job's final counters.
    SetProgress(Progress.Done, Progress.Total);
    hide();
    FCancel = PreviousFlag;
    return Cancel;
}

void TfrmWait::BitBtnCancelClick()
{
    // Only asks for the stop; the disabled button shows that the request was taken.
    if (FCancel)
        *FCancel = true;
    BitBtnCancel->setEnabled(false);
}

void TfrmWait::reject()
{
    // Esc stops the search; the box goes when the search has ended.
    BitBtnCancelClick();
}

void TfrmWait::closeEvent(QCloseEvent* Event)
{
    BitBtnCancelClick();
    // Ignoring the event keeps the box open while the worker still runs.
    Event->ignore();
}

void TfrmWait::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    CenterOnScreen(this);
}

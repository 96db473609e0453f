#pragma once
// The wait box of a long search: a line of text, the progress, and a Stop button that raises the
// search's cancel flag. The search polls the flag from its own thread and keeps what it found.

#include <atomic>
#include <functional>

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// What a running search reports; written by the search's thread, read by the box.
struct TWaitProgress {
    std::atomic<int> Done{0};
    std::atomic<int> Total{0}; // 0: not known yet (the bar shows activity only)
};

class TfrmWait : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWait(QWidget* Parent = nullptr);

    // The flag Stop raises; nullptr: Stop only disables itself.
    void SetCancelFlag(std::atomic<bool>* Cancel) { FCancel = Cancel; }
    void SetProgress(int Done, int Total);

    // Shows the box (not modal) with Caption and Line, runs Work on a worker thread and keeps the
    // window responsive until Work returns, showing Progress; then hides the box. Stop, Esc and
    // the window frame raise Cancel, which Work must poll. Work must not touch any widget.
    // True when the run was stopped.
    bool Run(const QString& Caption, const QString& Line, std::atomic<bool>& Cancel, TWaitProgress& Progress,
        const std::function<void()>& Work);

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* BitBtnCancel = nullptr;

public slots:
    void reject() override;
    void BitBtnCancelClick();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    std::atomic<bool>* FCancel = nullptr;
};

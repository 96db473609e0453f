#pragma once
// "Song Information": the song's pages with their mute, volume, channel, balance, delay,
// transposition and sound; choosing a row asks for that page.

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

struct TMixerSummaryRequest {
    std::vector<std::string> Rows;
    int CurrentTab = 1;
    bool ShowMixerAfterFileOpen = false;
};

struct TMixerSummaryAnswer {
    int ChosenPage = 0; // 0: no row chosen
    bool ShowMixerAfterFileOpen = false;
};

class TfrmMixerSummary : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMixerSummary(QWidget* Parent = nullptr);
    // The page to switch to (the window switches, or refuses as any page change) and the option.
    TMixerSummaryAnswer Run(const TMixerSummaryRequest& Request);
    void Prepare(const TMixerSummaryRequest& Request);
    TMixerSummaryAnswer Answer() const;

    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QCheckBox* CheckBoxShowMixerAfterFileOpen = nullptr;

public slots:
    void ListBox1DblClick();

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    int FChosen = 0;
};

#pragma once
// The drum sound picker: the 47 General MIDI percussion keys as labels under "Drums", "Cymbals"
// and "Other". A click auditions on the page's channel, a double click answers the key.

#include <optional>
#include <string>

#include <QDialog>

#include "dialogs/Audition.h"

class QLabel;
class QPushButton;

struct TDrumRequest {
    int Channel = 9;
    int Volume = 100;
};

struct TDrumChoice {
    int DrumNote = 0;
    std::string DrumName;
};

class TfrmSelectDrum : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectDrum(QWidget* Parent = nullptr);

    std::optional<TDrumChoice> Run(const TDrumRequest& Request, TAudition Audition = {});
    void Prepare(const TDrumRequest& Request);

    QLabel* LabelTitle = nullptr;
    QPushButton* BitBtn1 = nullptr; // Close
    int DrumNote = 0;
    std::string DrumName;

public slots:
    void Label1Click(int Label);
    void Label1DblClick(int Label);

private:
    TDrumRequest FRequest;
    TAudition FAudition;
};

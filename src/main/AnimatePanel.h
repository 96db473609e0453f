#pragma once
// The animated instrument's play group: Play, Loop, and the song's tempo and time signature,
// whose labels open their dialogs.

#include <cstdint>

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;
class TControlLocks;

class TAnimatePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TAnimatePanel(QWidget* Parent = nullptr);

    void ShowTempo(int32_t Tempo);
    void LayOutTimeSignature(int32_t Upper, int32_t Lower);
    // The time signature labels show in advanced mode only.
    void ShowTimeSignatureLabels(bool Show);
    void AddLocks(TControlLocks& Locks);

    QPushButton* btnPlayVLX = nullptr;
    QCheckBox* chkLoopAll = nullptr;
    QLabel* lblTempo = nullptr;
    QLabel* LabelTimeSigLabel = nullptr;
    QLabel* LabelSigUpper = nullptr;
    QLabel* LabelSlash = nullptr;
    QLabel* LabelSigLower = nullptr;

signals:
    void lblTempoClicked();
    void LabelSigUpperClicked();
};

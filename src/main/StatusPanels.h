#pragma once
// Small controls of the main window: a status bar of fixed-width text panels, addressed by
// number as the handlers do, and a label that answers clicks.

#include <initializer_list>
#include <vector>

#include <QFrame>
#include <QLabel>
#include <QString>

class TStatusPanels : public QFrame {
    Q_OBJECT
public:
    TStatusPanels(std::initializer_list<int> Widths, QWidget* Parent = nullptr);
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    QString PanelText(int I) const;
    void SetPanelText(int I, const QString& Text);
    void ClearPanels();

private:
    void FitPanel(int I);

    std::vector<QLabel*> FPanels;
    std::vector<int> FWidths; // each panel's width while its text fits
};

class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(const QString& Text, QWidget* Parent = nullptr);

signals:
    void clicked();
    void rightClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* E) override;
};

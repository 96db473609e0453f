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
    TStatusPanels(std::initializer_list<int> widths, QWidget* parent = nullptr);
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    QString PanelText(int i) const;
    void SetPanelText(int i, const QString& text);
    void ClearPanels();

private:
    std::vector<QLabel*> FPanels;
};

class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

#pragma once
// A label that acts as a link: navy, underlined, a hand cursor, and a click signal.

#include <QLabel>

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(const QString& Text = {}, QWidget* Owner = nullptr);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override;
};

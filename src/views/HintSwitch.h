#pragma once
// Switches the tool tips of a set of controls on and off together, leaving each control's own
// tip text alone: while off, their tool-tip events are swallowed.

#include <QObject>
#include <QPointer>
#include <QString>
#include <string_view>
#include <vector>

class QWidget;

class THintSwitch : public QObject {
    Q_OBJECT
public:
    explicit THintSwitch(QObject* Parent = nullptr);

    void Add(QWidget* Control);
    // Adds every child of Root whose object name is listed; answers how many names were found.
    template <typename TNames> int AddNamed(QWidget* Root, const TNames& Names);
    void SetEnabled(bool On) { FEnabled = On; }
    bool Enabled() const { return FEnabled; }
    bool Covers(const QWidget* Control) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    int AddNamedOne(QWidget* Root, std::string_view Name);
    std::vector<QPointer<QWidget>> FControls;
    bool FEnabled = true;
};

template <typename TNames> int THintSwitch::AddNamed(QWidget* Root, const TNames& Names)
{
    int Found = 0;
    for (const auto& Name : Names)
        Found += AddNamedOne(Root, Name);
    return Found;
}

#pragma once
// A status bar made of text parts side by side, each with its own width, addressed by index.
#include <QList>
#include <QStatusBar>

class QLabel;

namespace platform {

class StatusBarParts : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBarParts(QWidget *parent = nullptr);

    // Returns the index of the new part.
    int addPart(const QString &text, int width);
    int partCount() const { return int(parts_.size()); }
    void setPartText(int index, const QString &text);
    QString partText(int index) const;
    // Width in pixels; 0 hides the part, -1 lets it take the rest of the bar.
    void setPartWidth(int index, int width);
    int partWidth(int index) const;

private:
    QList<QLabel *> parts_;
    QList<int> widths_;
};

} // namespace platform

#pragma once
// A toolbar whose entries (buttons and separators) are numbered from 0 in the order they
// were added; a click on a button raises buttonClicked with its number.
#include <QIcon>
#include <QList>
#include <QToolBar>

namespace platform {

class IndexedToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit IndexedToolBar(QWidget *parent = nullptr);

    // Each returns the number of the new entry.
    int appendButton(const QString &caption, const QIcon &icon);
    int appendSeparator();

    int entryCount() const { return int(entries_.size()); }
    bool isSeparator(int index) const;
    QString caption(int index) const;
    QAction *entry(int index) const;
    void setButtonVisible(int index, bool visible);
    bool isButtonVisible(int index) const;
    // A button shown pressed (down) or released.
    void setButtonPressed(int index, bool pressed);
    bool isButtonPressed(int index) const;
    // Acts as a click on the button (no effect for a separator or a hidden button).
    void click(int index);

signals:
    void buttonClicked(int index);

private:
    QList<QAction *> entries_;
};

} // namespace platform

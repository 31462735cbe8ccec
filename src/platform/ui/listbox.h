#pragma once
// A list box whose items carry a text and an integer value, addressed by index.
#include <QListWidget>

namespace platform {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    void addItemWithValue(const QString &text, qint64 value = 0);
    void removeAllItems() { clear(); }
    int itemCount() const { return count(); }
    QString itemText(int index) const;
    qint64 itemValue(int index) const;
    // The selected item, -1 for none; -1 selects none.
    int selectedIndex() const { return currentRow(); }
    void selectItem(int index) { setCurrentRow(index); }
    QString selectedText() const { return itemText(currentRow()); }
};

} // namespace platform

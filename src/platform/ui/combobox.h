#pragma once
// A combo box whose items carry a text and an integer value. Choosing an item from code
// (selectItem) raises no `activated`: connect the user's handlers to `activated`.
// Adding items (the functions below, not Qt's addItem) selects nothing: a box without a
// selection keeps none.
#include <QComboBox>

namespace platform {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    // editable: the box has a text of its own besides its list (else a drop-down list).
    explicit ComboBox(QWidget *parent = nullptr, bool editable = false);

    void addItemWithValue(const QString &text, qint64 value);
    void insertItemWithValue(int position, const QString &text, qint64 value);
    // Adds each text as an item, without values.
    void addItemTexts(const QStringList &texts);
    int itemCount() const { return count(); }
    qint64 itemValue(int index) const;
    // The selected item, -1 for none; -1 selects none.
    int selectedIndex() const { return currentIndex(); }
    void selectItem(int index) { setCurrentIndex(index); }
    QString selectedText() const;
    qint64 selectedValue() const;
    // The first item with exactly this text, -1 for none.
    int findItem(const QString &text) const;
};

} // namespace platform

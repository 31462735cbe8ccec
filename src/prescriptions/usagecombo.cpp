#include "prescriptions/usagecombo.h"

#include <QAbstractItemView>
#include <QScrollBar>

#include "platform/ui/combobox.h"
#include "shell/mainwindow.h"

namespace prescriptions {

void fillUsageCombo()
{
    MainWindow &w = mainWindow();
    platform::ComboBox *combo = w.组合框7;
    combo->clear();
    platform::RecordSet &rs = w.记录集1;
    if (rs.open(QStringLiteral("SELECT \"药品用法\" FROM \"中药用法\""))) {
        for (; !rs.isAtEnd(); rs.moveNext())
            combo->addItemWithValue(rs.text(QStringLiteral("药品用法")), 0);
    }
    rs.close();
    combo->selectItem(-1);
    // Usages are longer than the box: the list opens wide enough to show each one whole.
    QAbstractItemView *list = combo->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width()
                          + 2 * list->frameWidth());
}

} // namespace prescriptions

#include "prescriptions/usagecombo.h"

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
}

} // namespace prescriptions

#pragma once
// What the in-patient and the outpatient trees share: the filters read from their controls,
// the one query they make of them, the load-all question and the fill of the patient items.
#include <QString>
#include <QVariantList>
#include <memory>

class QLineEdit;

namespace platform {
class ComboBox;
class DatabaseConnection;
class PagedQuery;
class TreeView;
} // namespace platform

namespace patients {

struct PatientTreeFilter {
    QString initials;  // blanks removed; empty: no initials filter
    QString diagnosis; // empty: no diagnosis filter
    bool todayOnly = false;
};

// The filters as the controls stand: the diagnosis counts from item 1 of the combo on.
PatientTreeFilter readPatientTreeFilter(const QLineEdit *initialsBox, const platform::ComboBox *diagnosisCombo,
                                        bool todayOnly);

// The rows of `table` the filter selects, with `columns`, every value bound, read in pages.
// With initials typed they come in the order of the initials (letter case ignored), which
// the initials index answers page by page; else in the table's order; today's patients all
// at once, highest 编号 first.
std::shared_ptr<platform::PagedQuery> patientTreeRows(platform::DatabaseConnection &connection,
                                                      const QString &columns, const QString &table,
                                                      const PatientTreeFilter &filter);

// One child of `rootItem` per row: text 姓名, the picture for 年龄 and 性别, value 编号; rows
// with an empty name get no item when `skipEmptyNames`. The first page is listed now, the
// rest as the tree asks for it (see TreeView::addItemsInPages). False when the first page
// could not be read: the tree then gets nothing.
bool addPatientItems(platform::TreeView *tree, int rootItem, std::shared_ptr<platform::PagedQuery> rows,
                     bool skipEmptyNames);

// The question before every patient is listed: true for OK.
bool confirmLoadingAll();

} // namespace patients

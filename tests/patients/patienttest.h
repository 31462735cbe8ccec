#pragma once
// What the in-patient tests share: patient and record rows put straight into the database,
// and the tree and tables read back.
#include <QStringList>
#include <QTest>

#include "platform/database/recordset.h"
#include "platform/document/documentcomponent.h"
#include "platform/dates.h"
#include "platform/ui/combobox.h"
#include "platform/ui/treeview.h"
#include "shell/mainwindow.h"
#include "support/itemtexts.h"
#include "support/rows.h"

namespace patienttest {

using testsupport::Patient;

inline QString todayAtMidnight()
{
    return platform::DateFormatter::format(platform::DateFormatter::today(), QStringLiteral("%y-%m-%d"))
           + QStringLiteral(" 00:00:00");
}

// A document holding one line of text.
inline QByteArray documentWithText(const QString &text)
{
    platform::DocumentComponent document;
    document.insertTextAtCaret(text);
    return document.getBytes();
}

inline bool addRecord(MainWindow &w, const QString &table, const QString &key, const QString &title)
{
    // 编号 is 1 in every row added here, so rows of one table are told apart by 检索 or 标题.
    return w.数据库连接1.execute(
        QStringLiteral("INSERT INTO \"%1\" (\"编号\", \"检索\", \"病历\", \"标题\", \"数据\") VALUES (1, ?, '', ?, ?)").arg(table),
        {key, title, QByteArray()});
}

// One text per row (columns joined by "|"), in the order the statement gives.
inline QStringList rows(MainWindow &w, const QString &statement, const QStringList &columns, const QVariantList &values = {})
{
    platform::RecordSet rs;
    rs.bind(w.数据库连接1);
    QStringList out;
    // A failed query gives one marker string, so a test that expects no rows cannot mistake the
    // failure for an empty result.
    if (!rs.open(statement, values))
        return {QStringLiteral("<query failed>")};
    for (; !rs.isAtEnd(); rs.moveNext()) {
        QStringList fields;
        for (const QString &c : columns)
            fields << rs.text(c);
        out << fields.join(u'|');
    }
    return out;
}

// The patient items under the root, in tree order.
inline QStringList listedNames(const platform::TreeView *tree)
{
    QStringList names;
    for (int i = 1; i < tree->itemCount(); ++i)
        names << tree->itemText(i);
    return names;
}

inline QList<qint64> listedIds(const platform::TreeView *tree)
{
    QList<qint64> ids;
    for (int i = 1; i < tree->itemCount(); ++i)
        ids << tree->itemValue(i);
    return ids;
}

// Returns the first matching tree index, not a position in listedIds: the first patient is 1. No
// match gives -1.
inline int itemWithValue(const platform::TreeView *tree, qint64 value)
{
    for (int i = 1; i < tree->itemCount(); ++i)
        if (tree->itemValue(i) == value)
            return i;
    return -1;
}

// The user choosing an item of the patient-category combo.
inline void chooseState(MainWindow &w, int index)
{
    // Qt emits activated for a user's choice, not for a change made in code, so it is emitted by
    // hand, after the selection so that a handler finds the new item current.
    w.组合框_患者分类->selectItem(index);
    emit w.组合框_患者分类->activated(index);
}

using testsupport::comboItems;

} // namespace patienttest

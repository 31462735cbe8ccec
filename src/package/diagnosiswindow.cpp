// 西医诊断管理: the multi-select diagnosis window.
#include "diagnosiswindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <type_traits>

#include "diseasenames.h"
#include "packagedatabase.h"
#include "packageexport.h"
#include "platform/database/databaseconnection.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"

// The connection is used only while the constructor reads the names and is not stored, so the
// caller may close it before the window is shown.
DiagnosisWindow::DiagnosisWindow(platform::DatabaseConnection &connection, const QString &startText, QWidget *parent)
    : QDialog(parent), start_(startText.trimmed())
{
    setWindowTitle(QStringLiteral("西医诊断多项选择"));
    resize(420, 480);
    编辑框_检索 = new QLineEdit(this);
    列表框_疾病名称 = new QListWidget(this);
    编辑框_诊断 = new QLineEdit(this);
    按钮_确定 = new QPushButton(QStringLiteral("确定"), this);
    按钮_取消 = new QPushButton(QStringLiteral("取消"), this);
    编辑框_检索->setObjectName(QStringLiteral("编辑框_检索"));
    列表框_疾病名称->setObjectName(QStringLiteral("列表框_疾病名称"));
    编辑框_诊断->setObjectName(QStringLiteral("编辑框_诊断"));
    按钮_确定->setObjectName(QStringLiteral("按钮_确定"));
    按钮_取消->setObjectName(QStringLiteral("按钮_取消"));
    编辑框_诊断->setReadOnly(true);
    // Keeps Enter in the search box from pressing a button and closing the dialog halfway through
    // a selection.
    按钮_确定->setAutoDefault(false);
    按钮_取消->setAutoDefault(false);

    for (const DiseaseName &d : readDiseaseNames(connection)) {
        auto *item = new QListWidgetItem(d.name, 列表框_疾病名称);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the unticked state is set
        // explicitly.
        item->setCheckState(Qt::Unchecked);
    }

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("检索："), this), 0, 0);
    layout->addWidget(编辑框_检索, 0, 1);
    layout->addWidget(列表框_疾病名称, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("诊断："), this), 2, 0);
    layout->addWidget(编辑框_诊断, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮_确定);
    buttons->addWidget(按钮_取消);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(编辑框_检索, &QLineEdit::textChanged, this, [this] { filter(); });
    // Connected after the list is filled; earlier, setting up the items would already have called
    // onItemChanged.
    connect(列表框_疾病名称, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { onItemChanged(item->text(), item->checkState() == Qt::Checked); });
    connect(按钮_确定, &QPushButton::clicked, this, &QDialog::accept);
    connect(按钮_取消, &QPushButton::clicked, this, &QDialog::reject);
    // Shows the diagnosis passed in before anything is ticked.
    编辑框_诊断->setText(diagnosis());
}

// Hiding keeps the ticks of names the search text does not show.
void DiagnosisWindow::filter()
{
    const QString text = 编辑框_检索->text().trimmed();
    for (int i = 0; i < 列表框_疾病名称->count(); ++i) {
        QListWidgetItem *item = 列表框_疾病名称->item(i);
        // The match is case-sensitive and may lie anywhere in the name; an empty search shows the
        // whole list.
        item->setHidden(!text.isEmpty() && !item->text().contains(text));
    }
}

void DiagnosisWindow::onItemChanged(const QString &name, bool ticked)
{
    // Removing first serves both cases: unticking drops the name, and ticking puts it at the end
    // without a duplicate. Tick A, tick B, untick A and tick A again, and the order is B, A.
    ticked_.removeAll(name);
    if (ticked)
        ticked_.append(name);
    编辑框_诊断->setText(diagnosis());
}

QString DiagnosisWindow::diagnosis() const
{
    static const QRegularExpression separators(QStringLiteral("[，,、；;]"));
    QStringList parts;
    // The given text goes in whole, with its own separators, and is split below only for
    // comparison.
    if (!start_.isEmpty())
        parts << start_;
    QStringList held;
    // Names are compared as whole parts, so 慢性胃炎 in the given text does not count as holding 胃炎.
    // For a start of 感冒、咳嗽 with 咳嗽 and 胃炎 ticked, the result is 感冒、咳嗽，胃炎.
    for (const QString &part : start_.split(separators, Qt::SkipEmptyParts))
        held << part.trimmed();
    for (const QString &name : ticked_) {
        if (!held.contains(name.trimmed())) {
            parts << name;
            // Added names count as held too, so two that differ only in outer spaces are not both
            // appended.
            held << name.trimmed();
        }
    }
    return parts.join(QStringLiteral("，"));
}

// argument: the program passes an empty text and the window uses none. Cancelled, or
// without a database, the diagnosis comes back as it was given.
PACKAGE_EXPORT QString 西医诊断管理(const QString &argument, const QString &password, const QString &diagnosis,
                                  const QString &databaseKind)
{
    platform::DatabaseConnection connection;
    if (!openPackageDatabase(password, databaseKind, connection))
        return diagnosis;
    DiagnosisWindow window(connection, diagnosis);
    // The constructor has already read the names, so the database is not kept open while the user
    // chooses.
    connection.disconnect();
    if (platform::runModalForm(window) != QDialog::Accepted)
        return diagnosis;
    // Accepted without a tick, this is the given text without its outer spaces; the early returns
    // above hand it back unchanged.
    return window.diagnosis();
}
PACKAGE_CHECK_TYPE(西医诊断管理);

/*
 * Shows a searchable table of disease names read from a tab-separated resource. The entry function
 * at the end reads and checks the text, then hands the rows to a modal window, which derives the
 * initials of each name once and refills its table from the rows in memory on every change of the
 * search text. The rows and their initials are parallel lists, matched by index, and stay
 * unchanged while the window is open.
 */
#include "diseasemappingwindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableWidget>
#include <QVBoxLayout>
#include <type_traits>

#include "packageexport.h"
#include "platform/dialogs.h"

namespace {

// Both the header the text must begin with and the column titles of the table, so the order of
// values and of columns agree.
const QStringList &mappingHeader()
{
    static const QStringList header{QStringLiteral("科别"), QStringLiteral("中医病名"), QStringLiteral("西医病名")};
    return header;
}

} // namespace

// Reading is all or nothing: the first bad line discards the rows read so far and returns an empty
// list.
QList<TextRow> readDiseaseMappings(const QByteArray &tsv, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QList<TextRow>();
    };
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(tsv);
    if (decoder.hasError())
        return fail(QStringLiteral("not UTF-8"));
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        // Accepts files with Windows line ends; a carriage return left in place would make the
        // last header field differ and the header check fail.
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // Only empty lines at the end are dropped. One in the middle splits into a single field and
    // fails the check below.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.first().split(u'\t') != mappingHeader())
        return fail(QStringLiteral("line 1: not the header %1").arg(mappingHeader().join(u' ')));
    QList<TextRow> rows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'\t');
        // The count is tested first, so that fields[1] and fields[2] exist. The department may be
        // empty, the two names may not.
        if (fields.size() != mappingHeader().size() || fields[1].trimmed().isEmpty() || fields[2].trimmed().isEmpty())
            return fail(QStringLiteral("line %1: not a department, a TCM name and Western names").arg(i + 1));
        TextRow row;
        // Counts from the header as 0, so the first pair is row 1. Error messages use i + 1, the
        // line as an editor counts it.
        row.row = i;
        for (const QString &f : fields)
            row.values << f.trimmed();
        rows << row;
    }
    return rows;
}

DiseaseMappingWindow::DiseaseMappingWindow(QList<TextRow> mappings, QWidget *parent)
    : QDialog(parent), mappings_(std::move(mappings))
{
    setWindowTitle(QStringLiteral("中西疾病对照表"));
    resize(720, 560);
    // Adds one entry per mapping, in the same order, because reload looks up both lists with one
    // index. Each row must have at least two values, which readDiseaseMappings ensures.
    for (const TextRow &r : mappings_)
        initials_ << initialsReadings(r.values[1]);
    编辑框_检索 = new QLineEdit(this);
    编辑框_检索->setObjectName(QStringLiteral("编辑框_检索"));
    编辑框_检索->setPlaceholderText(QStringLiteral("中医病名、首拼、西医病名或科别"));
    表格_对照 = new QTableWidget(this);
    表格_对照->setObjectName(QStringLiteral("表格_对照"));
    setUpRowList(表格_对照, mappingHeader());
    表格_对照->setColumnWidth(0, 90);
    表格_对照->setColumnWidth(1, 150);
    标签_条数 = new QLabel(this);
    标签_条数->setObjectName(QStringLiteral("标签_条数"));
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("按钮_关闭"));
    // Without this, Enter pressed in the search field could trigger the button and close the
    // window.
    close->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("检索："), this));
    search->addWidget(编辑框_检索);
    layout->addLayout(search);
    layout->addWidget(表格_对照, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(标签_条数);
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(编辑框_检索, &QLineEdit::textChanged, this, [this] { reload(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    reload();
    编辑框_检索->setFocus();
}

void DiseaseMappingWindow::reload()
{
    const QString text = 编辑框_检索->text().trimmed();
    // Removing the rows also deletes their items, which the table owns, so the list can be rebuilt
    // from nothing each time.
    表格_对照->setRowCount(0);
    for (qsizetype i = 0; i < mappings_.size(); ++i) {
        if (!textRowMatches(mappings_[i], initials_[i], text))
            continue;
        const int at = 表格_对照->rowCount();
        表格_对照->insertRow(at);
        for (int c = 0; c < mappings_[i].values.size(); ++c)
            表格_对照->setItem(at, c, new QTableWidgetItem(mappings_[i].values[c]));
    }
    标签_条数->setText(QStringLiteral("共 %1 条").arg(表格_对照->rowCount()));
}

PACKAGE_EXPORT void 中西疾病对照表()
{
    QFile file(QStringLiteral(":/package/中西疾病对照.tsv"));
    QString error;
    const QList<TextRow> mappings = file.open(QIODevice::ReadOnly) ? readDiseaseMappings(file.readAll(), &error)
                                                                   : QList<TextRow>();
    // A resource that cannot be opened, a damaged text and a text with only a header all give an
    // empty list, and all end in this message instead of an empty window.
    if (mappings.isEmpty()) {
        platform::messageBox(QStringLiteral("  中西疾病对照表数据损坏，无法打开！"), 16);
        return;
    }
    DiseaseMappingWindow window(mappings);
    platform::runModalForm(window);
}
PACKAGE_CHECK_TYPE(中西疾病对照表);

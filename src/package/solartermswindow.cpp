// 节气: the solar terms window.
#include "solartermswindow.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <type_traits>

#include "package/calculations/solarterms.h"
#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "windowbutton.h"

SolarTermsWindow::SolarTermsWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("节气"));
    resize(440, 700);
    数值框_年份 = new QSpinBox(this);
    数值框_年份->setObjectName(QStringLiteral("数值框_年份"));
    数值框_年份->setRange(calculations::kFirstSolarTermYear, calculations::kLastSolarTermYear);
    数值框_年份->setSuffix(QStringLiteral(" 年"));
    表格_节气 = new QTableWidget(0, 4, this);
    表格_节气->setObjectName(QStringLiteral("表格_节气"));
    表格_节气->setHorizontalHeaderLabels(
        {QStringLiteral("节气"), QStringLiteral("日期"), QStringLiteral("时间"), QStringLiteral("星期")});
    表格_节气->verticalHeader()->hide();
    表格_节气->verticalHeader()->setDefaultSectionSize(24); // the whole year at once
    表格_节气->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    表格_节气->setEditTriggers(QAbstractItemView::NoEditTriggers);
    表格_节气->setSelectionBehavior(QAbstractItemView::SelectRows);
    标签_说明 = new QLabel(QStringLiteral("时间为北京时间（东八区），由太阳视黄经计算。"), this);
    标签_说明->setObjectName(QStringLiteral("标签_说明"));
    按钮_关闭 = windowButton(this, "按钮_关闭", "关闭");

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("年份："), this));
    top->addWidget(数值框_年份);
    top->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(标签_说明, 1);
    bottom->addWidget(按钮_关闭);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(表格_节气, 1);
    layout->addLayout(bottom);

    connect(数值框_年份, &QSpinBox::valueChanged, this, [this](int year) { showYear(year); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    数值框_年份->setValue(QDate::currentDate().year());
    showYear(数值框_年份->value());
}

void SolarTermsWindow::showYear(int year)
{
    const QList<calculations::SolarTerm> terms = calculations::solarTermsOfYear(year);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QDateTime now = QDateTime::currentDateTime();
    bool nextMarked = false;
    表格_节气->setRowCount(int(terms.size()));
    for (int row = 0; row < int(terms.size()); ++row) {
        const calculations::SolarTerm &t = terms[row];
        // Minutes as published: the moment rounded to the nearest minute.
        const QDateTime shown = t.moment.addSecs(30);
        const QString cells[] = {t.name, chinese.toString(shown.date(), QStringLiteral("M月d日")),
                                 shown.time().toString(QStringLiteral("HH:mm")),
                                 chinese.dayName(shown.date().dayOfWeek(), QLocale::ShortFormat)};
        // The next term from now stands out, so a user sees at once which one is coming.
        const bool next = !nextMarked && t.moment > now;
        nextMarked = nextMarked || next;
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignCenter);
            if (next) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            表格_节气->setItem(row, column, item);
        }
    }
}

PACKAGE_EXPORT void 节气()
{
    SolarTermsWindow window;
    platform::runModalForm(window);
}
PACKAGE_CHECK_TYPE(节气);

// 农历: the lunar calendar window.
#include "lunarcalendarwindow.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>

#include "package/calculations/lunardate.h"
#include "package/calculations/solarterms.h"
#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "windowbutton.h"

// Sets up the calendar on the left and the two labels on the right. Choosing a day and the 今天
// button both act through the calendar's selection, whose change signal leads to showDate().
LunarCalendarWindow::LunarCalendarWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("农历"));
    日历_公历 = new QCalendarWidget(this);
    日历_公历->setObjectName(QStringLiteral("日历_公历"));
    日历_公历->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    日历_公历->setFirstDayOfWeek(Qt::Monday);
    // showDate() asks for the solar terms of the chosen year, so the calendar offers only the
    // years that table spans.
    日历_公历->setDateRange(QDate(calculations::kFirstSolarTermYear, 1, 1), QDate(calculations::kLastSolarTermYear, 12, 31));
    日历_公历->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    标签_农历 = new QLabel(this);
    标签_农历->setObjectName(QStringLiteral("标签_农历"));
    QFont big = 标签_农历->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    标签_农历->setFont(big);
    标签_农历->setTextInteractionFlags(Qt::TextSelectableByMouse);
    标签_详情 = new QLabel(this);
    标签_详情->setObjectName(QStringLiteral("标签_详情"));
    标签_详情->setTextInteractionFlags(Qt::TextSelectableByMouse);
    标签_详情->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    标签_详情->setMinimumWidth(260);
    按钮_今天 = windowButton(this, "按钮_今天", "今天");
    按钮_关闭 = windowButton(this, "按钮_关闭", "关闭");

    auto *right = new QVBoxLayout;
    right->addWidget(标签_农历);
    right->addWidget(标签_详情, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(按钮_今天);
    buttons->addWidget(按钮_关闭);
    auto *layout = new QGridLayout(this);
    layout->addWidget(日历_公历, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);

    // The signal carries no date, so the handler reads it back from the calendar.
    connect(日历_公历, &QCalendarWidget::selectionChanged, this, [this] { showDate(日历_公历->selectedDate()); });
    connect(按钮_今天, &QPushButton::clicked, this, [this] { 日历_公历->setSelectedDate(QDate::currentDate()); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    日历_公历->setSelectedDate(QDate::currentDate());
    // A new calendar already has today selected, so the line above normally changes nothing and
    // emits no signal; this direct call fills the labels at opening.
    showDate(日历_公历->selectedDate());
}

// Collects the detail lines first and sets both labels at the end; the large label gets just the
// lunar month and day.
void LunarCalendarWindow::showDate(const QDate &date)
{
    using namespace calculations;
    const LunarDate lunar = lunarDate(date);
    // Both labels are replaced, so no text of the previous date remains. Returning here also keeps
    // the code below, which takes the first entry of monthsOfYear, to valid results.
    if (!lunar.valid) {
        标签_农历->setText(QStringLiteral("无法计算农历"));
        标签_详情->setText(QStringLiteral("日期超出农历的计算范围，或系统缺少日历数据。"));
        return;
    }
    // An explicit Chinese locale gives the weekday in Chinese whatever the system language is.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QStringList lines;
    lines << QStringLiteral("公历：%1").arg(chinese.toString(date, QStringLiteral("yyyy年M月d日 dddd")));
    lines << QStringLiteral("农历：%1").arg(lunarDateText(lunar));
    lines << QStringLiteral("本月：%1，%2（%3天）")
                 .arg(lunarMonthName(lunar.month, lunar.leapMonth),
                      lunar.monthDays == 30 ? QStringLiteral("大月") : QStringLiteral("小月"))
                 .arg(lunar.monthDays);
    // The length of a lunar year varies, so it is summed from its months: six of 30 days and six
    // of 29 give 354.
    int yearDays = 0;
    for (const LunarMonth &m : lunar.monthsOfYear)
        yearDays += m.days;
    // 0 means the year has no leap month, and the line below then says 无闰月.
    const int leap = leapMonthOfYear(lunar);
    lines << QStringLiteral("本年：%1，%2个月，共%3天")
                 .arg(leap ? QStringLiteral("闰%1").arg(lunarMonthName(leap, false)) : QStringLiteral("无闰月"))
                 .arg(lunar.monthsOfYear.size())
                 .arg(yearDays);
    lines << QStringLiteral("本年正月初一：%1").arg(chinese.toString(lunar.monthsOfYear.first().firstDay, QStringLiteral("yyyy年M月d日")));
    for (const SolarTerm &t : solarTermsOfYear(date.year())) {
        // HH:mm cuts off the seconds, so adding 30 first rounds to the nearest minute: 10:15:40
        // becomes 10:16:10 and shows 10:16. The date is compared after rounding, so a term at
        // 23:59:45 is listed on the next day as 00:00, and day and time agree.
        const QDateTime shown = t.moment.addSecs(30);
        if (shown.date() == date)
            lines << QStringLiteral("节气：%1 %2").arg(t.name, shown.time().toString(QStringLiteral("HH:mm")));
    }
    标签_农历->setText(lunarMonthName(lunar.month, lunar.leapMonth) + lunarDayName(lunar.day));
    标签_详情->setText(lines.join(u'\n'));
}

PACKAGE_EXPORT void 农历()
{
    LunarCalendarWindow window;
    platform::runModalForm(window);
}
PACKAGE_CHECK_TYPE(农历);

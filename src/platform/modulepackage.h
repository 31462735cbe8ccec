#pragma once
// The companion module package (_modle.mlb): loading it from the executable's own folder,
// releasing it, and one typed call per package function. A call resolves the package's
// exported function by its Chinese name, so callers never see a function pointer.
//
// A call made while the package is not loaded does nothing and gives a neutral result: an
// empty text or list, 0, the colour or the diagnosis it was given.
#include <QDateTime>
#include <QString>
#include <QStringList>

class QTreeView;

namespace platform {

class DatabaseConnection;
class RecordSet;

// "_modle.mlb", the file name the program loads the package by and the typed calls use.
QString packageFileName();

// Loads the package file from the executable's folder. On failure returns false and sets
// error to a text that names the file and the reason (missing, not a library, lacking a
// function the program calls). Loading a package that is loaded already succeeds.
bool loadPackage(const QString &fileName, QString *error = nullptr);
// Unloads it; the typed calls do nothing afterwards.
void releasePackage(const QString &fileName);
bool isPackageLoaded(const QString &fileName);

namespace package {

// The types of the exported functions, shared by the package (which checks its own
// definitions against them) and the calls below.
namespace exported {
using 树型框_展开所有项目 = void(QTreeView *tree);
using 人物头像判定 = int(int age, const QString &sex);
using 取汉字首拼 = QString(const QString &name, int lowerCase, int keepLatin);
using 取汉字首拼_支持多重发音 = void(const QString &name, int lowerCase, int keepLatin, QStringList &readings);
using 读取数据库最大编号_编号 = qint64(const QString &tableName, RecordSet &records);
using 读取数据库最大编号_id = qint64(const QString &tableName, RecordSet &records);
using 年月日组合文本 = QString(const QDateTime &dateTime, int dateChoice, const QString &separator, int joined);
using 取本地时间_组合 = QString();
using 自动住院号编号 = QString(DatabaseConnection &connection, RecordSet &records);
using 取药品名称 = QString(const QString &item);
using 取药品数量 = double(const QString &item, QString &unit);
using 颜色选择 = int(int colour, int fullChooser);
using 前台收银 = void(double amount);
using 疾病名称管理 = void(const QString &argument, const QString &password, const QString &databaseKind);
using 西医诊断管理 = QString(const QString &argument, const QString &password, const QString &diagnosis,
                           const QString &databaseKind);
using 药品维护 = void(const QString &argument, const QString &password, const QString &databaseKind);
using 批量管理药品 = void(const QString &argument, const QString &password, const QString &databaseKind);
using 方剂 = void(const QString &argument, const QString &password, const QString &databaseKind);
using 特殊符号窗口 = void();
using 节气 = void();
using 农历 = void();
using 简易文本转换 = void();
using 乙肝两对半结果 = void();
using JOA评分表 = void();
using 颈椎病分析 = void();
using 模板数据替换 = void(const QString &argument, const QString &password);
using 操作规范 = void(const QString &argument, const QString &password, const QString &databaseKind);
using 常用药物维护 = void(const QString &argument, const QString &password, const QString &databaseKind);
using 服用方法维护 = void(const QString &argument, const QString &password, const QString &databaseKind);
using 管理员权限管理 = void(const QString &argument, const QString &password);
using 中西疾病对照表 = void();
} // namespace exported

// Expands every item of the tree.
void 树型框_展开所有项目(QTreeView *tree);
// The picture index of a patient's tree item for age and sex (never the group picture 9).
int 人物头像判定(int age, const QString &sex);
// The initials of a name, one letter per Han character (its most common reading, a
// surname's own reading at the start of the name); ASCII letters and digits kept when
// keepLatin is 1; lower case when lowerCase is 1, else upper case.
QString 取汉字首拼(const QString &name, int lowerCase = 1, int keepLatin = 1);
// readings := every initials reading of the name, the one 取汉字首拼 gives first, each once,
// at most a bounded number of them.
void 取汉字首拼_支持多重发音(const QString &name, int lowerCase, int keepLatin, QStringList &readings);
// The largest 编号 (or id) of the table through the record set (bound by the caller);
// 0 for an empty table, -1 when the table cannot be read (no number can be given then).
qint64 读取数据库最大编号_编号(const QString &tableName, RecordSet &records);
qint64 读取数据库最大编号_id(const QString &tableName, RecordSet &records);
// dateChoice 0: today, 1: dateTime. joined 0: digits only (20261221); otherwise year,
// month and day joined by separator (2026-12-21).
QString 年月日组合文本(const QDateTime &dateTime, int dateChoice, const QString &separator, int joined);
// The local date-time as "YYYY-MM-DD HH:MM:SS.zzz", later than any earlier result.
QString 取本地时间_组合();
// The proposed 住院号: the largest of 在院病人, 出院病人 and 待结病人 plus 1, as text.
QString 自动住院号编号(DatabaseConnection &connection, RecordSet &records);
// A herbal drug's 名称 "黄芪 15g": the name "黄芪"; the quantity 15 with the unit "g".
QString 取药品名称(const QString &item);
double 取药品数量(const QString &item, QString &unit);
// The colour chooser; colours as 0xBBGGRR. Closed without a choice: the given colour.
int 颜色选择(int colour, int fullChooser = 1);
// The cashier window for the amount due.
void 前台收银(double amount);
// The maintenance window of table 疾病名称.
void 疾病名称管理(const QString &argument, const QString &password, const QString &databaseKind);
// The multi-select diagnosis window: returns diagnosis followed by the ticked names.
QString 西医诊断管理(const QString &argument, const QString &password, const QString &diagnosis,
                   const QString &databaseKind);
// The maintenance window of the drug tables of the three kinds.
void 药品维护(const QString &argument, const QString &password, const QString &databaseKind);
// The bulk window of the herbal drugs: stock received and new prices of many drugs.
void 批量管理药品(const QString &argument, const QString &password, const QString &databaseKind);
// The formula library of table 其他药物, searched by name or initials; the formula chosen
// is left on the clipboard as 方名：组成/用法 (closed without a choice: an empty clipboard).
void 方剂(const QString &argument, const QString &password, const QString &databaseKind);
// The special-symbols window: a click on a symbol copies it to the clipboard.
void 特殊符号窗口();
// The tool windows, each closed on return: the solar terms of a year, a date in the lunar
// calendar, text conversion (simplified/traditional, full/half width, capital amounts),
// the hepatitis B markers, the JOA score and the types of cervical spondylosis.
void 节气();
void 农历();
void 简易文本转换();
void 乙肝两对半结果();
void JOA评分表();
void 颈椎病分析();
// Replaces a stored format template with a document file the user chooses.
void 模板数据替换(const QString &argument, const QString &password);
// The library of clinical procedure texts (table 操作规范): searched, read and kept up to date.
void 操作规范(const QString &argument, const QString &password, const QString &databaseKind);
// The maintenance window of the common formulas (table 其他药物).
void 常用药物维护(const QString &argument, const QString &password, const QString &databaseKind);
// The maintenance window of the usage texts of herbal prescriptions (table 中药用法).
void 服用方法维护(const QString &argument, const QString &password, const QString &databaseKind);
// The doctors and their device numbers (table 权限管理), and this workstation's doctor.
void 管理员权限管理(const QString &argument, const QString &password);
// The searchable table of TCM disease names and their Western counterparts.
void 中西疾病对照表();

} // namespace package
} // namespace platform

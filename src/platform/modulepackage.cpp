/*
 * Resolves the whole table of package functions once, at load time, and lets the typed calls pick
 * their entry by an index computed at compile time. loadPackage fills a LoadedPackage and files it
 * in a map by file name; for the name packageFileName() gives, it also points callTarget() at that
 * entry. The typed calls read only callTarget(), so a package loaded under another name does not
 * serve them. releasePackage takes the steps back, after which the calls return their neutral
 * results again.
 */
#include "platform/modulepackage.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <array>
#include <map>
#include <memory>
#include <string_view>

#include "platform/paths.h"

namespace platform {
namespace {

// Every function the program calls in the package. A package that lacks one of them is
// refused when it loads, so a stale or foreign file is reported at start-up, not later.
constexpr std::array<std::string_view, 31> kFunctionNames = {
    "树型框_展开所有项目", "人物头像判定", "取汉字首拼", "取汉字首拼_支持多重发音",
    "读取数据库最大编号_编号", "读取数据库最大编号_id", "年月日组合文本", "取本地时间_组合",
    "自动住院号编号", "取药品名称", "取药品数量", "颜色选择", "前台收银", "疾病名称管理",
    "西医诊断管理", "药品维护", "批量管理药品", "方剂", "特殊符号窗口", "模板数据替换",
    "操作规范", "常用药物维护", "服用方法维护", "管理员权限管理", "中西疾病对照表",
    "节气", "农历", "简易文本转换", "乙肝两对半结果", "JOA评分表", "颈椎病分析",
};

// Runs only in the compiler, so a typed call carries a fixed slot number and compares no text at
// run time. 人物头像判定, second in the list, gives 1. Reordering the list is harmless, since the slots
// filled by loadPackage move with it.
consteval std::size_t functionIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kFunctionNames.size(); ++i) {
        if (kFunctionNames[i] == name)
            return i;
    }
    throw "not a package function"; // stops the build: the name is missing from the list
}

// functions[i] is the address of kFunctionNames[i] and is valid only while the library stays
// loaded. The unique_ptr makes the struct movable but not copyable, so one entry owns the library
// object.
struct LoadedPackage {
    std::unique_ptr<QLibrary> library;
    std::array<QFunctionPointer, kFunctionNames.size()> functions{};
};

// The key is the file name as the caller gave it, not the full path. A std::map keeps its elements
// in place when others are added or removed, which callTarget() relies on because it points into
// one.
std::map<QString, LoadedPackage> &loadedPackages()
{
    static std::map<QString, LoadedPackage> packages;
    return packages;
}

// The functions of the loaded _modle.mlb, which the typed calls use; none while it is not
// loaded. Kept apart from the map so a call costs no lookup.
const LoadedPackage *&callTarget()
{
    static const LoadedPackage *target = nullptr;
    return target;
}

// Function is a function type from the exported namespace. The cast checks nothing, so that alias
// must match the package's definition exactly, or arguments and result are passed wrongly.
template <typename Function, std::size_t index>
Function *packageFunction()
{
    const LoadedPackage *package = callTarget();
    return package ? reinterpret_cast<Function *>(package->functions[index]) : nullptr;
}

} // namespace

QString packageFileName()
{
    return QStringLiteral("_modle.mlb");
}

// Nothing is registered until every function has been resolved, so a failed load leaves the map
// and callTarget() as they were. error is written on failure only and may be null.
bool loadPackage(const QString &fileName, QString *error)
{
    if (loadedPackages().count(fileName))
        return true;
    const QString path = QDir(executableFolder()).filePath(fileName);
    // Returns false so that a failing step can report and leave in one statement. The three texts
    // go in through a single arg call, so a "%1" inside a path or reason is not taken for a place
    // marker.
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("模块包 %1 %2（%3）").arg(fileName, reason, QDir::toNativeSeparators(path));
        return false;
    };
    // Tested before loading so that an absent file gets its own message instead of the loader's.
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("不存在"));
    LoadedPackage package;
    package.library = std::make_unique<QLibrary>(path);
    if (!package.library->load())
        return fail(QStringLiteral("无法加载：%1").arg(package.library->errorString()));
    for (std::size_t i = 0; i < kFunctionNames.size(); ++i) {
        // resolve needs a zero-terminated name, which a string_view does not promise; the
        // QByteArray copy adds the terminator.
        const QByteArray name(kFunctionNames[i].data(), qsizetype(kFunctionNames[i].size()));
        package.functions[i] = package.library->resolve(name.constData());
        // Destroying a QLibrary does not unload it, so the refused library is unloaded here by
        // hand.
        if (!package.functions[i]) {
            package.library->unload();
            return fail(QStringLiteral("缺少函数 %1").arg(QString::fromUtf8(name)));
        }
    }
    // The target must be the address of the map's element; the local package has been moved from
    // and ends with this function.
    const auto added = loadedPackages().emplace(fileName, std::move(package)).first;
    if (fileName == packageFileName())
        callTarget() = &added->second;
    return true;
}

// A name that is not loaded is ignored. The order matters: the target is cleared first, so no
// typed call can reach an address in the unloaded library or in the erased entry.
void releasePackage(const QString &fileName)
{
    const auto found = loadedPackages().find(fileName);
    if (found == loadedPackages().end())
        return;
    if (callTarget() == &found->second)
        callTarget() = nullptr;
    found->second.library->unload();
    loadedPackages().erase(found);
}

// Answers from the map alone; the file on disk is not looked at.
bool isPackageLoaded(const QString &fileName)
{
    return loadedPackages().count(fileName) > 0;
}

namespace package {

// Each call: the package's function when it is there, else the neutral result.
#define QUORVEL_PACKAGE_FUNCTION(name) \
    packageFunction<exported::name, functionIndex(#name)>()

void 树型框_展开所有项目(QTreeView *tree)
{
    // The macro uses one spelling twice, as the type exported::name and as the text looked up in
    // kFunctionNames. A name absent from either place does not compile.
    if (auto f = QUORVEL_PACKAGE_FUNCTION(树型框_展开所有项目))
        f(tree);
}

int 人物头像判定(int age, const QString &sex)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(人物头像判定))
        return f(age, sex);
    return 0;
}

QString 取汉字首拼(const QString &name, int lowerCase, int keepLatin)
{
    // The defaults for lowerCase and keepLatin exist only in the header's declaration; a function
    // pointer has none, so both are passed on here.
    if (auto f = QUORVEL_PACKAGE_FUNCTION(取汉字首拼))
        return f(name, lowerCase, keepLatin);
    return {};
}

void 取汉字首拼_支持多重发音(const QString &name, int lowerCase, int keepLatin, QStringList &readings)
{
    // Without the package the list is emptied, so the caller does not take readings of an earlier
    // name for this one.
    if (auto f = QUORVEL_PACKAGE_FUNCTION(取汉字首拼_支持多重发音))
        f(name, lowerCase, keepLatin, readings);
    else
        readings.clear();
}

qint64 读取数据库最大编号_编号(const QString &tableName, RecordSet &records)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(读取数据库最大编号_编号))
        return f(tableName, records);
    // An empty table gives 0 as well; isPackageLoaded tells the two cases apart.
    return 0;
}

qint64 读取数据库最大编号_id(const QString &tableName, RecordSet &records)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(读取数据库最大编号_id))
        return f(tableName, records);
    return 0;
}

QString 年月日组合文本(const QDateTime &dateTime, int dateChoice, const QString &separator, int joined)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(年月日组合文本))
        return f(dateTime, dateChoice, separator, joined);
    return {};
}

QString 取本地时间_组合()
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(取本地时间_组合))
        return f();
    return {};
}

QString 自动住院号编号(DatabaseConnection &connection, RecordSet &records)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(自动住院号编号))
        return f(connection, records);
    return {};
}

QString 取药品名称(const QString &item)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(取药品名称))
        return f(item);
    return {};
}

double 取药品数量(const QString &item, QString &unit)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(取药品数量))
        return f(item, unit);
    // unit may still hold the unit of an earlier item, so it is cleared along with the zero
    // quantity.
    unit.clear();
    return 0;
}

int 颜色选择(int colour, int fullChooser)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(颜色选择))
        return f(colour, fullChooser);
    // The same answer as a chooser closed without a choice, so callers need no separate case.
    return colour;
}

void 前台收银(double amount)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(前台收银))
        f(amount);
}

void 疾病名称管理(const QString &argument, const QString &password, const QString &databaseKind)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(疾病名称管理))
        f(argument, password, databaseKind);
}

QString 西医诊断管理(const QString &argument, const QString &password, const QString &diagnosis,
                   const QString &databaseKind)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(西医诊断管理))
        return f(argument, password, diagnosis, databaseKind);
    // Hands the text back unchanged, so a caller that stores the result over its diagnosis loses
    // nothing.
    return diagnosis;
}

void 药品维护(const QString &argument, const QString &password, const QString &databaseKind)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(药品维护))
        f(argument, password, databaseKind);
}

void 批量管理药品(const QString &argument, const QString &password, const QString &databaseKind)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(批量管理药品))
        f(argument, password, databaseKind);
}

// Takes no databaseKind, unlike 药品维护 and its neighbours; the call compiles only with the arguments
// its exported type lists.
void 模板数据替换(const QString &argument, const QString &password)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(模板数据替换))
        f(argument, password);
}

void 方剂(const QString &argument, const QString &password, const QString &databaseKind)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(方剂))
        f(argument, password, databaseKind);
}

void 特殊符号窗口()
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(特殊符号窗口))
        f();
}

void 操作规范(const QString &argument, const QString &password, const QString &databaseKind)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(操作规范))
        f(argument, password, databaseKind);
}

void 常用药物维护(const QString &argument, const QString &password, const QString &databaseKind)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(常用药物维护))
        f(argument, password, databaseKind);
}

void 服用方法维护(const QString &argument, const QString &password, const QString &databaseKind)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(服用方法维护))
        f(argument, password, databaseKind);
}

void 管理员权限管理(const QString &argument, const QString &password)
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(管理员权限管理))
        f(argument, password);
}

void 中西疾病对照表()
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(中西疾病对照表))
        f();
}

void 节气()
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(节气))
        f();
}

void 农历()
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(农历))
        f();
}

void 简易文本转换()
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(简易文本转换))
        f();
}

void 乙肝两对半结果()
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(乙肝两对半结果))
        f();
}

// The lookup compares names byte by byte, so the capital letters must be the same in the list, the
// alias and the package.
void JOA评分表()
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(JOA评分表))
        f();
}

// Last in the list, slot 30 of 0 to 30.
void 颈椎病分析()
{
    if (auto f = QUORVEL_PACKAGE_FUNCTION(颈椎病分析))
        f();
}

#undef QUORVEL_PACKAGE_FUNCTION

} // namespace package
} // namespace platform

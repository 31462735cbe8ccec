#pragma once
// The main window: its units keep the names the program's design gives them. Places of
// units on a tab page are kept relative to the page; the layout (mainwindowlayout.cpp)
// converts the design's places, which count from the tab control, with TabControl.
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <memory>

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlexecutor.h"
#include "platform/ui/pictureahead.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace platform {
class ComboBox;
class DocumentComponent;
class GridControl;
class IndexedToolBar;
class ListBox;
class PictureArea;
class StatusBarParts;
class TabControl;
class TreeView;
} // namespace platform

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Database channels.
    platform::DatabaseConnection 数据库连接1;
    platform::RecordSet 记录集1;
    platform::RecordSet 记录集2;
    platform::SqlExecutor 外部数据库1;
    platform::SqlExecutor 外部数据库2;

    // ---- menus (top menus in menu-bar order; the last four are popped up, never shown in the bar)
    QMenu *文件 = nullptr;
    QMenu *编辑 = nullptr;
    QMenu *插入 = nullptr;
    QMenu *表格 = nullptr;
    QMenu *格式 = nullptr;
    QMenu *工具 = nullptr;
    QMenu *资料 = nullptr;
    QMenu *维护 = nullptr;
    QMenu *水印 = nullptr;
    QMenu *格式模版 = nullptr;
    QMenu *示例病例 = nullptr;
    QMenu *住院病历 = nullptr;
    QMenu *添加病程 = nullptr;
    QMenu *门诊病历 = nullptr;
    QMenu *帮助 = nullptr;
    QMenu *登陆管理 = nullptr;
    QMenu *关闭 = nullptr;
    QMenu *处方计价 = nullptr;
    QMenu *常用处方 = nullptr;
    // Items the code reaches by name: a changed caption cannot unbind them.
    QAction *文件_打开 = nullptr;
    QAction *文件_保存 = nullptr;
    QAction *文件_另存为 = nullptr;
    QAction *文件_页面设置 = nullptr;
    QAction *文件_打印设置 = nullptr;
    QAction *文件_打印预览 = nullptr;
    QAction *文件_打印 = nullptr;
    QAction *文件_退出 = nullptr;
    QAction *处方计价_删除行 = nullptr;
    QAction *处方计价_刷新药品价格 = nullptr;
    // The item of `menu` with this caption; submenus by "/" ("住院病历/男住院病历[西医]").
    // nullptr when there is none.
    QAction *menuItem(QMenu *menu, const QString &path) const;

    // Asked before the window closes; a false answer keeps it open (unsaved text, 取消).
    std::function<bool()> closeAllowed;

    // ---- toolbar and status bar
    platform::IndexedToolBar *工具条1 = nullptr;
    platform::StatusBarParts *状态条1 = nullptr;

    // ---- the two tab controls
    platform::TabControl *高级选择夹_左 = nullptr;
    platform::TabControl *高级选择夹_主 = nullptr;

    // ---- left page 0 住院系统: filter panel, referral panel, in-patient tree
    QFrame *外形框4 = nullptr;
    platform::ComboBox *组合框_患者分类 = nullptr;
    QRadioButton *单选框_今日患者1 = nullptr;
    QRadioButton *单选框_全部患者1 = nullptr;
    QLineEdit *编辑框_住院首拼检索 = nullptr;
    platform::ComboBox *组合框6 = nullptr;
    QFrame *外形框5 = nullptr;
    platform::ComboBox *组合框3 = nullptr;
    platform::TreeView *树型框_住院患者 = nullptr;
    // ---- left page 1 历史病程: sample cases
    QLabel *标签5 = nullptr;
    platform::TreeView *树型框_示例病例 = nullptr;
    // ---- left page 2 门诊系统: filter panel, outpatient tree
    QFrame *外形框6 = nullptr;
    QRadioButton *单选框_今日患者 = nullptr;
    QRadioButton *单选框_全部患者 = nullptr;
    QLineEdit *编辑框_门诊首拼检索 = nullptr;
    platform::ComboBox *组合框5 = nullptr;
    platform::TreeView *树型框_门诊患者 = nullptr;
    // ---- left page 3 常用处方库
    platform::ComboBox *组合框10 = nullptr;
    platform::TreeView *树型框_常用处方库 = nullptr;
    // ---- left page 4 门诊处方
    QLabel *标签28 = nullptr;
    QLineEdit *编辑框_门诊首拼检索1 = nullptr;
    QPushButton *按钮_加载全部 = nullptr;
    platform::TreeView *树型框_门诊处方 = nullptr;
    // ---- under the left tab: the patient information box
    QPlainTextEdit *编辑框_led = nullptr;

    // ---- main page 0 首页: the start page and its two background pictures
    platform::PictureArea *动画框1 = nullptr;
    // Drawn on a worker thread while the window is built (the start page shows it from the
    // first paint).
    const QPixmap &inpatientStartPicture() const { return inpatientStartPicture_->picture(); }
    // Made the first time it is asked for: the start page shows it only once the user turns to
    // the outpatient side.
    const QPixmap &outpatientStartPicture() const;

    // ---- main page 1 病程记录: four bars sharing one place, and the record document
    QFrame *外形框1 = nullptr;   // record bar
    QLabel *标签3 = nullptr;
    platform::ComboBox *组合框_病历类型 = nullptr;
    QToolButton *图形按钮8 = nullptr;        // save
    QToolButton *图形按钮_退出3 = nullptr;   // exit
    QToolButton *图形按钮10 = nullptr;       // delete
    QLabel *透明标签3 = nullptr;
    platform::ComboBox *组合框_常用药物 = nullptr;
    QFrame *外形框2 = nullptr;   // sample-case bar
    platform::ComboBox *组合框2 = nullptr;
    QToolButton *图形按钮_退出1 = nullptr;
    QFrame *外形框3 = nullptr;   // template bar
    QLabel *透明标签7 = nullptr;
    QToolButton *图形按钮1 = nullptr;        // save
    QToolButton *图形按钮_退出2 = nullptr;
    QFrame *外形框7 = nullptr;   // outpatient record bar
    QToolButton *图形按钮4 = nullptr;        // save the record
    QToolButton *图形按钮7 = nullptr;        // new herbal prescription
    QToolButton *图形按钮6 = nullptr;        // new Western prescription
    QToolButton *图形按钮2 = nullptr;        // new diagnosis certificate
    QToolButton *图形按钮_退出 = nullptr;
    platform::DocumentComponent *办公组件 = nullptr;

    // ---- main page 2 门诊处方: prescription bar, prescription document, drug panel
    QFrame *外形框8 = nullptr;
    QLabel *标签15 = nullptr;
    platform::ComboBox *组合框_处方 = nullptr;
    QToolButton *图形按钮11 = nullptr;       // save
    QToolButton *图形按钮_删除 = nullptr;
    QToolButton *图形按钮3 = nullptr;        // common-prescription library
    QToolButton *图形按钮_退出4 = nullptr;
    platform::DocumentComponent *办公组件_处方 = nullptr;
    QFrame *外形框9 = nullptr;   // drug panel
    platform::ComboBox *组合框1 = nullptr;   // drug kind
    QPushButton *按钮1 = nullptr;            // 药品维护
    QLineEdit *编辑框1 = nullptr;            // drug initials
    QPushButton *按钮_清空所选 = nullptr;
    QPushButton *按钮_清空全部 = nullptr;
    QPushButton *按钮_复制 = nullptr;
    QPushButton *按钮_粘贴 = nullptr;
    platform::GridControl *高级表格1 = nullptr;
    platform::ListBox *列表框1 = nullptr;    // suggestions, over the grid
    QFrame *外形框10 = nullptr;  // totals and import
    QPushButton *按钮_全选 = nullptr;
    QPushButton *按钮_反选 = nullptr;
    QLabel *标签260 = nullptr;               // row count
    platform::ComboBox *组合框4 = nullptr;   // dose count
    QLabel *标签17 = nullptr;                // total
    platform::ComboBox *组合框7 = nullptr;   // usage
    QRadioButton *单选框1 = nullptr;         // 横向插入
    QRadioButton *单选框2 = nullptr;         // 纵向插入
    platform::ComboBox *组合框8 = nullptr;   // rows
    platform::ComboBox *组合框9 = nullptr;   // columns
    QCheckBox *选择框1 = nullptr;            // 隐藏
    QCheckBox *选择框2 = nullptr;            // 是否修改库存
    QPushButton *按钮_导入 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The form, by area (one file each).
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildLeftTab(QWidget *form);
    void buildMainTab(QWidget *form);
    void buildRecordBars(QWidget *page);
    void buildPrescriptionPage(QWidget *page);
    void buildDrugPanel(QWidget *page);
    void buildStartPage(QWidget *page);
    void bindViewState();

    std::unique_ptr<platform::PictureDrawnAhead> inpatientStartPicture_;
    mutable QPixmap outpatientStartPicture_;
    bool destroyingHandled_ = false;
    friend void handleMainWindowDestroying(MainWindow &window);
};

// The one main window while it exists.
MainWindow &mainWindow();
bool hasMainWindow();

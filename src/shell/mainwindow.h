#pragma once
// The main window: its units keep the names the program's design gives them.
#include <QMainWindow>

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlexecutor.h"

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

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool destroyingHandled_ = false;
    friend void handleMainWindowDestroying(MainWindow &window);
};

// The one main window while it exists.
MainWindow &mainWindow();
bool hasMainWindow();

// The bare baseline of the start-up benchmark: a Qt window with the program's application
// font (the same face and size), a menu bar, a tree and a text box with Chinese text, shown
// at the main window's size. No database, no document component, no grid.
#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The face the program chooses, in the same order.
    const QStringList families = QFontDatabase::families();
    for (const char *face : {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Sans SC"}) {
        if (families.contains(QString::fromUtf8(face))) {
            QFont font(QString::fromUtf8(face));
            font.setPointSize(10);
            QApplication::setFont(font);
            break;
        }
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("空白窗口"));
    for (const char *menu : {"文件", "编辑", "插入", "格式", "工具", "维护", "帮助"})
        window.menuBar()->addMenu(QString::fromUtf8(menu));
    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto *root = new QTreeWidgetItem(tree, {QStringLiteral("xx医生")});
    new QTreeWidgetItem(root, {QStringLiteral("张三")});
    root->setExpanded(true);
    auto *text = new QPlainTextEdit(QStringLiteral("主诉：反复上腹部疼痛三年，加重一周。"));
    layout->addWidget(tree, 1);
    layout->addWidget(text, 3);
    window.setCentralWidget(central);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}

// Writes the fuzz target's seed corpus: the DocumentBytes of a few real documents.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../documenttesthelpers.h"
#include "platform/document/templatesource.h"

using namespace platform;

// Fills a folder with document byte blocks, from plain to complex. Each scope in main builds a
// fresh DocumentComponent, or imports a template source, and passes the resulting bytes to write,
// which stores them under a fixed name in the folder given as first argument. That folder is made
// beforehand, because opening a file for writing does not create missing directories.
static void write(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile f(QDir(folder).filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: fuzz_document_seeds FOLDER");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // Lives until main returns, so its path stays valid for both later scopes that use it; the
    // folder is removed afterwards and leaves nothing beside the seeds.
    QTemporaryDir pictures;
    {
        DocumentComponent c;
        write(folder, "empty.ewd", c.getBytes());
    }
    {
        DocumentComponent c;
        c.insertTextAtCaret("姓名：张三\n诊断：肺炎");
        write(folder, "text.ewd", c.getBytes());
    }
    {
        DocumentComponent c;
        doctest::buildEveryElement(c, pictures.path());
        write(folder, "every-element.ewd", c.getBytes());
    }
    {
        const QString source = QStringLiteral(
            "<p>姓名：<field name=\"xm\"/> <b>{诊断}</b></p>"
            "<table name=\"Tab4\" border=\"1\"><tr><td><lock/>a</td><td>b</td></tr><tr><td colspan=\"2\">c</td></tr></table>"
            "<ul><li>一</li><li>二</li></ul>");
        write(folder, "template.ewd", importTemplateSource(source, pictures.path()));
    }
    return 0;
}

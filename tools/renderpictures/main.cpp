// quorvel-renderpictures: draws pictures kept as SVG sources into the PNG files the program
// carries. Usage: quorvel-renderpictures OUT-FOLDER SOURCE.svg ...; each source becomes
// OUT-FOLDER/<its name>.png at the size the source gives.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv)
{
    // Text in the pictures is laid out with fonts: a GUI application, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: quorvel-renderpictures OUT-FOLDER SOURCE.svg ...\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "quorvel-renderpictures: cannot create %s\n", qPrintable(args.at(1)));
        return 1;
    }
    for (const QString &source : args.mid(2)) {
        QSvgRenderer renderer(source);
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
            std::fprintf(stderr, "quorvel-renderpictures: %s is not a picture\n", qPrintable(source));
            return 1;
        }
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString target = out.filePath(QFileInfo(source).completeBaseName() + QStringLiteral(".png"));
        if (!image.save(target, "PNG")) {
            std::fprintf(stderr, "quorvel-renderpictures: cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}

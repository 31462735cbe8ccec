// The tree pictures: every index the trees use is in the resource file and draws.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

// Renders each tree picture, 0 to 9, from the compiled-in resources onto a transparent image and
// counts the pixels it touched.
class TestPackagePictures : public QObject {
    Q_OBJECT

private slots:
    void everyPictureDraws_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i <= 9; ++i)
            QTest::addRow("%d", i) << i;
    }

    void everyPictureDraws()
    {
        QFETCH(int, index);
        QSvgRenderer renderer(QStringLiteral(":/pictures/tree/%1.svg").arg(index));
        QVERIFY(renderer.isValid());
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        // A valid file can still draw nothing, so validity alone is not enough: more than 40 of
        // the 16 x 16 = 256 pixels must have some opacity.
        QVERIFY2(drawn > 40, qPrintable(QStringLiteral("only %1 pixels drawn").arg(drawn)));
    }
};

QTEST_MAIN(TestPackagePictures)
#include "test_package_pictures.moc"

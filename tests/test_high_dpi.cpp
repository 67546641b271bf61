// Both windows on a screen of twice the density: the pictures and the icon come from their
// @2x drawings, at the same logical size and place as on an ordinary screen.
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "result/form2.h"
#include "tests/support/test_main.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }
    void cleanup() { Window::destroyAll(); }

    void pictures_data()
    {
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("male") << false << "Image1" << "male" << QRect(8, 16, 50, 50);
        QTest::newRow("female") << false << "Image2" << "female" << QRect(8, 16, 50, 50);
        QTest::newRow("male and female") << false << "Image3" << "male_female" << QRect(8, 16, 50, 67);
        QTest::newRow("transgender") << true << "Image1" << "transgender" << QRect(8, 8, 50, 56);
    }
    void pictures()
    {
        QFETCH(bool, result);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QRect, geometry);

        Form1 &questionnaire = Window::load<Form1>();
        QWidget *window = result ? Window::load<Form2>(questionnaire).widget() : questionnaire.widget();
        const auto *image = window->findChild<QLabel *>(name);
        QVERIFY(image);
        QCOMPARE(image->geometry(), geometry);

        const QPixmap shown = image->pixmap();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.deviceIndependentSize().toSize(), geometry.size());
        QCOMPARE(shown.toImage(), QImage(u":/assets/%1@2x.jpg"_s.arg(file)));
    }

    // Qt never scales an icon's pixmap up: a large size is sharp only when the @2x file has it.
    void icon()
    {
        const QIcon icon = Window::load<Form1>().widget()->windowIcon();
        for (int side : {16, 32, 64, 128}) {
            const QPixmap pixmap = icon.pixmap(QSize(side, side));
            QCOMPARE(pixmap.size(), QSize(2 * side, 2 * side));
            QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        }
    }
};

PAROSKOP_TEST_MAIN(TestHighDpi)
#include "test_high_dpi.moc"

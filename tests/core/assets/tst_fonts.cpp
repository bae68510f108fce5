/*
 * Checks that the bundled font files register with Qt and that the Fonts helpers lead to the right
 * family for a name and weight. initTestCase() loads them first, and the later slots and their
 * data rows rely on the process-wide QFontDatabase it filled.
 */
#include "core/assets/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using namespace tamvi;

class FontsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(loadFonts()); }

  void loadingTwiceRegistersNothingMore() {
    const int families = QFontDatabase::families().size();
    QVERIFY(loadFonts());
    QCOMPARE(QFontDatabase::families().size(), families);
  }

  // Each name the screens ask for resolves to our own file, never to a stand-in system face.
  void shippedFacesAnswerToTheirNames_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::newRow("roboto regular") << Fonts::make("roboto", 20) << "Roboto" << 400;
    QTest::newRow("Roboto bold") << Fonts::make(Fonts::roboto(), 20, 700) << "Roboto" << 700;
    QTest::newRow("Poppins 400") << Fonts::poppinsFont(20, 400) << "Poppins" << 400;
    // Weight 600 is expected under a family name of its own, while 700 in the next row stays under
    // plain Poppins.
    QTest::newRow("Poppins 600") << Fonts::poppinsFont(20, 600) << "Poppins SemiBold" << 600;
    QTest::newRow("Poppins 700") << Fonts::poppinsFont(20, 700) << "Poppins" << 700;
    QTest::newRow("Poppins 900") << Fonts::poppinsFont(20, 900) << "Poppins Black" << 900;
    QTest::newRow("Ubuntu Condensed")
        << Fonts::make(Fonts::ubuntuCondensed(), 20) << "Ubuntu Condensed" << 400;
    QTest::newRow("Libre Baskerville 700")
        << Fonts::make(Fonts::libreBaskerville(), 20, 700) << "Libre Baskerville" << 700;
    QTest::newRow("Digital7 by its name") << QFont("Digital7") << "DSEG7 Classic" << 400;
    QTest::newRow("Digital7 by the helper")
        << Fonts::make(Fonts::digital7(), 20) << "DSEG7 Classic" << 400;
  }
  void shippedFacesAnswerToTheirNames() {
    QFETCH(QFont, font);
    QFETCH(QString, family);
    QFETCH(int, weight);
    // QFontInfo reports the face that was matched, not the one requested, so a fallback shows here
    // as another family or weight.
    const QFontInfo info(font);
    QCOMPARE(info.family(), family);
    QCOMPARE(info.weight(), weight);
    QVERIFY(QFontDatabase::families().contains(family));
  }

  void poppinsWeightsMapToTheirFamilies_data() {
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("family");
    // Weights at both ends still get a family: 100 answers plain Poppins and 1000 answers Poppins
    // Black.
    QTest::newRow("100") << 100 << "Poppins";
    QTest::newRow("500") << 500 << "Poppins Medium";
    QTest::newRow("800") << 800 << "Poppins ExtraBold";
    QTest::newRow("1000") << 1000 << "Poppins Black";
  }
  void poppinsWeightsMapToTheirFamilies() {
    QFETCH(int, weight);
    QFETCH(QString, family);
    QCOMPARE(Fonts::poppins(weight), family);
    QVERIFY(QFontDatabase::families().contains(family));
  }
};

// The font database needs a GUI application object, which QTEST_MAIN creates when Qt GUI is in
// use.
QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"

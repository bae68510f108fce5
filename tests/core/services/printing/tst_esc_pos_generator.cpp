/*
 * Pins the exact bytes that EscPosGenerator returns for text, rows, rules, feeds, QR codes and
 * cuts, and the inputs it must refuse. Each data row stores a function that drives a generator
 * and, for accepted input, the expected bytes; the test slot makes a new generator for the row and
 * calls the function on it. The generator remembers the style it last sent, so the calls inside
 * one row depend on their order while the rows do not depend on each other.
 */
#include "core/services/printing/esc_pos_generator.h"
#include "core/services/printing/print_error.h"

#include <QtTest>

#include <functional>

using namespace tamvi;

using Build = std::function<QByteArray(EscPosGenerator&)>;
Q_DECLARE_METATYPE(Build)

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

PosStyles centredBoldDouble() { return PosStyles{PosAlign::Center, true, 2, 2}; }
PosStyles bold() { return PosStyles{PosAlign::Left, true, 1, 1}; }

}  // namespace

class EscPosGeneratorTest : public QObject {
  Q_OBJECT

 private slots:
  void emitsTheGoldenBytes_data() {
    QTest::addColumn<Build>("build");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("text in the initial style: position 0, no style change")
        << Build([](EscPosGenerator& g) { return g.text("Hi"); })
        << hex("1b240000 1c2e") + "Hi" + hex("0a");
    QTest::newRow("centred bold double size, then the same style again emits only FS .")
        << Build([](EscPosGenerator& g) {
             // The first call needs a statement of its own: in a single sum C++ leaves the order
             // of the two calls open, and the bytes of B depend on the style A left behind.
             QByteArray out = g.text("A", centredBoldDouble());
             return out + g.text("B", centredBoldDouble());
           })
        << hex("1b240000 1b6101 1b4501 1d2111 1c2e") + "A" + hex("0a") + hex("1b240000 1c2e") +
               "B" + hex("0a");
    QTest::newRow("back to the defaults undoes each change")
        << Build([](EscPosGenerator& g) {
             QByteArray out = g.text("A", centredBoldDouble());
             return out + g.text("B");
           })
        << hex("1b240000 1b6101 1b4501 1d2111 1c2e") + "A" + hex("0a") +
               hex("1b240000 1b6100 1b4500 1d2100 1c2e") + "B" + hex("0a");
    QTest::newRow("label and value on two half columns")
        << Build([](EscPosGenerator& g) {
             // Column widths count in twelfths of the line. The second column starts after 6 of
             // 12, at position 0xbf = 191, and its 1b4500 ends the bold of the label.
             return g.row({{"GAME NAME", 6, bold()}, {": QUORLO JOKER", 6, {}}});
           })
        << hex("1b240000 1b4501 1c2e") + "GAME NAME" + hex("1b24bf00 1b4500 1c2e") +
               ": QUORLO JOKER" + hex("0a");
    QTest::newRow("a value of 21 characters goes on under itself after 15")
        << Build([](EscPosGenerator& g) {
             // The value is 21 characters: 15 fit and the other 6 go on a second line. That line
             // sets position and style for the empty label cell too, hence bold on and off again
             // with no text between.
             return g.row({{"Draw Time", 6, bold()}, {": 2024-05-01 14:05:00", 6, {}}});
           })
        << hex("1b240000 1b4501 1c2e") + "Draw Time" + hex("1b24bf00 1b4500 1c2e") +
               ": 2024-05-01 14" + hex("0a") + hex("1b240000 1b4501 1c2e 1b24bf00 1b4500 1c2e") +
               ":05:00" + hex("0a");
    QTest::newRow("six width-2 columns hold 4 characters: point prints as poin over t")
        << Build([](EscPosGenerator& g) {
             QList<PosColumn> header;
             // The columns start at 0, 63, 127, 191, 255 and 319, which is 32 x twelfths - 1 after
             // the first. All cells are bold, so bold is switched on once for both lines.
             for (int i = 0; i < 3; ++i)
               header << PosColumn{"Item", 2, bold()} << PosColumn{"point", 2, bold()};
             return g.row(header);
           })
        << hex("1b240000 1b4501 1c2e") + "Item" + hex("1b243f00 1c2e") + "poin" +
               hex("1b247f00 1c2e") + "Item" + hex("1b24bf00 1c2e") + "poin" +
               hex("1b24ff00 1c2e") + "Item" + hex("1b243f01 1c2e") + "poin" + hex("0a") +
               hex("1b240000 1c2e 1b243f00 1c2e") + "t" + hex("1b247f00 1c2e 1b24bf00 1c2e") + "t" +
               hex("1b24ff00 1c2e 1b243f01 1c2e") + "t" + hex("0a");
    QTest::newRow("an amount of 10000 in a width-2 column prints 1000 over 0")
        << Build([](EscPosGenerator& g) {
             return g.row({{"7", 2, {}}, {"10000", 2, {}}, {"", 8, {}}});
           })
        << hex("1b240000 1c2e") + "7" + hex("1b243f00 1c2e") + "1000" + hex("1b247f00 1c2e 0a") +
               hex("1b240000 1c2e 1b243f00 1c2e") + "0" + hex("1b247f00 1c2e 0a");
    QTest::newRow("rule of 32 dashes") << Build([](EscPosGenerator& g) { return g.hr(); })
                                       << hex("1b240000 1c2e") + QByteArray(32, '-') + hex("0a");
    QTest::newRow("feed") << Build([](EscPosGenerator& g) { return g.feed(2); }) << hex("1b6402");
    // The store command carries its length low byte first: 3 bytes of N/A plus 3 parameter bytes
    // give 0600.
    QTest::newRow("QR code: centred, module 4, level L, store, print, no LF")
        << Build([](EscPosGenerator& g) { return g.qrcode("N/A"); })
        << hex("1b6101 1c2e 1d286b0300314304 1d286b0300314530 1d286b0600315030") + "N/A" +
               hex("1d286b0300315130");
    QTest::newRow("cut: five LF and GS V '0'")
        << Build([](EscPosGenerator& g) { return g.cut(); }) << hex("0a0a0a0a0a 1d5630");
    // Only the control characters go, including U+0085 (c2 85 in UTF-8) and the tab; the letters
    // after them stay as text, giving AdV0B. The literal is split after \x1b because the d would
    // otherwise count as a hex digit.
    QTest::newRow("control characters never reach the printer") << Build([](EscPosGenerator& g) {
      return g.text(
          QString::fromUtf8("A\x1b"
                            "d\x1dV0\x7f\xc2\x85\tB\x10\x14"));
    }) << hex("1b240000 1c2e") + "AdV0B" + hex("0a");
    QTest::newRow("Latin-1 letters are sent as single bytes")
        << Build([](EscPosGenerator& g) { return g.text(QString::fromUtf8("caf\xc3\xa9")); })
        << hex("1b240000 1c2e") + "caf" + hex("e9 0a");
  }

  void emitsTheGoldenBytes() {
    QFETCH(Build, build);
    QFETCH(QByteArray, expected);
    EscPosGenerator generator;
    QCOMPARE(build(generator).toHex(' '), expected.toHex(' '));
  }

  void refusesTextsOutsideLatin1AndRowsNotTwelveWide_data() {
    QTest::addColumn<Build>("build");
    QTest::newRow("rupee sign") << Build(
        [](EscPosGenerator& g) { return g.text(QString::fromUtf8("\xe2\x82\xb9 10")); });
    QTest::newRow("in a column") << Build([](EscPosGenerator& g) {
      return g.row({{QString::fromUtf8("\xe2\x82\xac"), 12, {}}});
    });
    QTest::newRow("widths add up to 11") << Build([](EscPosGenerator& g) {
      return g.row({{"a", 6, {}}, {"b", 5, {}}});
    });
    // Here the widths do add up to 12, so it is the zero itself that must be refused.
    QTest::newRow("a width of 0") << Build([](EscPosGenerator& g) {
      return g.row({{"a", 12, {}}, {"b", 0, {}}});
    });
  }

  void refusesTextsOutsideLatin1AndRowsNotTwelveWide() {
    QFETCH(Build, build);
    EscPosGenerator generator;
    QVERIFY_THROWS_EXCEPTION(PrintError, build(generator));
  }
};

QTEST_MAIN(EscPosGeneratorTest)
#include "tst_esc_pos_generator.moc"

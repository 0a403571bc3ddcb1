// Symbols: a mark of each colour on its squares and tiles, for players who cannot tell the
// colours apart.
#include "support/board.h"
#include "support/testmain.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>

using Unit1::Position;

namespace {

// One square or tile of each colour of the solved board, and the black centre.
const std::pair<const char*, Position> OneOfEach[] = { { "red", 1 }, { "yellow", 8 }, { "aqua", 15 },
    { "green", 22 }, { "blue", 29 }, { "purple", 36 }, { "fuchsia", 43 }, { "black", 25 } };

// What a square shows around its tile, inside its bevels, in grey; the tile's place is painted
// over in the square's own grey, so that only the square's own marks can tell it apart.
QImage squareInGrey(const TForm1& form, Position p)
{
    QImage image = form.Panel(p)->grab().toImage().copy(3, 3, 53, 53);
    QPainter(&image).fillRect(6, 6, 40, 40, form.Panel(p)->color());
    return image.convertToFormat(QImage::Format_Grayscale8);
}

QImage tileInGrey(const TForm1& form, Position p)
{
    return form.BitBtn(p)->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
}

// How many pixels of two grey pictures of one size differ by a quarter of the grey range or more:
// less than that, and a player who sees no colour takes them for the same.
int clearDifferences(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) >= 64;
    return count;
}

} // namespace

class tst_symbols : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void greyTellsEveryColourApart_data();
    void greyTellsEveryColourApart();
    void lockedTileKeepsItsMarkGreyed();
    void boardWithoutSymbolsIsAsItWas();
    void ctrlMTurnsThemOnAndOff();

private:
    std::unique_ptr<TForm1> form;
};

void tst_symbols::init()
{
    // Dealt unshuffled, so that a later deal under the same draws is the solved board again.
    {
        UnshuffledDraws unshuffled;
        form = shownWindow();
    }
    putBoard(*form, Solved, Solved);
}

void tst_symbols::cleanup()
{
    form.reset();
}

void tst_symbols::greyTellsEveryColourApart_data()
{
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<bool>("symbols");
    QTest::newRow("squares") << false << true;
    QTest::newRow("tiles") << true << true;
    // Without them, grey alone mixes colours up: the check itself can fail.
    QTest::newRow("squares without symbols") << false << false;
    QTest::newRow("tiles without symbols") << true << false;
}

void tst_symbols::greyTellsEveryColourApart()
{
    QFETCH(bool, tiles);
    QFETCH(bool, symbols);
    form->ShowSymbols(symbols);
    std::vector<QImage> pictures;
    for (const auto& [name, p] : OneOfEach)
        pictures.push_back(tiles ? tileInGrey(*form, p) : squareInGrey(*form, p));
    QStringList alike;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            if (clearDifferences(pictures[i], pictures[j]) < 8)
                alike << QStringLiteral("%1 and %2")
                             .arg(QLatin1String(OneOfEach[i].first), QLatin1String(OneOfEach[j].first));
    if (symbols)
        QVERIFY2(alike.isEmpty(), qPrintable(alike.join(QStringLiteral(", "))));
    else
        QVERIFY(alike.contains(QStringLiteral("red and green")));
}

void tst_symbols::lockedTileKeepsItsMarkGreyed()
{
    const QColor grey(128, 128, 128);
    // The pixels of the mark's place at the tile's centre that are of a colour.
    const auto inkAtCentre = [this](Position p, const QColor& ink) {
        const QImage tile = form->BitBtn(p)->grab().toImage();
        QRect box(0, 0, toolkit::CaptionButton::MarkSize, toolkit::CaptionButton::MarkSize);
        box.moveCenter(tile.rect().center());
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += QColor(tile.pixel(x, y)) == ink;
        return count;
    };
    form->ShowSymbols(true);
    QCOMPARE(inkAtCentre(1, grey), 0);
    QVERIFY(inkAtCentre(1, Qt::red) > 20);

    // On Hell every tile on its colour locks: the solved deal locks them all.
    {
        UnshuffledDraws unshuffled;
        QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    }
    QVERIFY(!form->BitBtn(1)->isEnabled());
    QCOMPARE(inkAtCentre(1, Qt::red), 0);
    QVERIFY(inkAtCentre(1, grey) > 20);

    // Without symbols the place is the button's face, greyed or not.
    form->ShowSymbols(false);
    QCOMPARE(inkAtCentre(1, grey), 0);
}

void tst_symbols::boardWithoutSymbolsIsAsItWas()
{
    QVERIFY(!form->SymbolsShown());
    const QImage before = form->Panel0->grab().toImage();
    form->ShowSymbols(true);
    QVERIFY(form->SymbolsShown());
    QVERIFY(form->Panel0->grab().toImage() != before);
    form->ShowSymbols(false);
    QCOMPARE(form->Panel0->grab().toImage(), before);
}

void tst_symbols::ctrlMTurnsThemOnAndOff()
{
    QSignalSpy toggled(form.get(), &TForm1::SymbolsToggled);
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(form->SymbolsShown());
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!form->SymbolsShown());
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    QCOMPARE(toggled.at(1).at(0).toBool(), false);
}

ZINDLETS_TEST_MAIN(tst_symbols)
#include "tst_symbols.moc"

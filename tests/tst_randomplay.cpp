// Random play on a real window: thousands of seeded actions at all five levels, with the game's
// invariants checked after every one. A failure names its seed; ZINDLETS_SEED=N replays it.
#include "game/dealcheck.h"
#include "game/game.h"
#include "game/hint.h"
#include "game/solver/solver.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/sanitized.h"
#include "support/testmain.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QCryptographicHash>
#include <QRadioButton>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <set>

using Unit1::Position;

namespace {

QString sorted(QString s)
{
    std::sort(s.begin(), s.end());
    return s;
}

// A seed as ZINDLETS_SEED gives it: decimal digits alone, within the generator's 32 bits.
std::optional<unsigned> parseSeed(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    return unsigned(value);
}

} // namespace

class tst_randomplay : public QObject {
    Q_OBJECT
private slots:
    void invariantsHoldThroughRandomPlay();
    void aSeedReplaysItsGame();
    void seedsReadWhole_data();
    void seedsReadWhole();
    void hintsFinishEveryGame_data();
    void hintsFinishEveryGame();
    void hintsWinEveryWinnableDeal();

private:
    // Plays the given number of actions on a new window, deals and actions alike drawn from the
    // seed, checking the game's invariants after every one. digest sums up all it played.
    void play(unsigned seed, int actions, QByteArray& digest);
};

void tst_randomplay::invariantsHoldThroughRandomPlay()
{
    unsigned seed = static_cast<unsigned>(std::random_device {}());
    if (qEnvironmentVariableIsSet("ZINDLETS_SEED")) {
        const QByteArray given = qgetenv("ZINDLETS_SEED");
        const std::optional<unsigned> parsed = parseSeed(given);
        if (!parsed)
            QFAIL(qPrintable(QStringLiteral("ZINDLETS_SEED is '%1': give a whole number from 0 to 4294967295")
                                 .arg(QString::fromLocal8Bit(given))));
        seed = *parsed;
    }
    const int actions = 10000;
    // Printed past the test log, whose count of messages the offscreen platform's warnings fill.
    // The seed comes first, so that even a crash tells what to replay.
    std::printf("seed %u\n", seed);
    std::fflush(stdout);
    QByteArray digest;
    play(seed, actions, digest);
    if (QTest::currentTestFailed())
        return;
    std::printf("seed %u: %d actions played, digest %s\n", seed, actions, digest.constData());
}

void tst_randomplay::aSeedReplaysItsGame()
{
    QByteArray first, again, other;
    play(5, 300, first);
    play(5, 300, again);
    play(6, 300, other);
    QCOMPARE(again, first);
    QVERIFY(other != first);
    // Seeds past 2^31, half of those an unseeded run prints, replay as well.
    QByteArray high, highAgain, lowHalf;
    play(3583030591u, 300, high);
    play(3583030591u, 300, highAgain);
    play(3583030591u - 2147483648u, 300, lowHalf);
    QCOMPARE(highAgain, high);
    QVERIFY(lowHalf != high);
}

void tst_randomplay::seedsReadWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("zero") << QByteArray("0") << true << 0u;
    QTest::newRow("past 2^31") << QByteArray("3583030591") << true << 3583030591u;
    QTest::newRow("the largest") << QByteArray("4294967295") << true << 4294967295u;
    QTest::newRow("one too many") << QByteArray("4294967296") << false << 0u;
    QTest::newRow("negative") << QByteArray("-1") << false << 0u;
    QTest::newRow("letters") << QByteArray("abc") << false << 0u;
    QTest::newRow("trailing letters") << QByteArray("5abc") << false << 0u;
    QTest::newRow("empty") << QByteArray("") << false << 0u;
    QTest::newRow("blank before") << QByteArray(" 5") << false << 0u;
    QTest::newRow("leading zeros") << QByteArray("00000000005") << true << 5u;
    QTest::newRow("far too many") << QByteArray("99999999999999999999999") << false << 0u;
}

void tst_randomplay::seedsReadWhole()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(unsigned, seed);
    const std::optional<unsigned> parsed = parseSeed(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, seed);
}

void tst_randomplay::hintsFinishEveryGame_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("ownSteps"); // steps in which the player may play a move of their own
    // At Easy, where every board can be won, the player strays from the hints at first.
    for (unsigned seed : { 1u, 2u, 3u, 4u, 5u })
        QTest::addRow("Easy, seed %u", seed) << 0 << seed << 60;
    const char* const names[] = { "Level 1", "Level 2", "Level 3", "Hell" };
    for (int level = 1; level <= 4; ++level)
        for (unsigned seed : { 1u, 2u, 3u, 4u })
            QTest::addRow("%s, seed %u", names[level - 1], seed) << level << seed << 0;
}

// Fresh deals at every level, played by the hints: each game ends solved and congratulated once, or
// its first hint says that the deal is lost, which a proof bears out. No hinted move ever leads to a
// board without a solution, and no hint gives up.
void tst_randomplay::hintsFinishEveryGame()
{
    QFETCH(int, level);
    QFETCH(unsigned, seed);
    QFETCH(int, ownSteps);
    std::mt19937 rng(seed);
    std::mt19937_64 dealRng(seed);
    ScriptedDraws draws({}, [&] { return static_cast<double>(dealRng() >> 11) * 0x1.0p-53; });
    TForm1 form;
    QVERIFY(showAndWait(form));
    QApplication::setActiveWindow(&form);
    if (level != 0)
        QTest::mouseClick(form.RadioGroup1->item(level), Qt::LeftButton);
    BoxAnswerer answerer({}, 1);
    // The player's budget, as on a player's machine.
    Hint::setSearchForTesting([](const game::Board& board, const solver::Limits& limits) {
        solver::Limits slowed = limits;
        slowed.time *= SearchSlowdown;
        return solver::solve(board, slowed);
    });
    struct Restore {
        ~Restore() { Hint::setSearchForTesting({}); }
    } restore;
    // A hint is an outline or a box; the search may take the solver's whole time.
    auto askHint = [&] {
        QTest::keyClick(&form, Qt::Key_H, Qt::ControlModifier);
        return QTest::qWaitFor(
            [&] { return outlinedTile(form) != 0 || !answerer.seen.isEmpty(); }, 20'000 * SearchSlowdown);
    };
    const game::Board dealt = form.CurrentBoard();
    int hinted = 0;
    for (int step = 0; step < ownSteps && answerer.seen.isEmpty(); ++step) {
        if (rng() % 3 == 0) {
            QVERIFY2(askHint(), "the hint never answered");
            if (!answerer.seen.isEmpty())
                break;
            QTest::mouseClick(form.BitBtn(outlinedTile(form)), Qt::LeftButton);
            ++hinted;
            continue;
        }
        std::vector<Position> around;
        for (Position p = 1; p <= Unit1::Squares; ++p)
            if (Unit1::Touching(form.CurrentBoard().x(), p))
                around.push_back(p);
        QTest::mouseClick(form.BitBtn(around[rng() % around.size()]), Qt::LeftButton);
    }
    // Past any game's length even at Hell: a plan that went round in circles ends the test here.
    for (int hints = 0; hints < 2000 && answerer.seen.isEmpty(); ++hints) {
        QVERIFY2(askHint(), "the hint never answered");
        if (!answerer.seen.isEmpty())
            break;
        QTest::mouseClick(form.BitBtn(outlinedTile(form)), Qt::LeftButton);
        ++hinted;
    }
    QCOMPARE(answerer.seen.size(), 1);
    const QString said = answerer.seen[0].text;
    // The level's own congratulation names it on its second line.
    const char* const levelLines[] = { "Easy Level", "Level 1", "Level 2", "Level 3", "** HELL LEVEL **" };
    if (said.section(QLatin1Char('\r'), 0, 0)
            .compare(QLatin1String("* Congratulations *"), Qt::CaseInsensitive)
        == 0) {
        QCOMPARE(said.section(QLatin1Char('\r'), 1, 1).trimmed(),
            QLatin1String(levelLines[static_cast<std::size_t>(level)]));
        QCOMPARE(tileCodes(form), squareCodes(form));
        return;
    }
    QVERIFY2(said != QLatin1String("The hint found no way on from here."),
        qPrintable(QStringLiteral("the hint gave up after %1 hinted moves").arg(hinted)));
    QCOMPARE(said, QStringLiteral("No solution from here: deal a new game."));
    QVERIFY2(hinted == 0, qPrintable(QStringLiteral("lost after %1 hinted moves").arg(hinted)));
    QCOMPARE(form.CurrentBoard(), dealt);
    // The proof: a tile off its colour that can never move for good, or another kind that the
    // solver names with what it rests on.
    const solver::Position stuck = solver::stuckTile(dealt);
    if (stuck != 0) {
        QVERIFY(dealt.tiles[stuck - 1] != dealt.squares[stuck - 1]);
        return;
    }
    const solver::Answer answer = solver::solve(dealt);
    QCOMPARE(answer.outcome, solver::Outcome::NoSolution);
    switch (answer.proof) {
    case solver::Proof::Pocket:
        QVERIFY(answer.cut != 0 && answer.pocket != 0);
        break;
    case solver::Proof::ColourCount:
        QVERIFY(answer.colour != 0);
        break;
    case solver::Proof::ShutIn:
        QVERIFY(answer.pocket != 0 && answer.colour != 0);
        break;
    case solver::Proof::RegionTried:
        QVERIFY(answer.pocket != 0);
        break;
    case solver::Proof::EveryBoardTried:
        break;
    default:
        QFAIL(qPrintable(QStringLiteral("a deal said lost with the proof %1").arg(int(answer.proof))));
    }
}

// With only deals that can be won dealt, 20 Hell deals in a row, each won by following the hints
// alone and congratulated once: none is lost from the start, and the first hint of each is the
// plan found for it before it was shown, with no search.
void tst_randomplay::hintsWinEveryWinnableDeal()
{
    std::mt19937_64 dealRng(20);
    ScriptedDraws draws({}, [&] { return static_cast<double>(dealRng() >> 11) * 0x1.0p-53; });
    TForm1 form;
    QVERIFY(showAndWait(form));
    QApplication::setActiveWindow(&form);
    form.DealWinnableOnly(true);
    // The deal's check has its budget times the slowdown, as the hint has.
    DealCheck::setSearchForTesting([](const game::Board& board, const solver::Limits& limits) {
        solver::Limits slowed = limits;
        slowed.time *= SearchSlowdown;
        return solver::solve(board, slowed);
    });
    Hint::setSearchForTesting([](const game::Board& board, const solver::Limits& limits) {
        solver::Limits slowed = limits;
        slowed.time *= SearchSlowdown;
        return solver::solve(board, slowed);
    });
    struct Restore {
        ~Restore()
        {
            DealCheck::setSearchForTesting({});
            Hint::setSearchForTesting({});
        }
    } restore;
    BoxAnswerer answerer({}, 1);
    QTest::mouseClick(form.RadioGroup1->item(4), Qt::LeftButton);
    for (int deal = 0; deal < 20; ++deal) {
        if (deal > 0)
            QTest::mouseClick(form.BitBtn51, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form.DealPending(), 60'000 * SearchSlowdown);
        QCOMPARE(form.Label1->text(), QStringLiteral("0"));
        const int boxes = int(answerer.seen.size());
        QApplication::setActiveWindow(&form);
        QTest::keyClick(&form, Qt::Key_H, Qt::ControlModifier);
        QVERIFY2(
            outlinedTile(form) != 0, qPrintable(QStringLiteral("deal %1: no outline at once").arg(deal)));
        int hinted = 0;
        while (answerer.seen.size() == boxes && hinted < 2000) {
            if (hinted > 0) {
                QApplication::setActiveWindow(&form);
                QTest::keyClick(&form, Qt::Key_H, Qt::ControlModifier);
                QVERIFY2(
                    QTest::qWaitFor([&] { return outlinedTile(form) != 0 || answerer.seen.size() > boxes; },
                        20'000 * SearchSlowdown),
                    "the hint never answered");
                if (answerer.seen.size() > boxes)
                    break;
            }
            QTest::mouseClick(form.BitBtn(outlinedTile(form)), Qt::LeftButton);
            ++hinted;
        }
        QCOMPARE(int(answerer.seen.size()), boxes + 1);
        const QString said = answerer.seen.constLast().text;
        QVERIFY2(said.startsWith(QLatin1String("* CONGRATULATIONS *")),
            qPrintable(QStringLiteral("deal %1, after %2 hinted moves: %3").arg(deal).arg(hinted).arg(said)));
        QCOMPARE(tileCodes(form), squareCodes(form));
    }
}

void tst_randomplay::play(unsigned seed, int actions, QByteArray& digest)
{
    const QString where0 = QStringLiteral("seed %1").arg(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // The deals draw from the seed too, so that the seed alone replays the whole game.
    std::mt19937_64 dealRng(seed);
    ScriptedDraws draws({}, [&] { return static_cast<double>(dealRng() >> 11) * 0x1.0p-53; });
    QCryptographicHash hash(QCryptographicHash::Sha1);
    auto record = [&](const QString& what) { hash.addData(what.toLatin1() + ';'); };

    TForm1 form;
    form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&form), qPrintable(where0));
    BoxAnswerer answerer({}, 1);

    const QString dealtTiles = sorted(tileCodes(form));
    QString squares = squareCodes(form);
    record(squares + tileCodes(form));
    int moves = 0, undos = 0;
    bool undoable = false;
    // Undo's button: on after a move (in either view), off after an undo or a deal and while
    // the help shows, back to undoable when the board returns.
    bool undoButton = false;
    std::array<int, 5> actionsAtLevel {};

    for (int action = 0; action < actions; ++action) {
        const QString where = QStringLiteral("seed %1, action %2").arg(seed).arg(action);
        const int kind = pick(100);
        const Position x = form.CurrentBoard().x();
        bool dealt = false;
        if (kind < 70) {
            // A tile: mostly the X's neighbours, so that games go somewhere; any tile now and then.
            Position p;
            if (pick(4) == 0) {
                p = Position(1 + pick(49));
            } else {
                const int dr = pick(3) - 1, dc = pick(3) - 1;
                const int r = std::clamp(Unit1::RowOf(x) + dr, 1, 7),
                          c = std::clamp(Unit1::ColumnOf(x) + dc, 1, 7);
                p = Position((r - 1) * 7 + c);
            }
            record(QStringLiteral("tile %1").arg(p));
            QTest::mouseClick(form.BitBtn(p), Qt::LeftButton);
            if (form.CurrentBoard().x() != x) {
                ++moves;
                undoable = undoButton = true;
            }
        } else if (kind < 82) {
            record(QStringLiteral("undo"));
            if (form.BitBtn50->isEnabled()) {
                QTest::mouseClick(form.BitBtn50, Qt::LeftButton);
                ++undos;
                undoable = undoButton = false;
            }
        } else if (kind < 88) {
            record(QStringLiteral("new game"));
            if (form.BitBtn51->isEnabled()) {
                QTest::mouseClick(form.BitBtn51, Qt::LeftButton);
                dealt = true;
            }
        } else if (kind < 94) {
            const int level = pick(5);
            record(QStringLiteral("level %1").arg(level));
            if (form.RadioGroup1->isEnabled() && level != form.RadioGroup1->itemIndex()) {
                QTest::mouseClick(form.RadioGroup1->item(level), Qt::LeftButton);
                dealt = true;
            }
        } else {
            record(QStringLiteral("play/help"));
            QTest::mouseClick(form.BitBtn52, Qt::LeftButton);
            undoButton = form.Panel51->isHidden() && undoable;
        }
        if (dealt) {
            moves = undos = 0;
            undoable = undoButton = false;
            squares = squareCodes(form);
            record(squares + tileCodes(form));
        }
        ++actionsAtLevel[static_cast<std::size_t>(form.RadioGroup1->itemIndex())];

        int xs = 0;
        for (Position p = 1; p <= Unit1::Squares; ++p)
            xs += form.BitBtn(p)->text() == QLatin1String("X");
        QVERIFY2(xs == 1, qPrintable(where));
        QVERIFY2(form.BitBtnX == form.BitBtn(form.CurrentBoard().x()), qPrintable(where));
        QVERIFY2(form.BitBtnX->text() == QLatin1String("X"), qPrintable(where));
        QVERIFY2(form.BitBtnX->captionColor() == QColor(0, 0, 0), qPrintable(where));
        QVERIFY2(sorted(tileCodes(form)) == dealtTiles, qPrintable(where));
        QVERIFY2(squareCodes(form) == squares, qPrintable(where));
        const QString drift = boardFault(form);
        QVERIFY2(drift.isEmpty(), qPrintable(where + QStringLiteral(": ") + drift));
        const QString fault = lockFault(form, lockedTiles(form), form.RadioGroup1->itemIndex());
        QVERIFY2(fault.isEmpty(), qPrintable(where + QStringLiteral(": ") + fault));
        QVERIFY2(form.CurrentGame().moves() == moves - undos && form.CurrentGame().moves() >= 0,
            qPrintable(where));
        QVERIFY2(form.Label1->text() == QString::number(form.CurrentGame().moves()), qPrintable(where));
        QVERIFY2(form.CurrentGame().undoable() == undoable, qPrintable(where));
        QVERIFY2(form.BitBtn50->isEnabled() == undoButton, qPrintable(where));
    }
    for (int level = 0; level < 5; ++level)
        QVERIFY2(actionsAtLevel[static_cast<std::size_t>(level)] > 0 || actions < 1000,
            qPrintable(where0 + QStringLiteral(": every level was played")));
    digest = hash.result().toHex();
}

ZINDLETS_TEST_MAIN(tst_randomplay)
#include "tst_randomplay.moc"

// Deals that can be won, through the window: with the choice on, a draw that is lost, or not solved
// in time, is drawn again before anything is shown, the window waiting meanwhile; the plan found is
// the first hint's. The box for a lost board offers the ways on that lead somewhere, each doing
// what its key does, and at a deal lost from the start the choice; kept for the next start.
#include "game/dealcheck.h"
#include "game/game.h"
#include "game/hint.h"
#include "game/solver/solver.h"
#include "startup/session.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/files.h"
#include "support/sanitized.h"
#include "support/testmain.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QElapsedTimer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

using Unit1::Position;

namespace {

const QString Caption = QStringLiteral("Deal only games that can be won");
const QString LostAtTheDeal = QStringLiteral("No solution from here: deal a new game.");
const QString LostUndoable = QStringLiteral("No solution from here: undo the last move or deal a new game.");
constexpr int Hell = 4;

// Seeds of the draws, as tst_randomplay takes them, and what their first Hell deals are.
// Seed 1: the deal has the tile in the corner 49 off its colour, beside the locks on 42 and 48: a
// dead end, which the X can only leave the way it came, putting the tile back. It is lost from the
// start; the deal after it can be won.
constexpr unsigned LostThenWinnable = 1;
// Seed 2: its first two deals can be won.
constexpr unsigned TwoWinnable = 2;
// Seed 13: a deal that can be won; these eleven clicks leave a board with no solution, and the
// twelfth another, while the board after ten is none that the solver calls lost without a search.
constexpr unsigned WinnableDeal = 13;
const std::vector<Position> IntoALoss { 32, 31, 32, 33, 40, 34, 27, 26, 19, 13, 6 };
constexpr Position DeeperIntoTheLoss = 5;

// The deal checked with the solver's whole time, so that a deal that can be won is never drawn
// again for want of time on a slow build: the budget is the bench's subject.
struct PatientCheck {
    PatientCheck()
    {
        DealCheck::setSearchForTesting([](const game::Board& board, const solver::Limits& limits) {
            solver::Limits patient = limits;
            patient.time = std::chrono::seconds(10 * SearchSlowdown);
            return solver::solve(board, patient);
        });
    }
    ~PatientCheck() { DealCheck::setSearchForTesting({}); }
    PatientCheck(const PatientCheck&) = delete;
    PatientCheck& operator=(const PatientCheck&) = delete;
};

// A window dealt from a seed's draws, at Hell, with the choice as given.
struct Game {
    explicit Game(unsigned seed, bool winnable = false)
        : rng(seed)
        , draws({}, [this] { return static_cast<double>(rng() >> 11) * 0x1.0p-53; })
        , form(shownWindow())
    {
        form->DealWinnableOnly(winnable);
        QTest::mouseClick(form->RadioGroup1->item(Hell), Qt::LeftButton);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    std::mt19937_64 rng;
    ScriptedDraws draws;
    std::unique_ptr<TForm1> form;
};

// What the ways on leave: the board, its locks, the counter and Undo.
QString state(const TForm1& form)
{
    QString locks;
    for (Position p : lockedTiles(form))
        locks += QString::number(p) + QLatin1Char(' ');
    return squareCodes(form) + QLatin1Char('|') + tileCodes(form) + QLatin1Char('|') + locks
        + QLatin1Char('|') + form.Label1->text() + QLatin1Char('|')
        + QString::number(form.BitBtn50->isEnabled());
}

void press(TForm1& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, static_cast<Qt::Key>(key), modifiers);
}

void play(TForm1& form, const std::vector<Position>& clicks)
{
    for (Position p : clicks)
        QTest::mouseClick(form.BitBtn(p), Qt::LeftButton);
}

// A check that waits until the test lets it answer, or it is stopped.
class HeldCheck {
public:
    HeldCheck()
    {
        DealCheck::setSearchForTesting([this](const game::Board& board, const solver::Limits& limits) {
            {
                std::unique_lock lock(m_lock);
                ++m_begun;
                std::stop_token stop = limits.stop;
                m_released.wait(lock, stop, [this] { return m_free; });
                if (stop.stop_requested())
                    return solver::Answer();
            }
            solver::Limits patient = limits;
            patient.time = std::chrono::seconds(10 * SearchSlowdown);
            return solver::solve(board, patient);
        });
    }
    ~HeldCheck()
    {
        release();
        DealCheck::setSearchForTesting({});
    }
    HeldCheck(const HeldCheck&) = delete;
    HeldCheck& operator=(const HeldCheck&) = delete;

    void release()
    {
        const std::lock_guard lock(m_lock);
        m_free = true;
        m_released.notify_all();
    }
    int begun()
    {
        const std::lock_guard lock(m_lock);
        return m_begun;
    }

private:
    std::mutex m_lock;
    std::condition_variable_any m_released;
    bool m_free = false;
    int m_begun = 0;
};

} // namespace

class tst_winnable : public QObject {
    Q_OBJECT
private slots:
    void offAsBuilt();
    void aLostDrawIsDrawnAgain();
    void aDrawNotSolvedInTimeIsDrawnAgain();
    void theCheckTakesTheFirstPlan();
    void firstHintOutlinesAtOnce();
    void easyIsNeverChecked();
    void windowWaitsWhileTheDealIsLookedFor();
    void levelChangeWhileLookingDealsThatLevel();
    void closingWhileLookingReturnsAtOnce();
    void lostDealOffersTheChoice();
    void theCheckBoxSetsTheChoice();
    void waysOnFromALostBoard_data();
    void waysOnFromALostBoard();
    void undoIsOfferedOnlyToABoardNotKnownLost();
    void theChoiceSurvivesARestart();
};

void tst_winnable::offAsBuilt()
{
    const auto form = shownWindow();
    QVERIFY(!form->WinnableOnly());
}

// With the choice off, the seed's deal is the lost one and the next New Game the other; with it
// on, the lost draw is never shown: the first deal is the second draw.
void tst_winnable::aLostDrawIsDrawnAgain()
{
    const PatientCheck patient;
    QString lost, winnable;
    {
        Game off(LostThenWinnable);
        lost = state(*off.form);
        // The seed's deal is lost, as said above: an O off its colour in a dead end in the corner.
        QVERIFY(off.form->BitBtn(49)->captionColor() != off.form->Panel(49)->color());
        QCOMPARE(off.form->BitBtn(49)->text(), QStringLiteral("O"));
        const std::vector<Position> locked = lockedTiles(*off.form);
        for (Position p : { 42, 48 })
            QVERIFY(std::find(locked.begin(), locked.end(), p) != locked.end());
        QTest::mouseClick(off.form->BitBtn51, Qt::LeftButton);
        winnable = state(*off.form);
    }
    Game on(LostThenWinnable, true);
    QSignalSpy dealt(on.form.get(), &TForm1::WinnableDealt);
    QTRY_VERIFY_WITH_TIMEOUT(!on.form->DealPending(), 20'000 * SearchSlowdown);
    QCOMPARE(state(*on.form), winnable);
    QVERIFY(state(*on.form) != lost);
    QCOMPARE(dealt.size(), 1);
    // Two Hell deals drawn after the first at Easy, 1,440 draws each.
    QCOMPARE(on.draws.taken(), 3 * 1440);
}

void tst_winnable::aDrawNotSolvedInTimeIsDrawnAgain()
{
    QString first, second;
    {
        Game off(TwoWinnable);
        first = state(*off.form);
        QTest::mouseClick(off.form->BitBtn51, Qt::LeftButton);
        second = state(*off.form);
    }
    // The first check runs out of time; those after it are given the solver's.
    int checks = 0;
    DealCheck::setSearchForTesting([&checks](const game::Board& board, const solver::Limits& limits) {
        if (checks++ == 0)
            return solver::Answer();
        solver::Limits patient = limits;
        patient.time = std::chrono::seconds(10 * SearchSlowdown);
        return solver::solve(board, patient);
    });
    struct Restore {
        ~Restore() { DealCheck::setSearchForTesting({}); }
    } restore;
    Game on(TwoWinnable, true);
    QTRY_VERIFY_WITH_TIMEOUT(!on.form->DealPending(), 20'000 * SearchSlowdown);
    QVERIFY(first != second);
    QCOMPARE(checks, 2);
    QCOMPARE(state(*on.form), second);
}

// The check ends at the solver's first complete plan, unshortened, and that plan is the hint's.
void tst_winnable::theCheckTakesTheFirstPlan()
{
    // Of each check: its board, the first plan the solver told of, and whether the check was
    // stopped then. Written on the worker, read once the answer has been handed over.
    struct Told {
        game::Board board;
        std::vector<Position> plan;
        bool stoppedThere = false;
    };
    std::vector<Told> told;
    DealCheck::setSearchForTesting([&told](const game::Board& board, const solver::Limits& limits) {
        solver::Limits patient = limits;
        patient.time = std::chrono::seconds(10 * SearchSlowdown);
        patient.firstPlan = [&told, &board, &limits](const std::vector<Position>& plan) {
            Told first { board, plan };
            if (limits.firstPlan)
                limits.firstPlan(plan);
            first.stoppedThere = limits.stop.stop_requested();
            told.push_back(first);
        };
        return solver::solve(board, patient);
    });
    struct Restore {
        ~Restore() { DealCheck::setSearchForTesting({}); }
    } restore;
    Game on(WinnableDeal, true);
    QSignalSpy dealt(on.form.get(), &TForm1::WinnableDealt);
    QTRY_VERIFY_WITH_TIMEOUT(!on.form->DealPending(), 20'000 * SearchSlowdown);
    QCOMPARE(dealt.size(), 1);
    const auto board = dealt[0][0].value<game::Board>();
    const auto plan = dealt[0][1].value<std::vector<Position>>();
    QVERIFY(!told.empty());
    QVERIFY(told.back().board == board);
    QVERIFY(told.back().stoppedThere);
    QVERIFY(plan == told.back().plan);
}

void tst_winnable::firstHintOutlinesAtOnce()
{
    const PatientCheck patient;
    Game on(WinnableDeal, true);
    QSignalSpy dealt(on.form.get(), &TForm1::WinnableDealt);
    QTRY_VERIFY_WITH_TIMEOUT(!on.form->DealPending(), 20'000 * SearchSlowdown);
    QCOMPARE(dealt.size(), 1);
    const auto plan = dealt[0][1].value<std::vector<Position>>();
    QVERIFY(!plan.empty());
    press(*on.form, Qt::Key_H, Qt::ControlModifier);
    // No search waited on: the outline is there as the key is let go, and the plan, as the check
    // found it first, is shortened meanwhile.
    QVERIFY(!on.form->HintPending());
    QCOMPARE(outlinedTile(*on.form), plan.front());
    const auto* const hint = on.form->findChild<Hint*>();
    QVERIFY(hint);
    QVERIFY(hint->shortening());
    QTRY_VERIFY_WITH_TIMEOUT(!hint->shortening(), 20'000 * SearchSlowdown);
    // The next hint comes at once from the plan as it stands, shortened or not.
    press(*on.form, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!on.form->HintPending());
    QVERIFY(outlinedTile(*on.form) != 0);
}

void tst_winnable::easyIsNeverChecked()
{
    const HeldCheck held;
    const auto form = shownWindow();
    form->DealWinnableOnly(true);
    QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    QVERIFY(!form->DealPending());
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
}

// While the deal is looked for, the whole window shows the busy pointer, and the board in view,
// the game left, takes no move, no hint and no F5.
void tst_winnable::windowWaitsWhileTheDealIsLookedFor()
{
    HeldCheck held;
    Game on(WinnableDeal, true);
    QVERIFY(on.form->DealPending());
    QCOMPARE(on.form->cursor().shape(), Qt::BusyCursor);
    const QString before = state(*on.form);
    for (Position p = 1; p <= Unit1::Squares; ++p)
        if (Unit1::Touching(on.form->CurrentBoard().x(), p))
            QTest::mouseClick(on.form->BitBtn(p), Qt::LeftButton);
    press(*on.form, Qt::Key_Left);
    press(*on.form, Qt::Key_H, Qt::ControlModifier);
    press(*on.form, Qt::Key_F5);
    QCOMPARE(state(*on.form), before);
    QCOMPARE(outlinedTile(*on.form), Position(0));
    held.release();
    QTRY_VERIFY_WITH_TIMEOUT(!on.form->DealPending(), 20'000 * SearchSlowdown);
    QVERIFY(on.form->cursor().shape() != Qt::BusyCursor);
    QVERIFY(state(*on.form) != before);
    QCOMPARE(on.form->Label1->text(), QStringLiteral("0"));
}

void tst_winnable::levelChangeWhileLookingDealsThatLevel()
{
    HeldCheck held;
    Game on(WinnableDeal, true);
    QVERIFY(on.form->DealPending());
    QTRY_COMPARE(held.begun(), 1);
    QTest::mouseClick(on.form->RadioGroup1->item(0), Qt::LeftButton);
    QVERIFY(!on.form->DealPending());
    QVERIFY(on.form->cursor().shape() != Qt::BusyCursor);
    QVERIFY(lockedTiles(*on.form).empty());
    // The level's deal is played at once.
    const Position x = on.form->CurrentBoard().x();
    QTest::mouseClick(on.form->BitBtn(x - 1), Qt::LeftButton);
    QCOMPARE(on.form->CurrentBoard().x(), Position(x - 1));
    QCOMPARE(held.begun(), 1);
}

void tst_winnable::closingWhileLookingReturnsAtOnce()
{
    HeldCheck held;
    auto on = std::make_unique<Game>(WinnableDeal, true);
    QTRY_COMPARE(held.begun(), 1);
    QElapsedTimer closing;
    closing.start();
    on.reset();
    QVERIFY2(closing.elapsed() < 2000, qPrintable(QString::number(closing.elapsed())));
}

void tst_winnable::lostDealOffersTheChoice()
{
    Game off(LostThenWinnable);
    const QString before = state(*off.form);
    BoxAnswerer answerer;
    press(*off.form, Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, LostAtTheDeal);
    // The deal itself is lost, so F5 leads nowhere, and there is no move to undo.
    QCOMPARE(answerer.seen[0].buttonTexts, (QStringList { "New game", "Close" }));
    QCOMPARE(answerer.seen[0].checkText, Caption);
    QVERIFY(!answerer.seen[0].checked);
    // Closed, it leaves all as it was.
    QCOMPARE(state(*off.form), before);
    QVERIFY(!off.form->WinnableOnly());
}

void tst_winnable::theCheckBoxSetsTheChoice()
{
    const PatientCheck patient;
    QString next;
    {
        Game off(LostThenWinnable);
        press(*off.form, Qt::Key_N, Qt::ControlModifier);
        next = state(*off.form);
    }
    Game game(LostThenWinnable);
    QSignalSpy toggled(game.form.get(), &TForm1::WinnableToggled);
    BoxAnswerer answerer([](QMessageBox* box) {
        QVERIFY(clickCheckBox(box));
        QVERIFY(pressButton(box, QStringLiteral("New game")));
    });
    press(*game.form, Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QVERIFY(game.form->WinnableOnly());
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled[0][0].toBool(), true);
    // The new game is dealt with the choice on: that one can be won, so it is the one Ctrl+N gives.
    QTRY_VERIFY_WITH_TIMEOUT(!game.form->DealPending(), 20'000 * SearchSlowdown);
    QCOMPARE(state(*game.form), next);
}

void tst_winnable::waysOnFromALostBoard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Same deal again") << QStringLiteral("Same deal again") << int(Qt::Key_F5) << 0;
    QTest::newRow("Undo") << QStringLiteral("Undo") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("New game") << QStringLiteral("New game") << int(Qt::Key_N) << int(Qt::ControlModifier);
    QTest::newRow("Close") << QStringLiteral("Close") << 0 << 0;
}

// Mid-game, on a deal that can be won: each button leaves the window as its key does after the box
// is closed.
void tst_winnable::waysOnFromALostBoard()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QString byKey, lostBoard;
    {
        Game game(WinnableDeal);
        play(*game.form, IntoALoss);
        lostBoard = state(*game.form);
        BoxAnswerer answerer;
        press(*game.form, Qt::Key_H, Qt::ControlModifier);
        QTRY_COMPARE(answerer.seen.size(), 1);
        if (key)
            press(*game.form, key, Qt::KeyboardModifiers(modifiers));
        byKey = state(*game.form);
    }
    Game game(WinnableDeal);
    play(*game.form, IntoALoss);
    BoxAnswerer answerer([&button](QMessageBox* box) { QVERIFY(pressButton(box, button)); });
    press(*game.form, Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, LostUndoable);
    QCOMPARE(answerer.seen[0].buttonTexts, (QStringList { "Same deal again", "Undo", "New game", "Close" }));
    QVERIFY(answerer.seen[0].checkText.isEmpty());
    QCOMPARE(state(*game.form), byKey);
    QCOMPARE(byKey == lostBoard, key == 0);
}

void tst_winnable::undoIsOfferedOnlyToABoardNotKnownLost()
{
    Game game(WinnableDeal);
    play(*game.form, IntoALoss);
    BoxAnswerer answerer;
    press(*game.form, Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(answerer.seen.size(), 1);
    play(*game.form, { DeeperIntoTheLoss });
    press(*game.form, Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].text, LostAtTheDeal);
    QCOMPARE(answerer.seen[1].buttonTexts, (QStringList { "Same deal again", "New game", "Close" }));
}

// Ticked in the box of a deal lost from the start, the choice is in the settings file, and the
// next start deals by it.
void tst_winnable::theChoiceSurvivesARestart()
{
    const PatientCheck patient;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zindlets.conf"));
    {
        std::mt19937_64 rng(LostThenWinnable);
        const ScriptedDraws draws({}, [&rng] { return static_cast<double>(rng() >> 11) * 0x1.0p-53; });
        startup::Session session(startup::CommandLine {}, path);
        QVERIFY(!session.isSecondary());
        session.show(std::make_unique<TForm1>());
        TForm1& form = *session.window();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.RadioGroup1->item(Hell), Qt::LeftButton);
        BoxAnswerer answerer([](QMessageBox* box) {
            QVERIFY(clickCheckBox(box));
            QVERIFY(pressButton(box, QStringLiteral("Close")));
        });
        press(form, Qt::Key_H, Qt::ControlModifier);
        QTRY_COMPARE(answerer.seen.size(), 1);
        QVERIFY(session.winnableOnly());
    }
    QCOMPARE(fileContents(path), QByteArray("[General]\nwinnable=true\n"));
    startup::Session next(startup::CommandLine {}, path);
    QVERIFY(next.winnableOnly());
    next.show(std::make_unique<TForm1>());
    QVERIFY(next.window()->WinnableOnly());
}

ZINDLETS_TEST_MAIN(tst_winnable)
#include "tst_winnable.moc"

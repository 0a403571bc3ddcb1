// Hints through the window: Ctrl+H, the outline and the focus, the plan kept and made again and
// taken away by F5, the search off the window's thread with its busy pointer and its stops, a
// search that throws, and the boxes for a board with no solution and for one where none was found:
// said again at once until the next deal, and never over another box.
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

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <QRadioButton>
#include <QSignalSpy>
#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <random>
#include <stdexcept>

using Unit1::Position;

namespace {

// What a hint must leave alone: the board, the counter and the undo record.
QString untouched(const TForm1& form)
{
    return tileCodes(form)
        + QStringLiteral("|%1|%2|%3|%4|%5")
              .arg(form.Label1->text())
              .arg(form.CurrentGame().undoable())
              .arg(form.BitBtn50->isEnabled())
              .arg(form.CurrentGame().undoRecord()
                      ? QString::fromStdString(form.CurrentGame().undoRecord()->tiles)
                      : QString())
              .arg(form.CurrentGame().undoRecord() ? form.CurrentGame().undoRecord()->x() : 0);
}

// A box closed since leaves the window to be made active again, as a player's click would.
void hint(TForm1& form)
{
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_H, Qt::ControlModifier);
}

Qt::CursorShape boardPointer(const TForm1& form)
{
    return form.Panel0->cursor().shape();
}

const QString NoWayFound = QStringLiteral("The hint found no way on from here.");

// With the refusal box seen first, Ctrl+H opens a box of the text in the refusal's place, without an
// icon and with the search over; asked again of the same board, it says the same at once, with no
// search, and changes nothing.
void saidAgainInTheRefusalsPlace(
    TForm1& form, const BoxAnswerer& answerer, const std::function<int()>& searches, const QString& text)
{
    QApplication::setActiveWindow(&form);
    const QString before = untouched(form);
    const int searched = searches();
    hint(form);
    QTRY_COMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].text, text);
    QCOMPARE(answerer.seen[1].place, answerer.seen[0].place);
    QCOMPARE(answerer.seen[1].icon, QMessageBox::NoIcon);
    QVERIFY(!form.HintPending());
    QCOMPARE(searches(), searched + 1);
    QApplication::setActiveWindow(&form);
    hint(form);
    // Said before the key's handler returned: no search ran.
    QCOMPARE(answerer.seen.size(), 3);
    QCOMPARE(answerer.seen[2].text, text);
    QCOMPARE(answerer.seen[2].place, answerer.seen[0].place);
    QVERIFY(!form.HintPending());
    QCOMPARE(searches(), searched + 1);
    QCOMPARE(outlinedTile(form), Position(0));
    QCOMPARE(untouched(form), before);
}

// Squares for plans drawn by hand, at Easy: the solved deal's with the colours of 19 and 33
// exchanged, so that 18, 19 and 26 round the centre are three colours.
const QStringList Loop { "RRRRRRR", "YYYYYYY", "AAAABAA", "GGGXGGG", "BBBBABB", "PPPPPPP", "FFFFFFF" };
// The X taken once round 18, 19, 26 and back to the centre from the solved board: the aqua of 18
// has gone to 26, the blue of 19 to 18, the green of 26 to 19.
const QStringList RoundOnce { "RRRRRRR", "YYYYYYY", "AAABGAA", "GGGXAGG", "BBBBABB", "PPPPPPP", "FFFFFFF" };
// Plans from RoundOnce. Round the same way twice more: eight clicks.
const std::vector<Position> TwiceRound { 18, 19, 26, 25, 18, 19, 26, 25 };
// Back round the other way: four clicks, which pass no board of TwiceRound's but the first.
const std::vector<Position> BackRound { 26, 19, 18, 25 };
// TwiceRound's first click, then across to 26 and round: four clicks, sharing two boards with it.
const std::vector<Position> AcrossRound { 18, 26, 19, 25 };

// The first complete plan that the solver finds from board, before it shortens it: what Ctrl+H
// outlines first.
solver::Answer firstPlanOf(const game::Board& board)
{
    solver::Answer first;
    std::stop_source enough;
    solver::Limits limits;
    limits.stop = enough.get_token();
    limits.firstPlan = [&first, &enough](const std::vector<Position>& moves) {
        first.outcome = solver::Outcome::Solution;
        first.moves = moves;
        enough.request_stop();
    };
    solver::solve(board, limits);
    return first;
}

// Message boxes open at once.
int openBoxes()
{
    int open = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<const QMessageBox*>(w) && w->isVisible();
    return open;
}
} // namespace

// What the stand-ins for the solver below share: a search waits in hold() until the test lets
// every search go or the hint stops it, for a while at most, so that a test whose window waits
// for its worker fails rather than hangs.
class SearchGate {
public:
    // Lets every search go on, those waiting and those to come.
    void release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_wake.notify_all();
    }
    // The searches begun, and those of them that a stop let go.
    int begun() const { return m_begun; }
    int stopped() const { return m_stopped; }
    // Waits, without running the window's events, until a stop has let go of n searches; so an
    // answer posted since is still waiting to be handed over. False if that never comes.
    [[nodiscard]] bool waitUntilStopped(int n)
    {
        std::unique_lock lock(m_mutex);
        return m_wake.wait_for(lock, std::chrono::seconds(15), [this, n] { return m_stopped >= n; });
    }

protected:
    enum class Held { Released, Stopped, TimedOut };
    Held hold(const solver::Limits& limits)
    {
        const auto most = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_until(lock, limits.stop, most, [this] { return m_released; }))
            return Held::Released;
        return limits.stop.stop_requested() ? Held::Stopped : Held::TimedOut;
    }
    // A search that a stop let go counts as stopped once all else it does for the test is done:
    // a test that waits for the stop then reads the rest.
    void countStop()
    {
        {
            const std::lock_guard lock(m_mutex);
            ++m_stopped;
        }
        m_wake.notify_all();
    }

    std::atomic<int> m_begun { 0 };

private:
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_released = false;
    std::atomic<int> m_stopped { 0 };
};

// Stands in for the solver on the hint's worker: each search waits there until the test lets it go
// or the hint stops it, and then asks the real solver. answerWhenStopped makes a stopped search
// answer as if it had never been stopped, as one whose answer crossed the stop would.
class HeldSearch : public SearchGate {
public:
    explicit HeldSearch(bool answerWhenStopped = false)
        : m_answerWhenStopped(answerWhenStopped)
    {
        Hint::setSearchForTesting(
            [this](const game::Board& board, const solver::Limits& limits) { return run(board, limits); });
    }
    // Only once no worker can be left in run(): the window that ran them has gone.
    ~HeldSearch() { Hint::setSearchForTesting({}); }
    HeldSearch(const HeldSearch&) = delete;
    HeldSearch& operator=(const HeldSearch&) = delete;

private:
    solver::Answer run(const game::Board& board, const solver::Limits& limits)
    {
        ++m_begun;
        if (hold(limits) == Held::Stopped)
            countStop();
        solver::Limits given = limits;
        if (m_answerWhenStopped)
            given.stop = {};
        return solver::solve(board, given);
    }

    const bool m_answerWhenStopped;
};

// Stands in for the solver on the hint's worker with plans given by the test: tells of the first
// as the solver tells of its first complete plan, then waits until the test lets it go or the hint
// stops it, and answers with the shorter plan; stopped, it answers nothing, as the solver does.
class ScriptedShortening : public SearchGate {
public:
    // answerWhenStopped makes a stopped search answer all the same, as one whose answer crossed
    // the stop would.
    ScriptedShortening(
        std::vector<Position> first, std::vector<Position> shorter, bool answerWhenStopped = false)
        : m_first(std::move(first))
        , m_shorter(std::move(shorter))
        , m_answerWhenStopped(answerWhenStopped)
    {
        Hint::setSearchForTesting(
            [this](const game::Board&, const solver::Limits& limits) { return run(limits); });
    }
    // Only once no worker can be left in run(): the window that ran them has gone.
    ~ScriptedShortening() { Hint::setSearchForTesting({}); }
    ScriptedShortening(const ScriptedShortening&) = delete;
    ScriptedShortening& operator=(const ScriptedShortening&) = delete;

    int answered() const { return m_answered; }

private:
    solver::Answer run(const solver::Limits& limits)
    {
        ++m_begun;
        if (limits.firstPlan)
            limits.firstPlan(m_first);
        const Held held = hold(limits);
        if (held != Held::Released && !m_answerWhenStopped) {
            if (held == Held::Stopped)
                countStop();
            return {};
        }
        ++m_answered;
        if (held == Held::Stopped)
            countStop();
        solver::Answer answer;
        answer.outcome = solver::Outcome::Solution;
        answer.moves = m_shorter;
        return answer;
    }

    const std::vector<Position> m_first;
    const std::vector<Position> m_shorter;
    const bool m_answerWhenStopped;
    std::atomic<int> m_answered { 0 };
};

// Counts the searches begun on the hint's worker; each runs search, the real solver unless told.
class CountedSearch {
public:
    explicit CountedSearch(Hint::Search search = &solver::solve)
        : m_search(std::move(search))
    {
        Hint::setSearchForTesting([this](const game::Board& board, const solver::Limits& limits) {
            ++m_begun;
            return m_search(board, limits);
        });
    }
    // Only once no worker can be left in the search: the window that ran them has gone.
    ~CountedSearch() { Hint::setSearchForTesting({}); }
    CountedSearch(const CountedSearch&) = delete;
    CountedSearch& operator=(const CountedSearch&) = delete;

    int begun() const { return m_begun; }

private:
    const Hint::Search m_search;
    std::atomic<int> m_begun { 0 };
};

class tst_hint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // First: a thread that a search ran on earlier leaves its stack for the next to take.
    void noThreadForTheSearch();
    void hintShowsTheSolversNextMove();
    void leavingThePlanMakesANewOne();
    void spacePlaysTheHint();
    void outlineIsPlainOnEveryColour_data();
    void outlineIsPlainOnEveryColour();
    void busyPointerWhileTheHintWorks();
    void searchStopsWhenTheBoardChanges_data();
    void searchStopsWhenTheBoardChanges();
    void staleAnswerIsDropped();
    void closingMidSearchReturnsAtOnce();
    void noWayFoundIsSaidAgainAtOnce();
    void noSolutionFitsTheBoard_data();
    void noSolutionFitsTheBoard();
    void undoIsAdvisedOnlyToABoardNotKnownLost();
    void verdictsLastUntilTheNextDeal_data();
    void verdictsLastUntilTheNextDeal();
    void searchThatThrowsFindsNoWay_data();
    void searchThatThrowsFindsNoWay();
    void answerUnderAnotherBoxWaitsForIt();
    void restartTakesTheHintAway_data();
    void restartTakesTheHintAway();
    void hintOnTheHelpPageDoesNothing();
    void firstPlanSolvesTheBoard_data();
    void firstPlanSolvesTheBoard();
    void firstPlanOutlinedWhileItIsShortened_data();
    void firstPlanOutlinedWhileItIsShortened();
    void leavingTheFirstPlanStopsItsShortening_data();
    void leavingTheFirstPlanStopsItsShortening();

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<ScriptedDraws> draws;
    std::unique_ptr<HeldSearch> held;
    std::unique_ptr<CountedSearch> counted;
    std::unique_ptr<ScriptedShortening> scripted;
    std::mt19937_64 dealRng { 11 };
};

void tst_hint::init()
{
    // Seeded deals, so that every run plans from the same board.
    draws = std::make_unique<ScriptedDraws>(
        std::vector<double> {}, [this] { return static_cast<double>(dealRng() >> 11) * 0x1.0p-53; });
    form = shownWindow();
    QApplication::setActiveWindow(form.get());
}

void tst_hint::cleanup()
{
    form.reset();
    held.reset();
    counted.reset();
    scripted.reset();
    Hint::setSearchForTesting({});
    draws.reset();
}

void tst_hint::hintShowsTheSolversNextMove()
{
    // A move first, so that there is an undo record to keep.
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    const game::Board board = form->CurrentBoard();
    const solver::Answer plan = firstPlanOf(board);
    QCOMPARE(plan.outcome, solver::Outcome::Solution);
    QVERIFY(plan.moves.size() > 2);
    // The solver's plans, its shortening held: the plan that holds is the first.
    scripted = std::make_unique<ScriptedShortening>(plan.moves, solver::solve(board).moves);
    const QString before = untouched(*form);
    hint(*form);
    QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);
    QCOMPARE(QApplication::focusWidget(), form->BitBtn(plan.moves[0]));
    QCOMPARE(untouched(*form), before);

    // Played, the move brings the board to the plan's next one, and the plan holds from there.
    QTest::mouseClick(form->BitBtn(plan.moves[0]), Qt::LeftButton);
    QCOMPARE(form->CurrentGame().moves(), 2);
    QCOMPARE(outlinedTile(*form), Position(0));
    game::Board next = board;
    QVERIFY(next.play(plan.moves[0]));
    QCOMPARE(form->CurrentBoard(), next);
    const QString after = untouched(*form);
    hint(*form);
    QCOMPARE(outlinedTile(*form), plan.moves[1]);
    QCOMPARE(untouched(*form), after);
    // The outline goes after a while, and the look of the board with it.
    QTRY_COMPARE_WITH_TIMEOUT(outlinedTile(*form), Position(0), 5000);
}

void tst_hint::leavingThePlanMakesANewOne()
{
    const solver::Answer plan = firstPlanOf(form->CurrentBoard());
    hint(*form);
    QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);
    // Another neighbour of the X than the hint's.
    const Position other = plan.moves[0] == 18 ? 32 : 18;
    QTest::mouseClick(form->BitBtn(other), Qt::LeftButton);
    QCOMPARE(form->CurrentBoard().x(), other);
    const solver::Answer again = firstPlanOf(form->CurrentBoard());
    QCOMPARE(again.outcome, solver::Outcome::Solution);
    hint(*form);
    QTRY_COMPARE(outlinedTile(*form), again.moves[0]);
}

void tst_hint::spacePlaysTheHint()
{
    hint(*form);
    QTRY_VERIFY(outlinedTile(*form) != 0);
    const Position p = outlinedTile(*form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(form->CurrentGame().moves(), 1);
    QCOMPARE(form->CurrentBoard().x(), p);
}

void tst_hint::outlineIsPlainOnEveryColour_data()
{
    QTest::addColumn<bool>("symbols");
    QTest::newRow("colours") << false;
    QTest::newRow("symbols") << true;
}

// A white ring at the tile's edge and a black one inside it, whatever the tile's colour, in grey.
void tst_hint::outlineIsPlainOnEveryColour()
{
    QFETCH(bool, symbols);
    form->ShowSymbols(symbols);
    putBoard(*form, Solved, Solved);
    for (Position p : { 1, 8, 15, 22, 25, 29, 36, 43 }) {
        toolkit::CaptionButton* tile = form->BitBtn(p);
        const int middle = tile->height() / 2;
        const QImage plain = tile->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        tile->setOutlined(true);
        const QImage ringed = tile->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        tile->setOutlined(false);
        const QString where = QStringLiteral("tile %1").arg(p);
        QVERIFY2(qGray(ringed.pixel(1, middle)) > 230, qPrintable(where));
        QVERIFY2(qGray(ringed.pixel(4, middle)) < 25, qPrintable(where));
        QVERIFY2(qGray(ringed.pixel(middle, 4)) < 25, qPrintable(where));
        QVERIFY2(qGray(plain.pixel(4, middle)) > 100, qPrintable(where));
        QCOMPARE(tile->grab().toImage().convertToFormat(QImage::Format_Grayscale8), plain);
    }
}

// While the search goes on the whole window shows the busy pointer, the side panel and the
// link included, and nothing else changes; a box opened meanwhile keeps its own pointer. The
// answer takes the busy pointer away and gives the link its hand back.
void tst_hint::busyPointerWhileTheHintWorks()
{
    held = std::make_unique<HeldSearch>();
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    const solver::Answer plan = firstPlanOf(form->CurrentBoard());
    QCOMPARE(plan.outcome, solver::Outcome::Solution);
    const QString before = untouched(*form);
    QCOMPARE(boardPointer(*form), Qt::ArrowCursor);
    QCOMPARE(form->Label4->cursor().shape(), Qt::PointingHandCursor);
    hint(*form);
    QTRY_COMPARE(held->begun(), 1);
    QVERIFY(form->HintPending());
    const QList<QWidget*> controls { form.get(), form->Panel0, form->BitBtn(1), form->Panel50, form->BitBtn51,
        form->BitBtn52, form->RadioGroup1->item(2), form->Label2, form->Label1, form->Label4,
        form->CloseButton };
    for (const QWidget* control : controls)
        QVERIFY2(control->cursor().shape() == Qt::BusyCursor, qPrintable(control->objectName()));
    QCOMPARE(outlinedTile(*form), Position(0));
    QCOMPARE(untouched(*form), before);

    // A refusal's box, from a click on a tile that does not touch the X, while the search goes on.
    QList<Qt::CursorShape> boxPointers;
    {
        BoxAnswerer answerer([&](QMessageBox* box) {
            boxPointers << box->cursor().shape();
            // Not the application's pointer either, which would cover the box too.
            boxPointers << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                           : Qt::ArrowCursor);
            for (const QAbstractButton* button : box->buttons())
                boxPointers << button->cursor().shape();
        });
        QTest::mouseClick(form->BitBtn(1), Qt::LeftButton);
        QCOMPARE(answerer.seen.size(), 1);
    }
    QVERIFY(boxPointers.size() >= 2);
    for (Qt::CursorShape shape : boxPointers)
        QCOMPARE(shape, Qt::ArrowCursor);
    QVERIFY(form->HintPending());

    held->release();
    QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);
    QVERIFY(!form->HintPending());
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!form->Panel0->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(boardPointer(*form), Qt::ArrowCursor);
    QCOMPARE(form->BitBtn51->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(form->Label4->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(untouched(*form), before);
}

void tst_hint::searchStopsWhenTheBoardChanges_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("a move") << QStringLiteral("move");
    QTest::newRow("an undo") << QStringLiteral("undo");
    QTest::newRow("a deal") << QStringLiteral("deal");
    QTest::newRow("the help page") << QStringLiteral("help");
}

// A move, an undo or a deal during a search stops it: the busy pointer goes at once, no outline
// and no box ever comes of it, and the next Ctrl+H searches afresh from the board as it stands.
void tst_hint::searchStopsWhenTheBoardChanges()
{
    QFETCH(QString, action);
    held = std::make_unique<HeldSearch>();
    BoxAnswerer answerer;
    // A move first, so that there is one to undo; the X goes to 18.
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    hint(*form);
    QTRY_COMPARE(held->begun(), 1);
    QCOMPARE(boardPointer(*form), Qt::BusyCursor);

    if (action == QLatin1String("move"))
        QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    else if (action == QLatin1String("undo"))
        QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    else if (action == QLatin1String("deal"))
        QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    else
        QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(!form->HintPending());
    QCOMPARE(boardPointer(*form), Qt::ArrowCursor);
    // The held search goes on only when it is told to stop.
    QVERIFY(held->waitUntilStopped(1));
    if (action == QLatin1String("help"))
        QTest::mouseClick(form->BitBtn52, Qt::LeftButton);

    // The next search begins once the stopped one has ended, and so after its answer was posted:
    // handed over now, that answer finds the next search under way.
    const solver::Answer plan = firstPlanOf(form->CurrentBoard());
    QCOMPARE(plan.outcome, solver::Outcome::Solution);
    hint(*form);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(outlinedTile(*form), Position(0));
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(form->HintPending());
    QCOMPARE(boardPointer(*form), Qt::BusyCursor);
    held->release();
    QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);
    QCOMPARE(held->begun(), 2);
    QCOMPARE(held->stopped(), 1);
    QVERIFY(answerer.seen.isEmpty());
}

// The answer of a search that a move left behind is dropped even when it is a whole solution, and
// even when it comes while the next search is under way.
void tst_hint::staleAnswerIsDropped()
{
    held = std::make_unique<HeldSearch>(true);
    const solver::Answer stale = firstPlanOf(form->CurrentBoard());
    QCOMPARE(stale.outcome, solver::Outcome::Solution);
    hint(*form);
    QTRY_COMPARE(held->begun(), 1);
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    QVERIFY(held->waitUntilStopped(1));
    const solver::Answer plan = firstPlanOf(form->CurrentBoard());
    QCOMPARE(plan.outcome, solver::Outcome::Solution);
    hint(*form);
    // The first answer was posted before the second search began; here it is handed over.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(outlinedTile(*form), Position(0));
    QVERIFY(form->HintPending());
    held->release();
    QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);
    // The plan it outlines is the second board's: played, the next hint comes from it at once.
    QTest::mouseClick(form->BitBtn(plan.moves[0]), Qt::LeftButton);
    hint(*form);
    QVERIFY(!form->HintPending());
    QVERIFY(outlinedTile(*form) != 0);
    QVERIFY(Unit1::Touching(form->CurrentBoard().x(), outlinedTile(*form)));
    QCOMPARE(held->begun(), 2);
}

// Closing the window while the solver works takes no longer than the solver needs to see the stop.
void tst_hint::closingMidSearchReturnsAtOnce()
{
    static std::atomic<int> searches;
    searches = 0;
    // The real solver, again and again until stopped, so that the close finds it at work.
    Hint::setSearchForTesting([](const game::Board& board, const solver::Limits& limits) {
        solver::Answer answer;
        do {
            ++searches;
            answer = solver::solve(board, limits);
        } while (!limits.stop.stop_requested());
        return answer;
    });
    // Hell, on a deal that no proof settles without a search.
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    solver::Limits instant;
    instant.time = std::chrono::milliseconds(0);
    for (int deal = 0;
         deal < 20 && solver::solve(form->CurrentBoard(), instant).outcome != solver::Outcome::Undecided;
         ++deal)
        QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    QCOMPARE(solver::solve(form->CurrentBoard(), instant).outcome, solver::Outcome::Undecided);
    hint(*form);
    QTRY_VERIFY(searches > 0);
    // Waited on, or shortening a first plan outlined already.
    const auto* const worker = form->findChild<Hint*>();
    QVERIFY(worker && (worker->pending() || worker->shortening()));

    QElapsedTimer clock;
    clock.start();
    form->close();
    form.reset();
    const qint64 took = clock.elapsed();
    QVERIFY2(took < 50, qPrintable(QStringLiteral("closing took %1 ms").arg(took)));
}

// When the search ends with neither a solution nor a proof, a box says so plainly, placed as the move
// rule's, once for the board; another board is asked afresh.
// Under a limit of memory that leaves no room for the worker's stack, the hint says that it found
// no way, and the game goes on: once the limit is lifted, the next board gets its hint.
void tst_hint::noThreadForTheSearch()
{
#ifdef ZINDLETS_SANITIZED
    QSKIP("the sanitizers map memory of their own as they go");
#endif
    pthread_attr_t attributes;
    std::size_t stack = 0;
    QCOMPARE(pthread_getattr_default_np(&attributes), 0);
    QCOMPARE(pthread_attr_getstacksize(&attributes, &stack), 0);
    pthread_attr_destroy(&attributes);
    QFile status(QStringLiteral("/proc/self/status"));
    QVERIFY(status.open(QIODevice::ReadOnly));
    const QString vmSize = QString::fromLatin1(status.readAll())
                               .section(QStringLiteral("VmSize:"), 1)
                               .section(QLatin1Char('k'), 0, 0);
    const rlim_t mapped = vmSize.trimmed().toULongLong() * 1024;
    QVERIFY(mapped > 0);
    rlimit before {};
    QCOMPARE(getrlimit(RLIMIT_AS, &before), 0);
    // Room for the box, not for a thread's stack.
    const rlimit tight { mapped + stack / 2, before.rlim_max };
    auto lift = [&before] { setrlimit(RLIMIT_AS, &before); };
    BoxAnswerer answerer([&lift](QMessageBox*) { lift(); });
    const QString board = untouched(*form);
    QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
    hint(*form);
    lift();
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, NoWayFound);
    QCOMPARE(untouched(*form), board);
    QVERIFY(!form->HintPending());
    QApplication::setActiveWindow(form.get());
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    hint(*form);
    QTRY_VERIFY(outlinedTile(*form) != 0);
    QCOMPARE(answerer.seen.size(), 1);
}

void tst_hint::noWayFoundIsSaidAgainAtOnce()
{
    // No time for a search: only what needs none is answered.
    counted = std::make_unique<CountedSearch>([](const game::Board& board, const solver::Limits& limits) {
        solver::Limits instant = limits;
        instant.time = std::chrono::milliseconds(0);
        return solver::solve(board, instant);
    });
    // A board that can be won, at a level whose locks leave the solver something to search.
    const auto solved = replaceWithSolvedWindow(form);
    QApplication::setActiveWindow(form.get());
    QTest::mouseClick(form->RadioGroup1->item(1), Qt::LeftButton);
    for (Position p : BottomWalk)
        QTest::mouseClick(form->BitBtn(p), Qt::LeftButton);
    QCOMPARE(form->CurrentGame().moves(), int(BottomWalk.size()));
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(20), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, Refusal);
    saidAgainInTheRefusalsPlace(
        *form, answerer, [this] { return counted->begun(); }, NoWayFound);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(boardPointer(*form), Qt::ArrowCursor);

    // Another board is searched afresh.
    QTest::mouseClick(form->BitBtn(48), Qt::LeftButton);
    hint(*form);
    QTRY_COMPARE(answerer.seen.size(), 4);
    QCOMPARE(answerer.seen[3].text, NoWayFound);
    QCOMPARE(counted->begun(), 2);
}

void tst_hint::noSolutionFitsTheBoard_data()
{
    QTest::addColumn<QList<int>>("clicks"); // tiles, 0 for Undo
    QTest::addColumn<int>("x"); // where the clicks leave the X
    QTest::addColumn<QString>("text");
    const QString undoOrDeal
        = QStringLiteral("No solution from here: undo the last move or deal a new game.");
    const QString deal = QStringLiteral("No solution from here: deal a new game.");
    QTest::newRow("lost at the deal") << QList<int> {} << 9 << deal;
    // The yellow goes to 9 and locks there; the X is walled in.
    QTest::newRow("lost by a move") << QList<int> { 1 } << 1 << undoOrDeal;
    QTest::newRow("lost again, the move undone") << QList<int> { 1, 0 } << 9 << deal;
}

// A board with no solution: the box says so in a box placed as the move rule's, and offers Undo only
// while there is a move to take back; asked again, the same at once.
void tst_hint::noSolutionFitsTheBoard()
{
    counted = std::make_unique<CountedSearch>();
    QFETCH(QList<int>, clicks);
    QFETCH(int, x);
    QFETCH(QString, text);
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    putBoard(*form, Solved, CornerDeadEnd);
    // Locked as a deal of this board would be.
    form->ClearDisabledTiles();
    form->DisableTiles();
    QCOMPARE(int(lockedTiles(*form).size()), 46);
    for (int click : clicks)
        QTest::mouseClick(click ? form->BitBtn(Position(click)) : form->BitBtn50, Qt::LeftButton);
    QCOMPARE(form->CurrentBoard().x(), Position(x));
    QCOMPARE(int(lockedTiles(*form).size()), x == 1 ? 47 : 46);

    BoxAnswerer answerer;
    // The red on the centre is free and far from the X.
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, Refusal);
    saidAgainInTheRefusalsPlace(
        *form, answerer, [this] { return counted->begun(); }, text);
}

// Every board of the deal said to be lost is remembered: the undo is offered only where the board it
// brings back is not one of them, and a board come back to is said lost at once.
void tst_hint::undoIsAdvisedOnlyToABoardNotKnownLost()
{
    counted = std::make_unique<CountedSearch>();
    const QString undoOrDeal
        = QStringLiteral("No solution from here: undo the last move or deal a new game.");
    const QString deal = QStringLiteral("No solution from here: deal a new game.");
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    putBoard(*form, Solved, CornerDeadEnd);
    form->ClearDisabledTiles();
    form->DisableTiles();
    BoxAnswerer answerer;
    QApplication::setActiveWindow(form.get());
    hint(*form);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, deal);

    // The one move, to 1: the board it leaves is lost too, and so is the one its undo brings back.
    QTest::mouseClick(form->BitBtn(1), Qt::LeftButton);
    QCOMPARE(form->CurrentBoard().x(), Position(1));
    QVERIFY(form->BitBtn50->isEnabled());
    hint(*form);
    QTRY_COMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].text, deal);
    QCOMPARE(counted->begun(), 2);

    // Undone, and played again: each board is said lost at once.
    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    QCOMPARE(form->CurrentBoard().x(), Position(9));
    hint(*form);
    QCOMPARE(answerer.seen.size(), 3);
    QCOMPARE(answerer.seen[2].text, deal);
    QTest::mouseClick(form->BitBtn(1), Qt::LeftButton);
    hint(*form);
    QCOMPARE(answerer.seen.size(), 4);
    QCOMPARE(answerer.seen[3].text, deal);
    QCOMPARE(counted->begun(), 2);
    QVERIFY(!form->HintPending());
}

void tst_hint::verdictsLastUntilTheNextDeal_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("searches"); // by the end
    // The same deal: its boards are what they were.
    QTest::newRow("F5") << QStringLiteral("restart") << 1;
    // The same board, dealt anew: searched again.
    QTest::newRow("New Game") << QStringLiteral("deal") << 2;
}

// What was said of a board holds through the deal's restarts; a new deal forgets it, even when it
// deals that board again.
void tst_hint::verdictsLastUntilTheNextDeal()
{
    QFETCH(QString, action);
    QFETCH(int, searches);
    counted = std::make_unique<CountedSearch>([](const game::Board&, const solver::Limits&) {
        return solver::Answer(); // undecided
    });
    // Every deal is the solved board, so that the next deal brings the same board.
    const auto solved = replaceWithSolvedWindow(form);
    QApplication::setActiveWindow(form.get());
    const QString dealt = untouched(*form);
    BoxAnswerer answerer;
    hint(*form);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, NoWayFound);
    QCOMPARE(counted->begun(), 1);

    QApplication::setActiveWindow(form.get());
    if (action == QLatin1String("restart"))
        QTest::keyClick(form.get(), Qt::Key_F5);
    else
        QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    QCOMPARE(untouched(*form), dealt);
    hint(*form);
    QTRY_COMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].text, NoWayFound);
    QCOMPARE(counted->begun(), searches);
    QVERIFY(!form->HintPending());
}

void tst_hint::searchThatThrowsFindsNoWay_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("out of memory") << 0;
    QTest::newRow("a standard exception") << 1;
    QTest::newRow("no exception class") << 2;
}

// Whatever the search throws stays on its worker: the hint says it found no way, as for a search
// out of time, and the game goes on; the next board gets its hint.
void tst_hint::searchThatThrowsFindsNoWay()
{
    QFETCH(int, kind);
    static std::atomic<int> thrown;
    thrown = kind;
    Hint::setSearchForTesting([](const game::Board&, const solver::Limits&) -> solver::Answer {
        switch (thrown.load()) {
        case 0:
            throw std::bad_alloc();
        case 1:
            throw std::length_error("endgame list");
        default:
            throw 7;
        }
    });
    BoxAnswerer answerer;
    const QString before = untouched(*form);
    hint(*form);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, NoWayFound);
    QVERIFY(!form->HintPending());
    QCOMPARE(boardPointer(*form), Qt::ArrowCursor);
    QCOMPARE(untouched(*form), before);

    Hint::setSearchForTesting({});
    QApplication::setActiveWindow(form.get());
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    QCOMPARE(form->CurrentGame().moves(), 1);
    const solver::Answer plan = firstPlanOf(form->CurrentBoard());
    QCOMPARE(plan.outcome, solver::Outcome::Solution);
    hint(*form);
    QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);
    QCOMPARE(answerer.seen.size(), 1);
}

// A search that ends while another box is open, here the move rule's refusal, says its box once that
// one has closed; two boxes are never open at once.
void tst_hint::answerUnderAnotherBoxWaitsForIt()
{
    held = std::make_unique<HeldSearch>();
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    putBoard(*form, Solved, CornerDeadEnd);
    form->ClearDisabledTiles();
    form->DisableTiles();
    QApplication::setActiveWindow(form.get());
    hint(*form);
    QTRY_COMPARE(held->begun(), 1);

    int mostOpen = 0;
    bool answeredUnder = false;
    // Watches for a second box over the refusal and closes it, so that a failing run ends.
    QTimer watch;
    QPointer<QMessageBox> refusal;
    connect(&watch, &QTimer::timeout, this, [&] {
        mostOpen = std::max(mostOpen, openBoxes());
        QWidget* top = QApplication::activeModalWidget();
        if (refusal && top && top != refusal)
            top->close();
    });
    BoxAnswerer answerer([&](QMessageBox* box) {
        if (answerer.seen.size() != 1)
            return;
        refusal = box;
        watch.start(5);
        // The search ends and its answer is handed over, the refusal still open.
        held->release();
        QTRY_VERIFY(!form->HintPending());
        answeredUnder = true;
        mostOpen = std::max(mostOpen, openBoxes());
    });
    // The red on the centre is far from the X.
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, Refusal);
    QVERIFY(answeredUnder);
    QTRY_COMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].text, QStringLiteral("No solution from here: deal a new game."));
    QCOMPARE(answerer.seen[1].place, answerer.seen[0].place);
    QCOMPARE(mostOpen, 1);
    QCOMPARE(openBoxes(), 0);
    QCOMPARE(held->begun(), 1);
}

void tst_hint::restartTakesTheHintAway_data()
{
    QTest::addColumn<bool>("searching"); // F5 comes while the search goes on, else once it outlined
    QTest::newRow("outlined") << false;
    QTest::newRow("searching") << true;
}

// F5 on the deal as dealt leaves the board as it was, and takes the hint away: the outline goes, or
// the search stops, and the next Ctrl+H searches anew.
void tst_hint::restartTakesTheHintAway()
{
    QFETCH(bool, searching);
    held = std::make_unique<HeldSearch>();
    if (!searching)
        held->release();
    const solver::Answer plan = firstPlanOf(form->CurrentBoard());
    QCOMPARE(plan.outcome, solver::Outcome::Solution);
    const QString dealt = untouched(*form);
    hint(*form);
    QTRY_COMPARE(held->begun(), 1);
    if (!searching)
        QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);

    QTest::keyClick(form.get(), Qt::Key_F5);
    QCOMPARE(untouched(*form), dealt);
    QCOMPARE(outlinedTile(*form), Position(0));
    QVERIFY(!form->HintPending());
    QCOMPARE(boardPointer(*form), Qt::ArrowCursor);
    if (searching) {
        QVERIFY(held->waitUntilStopped(1));
        held->release();
    }

    hint(*form);
    QVERIFY(form->HintPending());
    QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);
    QCOMPARE(held->begun(), 2);
}

void tst_hint::hintOnTheHelpPageDoesNothing()
{
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    const QString before = untouched(*form);
    hint(*form);
    QVERIFY(!form->HintPending());
    QCOMPARE(outlinedTile(*form), Position(0));
    QCOMPARE(untouched(*form), before);
}

void tst_hint::firstPlanSolvesTheBoard_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("Easy, free") << 0;
    QTest::newRow("Level 1, locked") << 1;
    QTest::newRow("Hell, locked") << 4;
}

// The solver tells of its first complete plan once, before it answers: clicks that solve the board
// under the move rule and pass no solved board before, of which the answer is no longer.
void tst_hint::firstPlanSolvesTheBoard()
{
    QFETCH(int, level);
    QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    std::vector<std::vector<Position>> told;
    solver::Limits limits;
    limits.firstPlan = [&told](const std::vector<Position>& moves) { told.push_back(moves); };
    solver::Answer answer;
    // Some Hell deals are lost from the start.
    for (int deal = 0; deal < 10; ++deal) {
        told.clear();
        answer = solver::solve(form->CurrentBoard(), limits);
        if (answer.outcome == solver::Outcome::Solution)
            break;
        QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    }
    QCOMPARE(answer.outcome, solver::Outcome::Solution);
    QCOMPARE(int(told.size()), 1);
    game::Board board = form->CurrentBoard();
    QVERIFY(!board.solved());
    for (std::size_t i = 0; i < told[0].size(); ++i) {
        QVERIFY2(!board.solved(), qPrintable(QStringLiteral("solved before click %1").arg(i)));
        QVERIFY2(board.play(told[0][i]), qPrintable(QStringLiteral("click %1 is no move").arg(i)));
    }
    QVERIFY(board.solved());
    QVERIFY(answer.moves.size() <= told[0].size());
}

void tst_hint::firstPlanOutlinedWhileItIsShortened_data()
{
    QTest::addColumn<std::vector<Position>>("shorter");
    QTest::addColumn<QList<int>>("clicks"); // along TwiceRound while it is shortened
    QTest::addColumn<int>("meanwhile"); // the hint then, from TwiceRound
    QTest::addColumn<int>("after"); // the hint once the shorter plan has come
    QTest::addColumn<int>("left"); // the clicks the hints then take to the solved board
    QTest::newRow("asked again where it was asked") << BackRound << QList<int> {} << 18 << 26 << 4;
    QTest::newRow("followed onto the shorter plan") << AcrossRound << QList<int> { 18 } << 19 << 26 << 3;
    // Back to where it was asked, then round the other way: five clicks, where TwiceRound has seven.
    QTest::newRow("followed off the shorter plan") << BackRound << QList<int> { 18 } << 19 << 25 << 5;
}

// The first complete plan is outlined as soon as it is found, and the busy pointer goes, while the
// search goes on to shorten it; moves along it leave that alone. The shorter plan, once it comes,
// is the next hint's from the board as it stands, and the hints lead to the solved board.
void tst_hint::firstPlanOutlinedWhileItIsShortened()
{
    QFETCH(std::vector<Position>, shorter);
    QFETCH(QList<int>, clicks);
    QFETCH(int, meanwhile);
    QFETCH(int, after);
    QFETCH(int, left);
    scripted = std::make_unique<ScriptedShortening>(TwiceRound, shorter);
    QTest::mouseClick(form->RadioGroup1->item(0), Qt::LeftButton);
    putBoard(*form, Loop, RoundOnce);
    auto* const worker = form->findChild<Hint*>();
    QVERIFY(worker);
    QSignalSpy busy(worker, &Hint::busyChanged);
    BoxAnswerer answerer;
    hint(*form);
    QTRY_COMPARE(outlinedTile(*form), Position(18));
    QCOMPARE(scripted->answered(), 0);
    QVERIFY(worker->shortening());
    QVERIFY(!form->HintPending());
    QCOMPARE(boardPointer(*form), Qt::ArrowCursor);
    QCOMPARE(busy.size(), 2);
    QCOMPARE(busy[0][0].toBool(), true);
    QCOMPARE(busy[1][0].toBool(), false);

    for (int click : clicks)
        QTest::mouseClick(form->BitBtn(Position(click)), Qt::LeftButton);
    QCOMPARE(form->CurrentGame().moves(), int(clicks.size()));
    QVERIFY(worker->shortening());
    hint(*form);
    QCOMPARE(outlinedTile(*form), Position(meanwhile));

    scripted->release();
    QTRY_VERIFY(!worker->shortening());
    QCOMPARE(scripted->answered(), 1);
    QCOMPARE(scripted->stopped(), 0);
    hint(*form);
    QCOMPARE(outlinedTile(*form), Position(after));
    QVERIFY(!form->HintPending());
    QCOMPARE(busy.size(), 2);
    QVERIFY(answerer.seen.isEmpty());

    // Each hint played, at once from the plan kept: no search more.
    for (int i = 0; i < left; ++i) {
        QVERIFY(!form->CurrentBoard().solved());
        hint(*form);
        const Position next = outlinedTile(*form);
        QVERIFY2(next != 0, qPrintable(QStringLiteral("no hint after %1 clicks").arg(i)));
        QTest::mouseClick(form->BitBtn(next), Qt::LeftButton);
    }
    QVERIFY(form->CurrentBoard().solved());
    QCOMPARE(scripted->begun(), 1);
}

void tst_hint::leavingTheFirstPlanStopsItsShortening_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("a move off it") << QStringLiteral("move");
    QTest::newRow("an undo off it") << QStringLiteral("undo");
    QTest::newRow("F5") << QStringLiteral("restart");
    QTest::newRow("New Game") << QStringLiteral("deal");
    QTest::newRow("the help page") << QStringLiteral("help");
}

// Off the first plan the shortening stops as a search does, and its answer never comes, even one
// that crosses the stop: back on the plan, the hint is still the first plan's.
void tst_hint::leavingTheFirstPlanStopsItsShortening()
{
    QFETCH(QString, action);
    scripted = std::make_unique<ScriptedShortening>(TwiceRound, BackRound, true);
    QTest::mouseClick(form->RadioGroup1->item(0), Qt::LeftButton);
    putBoard(*form, Loop, RoundOnce);
    // There and back, so that there is a move to undo that leads off the plan.
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    auto* const worker = form->findChild<Hint*>();
    QVERIFY(worker);
    hint(*form);
    QTRY_COMPARE(outlinedTile(*form), Position(18));
    QVERIFY(worker->shortening());

    QApplication::setActiveWindow(form.get());
    if (action == QLatin1String("move"))
        QTest::mouseClick(form->BitBtn(32), Qt::LeftButton);
    else if (action == QLatin1String("undo"))
        QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    else if (action == QLatin1String("restart"))
        QTest::keyClick(form.get(), Qt::Key_F5);
    else if (action == QLatin1String("deal"))
        QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    else
        QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(!worker->shortening());
    // Let go by the stop, it has answered: what it posted is handed over now, and dropped.
    QVERIFY(scripted->waitUntilStopped(1));
    QCOMPARE(scripted->answered(), 1);
    QCoreApplication::sendPostedEvents(worker);
    QVERIFY(!worker->shortening());

    if (action == QLatin1String("restart") || action == QLatin1String("deal"))
        return;
    if (action == QLatin1String("help")) {
        QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    } else {
        QCOMPARE(outlinedTile(*form), Position(0));
        QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    }
    QCOMPARE(tileCodes(*form), RoundOnce.join(QString()));
    hint(*form);
    QCOMPARE(outlinedTile(*form), Position(18));
    QVERIFY(!form->HintPending());
}

ZINDLETS_TEST_MAIN(tst_hint)
#include "tst_hint.moc"

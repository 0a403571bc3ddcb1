#include "ui/form1.h"

#include "game/hint.h"
#include "game/results.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/shell.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "toolkit/widgets/timer.h"
#include "ui/design.h"

#include <QUrl>

using namespace Unit1;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    CreateControls();
    ConnectHandlers();
    CreateShortcuts();
    CreateSymbolsShortcut();
    CreateHintShortcut();
    CreateDealCheck();
    TellTheBoardsKeys();
    m_results = std::make_unique<Results>();
    FormCreate(this);
    ShowResults();
    // The first control in keyboard order holds the focus when the window is first shown.
    CloseButton->setFocus();
}

TForm1::~TForm1()
{
    // The unit's state names the controls of the window that dealt last; when that is this one,
    // let no stale reference outlive them.
    if (Unit1::CurPanel && isAncestorOf(Unit1::CurPanel))
        Unit1::Reset();
}

void TForm1::ConnectHandlers()
{
    using toolkit::connectHandler;
    connectHandler(BitBtn52, &QPushButton::clicked, this, &TForm1::BitBtn52Click);
    connectHandler(BitBtn51, &QPushButton::clicked, this, &TForm1::BitBtn51Click);
    connectHandler(BitBtn50, &QPushButton::clicked, this, &TForm1::BitBtn50Click);
    connectHandler(RadioGroup1, &toolkit::RadioGroup::clicked, this, &TForm1::RadioGroup1Click);
    connectHandler(Label4, &toolkit::Label::clicked, this, &TForm1::Label4Click);
    connectHandler(Timer1, &toolkit::Timer::tick, this, &TForm1::Timer1Timer);
#define ZINDLETS_CONNECT_TILE(n)                                                                             \
    connectHandler(BitBtn(n), &QPushButton::clicked, this, &TForm1::BitBtn##n##Click);
    ZINDLETS_TILES(ZINDLETS_CONNECT_TILE)
#undef ZINDLETS_CONNECT_TILE
}

void TForm1::BoardChanged()
{
    DescribeTiles();
    m_hint->played(CurrentBoard());
    // Counted with the move's count as it stands once its handler is done, an undo's too.
    if (m_winToCount) {
        m_winToCount = false;
        if (!m_winCounted)
            m_results->addWin(RadioGroup1->itemIndex(), MoveCount, m_hintShown);
        else if (!m_hintShown)
            m_results->addReplay(RadioGroup1->itemIndex(), MoveCount);
        m_winCounted = true;
        ShowResults();
    }
}

void TForm1::FormCreate(QObject*)
{
    FillHelpViewer();

    BitBtnX = BitBtn(Centre);
    XTileNo = Centre;
    MoveCount = 0;
    PanLayout = BaseLayout;
    TileLayout = BaseLayout;
    for (Position i = 1; i <= Squares; ++i) {
        PanCol[i] = PanLayout[i - 1];
        TileCol[i] = TileLayout[i - 1];
        DisOrder[i] = i;
    }

    // The first deal, then the switch from the designed help view to the board.
    BitBtn51->click();
    BitBtn52->click();
}

void TForm1::BitBtn52Click(QObject*)
{
    // The panel's own visible flag: the window itself may not be shown yet.
    if (!Panel51->isHidden()) {
        BitBtn52->setText(tr("HELP"));
        BitBtn51->setEnabled(true);
        RadioGroup1->setEnabled(true);
        Panel51->hide();
        if (UndoState == QLatin1String("on"))
            BitBtn50->setEnabled(true);
    } else {
        BitBtn52->setText(tr("PLAY"));
        BitBtn51->setEnabled(false);
        RadioGroup1->setEnabled(false);
        BitBtn50->setEnabled(false);
        Panel51->show();
        // No search goes on under the help page, where its answer could not be shown.
        m_hint->stop();
    }
}

void TForm1::Label4Click(QObject*)
{
    if (!toolkit::shellOpen(QUrl(design::ForumAddress())))
        throw toolkit::Error(tr("Can't open link").toStdString());
}

void TForm1::ShowMoveCount()
{
    Label1->setCaption(QString::number(MoveCount));
    Label1->setAccessibleName(tr("Moves: %1").arg(MoveCount));
}

#include "ui/form1.h"

#include "game/game.h"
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
    CreateGame();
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

TForm1::~TForm1() = default;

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

void TForm1::FormCreate(QObject*)
{
    FillHelpViewer();

    // The game starts from the solved layouts and the order 1 ... 49.
    BitBtnX = BitBtn(Centre);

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
        if (m_game->undoable())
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
    Label1->setCaption(QString::number(m_game->moves()));
    Label1->setAccessibleName(tr("Moves: %1").arg(m_game->moves()));
}

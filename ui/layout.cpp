#include "ui/form1.h"

#include "game/levels.h"
#include "toolkit/desktop/accessible.h"
#include "toolkit/desktop/fonts.h"
#include "toolkit/desktop/language.h"
#include "toolkit/desktop/screen.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/picturebox.h"
#include "toolkit/widgets/place.h"
#include "toolkit/widgets/radiogroup.h"
#include "toolkit/widgets/timer.h"
#include "ui/design.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

using toolkit::Bevel;
using toolkit::Bold;
using toolkit::designFont;
using toolkit::place;
using toolkit::Underline;

namespace {

QString numbered(const char* kind, int n)
{
    return QLatin1String(kind) + QString::number(n);
}

toolkit::BevelPanel* newPanel(QWidget* parent, const QString& name, toolkit::Border border, Bevel outer,
    Bevel inner, int width, int gap)
{
    auto* panel = new toolkit::BevelPanel(parent);
    panel->setObjectName(name);
    panel->setBorder(border);
    panel->setBevels(outer, inner, width, gap);
    panel->setColor(design::PanelColor);
    return panel;
}

toolkit::CaptionButton* newButton(
    QWidget* parent, const QString& name, const QString& caption, const QFont& font, const QColor& color)
{
    auto* button = new toolkit::CaptionButton(caption, parent);
    button->setObjectName(name);
    button->setFont(font);
    button->setCaptionColor(color);
    return button;
}

toolkit::Label* newLabel(
    QWidget* parent, const QString& name, const QString& caption, const QFont& font, const QColor& color)
{
    auto* label = new toolkit::Label(caption, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

const QString sansSerif = QLatin1String(design::SansSerif);

// The help document's RTF source in the player's language, one line of it per line of text.
QString helpSource()
{
    QFile file(toolkit::localisedFile(QStringLiteral(":/help"), QStringLiteral(".rtf")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString source = QString::fromLatin1(file.readAll());
    if (source.endsWith(QLatin1Char('\n')))
        source.chop(1);
    return source;
}

} // namespace

void TForm1::CreateControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(design::WindowTitle));
    // No icon of its own: the window shows the application's, the ring picture.
    // A fixed single border with the system menu and minimise only: no resizing, no maximising.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(545, 433);
    toolkit::moveOnScreen(this, 157, 94);
    // A frame to screen readers, as a main window is; Qt's own role for a plain widget is a filler.
    toolkit::setAccessibleRole(this, QAccessible::Window);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, design::FormColor);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(designFont(sansSerif, 11));

    // Design order: the side panel, then the board frame over its left edge.
    CreateSidePanel();
    CreateBoard();

    Timer1 = new toolkit::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setEnabled(false);
    Timer1->setInterval(500);
    // The flash asks for 1 ms ticks; one display frame apart, a player sees it.
    Timer1->setMinimumPace(16);

    // Keyboard order: the side panel's controls, then the tiles, the web link and the help viewer.
    QList<QWidget*> order { CloseButton, BitBtn50 };
    for (int i = 0; i < RadioGroup1->count(); ++i)
        order << RadioGroup1->item(i);
    order << BitBtn51 << BitBtn52;
    for (Position p = 1; p <= Unit1::Squares; ++p)
        order << BitBtn(p);
    order << Label4 << RichEdit1;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    NameControls();
    // A screen reader's press on these takes a click's rules, as the tiles' does.
    for (QWidget* button : std::initializer_list<QWidget*> { BitBtn50, BitBtn51, BitBtn52, CloseButton })
        toolkit::setAccessibleRole(button, QAccessible::Button);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(this);
}

void TForm1::CreateSidePanel()
{
    Panel50 = newPanel(
        this, QStringLiteral("Panel50"), toolkit::Border::Sunken, Bevel::Raised, Bevel::Lowered, 3, 3);
    place(Panel50, 428, 0, 117, 433);

    BitBtn52 = newButton(
        Panel50, QStringLiteral("BitBtn52"), tr("PLAY"), designFont(sansSerif, 11, Bold), design::Purple);
    place(BitBtn52, 16, 16, 81, 25);

    QStringList levels;
    for (const Unit1::Level& level : Unit1::DifficultyLevels)
        levels << tr(level.caption);
    RadioGroup1 = new toolkit::RadioGroup(QStringLiteral("RadioGroup1"), tr("  Difficulty  "), levels,
        designFont(sansSerif, 11, Bold), Panel50);
    RadioGroup1->setTextColor(design::Aqua);
    RadioGroup1->setColor(design::PanelColor);
    RadioGroup1->setItemIndex(0);
    place(RadioGroup1, 14, 48, 83, 121);

    BitBtn51 = newButton(
        Panel50, QStringLiteral("BitBtn51"), tr("New Game"), designFont(sansSerif, 11, Bold), design::Blue);
    place(BitBtn51, 14, 168, 83, 25);

    BitBtn50 = newButton(
        Panel50, QStringLiteral("BitBtn50"), tr("Undo"), designFont(sansSerif, 13, Bold), design::Red);
    place(BitBtn50, 28, 208, 57, 17);
    BitBtn50->setEnabled(false);

    Label2 = newLabel(
        Panel50, QStringLiteral("Label2"), tr("Moves"), designFont(sansSerif, 13, Bold), design::Navy);
    place(Label2, 16, 232, 47, 16);

    Label1 = newLabel(
        Panel50, QStringLiteral("Label1"), QStringLiteral("0"), designFont(sansSerif, 13, Bold), design::Red);
    place(Label1, 64, 232, 9, 16);
    Label1->setAutoSize(true);

    Label5 = newLabel(Panel50, QStringLiteral("Label5"), tr(" Visit us at:"), designFont(sansSerif, 13, Bold),
        design::Aqua);
    place(Label5, 16, 296, 76, 16);

    Label4 = newLabel(Panel50, QStringLiteral("Label4"), QLatin1String(design::MakerAddress),
        designFont(sansSerif, 13, Bold | Underline), design::Blue);
    place(Label4, 13, 312, 86, 16);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->setLink();
    Label4->setToolTip(tr("Please Click Here"));

    CloseButton = new toolkit::CloseButton(Panel50);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Qt's stock caption in some languages (German "Schließen") is wider than the button.
    CloseButton->setText(tr("&Close"));
    CloseButton->setFont(designFont(sansSerif, 13, Bold));
    CloseButton->setCaptionColor(design::Red);
    place(CloseButton, 20, 392, 73, 25);
}

void TForm1::CreateBoard()
{
    Panel0 = newPanel(
        this, QStringLiteral("Panel0"), toolkit::Border::Sunken, Bevel::Raised, Bevel::Lowered, 5, 5);
    place(Panel0, 0, 0, 433, 433);

    const QFont tileFont = designFont(QLatin1String(design::TileFace), 35, Bold);
    for (Position p = 1; p <= Unit1::Squares; ++p) {
        auto* square = newPanel(
            Panel0, numbered("Panel", p), toolkit::Border::None, Bevel::Raised, Bevel::Lowered, 1, 1);
        place(square, 16 + 56 * (Unit1::ColumnOf(p) - 1), 16 + 56 * (Unit1::RowOf(p) - 1), 60, 60);
        // Tiles take their colours from the deal.
        auto* tile = new toolkit::CaptionButton(QStringLiteral("O"), square);
        tile->setObjectName(numbered("BitBtn", p));
        tile->setFont(tileFont);
        tile->setFocusRing(true);
        place(tile, 9, 9, 40, 40);
        m_squares[p - 1] = square;
        m_tiles[p - 1] = tile;
    }
    Panel(Unit1::Centre)->setColor(Qt::black);
    BitBtn(Unit1::Centre)->setText(QStringLiteral("X"));

    CreateHelpPanel();
    // While the help page covers the board, screen readers hear that its squares and tiles are
    // not showing; they keep their places in the keyboard order.
    for (Position p = 1; p <= Unit1::Squares; ++p) {
        toolkit::setAccessibleRole(Panel(p), QAccessible::Client, Panel51);
        toolkit::setAccessibleRole(BitBtn(p), QAccessible::Button, Panel51);
    }
}

void TForm1::CreateHelpPanel()
{
    Panel51 = newPanel(
        Panel0, QStringLiteral("Panel51"), toolkit::Border::None, Bevel::Raised, Bevel::None, 1, 0);
    place(Panel51, 16, 16, 396, 399);

    Bevel1 = new toolkit::BevelFrame(Panel51);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    place(Bevel1, 8, 8, 377, 49);

    Image1 = new toolkit::PictureBox(design::RingPicture(), Panel51);
    Image1->setObjectName(QStringLiteral("Image1"));
    place(Image1, 16, 16, 33, 33);

    Label3 = newLabel(Panel51, QStringLiteral("Label3"), QStringLiteral("Zindlets "),
        designFont(QLatin1String(design::Handwriting), 24, Bold | toolkit::Italic | Underline),
        design::Yellow);
    place(Label3, 122, 16, 145, 31);

    Image2 = new toolkit::PictureBox(design::RingPicture(), Panel51);
    Image2->setObjectName(QStringLiteral("Image2"));
    place(Image2, 344, 16, 33, 33);

    RichEdit1 = new QTextEdit(Panel51);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    place(RichEdit1, 8, 64, 377, 337);

    // Never shown, so no face is loaded for it alone: built apart from the window, whose face it
    // would lay itself out in at once, and given the side panel's bold face, loaded already.
    Memo1 = new QPlainTextEdit;
    Memo1->setFont(designFont(sansSerif, 11, Bold));
    Memo1->setParent(Panel51);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Never shown and only read from: screen readers should not take it for a field to edit, nor
    // for one the focus can reach.
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    place(Memo1, 8, 352, 377, 41);
    Memo1->hide();
    // Straight into its document: the memo is never shown, so the editor's cursor and selection
    // work of setPlainText() would be wasted.
    Memo1->document()->setPlainText(helpSource());
}

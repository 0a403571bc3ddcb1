#ifndef ZINDLETS_STARTUP_UNIT2_H
#define ZINDLETS_STARTUP_UNIT2_H

#include <QWidget>

namespace toolkit {
class BevelPanel;
class Label;
class PictureBox;
class Timer;
}

// The borderless splash window: shown from its creation on, and closable only once its
// two-second timer has ticked.
class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget* parent = nullptr);

    toolkit::BevelPanel* Panel1 = nullptr;
    toolkit::PictureBox* Image1 = nullptr;
    toolkit::Label* Label1 = nullptr;
    toolkit::Label* Label3 = nullptr;
    toolkit::PictureBox* Image2 = nullptr;
    toolkit::Timer* Timer1 = nullptr;

    void Timer1Timer(QObject* Sender);
    // The close query: may the window close now?
    bool FormCloseQuery(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;
};

#endif
